// The stand-in process over real loopback HTTP: the two endpoints, the
// faults as a client sees them, the repository folder and the log file.

#include "support/Standin.h"

#include "Wire.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

httplib::Result post(const Standin& standin, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", standin.port());
    client.set_read_timeout(20);
    return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
}

// Keeps the library's default timeouts, unlike post(), whose twenty seconds leave room for replies
// that are held or delayed.
httplib::Result get(const Standin& standin, const std::string& path) {
    httplib::Client client("127.0.0.1", standin.port());
    return client.Get(path.c_str());
}

TEST(StandinHttp, AnswersBothEndpointsAsTextAndLogsEachRequest) {
    QTemporaryDir dir;
    Standin::Options options;
    options.logFile = dir.filePath("requests.jsonl");
    Standin standin(options);
    ASSERT_TRUE(standin.running());

    const auto ping = post(standin, "/marvino/m_index.php", "storeprocedure=ping");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, 200);
    EXPECT_EQ(ping->body, "1=0");
    EXPECT_EQ(ping->get_header_value("Content-Type"), "text/plain; charset=utf-8");

    // The main endpoint wants REQUEST/dlRequest; an entry-point call sent there is refused.
    const auto wrong = post(standin, "/marvino/", "REQUEST=dl&dlRequest=sp&storeprocedure=ping");
    ASSERT_TRUE(wrong);
    // The refusal looks like an ordinary empty answer to the client; only the violation taken next
    // tells it from a served call.
    EXPECT_EQ(wrong->status, 200);
    EXPECT_EQ(wrong->body, "");
    const QJsonArray violations = standin.takeViolations();
    ASSERT_EQ(violations.size(), 1);
    EXPECT_EQ(violations[0].toObject().value("name").toString(), "ping");

    // Names and values come through byte for byte, "+" as a blank, %2B as a plus.
    post(standin, "/marvino/m_index.php",
         "storeprocedure=ping&%2B%20%26=a+b%2B%C3%A8%25%23%2C%3B%3D");
    const QList<Standin::Record> records = standin.requests("ping");
    ASSERT_EQ(records.size(), 3);
    // The name "%2B%20%26" decodes to "+ &". In the value the bare "+" becomes a blank and "%2B" a
    // plus, so decoding in the wrong order would show here.
    EXPECT_EQ(records[2].vars.value("+ &"), QString::fromUtf8("a b+\xC3\xA8%#,;="));
    EXPECT_EQ(records[1].endpoint, "main");
    EXPECT_EQ(records[1].kind, "sp");

    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4); // three records and the final line break
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object().value("reply").toString(), "1=0");

    // Posting anywhere else is a fault of the client too.
    EXPECT_EQ(post(standin, "/marvino/other.php", "storeprocedure=ping")->status, 404);
    // The earlier violation was already taken, so this one belongs to the wrong path alone.
    EXPECT_EQ(standin.takeViolations().size(), 1);
}

TEST(StandinHttp, FaultsReachTheClientAsInjectedAndOnlyForTheirName) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // The two ping faults wait in line: the first ping gets the 500, the second the closed
    // connection, and the third is served as usual.
    standin.injectFault("ping", Standin::Fault::Http500);
    standin.injectFault("getServerDate", Standin::Fault::Body, 1, "1\n");
    standin.injectFault("ping", Standin::Fault::Close);

    // Called before any ping, to show that another name does not use up ping's faults.
    const auto date = post(standin, "/marvino/m_index.php", "storeprocedure=getServerDate");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->body, "1\n");
    EXPECT_EQ(post(standin, "/marvino/m_index.php", "storeprocedure=ping")->status, 500);
    EXPECT_FALSE(post(standin, "/marvino/m_index.php", "storeprocedure=ping")); // closed mid-reply
    EXPECT_EQ(post(standin, "/marvino/m_index.php", "storeprocedure=ping")->body, "1=0");

    standin.injectFault("ping", Standin::Fault::Unanswered);
    EXPECT_FALSE(post(standin, "/marvino/m_index.php", "storeprocedure=ping"));
    const QList<Standin::Record> records = standin.requests("ping");
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0].fault, "http500");
    EXPECT_FALSE(records[0].handled);
    EXPECT_EQ(records[1].fault, "close");
    EXPECT_TRUE(records[2].fault.isEmpty());
    EXPECT_EQ(records[3].fault, "unanswered");
    // Unlike the 500, which stops the call before it is handled, this fault lets the work be done
    // and drops only the reply. The client sees a failure although the record holds "1=0".
    EXPECT_TRUE(records[3].handled);
    EXPECT_EQ(records[3].reply, "1=0");
}

