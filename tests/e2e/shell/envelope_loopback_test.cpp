#include "Platform/Clock.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "support/Standin.h"
#include "support/StandinSuite.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using ServerRequest::Kind;

// What a request's handlers did: every call is recorded, so a handler that
// runs twice, or both handlers, shows up.
struct Outcome {
    QStringList calls;
    QByteArray body;
    std::optional<ServerError> error;

    // The handler keeps a pointer to this Outcome, so the object must stay in place for as long as
    // the handler can still run. The tag tells apart posts that share one Outcome.
    ServerChannel::OnReply onReply(const QString& tag = "reply") {
        return [this, tag](const QByteArray& b) {
            calls << tag;
            body = b;
        };
    }
    ServerChannel::OnFailure onFailure(const QString& tag = "failure") {
        return [this, tag](const ServerError& e) {
            calls << tag;
            error = e;
        };
    }
    // True after either handler, so a wait on it also ends on the wrong outcome, and the
    // comparison of calls then names the handler that ran.
    bool done() const { return !calls.isEmpty(); }
};

class EnvelopeLoopback : public StandinSuite {
protected:
    // Posts a ping whose reply the stand-in replaces with body, and returns
    // what arrived.
    QByteArray pingAnsweredWith(const QString& body) {
        // The fault covers one request, so every call of this helper has to inject its own.
        standin().injectFault("ping", Standin::Fault::Body, 1, body);
        ServerChannel channel;
        Outcome outcome;
        ServerRequest::postEntry(channel, "ping", {}, outcome.onReply(), outcome.onFailure());
        // EXPECT is needed here, since gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one. If the wait fails or the failure handler runs,
        // the caller gets an empty body.
        EXPECT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.calls, QStringList{"reply"});
        return outcome.body;
    }

    // The time of every request runs on this clock: transfer timeouts fall
    // only when a test advances it.
    ScopedManualClock time;
};

TEST_F(EnvelopeLoopback, GetOnlinPlCarriesExactlyTheEnvelope) {
    ServerChannel channel;
    Outcome outcome;
    ServerRequest::postMain(channel, Kind::Q, "getOnlinPl", {}, outcome.onReply(),
                            outcome.onFailure());
    ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));

    const auto records = standin().requests("getOnlinPl");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].endpoint, "main");
    EXPECT_EQ(records[0].kind, "q");
    // The whole map is compared, so an extra field fails the test just as a missing one does. The
    // call passes no variables of its own, so all three entries come from the envelope.
    const QMap<QString, QString> expected{
        {"REQUEST", "dl"}, {"dlRequest", "q"}, {"query", "getOnlinPl"}};
    EXPECT_EQ(records[0].vars, expected);
    // The call is served, so the reply is read and no violation is left for
    // the fixture's check (no wrong kind, no malformed form).
    EXPECT_EQ(outcome.calls, QStringList{"reply"});
    EXPECT_TRUE(FormCodec::decode(outcome.body).has_value());
}

TEST_F(EnvelopeLoopback, AwkwardNamesAndValuesArriveByteForByte) {
    // These characters have a meaning in a form or a URL: & and = separate fields, + stands for a
    // blank and % starts an escape. The accented letter takes two bytes in UTF-8. The string
    // serves as both name and value, so both sides must be escaped.
    const QString tricky = QString::fromUtf8("+ & = % # , ; \u00e8");
    // Each entry breaks under a different mistake: a + sent unescaped comes back as a blank, and
    // %41% decoded once too often turns its %41 into A.
    const FormVars vars{{tricky, tricky},
                        {"blanks", "  two  leading and trailing  "},
                        {" name with blanks ", "x"},
                        {"plus", "+"},
                        {"percent", "%41%"},
                        {"empty", ""}};
    ServerChannel channel;
    Outcome outcome;
    ServerRequest::postEntry(channel, "ping", vars, outcome.onReply(), outcome.onFailure());
    ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
    ASSERT_EQ(outcome.calls, QStringList{"reply"});
    EXPECT_EQ(FormCodec::decode(outcome.body)->value("1"), "0");

    const auto records = standin().requests("ping");
    ASSERT_EQ(records.size(), 1);
    // The extra one is the storeprocedure field that postEntry adds: 6 pairs give 7 variables.
    EXPECT_EQ(records[0].vars.size(), vars.pairs().size() + 1);
    EXPECT_EQ(records[0].vars.value("storeprocedure"), "ping");
    for (const auto& [name, value] : vars.pairs()) {
        // The lookup below gives an empty string for a missing name, so without this check the
        // "empty" entry would pass even if it had never arrived.
        ASSERT_TRUE(records[0].vars.contains(name)) << name.toStdString();
        EXPECT_EQ(records[0].vars.value(name).toUtf8(), value.toUtf8()) << name.toStdString();
    }
}

