// The stand-in against hostile or careless clients and long runs: one body
// limit whatever the transfer form, strict control arguments, a bounded
// in-memory log, silent connections that delay nobody, and secrets masked
// by value in the log.

#include "support/Standin.h"

#include "Wire.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLimit = 1 << 20; // the body limit the README states

// A bare loopback connection: bytes go out exactly as given, and the answer
// is read until the stand-in closes the connection.
class RawConnection {
public:
    // A failed socket or connect is not thrown from here. It only leaves m_connected false, so the
    // tests assert connected() before they send.
    explicit RawConnection(quint16 port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval timeout{20, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // After release() the descriptor is -1 and nothing is closed here, so the socket has one owner
    // at a time.
    ~RawConnection() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice. Deleting the copies also leaves the class
    // without a move, which is why the idle connections below are kept through unique_ptr.
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return m_connected; }
    // Hands the socket over, to be closed by the caller.
    int release() {
        const int fd = m_fd;
        // Makes the destructor skip the socket. Without this the caller would be left with a
        // closed descriptor, or with one already reused for something else.
        m_fd = -1;
        return fd;
    }
    // False once the stand-in stopped taking bytes (it closed the connection).
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // One call may take only part of the bytes, hence the loop from `sent` onwards.
            // MSG_NOSIGNAL turns a write to a closed connection into an error return, where
            // SIGPIPE would otherwise end the whole test program.
            const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    std::string readToClose() {
        std::string all;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            // Zero is an orderly close, a negative value a reset or the timeout. Both end the
            // reading, and whatever arrived before is still returned, so an empty string means no
            // answer at all.
            if (n <= 0)
                return all;
            all.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int m_fd;
    bool m_connected = false;
};

// Gives -1 when there is no status line, as for an empty answer after a cut connection. The 12 is
// the nine characters of "HTTP/1.1 " plus three digits, so "HTTP/1.1 413 ..." yields 413.
int statusOf(const std::string& response) {
    // "HTTP/1.1 413 Payload Too Large"
    if (response.rfind("HTTP/1.", 0) != 0 || response.size() < 12)
        return -1;
    return std::stoi(response.substr(9, 3));
}

// Adds no length or transfer header of its own: the caller names one that suits the body it
// appends, or deliberately leaves the body out. The closing blank line ends the headers.
std::string head(const std::string& method, const std::string& path,
                 const std::vector<std::string>& headers) {
    std::string out = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const std::string& header : headers)
        out += header + "\r\n";
    return out + "\r\n";
}

// Splits the body into chunks of at most 65536 bytes and ends with the zero chunk. A body of
// 1052672 bytes becomes sixteen chunks headed "10000" and one headed "1000"; an empty body is the
// zero chunk alone.
std::string chunked(const std::string& body) {
    constexpr std::size_t kChunk = 65536;
    std::string out;
    char size[32];
    for (std::size_t at = 0; at < body.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, body.size() - at);
        // Chunk sizes are hexadecimal on the wire, so 100 bytes are announced as "64".
        std::snprintf(size, sizeof size, "%zx\r\n", n);
        out += size;
        out.append(body, at, n);
        out += "\r\n";
    }
    return out + "0\r\n\r\n";
}

// A form body of exactly `size` bytes that names "ping".
std::string pingBody(std::size_t size) {
    // This prefix is 24 bytes long, which is where the 24 in the tests comes from. `size` must be
    // at least that, because the unsigned subtraction below would wrap round to a huge count.
    std::string body = "storeprocedure=ping&pad=";
    body.append(size - body.size(), 'x');
    return body;
}

// A new client, and so a new connection, for every call. The result is false when no reply came at
// all, so tests check it before they look at status or body.
httplib::Result postForm(const Standin& standin, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", standin.port());
    client.set_read_timeout(20);
    return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
}

TEST(StandinHostile, FormPostsUpToTheLimitAreServedWhateverTheirSize) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // The last size is the limit itself, which must still be served; the next test announces one
    // byte more and is refused.
    for (const std::size_t size : {std::size_t(9000), std::size_t(100000), kLimit}) {
        const auto reply = postForm(standin, "/marvino/m_index.php", pingBody(size));
        ASSERT_TRUE(reply) << size;
        EXPECT_EQ(reply->status, 200) << size;
        EXPECT_EQ(reply->body, "1=0") << size;
        // Kept cut in memory, saying how long it was.
        const QList<Standin::Record> records = standin.requests("ping");
        ASSERT_FALSE(records.isEmpty());
        // The mark gives the length of the value, not of the body: for 9000 bytes, 9000 - 24 =
        // 8976, so the kept text ends in "…<8976 bytes>".
        EXPECT_TRUE(
            records.last().vars.value("pad").endsWith(QString("…<%1 bytes>").arg(size - 24)))
            << size;
    }
}