TEST(StandinHttp, AHeldRequestWaitsForReleaseWithoutBlockingOthers) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    standin.injectFault("ping", Standin::Fault::Hold);
    std::string heldBody;
    // The held call blocks until release, so it needs a thread of its own. `heldBody` is read only
    // after join, which keeps the two threads from touching it at once.
    std::thread client([&] {
        const auto held = post(standin, "/marvino/m_index.php", "storeprocedure=ping");
        heldBody = held ? held->body : "<failed>";
    });
    ASSERT_TRUE(standin.waitForHeld(1));
    // The core is free meanwhile.
    EXPECT_EQ(post(standin, "/marvino/m_index.php", "storeprocedure=getServerDate")->status, 200);
    EXPECT_TRUE(standin.requests("ping").isEmpty()); // held, not yet handled
    // Release returns how many requests it freed. None is held under this name, so the held ping
    // must stay where it is.
    EXPECT_EQ(standin.release("getServerDate"), 0);
    EXPECT_EQ(standin.release(), 1);
    client.join();
    EXPECT_EQ(heldBody, "1=0");
    ASSERT_EQ(standin.requests("ping").size(), 1);
    EXPECT_EQ(standin.requests("ping")[0].fault, "hold");
}

TEST(StandinHttp, ADelayedRequestIsAnsweredLateAndManyClientsAtOnceAreAllServed) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    standin.injectFault("getServerDate", Standin::Fault::Delay, 1, "200");
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                const auto r = post(standin, "/marvino/m_index.php", "storeprocedure=ping");
                // Counts a reply only if it came and is right; a failed call adds 0. Eight threads
                // of 25 calls make the 200 expected below.
                answered += r && r->body == "1=0" ? 1 : 0;
            }
        });
    }
    const auto late = post(standin, "/marvino/m_index.php", "storeprocedure=getServerDate");
    // Joined before the first ASSERT, because a failed one leaves the test at once and destroying
    // a thread that is still joinable ends the program.
    for (std::thread& client : clients)
        client.join();
    ASSERT_TRUE(late);
    EXPECT_EQ(late->body.rfind("sdate=", 0), 0u);
    EXPECT_EQ(answered.load(), 200);
    EXPECT_EQ(standin.requests("ping").size(), 200);
    // value(0) gives an empty record if the list is empty, so a missing request fails the
    // comparison instead of reading out of bounds.
    EXPECT_EQ(standin.requests("getServerDate").value(0).fault, "delay");
}

TEST(StandinHttp, TheClockOffsetMovesTheServerDate) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    const std::string today =
        post(standin, "/marvino/m_index.php", "storeprocedure=getServerDate")->body;
    // 400 days are 34560000000 milliseconds, more than 32 bits hold, hence the LL.
    standin.setClockOffset(400LL * 24 * 3600 * 1000);
    const std::string later =
        post(standin, "/marvino/m_index.php", "storeprocedure=getServerDate")->body;
    // The text comparison below follows the order of the dates only while both have the same
    // width.
    ASSERT_EQ(today.size(), std::string("sdate=20240101").size());
    EXPECT_GT(later, today); // over a year later, same fixed width
}