TEST_F(EnvelopeLoopback, ASecondPostAbandonsTheFirstForGood) {
    // Only the first ping is held; the second is answered normally while the first still waits.
    standin().injectFault("ping", Standin::Fault::Hold, 1);
    ServerChannel channel;
    Outcome outcome;
    ServerRequest::postEntry(channel, "ping", {{"n", "1"}}, outcome.onReply("first reply"),
                             outcome.onFailure("first failure"));
    // The second post must wait until the server holds the first, or the hold could fall on the
    // wrong request.
    ASSERT_TRUE(standin().waitForHeld(1));

    ServerRequest::postEntry(channel, "ping", {{"n", "2"}}, outcome.onReply("second reply"),
                             outcome.onFailure("second failure"));
    ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.calls, QStringList{"second reply"});

    // The first request, released now, is answered by the server into a
    // connection the channel has dropped, and the timeout it had is gone.
    EXPECT_EQ(standin().release("ping"), 1);
    ASSERT_TRUE(Tap::spinUntil([&] { return standin().requests("ping").size() == 2; }));
    // Twice the timeout makes any timer left over from either post fall due, and the next line
    // delivers whatever is still queued. The list of calls must not grow.
    time.clock.advance(ServerNetwork::transferTimeoutMs() * 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(outcome.calls, QStringList{"second reply"});
    EXPECT_FALSE(channel.pending());
}