TEST(StandinHostile, OneBodyLimitForEveryTransferFormAndContentType) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    const std::string over = pingBody(kLimit + 4096);
    // qCompress puts a four-byte length before the zlib stream, and the next line drops it because
    // a deflate body starts with the stream itself. Two mebibytes of one letter pack very small,
    // so the announced length is well under the limit and only the inflated size breaks it.
    const QByteArray packed = qCompress(QByteArray(int(kLimit) * 2, 'a'));
    const std::string deflated(packed.constData() + 4, std::size_t(packed.size() - 4));

    // `problem` is looked for both in the violation and in the record's refusal, while `endpoint`
    // must match exactly. It is empty for the control command and for the PUT.
    struct Case {
        const char* what;
        std::string request;
        int status; // 0: the stand-in cuts the connection, no answer expected
        const char* problem;
        const char* endpoint;
    };
    const std::string form = "Content-Type: application/x-www-form-urlencoded";
    const std::string text = "Content-Type: text/plain";
    const Case cases[] = {
        {"a length over the limit, sent before any body",
         head("POST", "/marvino/m_index.php",
              {form, "Content-Length: " + std::to_string(kLimit + 1)}),
         413, "body over 1048576 bytes", "entry"},
        {"chunked, form type",
         head("POST", "/marvino/", {form, "Transfer-Encoding: chunked"}) + chunked(over), 413,
         "body over 1048576 bytes", "main"},
        {"chunked, another type",
         head("POST", "/marvino/m_index.php", {text, "Transfer-Encoding: chunked"}) + chunked(over),
         413, "body over 1048576 bytes", "entry"},
        {"compressed, inflating past the limit",
         head("POST", "/marvino/m_index.php",
              {text, "Content-Encoding: deflate",
               "Content-Length: " + std::to_string(deflated.size())}) +
             deflated,
         413, "body over 1048576 bytes", "entry"},
        {"far over the limit, chunked",
         head("POST", "/marvino/m_index.php", {text, "Transfer-Encoding: chunked"}) +
             chunked(std::string(8 * kLimit, 'x')),
         0, "body over 1048576 bytes", "entry"},
        {"a control command",
         head("POST", "/control/clock", {form, "Transfer-Encoding: chunked"}) + chunked(over), 413,
         "body over 1048576 bytes", ""},
        {"another method",
         head("PUT", "/marvino/", {text, "Transfer-Encoding: chunked"}) + chunked(over), 405,
         "method refused", ""},
        {"a multipart body",
         head("POST", "/marvino/m_index.php",
              {"Content-Type: multipart/form-data; boundary=b", "Content-Length: 10"}) +
             "--b--\r\n\r\n\r\n",
         415, "multipart body", "entry"},
    };
    for (const Case& c : cases) {
        RawConnection connection(standin.port());
        ASSERT_TRUE(connection.connected()) << c.what;
        connection.send(c.request);
        const std::string answer = connection.readToClose();
        // A status of 0 skips this check, since a connection cut in mid-send may leave no answer
        // to read.
        if (c.status != 0)
            EXPECT_EQ(statusOf(answer), c.status) << c.what << ": " << answer.substr(0, 80);

        // Taking the violations empties the list, so the count of one holds for this case alone
        // and shows that a refused request is reported once.
        const QJsonArray violations = standin.takeViolations();
        ASSERT_EQ(violations.size(), 1) << c.what;
        EXPECT_TRUE(violations[0].toObject().value("problem").toString().contains(c.problem))
            << c.what;
        const QList<Standin::Record> records = standin.requests();
        ASSERT_FALSE(records.isEmpty()) << c.what;
        // A refused request is recorded too, and it is the newest record because the closing call
        // of the previous round came before it.
        const Standin::Record& last = records.last();
        EXPECT_TRUE(last.refused.contains(c.problem)) << c.what;
        EXPECT_EQ(last.endpoint, c.endpoint) << c.what;
        EXPECT_FALSE(last.handled) << c.what;
        // Nothing was dispatched, and the stand-in serves the next client.
        EXPECT_TRUE(standin.requests("ping").isEmpty()) << c.what;
        // Uses getServerDate and not ping, because the check above expects that no ping was
        // recorded in any round. A ping here would fail the next case.
        const auto ping = postForm(standin, "/marvino/m_index.php", "storeprocedure=getServerDate");
        ASSERT_TRUE(ping) << c.what;
        EXPECT_EQ(ping->status, 200) << c.what;
    }
}

