/*
 * Starts a server process for tests, learns its port from the first line of its output, and steers
 * it by form POSTs to /control/ paths that answer in JSON. The constructor settles the port and
 * the scheme; the other calls build on these two, and the wrappers reach the process through
 * control(). A failure on the way is recorded as a gtest failure and yields an empty document, so
 * a wrapper then returns 0, an empty text or an empty container instead of throwing. The
 * destructor asks for leftover violations while the process still runs, then stops it.
 */
#include "support/Standin.h"

#include "Wire.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <httplib.h>

#include <csignal>
#include <sys/prctl.h>

namespace {

// The texts are the values of the "type" variable in the "fault" command. The return after the
// switch is for a value outside the enumeration.
const char* faultName(Standin::Fault fault) {
    switch (fault) {
    case Standin::Fault::Http500:
        return "http500";
    case Standin::Fault::Close:
        return "close";
    case Standin::Fault::Delay:
        return "delay";
    case Standin::Fault::Hold:
        return "hold";
    case Standin::Fault::Body:
        return "body";
    case Standin::Fault::Unanswered:
        return "unanswered";
    }
    return "";
}

} // namespace

Standin::Standin() : Standin(Options{}) {}

// A failed start does not throw: it leaves m_port at 0, so running() is false and the caller has
// to test it before going on.
Standin::Standin(const Options& options) {
    // Port 0 lets the system pick a free port, so that several test processes can run side by
    // side; the number comes back on standard output.
    QStringList arguments{"--port", "0"};
    if (options.robots)
        arguments << "--robots";
    if (!options.repository.isEmpty())
        arguments << "--repository" << options.repository;
    if (!options.logFile.isEmpty())
        arguments << "--log" << options.logFile;
    // m_tlsCa is kept only along with a certificate, and later stands for "this is https" in
    // baseAddress() and control(). Hence the three TLS options have to be set together.
    if (!options.tlsCertificate.isEmpty()) {
        arguments << "--tls-cert" << options.tlsCertificate << "--tls-key" << options.tlsKey;
        m_tlsCa = options.tlsCa;
    }
    arguments << options.extraArguments;

    // Only standard error is passed on to the test's own output. Standard output must stay with
    // QProcess, or the port line below could not be read.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test process killed by its time limit never runs this destructor: the
    // stand-in then goes with it instead of outliving it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The channel mode and the child modifier take effect at the start, so both are set before it.
    // The death signal is tied to the thread that starts the child: the object should be built on
    // a thread that outlives it.
    m_process.start(QStringLiteral(MARVINO_STANDIN_BIN), arguments);
    if (!m_process.waitForStarted(10000)) {
        ADD_FAILURE() << "marvino-standin did not start: " << m_process.errorString().toStdString();
        return;
    }
    // Waits for a whole line, since a partial one could give a cut port number. The loop also ends
    // after 20 seconds or once the process has exited; waitForReadyRead needs no event loop.
    QElapsedTimer waited;
    waited.start();
    while (!m_process.canReadLine() && waited.elapsed() < 20000 &&
           m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(200);
    // After a timeout or an early exit readLine gives nothing and toInt fails, so these cases end
    // in the same failure as a bad line. "40123\n" gives 40123; "0" and "70000" are turned down.
    bool ok = false;
    const int port = QString::fromUtf8(m_process.readLine()).trimmed().toInt(&ok);
    if (!ok || port <= 0 || port > 65535) {
        ADD_FAILURE() << "marvino-standin gave no port line";
        return;
    }
    m_port = static_cast<quint16>(port);
}

// The check for violations needs a process that still answers, so it comes before terminate(). It
// is skipped when nothing runs, as control() would then add a failure of its own.
Standin::~Standin() {
    if (running())
        expectNoViolations();
    // Tests the process and not running(): one that started but gave no port still has to be
    // stopped. It gets 10 seconds to end by itself before it is killed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

// Both halves are needed: m_port keeps its value after the process has died, and a live process
// without a port cannot be reached.
bool Standin::running() const {
    return m_port != 0 && m_process.state() == QProcess::Running;
}

QString Standin::baseAddress() const {
    return QStringLiteral("%1://127.0.0.1:%2/marvino/")
        .arg(m_tlsCa.isEmpty() ? QStringLiteral("http") : QStringLiteral("https"))
        .arg(m_port);
}

QString Standin::entryPoint() const {
    return baseAddress() + QStringLiteral("m_index.php");
}

// Const because no member changes, though many commands do change the state of the server.
QJsonDocument Standin::control(const QString& command, const Vars& vars) const {
    if (!running()) {
        ADD_FAILURE() << "control \"" << command.toStdString() << "\" with no stand-in running";
        return {};
    }
    // A list of pairs, not a map, so the variables go out in the caller's order and a repeated
    // name is kept.
    standin::Pairs pairs;
    for (const auto& [name, value] : vars)
        pairs.emplace_back(name.toStdString(), value.toStdString());
    httplib::Client client((m_tlsCa.isEmpty() ? "http://127.0.0.1:" : "https://127.0.0.1:") +
                           std::to_string(m_port));
    // The client verifies the server's certificate, so the authority that signed it has to be
    // named for the handshake to succeed.
    if (!m_tlsCa.isEmpty())
        client.set_ca_cert_path(m_tlsCa.toStdString());
    client.set_connection_timeout(10);
    client.set_read_timeout(30);
    const auto result =
        client.Post(("/control/" + command).toStdString(), standin::encodeForm(pairs),
                    "application/x-www-form-urlencoded");
    // The result is empty when no HTTP reply came at all, for instance on a refused connection or
    // a timeout. An error status still counts as a result and is handled next.
    if (!result) {
        ADD_FAILURE() << "control \"" << command.toStdString()
                      << "\" failed: " << httplib::to_string(result.error());
        return {};
    }
    // Does not return: the body is still parsed, so the caller gets whatever JSON came with the
    // error status.
    if (result->status != 200)
        ADD_FAILURE() << "control \"" << command.toStdString() << "\" answered " << result->status
                      << ": " << result->body;
    // An empty body is a parse error too, so every command has to answer with some JSON, even when
    // its wrapper ignores it.
    QJsonParseError error{};
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(result->body), &error);
    if (error.error != QJsonParseError::NoError)
        ADD_FAILURE() << "control \"" << command.toStdString()
                      << "\" gave no JSON: " << result->body;
    return doc;
}

void Standin::setClockOffset(qint64 ms) {
    control("clock", {{"offset", QString::number(ms)}});
}

void Standin::injectFault(const QString& name, Fault fault, int count, const QString& argument) {
    Vars vars{{"name", name}, {"type", faultName(fault)}, {"count", QString::number(count)}};
    // The argument goes out under a name that depends on the fault, and is dropped for the other
    // faults. injectFault("ping", Fault::Delay, 2, "1500") sends name=ping, type=delay, count=2,
    // ms=1500.
    if (fault == Fault::Delay)
        vars.append({"ms", argument});
    if (fault == Fault::Body)
        vars.append({"body", argument});
    control("fault", vars);
}

int Standin::heldCount() const {
    return control("held").object().value("held").toInt();
}

// Polls heldCount(), and more held requests than asked for also satisfy it. The time is checked
// between polls, so one slow control call can overrun timeoutMs, and a timeout of 0 returns false
// without asking.
bool Standin::waitForHeld(int count, int timeoutMs) const {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        if (heldCount() >= count)
            return true;
        // The app shares this thread with the test: without its events running, the requests
        // waited for might never be sent.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return false;
}

int Standin::release(const QString& name) {
    Vars vars;
    if (!name.isEmpty())
        vars.append({"name", name});
    return control("release", vars).object().value("released").toInt();
}

QString Standin::formText(const Vars& vars) {
    QStringList pairs;
    // Encoding each part on its own keeps "=" and "&" unambiguous as separators, and a space
    // becomes %20, not "+". The pair {"a b", "x&y"} gives "a%20b=x%26y".
    for (const auto& [name, value] : vars)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' +
                                         QUrl::toPercentEncoding(value)));
    return pairs.join(QLatin1Char('&'));
}