TEST(StandinHttp, RepositoryServesFilesOnlyFromInsideItsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("repo/sounds"));
    QFile sound(dir.filePath("repo/sounds/carta.mp3"));
    ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
    sound.write("ID3fake");
    sound.close();
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();
    // The link itself lies inside the served folder but leads out of it, so checking the requested
    // path alone would let it through.
    ASSERT_TRUE(QFile::link(dir.filePath("secret.txt"), dir.filePath("repo/link.txt")));

    Standin::Options options;
    options.repository = dir.filePath("repo");
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    const auto file = get(standin, "/marvino/repository/sounds/carta.mp3");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, "ID3fake");
    EXPECT_EQ(file->get_header_value("Content-Type"), "audio/mpeg");
    // Plain and escaped ways up, the link, an absolute path, a folder and a missing file all get
    // the same 404, so the answer does not reveal what exists outside.
    for (const char* path :
         {"/marvino/repository/../secret.txt", "/marvino/repository/%2e%2e/secret.txt",
          "/marvino/repository/sounds/..%2f..%2fsecret.txt", "/marvino/repository/link.txt",
          "/marvino/repository//etc/passwd", "/marvino/repository/sounds",
          "/marvino/repository/missing.mp3"}) {
        const auto refused = get(standin, path);
        ASSERT_TRUE(refused) << path;
        EXPECT_EQ(refused->status, 404) << path;
    }

    // With no repository folder set, even the path that was served above is not found.
    Standin none;
    ASSERT_TRUE(none.running());
    EXPECT_EQ(get(none, "/marvino/repository/sounds/carta.mp3")->status, 404);
}

// The default player picture the phones name for a player without one.
TEST(StandinHttp, TheRepositoryFolderServesTheDefaultPlayerPicture) {
    Standin::Options options;
    options.repository = QStringLiteral(MARVINO_SOURCE_DIR "/standin/repository");
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    const auto picture = get(standin, "/marvino/repository/img/utils/misterx.gif");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/gif");
    // Checks the signature at the start of the data, since the content type alone would not show
    // that the bytes are a GIF.
    EXPECT_EQ(picture->body.rfind("GIF89a", 0), 0u);
}

TEST(StandinHttp, AccountsMadeThroughTheHelperSignInOverHttp) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // The password has characters with a meaning in a form body, so signing in works only if it
    // survives encoding both here and in the login. The extra "gloves" value comes back as
    // "numgloves" in the reply.
    const int id = standin.createAccount("helper@example.it", "a+b&c=d%e f", {{"gloves", "2"}});
    ASSERT_GT(id, 0);
    const auto login = post(standin, "/marvino/m_index.php",
                            standin::encodeForm({{"storeprocedure", "emailLogin"},
                                                 {"email", "helper@example.it"},
                                                 {"password", "a+b&c=d%e f"}}));
    ASSERT_TRUE(login);
    EXPECT_NE(login->body.find("fbid=" + std::to_string(id)), std::string::npos) << login->body;
    EXPECT_NE(login->body.find("numgloves=2"), std::string::npos) << login->body;
    EXPECT_EQ(standin.requests("emailLogin").value(0).vars.value("password"), "<redacted>");

    EXPECT_EQ(post(standin, "/marvino/m_index.php",
                   "storeprocedure=resetPassword&email=helper%40example.it")
                  ->body,
              "1");
    // The code exists because of the reset call just above; an address that asked for none gives
    // an empty string.
    EXPECT_EQ(standin.lastCode("helper@example.it").size(), 6);
    EXPECT_TRUE(standin.lastCode("other@example.it").isEmpty());
}

TEST(StandinHttp, StopsCleanlyOnSigterm) {
    QProcess process;
    // Port 0 lets the system choose a free port, and the program prints the one it got as its
    // first line.
    process.start(QStringLiteral(MARVINO_STANDIN_BIN), {"--port", "0"});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The waiting happens in the condition, so the body is empty. It ends with a whole line, or
    // when ten seconds bring no output.
    while (!process.canReadLine() && process.waitForReadyRead(10000)) {
    }
    bool ok = false;
    EXPECT_GT(QString::fromUtf8(process.readLine()).trimmed().toInt(&ok), 0);
    EXPECT_TRUE(ok);
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(10000));
    // terminate() sends SIGTERM. A process killed by the signal would count as crashed, so this
    // and the exit code 0 show that it handled the signal and left by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST(StandinHttp, RefusesBadArguments) {
    // No arguments, a port that is not a number, one above 65535, and an unknown option after a
    // valid port.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"--port", "x"}, QStringList{"--port", "70000"},
          QStringList{"--port", "0", "--bogus"}}) {
        QProcess process;
        process.start(QStringLiteral(MARVINO_STANDIN_BIN), arguments);
        // A program that accepted the arguments would go on serving and fail here after ten
        // seconds.
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

} // namespace
