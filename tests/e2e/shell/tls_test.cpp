// The server channel against the stand-in over https: the certificate is
// checked against the system's authorities and the one installed through
// MARVINO_SERVER_CA, never skipped; plain http goes to loopback only.

#include "Platform/Clock.h"
#include "Platform/ServerChannel.h"
#include "support/Standin.h"
#include "support/Tap.h"
#include "support/TestCa.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <optional>

namespace {

struct Outcome {
    std::optional<QByteArray> body;
    std::optional<ServerError> error;
    bool done() const { return body || error; }
};

// Posts a ping to the address and runs the events until it is answered.
Outcome ping(const QString& address) {
    ServerChannel channel;
    Outcome outcome;
    channel.post(
        QUrl(address), {{QStringLiteral("storeprocedure"), QStringLiteral("ping")}},
        [&](const QByteArray& body) { outcome.body = body; },
        [&](const ServerError& error) { outcome.error = error; });
    EXPECT_TRUE(Tap::spinUntil([&] { return outcome.done(); }, 20000)) << address.toStdString();
    return outcome;
}

class ServerTls : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = qgetenv("MARVINO_SERVER_CA");
        ca = TestCa::make(caDir.path());
        other = TestCa::make(otherDir.path(), QStringLiteral("Another test CA"));
        ASSERT_TRUE(ca.ok());
        ASSERT_TRUE(other.ok());
    }
    void TearDown() override {
        if (m_previous.isNull())
            qunsetenv("MARVINO_SERVER_CA");
        else
            qputenv("MARVINO_SERVER_CA", m_previous);
    }

    ScopedManualClock time; // transfer timeouts fall only when a test advances it
    QTemporaryDir caDir, otherDir;
    TestCa ca, other;

private:
    QByteArray m_previous;
};

TEST_F(ServerTls, TheServerIsTrustedOnlyThroughTheInstalledAuthority) {
    Standin::Options options;
    options.tlsCertificate = ca.certificateFile;
    options.tlsKey = ca.keyFile;
    options.tlsCa = ca.caFile;
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    ASSERT_TRUE(standin.entryPoint().startsWith("https://127.0.0.1:"));

    // Not installed, or another authority installed: the handshake fails and
    // no request reaches the server.
    for (const QString& installed : {QString(), other.caFile}) {
        if (installed.isEmpty())
            qunsetenv("MARVINO_SERVER_CA");
        else
            qputenv("MARVINO_SERVER_CA", installed.toUtf8());
        const Outcome refused = ping(standin.entryPoint());
        ASSERT_TRUE(refused.error) << installed.toStdString();
        EXPECT_EQ(refused.error->httpStatus, 0);
        EXPECT_FALSE(refused.error->timedOut);
        EXPECT_TRUE(standin.requests("ping").isEmpty());
    }

    qputenv("MARVINO_SERVER_CA", ca.caFile.toUtf8());
    const Outcome trusted = ping(standin.entryPoint());
    ASSERT_TRUE(trusted.body) << (trusted.error ? trusted.error->message.toStdString() : "");
    EXPECT_EQ(*trusted.body, "1=0");
    EXPECT_EQ(standin.requests("ping").size(), 1);

    // Taken away again, the trust is gone, from connections left open too.
    qunsetenv("MARVINO_SERVER_CA");
    EXPECT_TRUE(ping(standin.entryPoint()).error);
    EXPECT_EQ(standin.requests("ping").size(), 1);
}

TEST_F(ServerTls, PlainHttpGoesToLoopbackOnly) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    const QString port = QString::number(standin.port());
    for (const QString& address : {"http://192.0.2.7:" + port + "/marvino/m_index.php",
                                   "http://marvino.example.org:" + port + "/marvino/m_index.php",
                                   "http://[2001:db8::1]:" + port + "/marvino/m_index.php"}) {
        const Outcome refused = ping(address);
        ASSERT_TRUE(refused.error) << address.toStdString();
        EXPECT_EQ(refused.error->message, "address refused") << address.toStdString();
    }
    EXPECT_TRUE(standin.requests("ping").isEmpty());
    for (const QString& address : {"http://127.0.0.1:" + port + "/marvino/m_index.php",
                                   "http://localhost:" + port + "/marvino/m_index.php"}) {
        const Outcome served = ping(address);
        ASSERT_TRUE(served.body) << address.toStdString();
        EXPECT_EQ(*served.body, "1=0");
    }
    EXPECT_EQ(standin.requests("ping").size(), 2);
}

} // namespace