QList<Standin::Record> Standin::requests(const QString& name) const {
    Vars vars;
    if (!name.isEmpty())
        vars.append({"name", name});
    QList<Record> records;
    for (const QJsonValue& value : control("requests", vars).array()) {
        const QJsonObject o = value.toObject();
        Record r;
        r.seq = o.value("seq").toInteger();
        r.endpoint = o.value("endpoint").toString();
        r.kind = o.value("kind").toString();
        r.name = o.value("name").toString();
        // A map sorts by name and holds one value for each, so the order of the variables can be
        // checked only through the body.
        const QJsonObject vs = o.value("vars").toObject();
        for (auto it = vs.begin(); it != vs.end(); ++it)
            r.vars.insert(it.key(), it.value().toString());
        r.handled = o.value("handled").toBool();
        r.body = o.value("body").toString();
        // Tells an empty reply from none: toString() gives an empty text for both, but only a
        // reply that was sent is a JSON string.
        r.hasReply = o.value("reply").isString();
        r.reply = o.value("reply").toString();
        r.fault = o.value("fault").toString();
        r.refused = o.value("refused").toString();
        records.append(r);
    }
    return records;
}

QJsonArray Standin::violations() const {
    return control("violations").array();
}

QJsonArray Standin::takeViolations() {
    return control("violations", {{"clear", "1"}}).array();
}