TEST(StandinHostile, ControlArgumentsAreRangeCheckedWholeNumbers) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // A real account, so that the game_new refusals below come from the argument under test and
    // not from an unknown player.
    const int player = standin.createAccount("limiti@example.it", "Limiti-1");
    const std::string players = "players=" + std::to_string(player) + ",0";
    struct Case {
        std::string query;
        const char* variable; // named in the error
    };
    // The numbers sit just outside what a careless parser would let through: 2147483648 is one
    // past a signed 32-bit integer, and 4294967297 would turn into 1 if cut to 32 bits. "%2B2" and
    // "%202" arrive as "+2" and " 2", which a lenient parser would read as 2. An empty value and a
    // missing one are refused as well.
    const Case refused[] = {
        {"clock?offset=9223372036854775807", "offset"},
        {"clock?offset=-9223372036854775808", "offset"},
        {"clock?offset=99999999999999999999", "offset"},
        {"clock?offset=1e3", "offset"},
        {"clock?offset=", "offset"},
        {"game_new?target=-2147483649&" + players, "target"},
        {"game_new?target=2147483648&" + players, "target"},
        {"game_new?seats=%2B2&" + players, "seats"},
        {"game_new?stake=%202&" + players, "stake"},
        {"fault?name=ping&type=http500&count=0", "count"},
        {"fault?name=ping&type=delay&ms=-1", "ms"},
        {"fault?name=ping&type=delay", "ms"},
        {"robots?delay=1.5", "delay"},
        {"championship?status=1&hour1=24", "hour1"},
        {"refuse?name=entra1v1&as=limit&player=4294967297", "player"},
        {"player?id=4294967297&points=1", "id"},
        {"online?numpl=-1", "numpl"},
    };
    httplib::Client client("127.0.0.1", standin.port());
    for (const Case& c : refused) {
        const auto reply = client.Get(("/control/" + c.query).c_str());
        ASSERT_TRUE(reply) << c.query;
        EXPECT_EQ(reply->status, 400) << c.query;
        const QString error = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body))
                                  .object()
                                  .value("error")
                                  .toString();
        // The blank after the name makes the whole word count, so an error about a longer name
        // that merely starts the same does not pass.
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.variable) + ' '))
            << c.query << error.toStdString();
    }
    // Nothing took effect, and the ends of each range are taken.
    EXPECT_TRUE(standin.games().isEmpty());
    // Asks for the clock without an argument, which reads the offset. It must still be 0 after all
    // the refused attempts to set it.
    const QJsonObject clock = standin.control("clock").object();
    EXPECT_EQ(clock.value("offset").toInteger(), 0);
    // A hundred years of 366 days, 3162240000000 milliseconds. The LL keeps the product in 64
    // bits; as plain int it would overflow.
    const qint64 century = 100LL * 366 * 24 * 3600 * 1000;
    for (const qint64 offset : {century, -century}) {
        const auto reply = client.Get(("/control/clock?offset=" + std::to_string(offset)).c_str());
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200) << offset;
        // Accepting the offset is not enough: the date must still be worked out with the clock a
        // century ahead or behind.
        EXPECT_EQ(postForm(standin, "/marvino/m_index.php", "storeprocedure=getServerDate")->status,
                  200);
    }
    // Undoes the last offset, a century back, before the game is created.
    standin.setClockOffset(0);
    const auto game = client.Get(("/control/game_new?target=1000000&" + players).c_str());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->status, 200) << game->body;
}