quint16 closedPort() {
    QTcpServer server;
    // Port 0 lets the system choose a free port. The number has to be read while the server
    // listens, because serverPort() returns 0 after close().
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

TEST_F(EnvelopeLoopback, TransportFailuresReachOnlyTheFailureHandler) {
    {
        SCOPED_TRACE("refused connection");
        ServerChannel channel;
        Outcome outcome;
        channel.post(QUrl(QString("http://127.0.0.1:%1/marvino/m_index.php").arg(closedPort())),
                     ServerRequest::entryForm("ping"), outcome.onReply(), outcome.onFailure());
        EXPECT_TRUE(outcome.calls.isEmpty()); // never inside post()
        ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.calls, QStringList{"failure"});
    }
    {
        SCOPED_TRACE("HTTP 500");
        standin().injectFault("ping", Standin::Fault::Http500, 1);
        ServerChannel channel;
        Outcome outcome;
        ServerRequest::postEntry(channel, "ping", {}, outcome.onReply(), outcome.onFailure());
        ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.calls, QStringList{"failure"});
        // The server did answer here, but an error status counts as a failure and reaches the
        // handler in the error.
        EXPECT_EQ(outcome.error->httpStatus, 500);
    }
    {
        SCOPED_TRACE("connection closed mid-reply");
        standin().injectFault("ping", Standin::Fault::Close, 1);
        ServerChannel channel;
        Outcome outcome;
        ServerRequest::postEntry(channel, "ping", {}, outcome.onReply(), outcome.onFailure());
        ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
        EXPECT_EQ(outcome.calls, QStringList{"failure"});
    }
    {
        SCOPED_TRACE("held past the transfer timeout");
        standin().injectFault("ping", Standin::Fault::Hold, 1);
        const auto logged = standin().requests("ping").size();
        ServerChannel channel;
        Outcome outcome;
        ServerRequest::postEntry(channel, "ping", {}, outcome.onReply(), outcome.onFailure());
        ASSERT_TRUE(standin().waitForHeld(1));
        // The limit is tested to the millisecond: one short of it nothing happens, and one more
        // triggers the failure. The event loop does not turn between the second advance and its
        // check, so the handler has to run inside advance() itself.
        time.clock.advance(ServerNetwork::transferTimeoutMs() - 1);
        EXPECT_TRUE(outcome.calls.isEmpty());
        time.clock.advance(1);
        EXPECT_EQ(outcome.calls, QStringList{"failure"});
        EXPECT_TRUE(outcome.error->timedOut);
        EXPECT_FALSE(channel.pending());

        // Released after the timeout, its answer finds nobody listening.
        standin().release("ping");
        ASSERT_TRUE(
            Tap::spinUntil([&] { return standin().requests("ping").size() == logged + 1; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome.calls, QStringList{"failure"});
    }
}

TEST_F(EnvelopeLoopback, ListRowsAreOrderedByNumberAndShortRowsSkipped) {
    // Decodes a reply and asks for rows of at least 2 fields: 3=d%3B4 decodes to name 3 with value
    // d;4, which becomes the row d, 4. A body that fails to decode is reported and gives an empty
    // form, so the comparison can still run.
    const auto rowsOf = [](const QByteArray& body) {
        const auto vars = FormCodec::decode(body);
        EXPECT_TRUE(vars);
        return ServerRequest::listRows(vars.value_or(UrlVars{}), 2);
    };
    const auto shuffled = rowsOf(pingAnsweredWith("3=d%3B4&0=a%3B1&2=c%3B3&1=b%3B2"));
    const auto inOrder = rowsOf(pingAnsweredWith("0=a%3B1&1=b%3B2&2=c%3B3&3=d%3B4"));
    EXPECT_EQ(shuffled, inOrder);
    EXPECT_EQ(inOrder, (QList<QStringList>{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}));

    // Entries 0 and -1 hold one field each, fewer than the 2 asked for, which leaves rows 1 and 2
    // in order.
    const auto withShort = rowsOf(pingAnsweredWith("1=b%3B2&0=a&-1=0&2=c%3B3"));
    EXPECT_EQ(withShort, (QList<QStringList>{{"b", "2"}, {"c", "3"}}));
}

TEST_F(EnvelopeLoopback, OneWithALineBreakIsNotTheBareOne) {
    // The reply has to match exactly; trimming it first would make both calls true.
    EXPECT_TRUE(ServerRequest::isBareOne(pingAnsweredWith("1")));
    EXPECT_FALSE(ServerRequest::isBareOne(pingAnsweredWith("1\n")));
}

TEST_F(EnvelopeLoopback, EntryPointBeforeSignInIsTheBuiltInAddress) {
    PubSettings::serveraddress.clear(); // nobody has signed in
    // With the address cleared, entryUrl() has to fall back to one that needs no sign-in.
    EXPECT_EQ(ServerRequest::entryUrl().toString(), standin().entryPoint());

    ServerChannel channel;
    Outcome outcome;
    ServerRequest::postEntry(channel, "ping", {}, outcome.onReply(), outcome.onFailure());
    ASSERT_TRUE(Tap::spinUntil([&] { return outcome.done(); }));
    ASSERT_EQ(outcome.calls, QStringList{"reply"});
    const auto records = standin().requests("ping");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].endpoint, "entry");
}

TEST_F(EnvelopeLoopback, FireAndForgetOutlivesItsSender) {
    int handled = 0;
    // Allocated on the heap so that it can be deleted while its request is still under way.
    auto* sender = new QObject;
    // Both handlers raise the same counter, so a call to either one after the sender's death shows
    // up.
    ServerRequest::sendEntry(
        "ping", {{"from", "gone"}}, sender, [&](const QByteArray&) { ++handled; },
        [&](const ServerError&) { ++handled; });
    delete sender;
    ASSERT_TRUE(Tap::spinUntil([&] { return standin().requests("ping").size() == 1; }));
    EXPECT_EQ(standin().requests("ping")[0].vars.value("from"), "gone");

    // A live sender's post, sent after the first was answered, marks the
    // point by which the first reply has arrived too.
    QObject live;
    bool probed = false;
    ServerRequest::sendEntry("ping", {{"from", "live"}}, &live,
                             [&](const QByteArray&) { probed = true; }, {});
    ASSERT_TRUE(Tap::spinUntil([&] { return probed; }));
    EXPECT_EQ(handled, 0);
}

} // namespace
