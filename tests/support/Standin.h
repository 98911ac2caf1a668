#pragma once

// The stand-in game server for tests: starts a marvino-standin process on a
// free loopback port and talks to its control surface.
//
//   Standin standin;                               // running once constructed
//   ASSERT_TRUE(standin.running());
//   qputenv("MARVINO_SERVER_ADDRESS", standin.baseAddress().toUtf8());
//   standin.injectFault("ping", Standin::Fault::Http500);      // the next "ping" only
//   standin.injectFault("getOnlinPl", Standin::Fault::Hold, 2);
//   ... standin.waitForHeld(1); ... standin.release();
//   for (const Standin::Record& r : standin.requests("ping")) EXPECT_EQ(r.vars["storeprocedure"],
//   "ping"); standin.takeViolations();                      // read and clear the ones a test
//   causes on purpose
//
// Every control call blocks (no Qt event loop runs meanwhile) except
// waitForHeld, which lets the app's events run while it waits. Protocol
// violations left at destruction or at reset() fail the running test. The
// destructor stops the process.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

class Standin {
public:
    struct Options {
        bool robots = false;
        QString repository; // folder served under .../marvino/repository/
        QString logFile;    // also write the request log there
        QStringList extraArguments;
        // All three set: the stand-in serves https with this certificate and
        // key, and the control calls trust this authority (see TestCa.h).
        QString tlsCertificate, tlsKey, tlsCa;
    };

    enum class Fault {
        Http500,    // not handled; HTTP 500
        Close,      // not handled; connection closed mid-reply
        Delay,      // handled and answered after `argument` ms
        Hold,       // waits for release(), then handled and answered
        Body,       // not handled; answered 200 with `argument` as the body
        Unanswered, // handled, then the connection is closed without the reply
    };

    // One logged request. reply is the body sent (hasReply false when none was).
    struct Record {
        qint64 seq = 0;
        QString endpoint; // "main" or "entry"
        QString kind;     // "entry", "sp", "spl", "q", "ql"
        QString name;
        QMap<QString, QString> vars; // decoded; passwords and codes read "<redacted>"
        QString body;                // as it came, in its order; secrets as in vars
        bool handled = false;
        bool hasReply = false;
        QString reply;
        QString fault;   // empty, or the fault's name
        QString refused; // why the request was refused unread (a body over the limit), or empty
    };

    using Vars = QList<QPair<QString, QString>>;

    // The body a phone sends for these variables in this order: every name
    // and value percent-encoded on its own, pairs joined by "&". Compared
    // with Record::body it checks the order of a request's variables.
    static QString formText(const Vars& vars);

    Standin();
    explicit Standin(const Options& options);
    ~Standin();
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

    bool running() const;
    quint16 port() const { return m_port; }
    QString baseAddress() const; // "http://127.0.0.1:PORT/marvino/" ("https" with TLS)
    QString entryPoint() const;  // baseAddress() + "m_index.php"

    void setClockOffset(qint64 ms);
    // The next `count` requests of `name` ("*" for any) get the fault.
    void injectFault(const QString& name, Fault fault, int count = 1, const QString& argument = {});
    int heldCount() const;
    // Runs the app's events until `count` requests are held; false on timeout.
    bool waitForHeld(int count = 1, int timeoutMs = 10000) const;
    // Releases the held requests of one name (all when empty); how many.
    int release(const QString& name = {});

    QList<Record> requests(const QString& name = {}) const;
    QJsonArray violations() const;
    QJsonArray takeViolations();
    // Fails the running test when violations are recorded (and clears them).
    void expectNoViolations();
    QJsonObject state() const;
    // A fresh stand-in: state, log, faults, clock; held requests are dropped.
    void reset();

    // --- accounts ---
    // An e-mail account with its password; a second one for the same e-mail is
    // that address's second account. fields: first, last, points, gloves,
    // terms ("1": the terms popup is due), picture, profile. Returns its id.
    int createAccount(const QString& email, const QString& password, const Vars& fields = {});
    // Changes fields (as for createAccount) of any player, guests included.
    void updatePlayer(int id, const Vars& fields);
    // The last code mailed to the address (registration or reset), "" if none.
    QString lastCode(const QString& email) const;
    // The "sys_prms" text of every login reply from now on; omitSysPrms leaves
    // the key out.
    void setSysPrms(const QString& list);
    void omitSysPrms();

    // --- menu and quick games ---
    // The "numpl" of "getOnlinPl"; a negative figure counts the players signed in again.
    void setOnlinePlayers(int numpl);
    // The "getCampCurr" championship: status "none", "1", "2" or "3"; fields: id,
    // start, end, days, hour1, hour2, max, maxplayer, factor, terminato.
    void setChampionship(const QString& status, const Vars& fields = {});
    // The next `count` calls of "entra1v1"/"entra2v2" (as "limit": "0" = 2, or
    // "authok": "AUTHOK" = "2") or of "CREATEGAME_1" (as "expired": "@AUTHOK" = "0",
    // or "limit": "AUTHOK" = "2") are refused; player 0 is whoever asks.
    void refuse(const QString& call, const QString& as, int count = 1, int player = 0);
    // The games of the state dump, oldest first.
    QJsonArray games() const;

    // --- tables and hands ---
    // A table with the players (ids, 0 for an empty seat) in seats 1..n; a
    // full one is playing with hand 1 dealt. extra: stake, challenge ("1"),
    // championship (id), deck and dealer of hand 1. {"id","dbUrl","token"}.
    QJsonObject createGame(int seats, int target, const QList<int>& players,
                           const Vars& extra = {});
    // The deck (432 characters; empty: a shuffle) and dealer (0: the usual
    // next one) of a later hand of a table, used when that hand is dealt.
    void rigHand(int game, int hand, const QString& deck, int dealer = 0);
    // The same for the next hand dealt at any table (decks queue in turn).
    void rigNextDeck(const QString& deck, int dealer = 0);
    // Puts a player (0: nobody) in a seat, or a new robot.
    void seatPlayer(int game, int seat, int player);
    void seatRobot(int game, int seat);
    void flagSeat(int game, int seat, bool on = true);         // the immediate-abandon flag
    void markDisconnected(int game, int seat, bool on = true); // lost by disconnection
    // Sets a seat's last keep-alive `agoMs` before the stand-in's now.
    void setKeepAliveAgo(int game, int seat, qint64 agoMs);
    // How long a seat stays empty before a robot takes it (--robots).
    void setRobotWait(int ms);
    // One table as in the state dump: status, winnerSeat, reason, totals, out,
    // currentHand, seat[] and hands[] with their moves.
    QJsonObject game(int id) const;

    // Any control command, for those the wrappers above do not cover.
    QJsonDocument control(const QString& command, const Vars& vars = {}) const;

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_tlsCa; // empty: plain http
};