TEST(StandinHostile, TheLogInMemoryIsARingAndTheFileLogIsComplete) {
    QTemporaryDir dir;
    Standin::Options options;
    options.logFile = dir.filePath("requests.jsonl");
    // Keeps only five records in memory, few enough for twelve calls to push out the older ones.
    options.extraArguments = {"--log-ring", "5"};
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(postForm(standin, "/marvino/m_index.php", "storeprocedure=ping"));

    const QList<Standin::Record> kept = standin.requests();
    ASSERT_EQ(kept.size(), 5);
    // Sequence numbers start at 1 and go on counting when old records drop out. Of twelve requests
    // the last five stay, 8 to 12.
    EXPECT_EQ(kept.first().seq, 8);
    EXPECT_EQ(kept.last().seq, 12);
    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 12);
}

TEST(StandinHostile, SilentAndStalledConnectionsDelayNoOtherClient) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // Half send nothing at all, half stop in the middle of their headers.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<RawConnection>(standin.port()));
        ASSERT_TRUE(idle.back()->connected()) << i;
        // Odd connections send a request line and one header but no blank line, so their headers
        // stay unfinished. Even ones stay silent.
        if (i % 2)
            idle.back()->send("POST /marvino/m_index.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    // Not timed. It shows that a call gets through behind the 200 connections; only the five calls
    // below count towards `worst`.
    ASSERT_TRUE(postForm(standin, "/marvino/m_index.php", "storeprocedure=ping"));

    // The idle connections are still held (the read timeout is a second);
    // each real call meanwhile is answered at once.
    std::chrono::steady_clock::duration worst{};
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const auto reply = postForm(standin, "/marvino/m_index.php", "storeprocedure=ping");
        // Keeps the slowest call rather than a mean, so a single delayed client is enough to fail
        // the test.
        worst = std::max(worst, std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "1=0");
    }
    // A call queued behind a held connection waits out its one-second idle
    // timeout; half of that leaves room for a loaded sanitizer build.
    EXPECT_LT(worst, std::chrono::milliseconds(500))
        << std::chrono::duration_cast<std::chrono::milliseconds>(worst).count() << " ms";
}

TEST(StandinHostile, SecretsAreMaskedByValueUnderAnyName) {
    QTemporaryDir dir;
    Standin::Options options;
    options.logFile = dir.filePath("requests.jsonl");
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    const std::string made = "Creata-77";   // known from the account control
    // The plus, ampersand, equals sign, percent sign and blank all change under form encoding, so
    // the plain and the encoded spelling of this secret differ.
    const std::string sent = "a+b&c=d%e f"; // known from a secret variable
    standin.createAccount("segreti@example.it", QString::fromStdString(made));
    ASSERT_EQ(postForm(standin, "/marvino/m_index.php",
                       standin::encodeForm(
                           {{"storeprocedure", "resetPassword"}, {"email", "segreti@example.it"}}))
                  ->body,
              "1");
    // The reset call above is what creates the code. Its length is asserted next, before the code
    // is used as a variable name and searched for in the log.
    const std::string code = standin.lastCode("segreti@example.it").toStdString();
    ASSERT_EQ(code.size(), 6u);
    postForm(standin, "/marvino/m_index.php",
             standin::encodeForm({{"storeprocedure", "emailLogin"},
                                  {"email", "segreti@example.it"},
                                  {"password", sent},
                                  {"secondAccount", sent}}));
    // Puts the secrets where a mask by variable name would miss them: inside a longer value, as a
    // variable's name and at the end of a sentence. "echo" is encoded twice, so after decoding it
    // still holds the percent-encoded spelling.
    postForm(standin, "/marvino/m_index.php",
             standin::encodeForm({{"storeprocedure", "ping"},
                                  {"note", "x" + made + "y"},
                                  {"echo", standin::percentEncode(sent)},
                                  {code, "code as a name"},
                                  {"later", "the code " + code}}));

    const QList<Standin::Record> login = standin.requests("emailLogin");
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login[0].vars.value("password"), "<redacted>");
    EXPECT_EQ(login[0].vars.value("secondAccount"), "<redacted>");
    // The body as it came keeps its order; a secret variable's value is blotted out.
    EXPECT_EQ(login[0].body, "storeprocedure=emailLogin&email=segreti%40example.it&"
                             "password=<redacted>&secondAccount=<redacted>");
    const QList<Standin::Record> ping = standin.requests("ping");
    ASSERT_EQ(ping.size(), 1);
    EXPECT_EQ(ping[0].vars.value("note"), "x<redacted>y");
    EXPECT_EQ(ping[0].vars.value("echo"), "<redacted>");
    EXPECT_EQ(ping[0].vars.value("later"), "the code <redacted>");
    EXPECT_EQ(ping[0].vars.value("<redacted>"), "code as a name");
    // The login's wrong "secondAccount" is a violation whose text is masked too.
    for (const QJsonValue& v : standin.takeViolations())
        EXPECT_FALSE(
            v.toObject().value("problem").toString().contains(QString::fromStdString(sent)));

    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray all = log.readAll();
    // The file must hold none of the secrets in either spelling, though it keeps values that
    // memory cuts short.
    for (const std::string& secret : {made, sent, standin::percentEncode(sent), code})
        EXPECT_FALSE(all.contains(QByteArray::fromStdString(secret))) << secret;
}