// Takes the violations instead of just reading them, so that checks in a row, as in a TearDown
// followed by reset(), do not report the same one twice.
void Standin::expectNoViolations() {
    const QJsonArray found = takeViolations();
    for (const QJsonValue& v : found) {
        const QJsonObject o = v.toObject();
        ADD_FAILURE() << "stand-in protocol violation by request " << o.value("seq").toInteger()
                      << " \"" << o.value("name").toString().toStdString()
                      << "\": " << o.value("problem").toString().toStdString();
    }
}

QJsonObject Standin::state() const {
    return control("state").object();
}

// The check has to come first, as the reset would wipe the violations recorded since the last one.
void Standin::reset() {
    expectNoViolations();
    control("reset");
}

int Standin::createAccount(const QString& email, const QString& password, const Vars& fields) {
    Vars vars{{"email", email}, {"password", password}};
    vars.append(fields);
    return control("account", vars).object().value("id").toInt();
}

void Standin::updatePlayer(int id, const Vars& fields) {
    Vars vars{{"id", QString::number(id)}};
    vars.append(fields);
    control("player", vars);
}

QString Standin::lastCode(const QString& email) const {
    const QJsonArray mails = control("mails", {{"email", email}}).array();
    // The guard is needed because last() must not be called on an empty array, which is also what
    // a failed control call yields.
    return mails.isEmpty() ? QString() : mails.last().toObject().value("code").toString();
}

void Standin::setSysPrms(const QString& list) {
    control("login", {{"sys_prms", list}});
}

// Needs a variable of its own, since setSysPrms with an empty text still sends "sys_prms", only
// with no content.
void Standin::omitSysPrms() {
    control("login", {{"no_sys_prms", "1"}});
}

void Standin::setOnlinePlayers(int numpl) {
    // A negative figure is sent as an empty text, while 0 goes out as "0" and is a real figure.
    control("online", {{"numpl", numpl < 0 ? QString() : QString::number(numpl)}});
}

void Standin::setChampionship(const QString& status, const Vars& fields) {
    Vars vars{{"status", status}};
    vars.append(fields);
    control("championship", vars);
}

void Standin::refuse(const QString& call, const QString& as, int count, int player) {
    control("refuse", {{"name", call},
                       {"as", as},
                       {"count", QString::number(count)},
                       {"player", QString::number(player)}});
}

QJsonArray Standin::games() const {
    return state().value("games").toArray();
}

QJsonObject Standin::createGame(int seats, int target, const QList<int>& players,
                                const Vars& extra) {
    // The position in the list is the seat, so an empty seat needs its 0: {7, 0, 9} becomes
    // "7,0,9", with seats 1 and 3 taken.
    QStringList ids;
    for (int id : players)
        ids << QString::number(id);
    Vars vars{{"seats", QString::number(seats)},
              {"target", QString::number(target)},
              {"players", ids.join(',')}};
    vars.append(extra);
    return control("game_new", vars).object();
}

// An empty deck or a dealer of 0 is left out of the command, not sent as a value, so either can be
// rigged alone.
void Standin::rigHand(int game, int hand, const QString& deck, int dealer) {
    Vars vars{{"game", QString::number(game)}, {"hand", QString::number(hand)}};
    if (!deck.isEmpty())
        vars.append({"deck", deck});
    if (dealer > 0)
        vars.append({"dealer", QString::number(dealer)});
    control("game_rig", vars);
}

// The same command as rigHand, told apart by having no "game" and no "hand".
void Standin::rigNextDeck(const QString& deck, int dealer) {
    Vars vars;
    if (!deck.isEmpty())
        vars.append({"deck", deck});
    if (dealer > 0)
        vars.append({"dealer", QString::number(dealer)});
    control("game_rig", vars);
}

void Standin::seatPlayer(int game, int seat, int player) {
    control("game_seat", {{"game", QString::number(game)},
                          {"seat", QString::number(seat)},
                          {"player", QString::number(player)}});
}

void Standin::seatRobot(int game, int seat) {
    control("game_seat",
            {{"game", QString::number(game)}, {"seat", QString::number(seat)}, {"robot", "1"}});
}

void Standin::flagSeat(int game, int seat, bool on) {
    control(
        "game_flag",
        {{"game", QString::number(game)}, {"seat", QString::number(seat)}, {"on", on ? "1" : "0"}});
}

void Standin::markDisconnected(int game, int seat, bool on) {
    control(
        "game_disconnect",
        {{"game", QString::number(game)}, {"seat", QString::number(seat)}, {"on", on ? "1" : "0"}});
}

// The time is given as an age, so a test need not know the server's clock, which setClockOffset
// may have moved.
void Standin::setKeepAliveAgo(int game, int seat, qint64 agoMs) {
    control("game_keepalive", {{"game", QString::number(game)},
                               {"seat", QString::number(seat)},
                               {"ago", QString::number(agoMs)}});
}

void Standin::setRobotWait(int ms) {
    control("robots", {{"delay", QString::number(ms)}});
}

QJsonObject Standin::game(int id) const {
    return control("game", {{"game", QString::number(id)}}).object();
}