TEST(StandinHostile, AMalformedBodyIsOneViolationWithItsCount) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(postForm(standin, "/marvino/m_index.php", std::string(kLimit, '&')));
    const QJsonArray violations = standin.takeViolations();
    ASSERT_EQ(violations.size(), 4);
    for (const QJsonValue& v : violations) {
        // 1048576 ampersands separate 1048577 empty pieces, one more than the limit. They are
        // counted in a single violation per body, so such a body cannot fill the list.
        EXPECT_GT(v.toObject().value("count").toInteger(), qint64(kLimit));
        EXPECT_TRUE(v.toObject().value("problem").toString().contains("empty piece"));
    }
}

TEST(StandinHostile, SecretsAreMaskedInEveryFormEncoding) {
    QTemporaryDir dir;
    Standin::Options options;
    options.logFile = dir.filePath("requests.jsonl");
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    // Holds a blank, a slash, a two-byte UTF-8 letter and an exclamation mark, characters that
    // encoders write in different ways.
    const std::string secret = "Pa ss/W\xc3\xb6!rd";
    standin.createAccount("forme@example.it", QString::fromStdString(secret));
    const std::string upper = standin::percentEncode(secret); // Pa%20ss%2FW%C3%B6%21rd
    std::string lower = upper;
    // Lowers only the two digits after each percent sign, so "%2F" becomes "%2f" while the
    // capitals P and W stay. The secret has no percent sign of its own, so each one found starts
    // an escape.
    for (std::size_t at = lower.find('%'); at != std::string::npos; at = lower.find('%', at + 1))
        for (std::size_t k = at + 1; k <= at + 2; ++k)
            lower[k] = char(std::tolower(static_cast<unsigned char>(lower[k])));
    // The spellings differ in the blank ("+" or "%20"), in the case of the hex digits, even within
    // one letter, and in whether "!" and "/" are escaped at all.
    const std::string forms[] = {upper, lower, "Pa+ss%2FW%C3%B6%21rd", "Pa+ss%2fW%C3%b6!rd",
                                 "Pa%20ss/W%c3%b6%21rd"};
    standin::Pairs vars{{"storeprocedure", "ping"}};
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        vars.emplace_back("whole" + std::to_string(i), forms[i]);
        vars.emplace_back("part" + std::to_string(i), "x" + forms[i] + "y");
    }
    ASSERT_TRUE(postForm(standin, "/marvino/m_index.php", standin::encodeForm(vars)));
    // Sent in the body itself with lower-case escapes and "+" for the blank.
    ASSERT_TRUE(
        postForm(standin, "/marvino/m_index.php", "storeprocedure=ping&note=Pa+ss%2fW%c3%b6%21rd"));

    const QList<Standin::Record> pings = standin.requests("ping");
    ASSERT_EQ(pings.size(), 2);
    for (std::size_t i = 0; i < std::size(forms); ++i) {
        EXPECT_EQ(pings[0].vars.value(QString("whole%1").arg(i)), "<redacted>") << forms[i];
        EXPECT_EQ(pings[0].vars.value(QString("part%1").arg(i)), "x<redacted>y") << forms[i];
    }
    EXPECT_EQ(pings[1].vars.value("note"), "<redacted>");
    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray all = log.readAll();
    // Looks for the decoded spelling by its beginning; the loop below looks for the encoded ones.
    EXPECT_FALSE(all.contains("Pa ss")) << all.toStdString();
    for (const std::string& form : forms)
        EXPECT_FALSE(all.contains(QByteArray::fromStdString(form))) << form;
}

TEST(StandinHostile, LongValuesAreCutInMemoryAndWholeInTheFileLog) {
    QTemporaryDir dir;
    Standin::Options options;
    options.logFile = dir.filePath("requests.jsonl");
    Standin standin(options);
    ASSERT_TRUE(standin.running());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(postForm(standin, "/marvino/m_index.php", pingBody(kLimit)));
    // The value sent is 1048576 - 24 = 1048552 characters long. What stays in memory, mark
    // included, must be under 4200.
    for (const Standin::Record& r : standin.requests("ping"))
        EXPECT_LT(r.vars.value("pad").size(), 4200);
    QFile log(options.logFile);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    // The line must be longer than the value alone, which proves that the file has it uncut.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(lines[i].size(), qsizetype(kLimit - 24));
}

// Clients that send their request a byte at a time, never finishing it.
TEST(StandinHostile, TricklingClientsHoldNoThreadAndDelayNoRealCall) {
    constexpr int kTricklers = 1000;
    constexpr int kPerAddress = 256; // unfinished connections one address may hold
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_cur < rlim_t(kTricklers + 200)) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, kTricklers + 200);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    }
    ASSERT_GE(files.rlim_cur, rlim_t(kTricklers + 200)) << "too few file descriptors";

    Standin standin;
    ASSERT_TRUE(standin.running());
    std::vector<pollfd> tricklers;
    for (int i = 0; i < kTricklers; ++i) {
        RawConnection c(standin.port());
        ASSERT_TRUE(c.connected()) << i;
        // release() lets the socket outlive `c`, which is destroyed at the end of each pass.
        tricklers.push_back(pollfd{c.release(), POLLIN, 0});
    }
    // A complete and valid request, of which only the first nine bytes, "POST /mar", are ever
    // sent, one in each round.
    const std::string request =
        head("POST", "/marvino/m_index.php",
             {"Content-Type: application/x-www-form-urlencoded", "Content-Length: 19"}) +
        "storeprocedure=ping";
    int closed = 0;
    // Waits up to `ms` for the stand-in to close tricklers, counting them.
    const auto watch = [&](int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (auto left = ms; left > 0;) {
            if (::poll(tricklers.data(), tricklers.size(), left) > 0)
                for (pollfd& p : tricklers)
                    if (p.fd >= 0 && p.revents) {
                        char byte;
                        if (::recv(p.fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                            ::close(p.fd);
                            // poll skips negative descriptors, so a closed trickler is neither
                            // reported nor counted again.
                            p.fd = -1;
                            ++closed;
                        }
                    }
            // The time left is worked out afresh after every poll, so many separate closings
            // cannot stretch the wait much beyond `ms`.
            left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           until - std::chrono::steady_clock::now())
                           .count());
        }
    };

    std::chrono::steady_clock::duration worst{};
    int closedEarly = 0;
    for (std::size_t round = 0; round < 9; ++round) {
        for (pollfd& p : tricklers)
            if (p.fd >= 0)
                ::send(p.fd, request.data() + round, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        const auto start = std::chrono::steady_clock::now();
        const auto reply = postForm(standin, "/marvino/m_index.php", "storeprocedure=ping");
        worst = std::max(worst, std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(reply) << round;
        EXPECT_EQ(reply->body, "1=0") << round;
        // Nine rounds of 300 ms make at least 2.7 seconds, past the two-second deadline. Tricklers
        // that keep sending a byte must be closed all the same.
        watch(300);
        // Taken after the first round, to tell the closings forced by the cap from those at the
        // deadline: at least 1000 - 256 = 744.
        if (round == 0)
            closedEarly = closed;
    }
    // A call queued behind the tricklers waits out their two-second request
    // deadline; half of that leaves room for a loaded sanitizer build.
    EXPECT_LT(worst, std::chrono::milliseconds(1000))
        << std::chrono::duration_cast<std::chrono::milliseconds>(worst).count() << " ms";
    // Past the cap the oldest went at once; the rest at the request deadline.
    EXPECT_GE(closedEarly, kTricklers - kPerAddress);
    EXPECT_EQ(closed, kTricklers);
    for (const pollfd& p : tricklers)
        if (p.fd >= 0)
            ::close(p.fd);
}

} // namespace
