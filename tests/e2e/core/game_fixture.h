#pragma once

// Shared pieces of the game tests against the real stand-in: rigged decks,
// tables made through the control surface, and seats played by marvino-seat
// processes, one per seat.

#include "Controller/carta.h"
#include "support/Standin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QMap<QString, QString>& m, std::ostream* os) {
    *os << '{';
    for (auto it = m.begin(); it != m.end(); ++it)
        *os << ' ' << it.key().toStdString() << '=' << it.value().toStdString();
    *os << " }";
}

namespace partita {

// A deck order string laid out by hand: the hands of the seats, then the
// pile card, then the covered cards in the order they will be drawn; every
// card not named fills the rest in the deck's own order.
class Rig {
public:
    explicit Rig(int posti) { m_mani.resize(posti); }

    // "q011 q021 q031 ..." into the seat's hand (13 cards); a seat not
    // named gets 13 cards of the rest.
    Rig& mano(int seat, const QString& nomi) {
        m_mani[seat - 1] = nomi.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return *this;
    }
    // The covered cards drawn first, in draw order.
    Rig& pescate(const QString& nomi) {
        m_pescate = nomi.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return *this;
    }
    // The pile card; without it the first card of the rest.
    Rig& monte(const QString& nome) {
        m_monte = nome;
        return *this;
    }

    QString ordine() const {
        QStringList nominate = m_pescate;
        if (!m_monte.isEmpty())
            nominate.append(m_monte);
        for (const QStringList& m : m_mani) {
            EXPECT_TRUE(m.isEmpty() || m.size() == 13) << m.join(' ').toStdString();
            nominate += m;
        }
        QStringList resto;
        for (const QString& n : carta::tuttiNomi()) {
            if (!nominate.contains(n))
                resto.append(n);
        }
        // A seat left unnamed gets the next cards of the deck's own order,
        // which puts the jokers last.
        QStringList out;
        for (const QStringList& m : m_mani) {
            if (!m.isEmpty()) {
                out += m;
                continue;
            }
            for (int i = 0; i < 13; ++i)
                out.append(resto.takeFirst());
        }
        // The pile card, then the covered deck.
        out.append(m_monte.isEmpty() ? resto.takeFirst() : m_monte);
        out += m_pescate;
        out += resto;
        EXPECT_EQ(QSet<QString>(out.begin(), out.end()).size(), 108);
        return out.join(QString());
    }

private:
    QList<QStringList> m_mani;
    QStringList m_pescate;
    QString m_monte;
};

// A table made by the control surface, every seat taken.
struct Tavolo {
    int id = 0;
    QString dbUrl;
    QString token;
    QList<int> pid; // by seat - 1
};

// Accounts for the seats, the decks of the hands queued in order (the next
// hand dealt takes the next one), and the table.
inline Tavolo creaTavolo(Standin& standin, int posti, int target, const QStringList& mazzi,
                         const QString& prefisso = QStringLiteral("p")) {
    Tavolo t;
    QStringList ids;
    for (int s = 1; s <= posti; ++s) {
        const int id =
            standin.createAccount(QStringLiteral("%1%2@marvino.test").arg(prefisso).arg(s),
                                  QStringLiteral("segreta%1").arg(s),
                                  {{"first", QStringLiteral("Nome%1").arg(s)},
                                   {"last", QStringLiteral("Cognome%1").arg(s)}});
        t.pid.append(id);
        ids.append(QString::number(id));
    }
    for (const QString& m : mazzi)
        standin.control("game_rig", {{"deck", m}});
    const QJsonObject o = standin
                              .control("game_new", {{"seats", QString::number(posti)},
                                                    {"target", QString::number(target)},
                                                    {"players", ids.join(',')}})
                              .object();
    t.id = o.value("id").toInt();
    t.dbUrl = o.value("dbUrl").toString();
    t.token = o.value("token").toString();
    return t;
}

// A two-seat table to 51 against a robot (the stand-in runs with robots):
// the robot deals and plays first (a draw and a discard); the player in
// seat 1 closes at his first turn and the robot, with 13 cards, is over 51.
inline Tavolo tavoloControRobot(Standin& standin, int io) {
    const QString pronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
    const QString nulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";
    standin.control(
        "game_rig",
        {{"deck", Rig(2).mano(1, pronta).mano(2, nulla).pescate("p132 c131").ordine()}});
    standin.control("game_dealer", {{"seat", "2"}});
    const QJsonObject o =
        standin
            .control("game_new",
                     {{"seats", "2"}, {"target", "51"}, {"players", QString::number(io)}})
            .object();
    return {o.value("id").toInt(), o.value("dbUrl").toString(), o.value("token").toString(), {io}};
}

inline QJsonObject statoTavolo(Standin& standin, int id) {
    return standin.control("game", {{"game", QString::number(id)}}).object();
}

// The stand-in's log records of one call for this game, in order.
inline QList<Standin::Record> richieste(const Standin& standin, const QString& nome) {
    return standin.requests(nome);
}

// One seat played by its own marvino-seat process; its JSON lines are read
// when it has finished.
class Posto {
public:
    Posto(const Standin& standin, const Tavolo& t, int seat, int posti,
          const QStringList& extra = {}) {
        QStringList args{"--server",  standin.baseAddress(),
                         "--game",    QString::number(t.id),
                         "--seat",    QString::number(seat),
                         "--pid",     QString::number(t.pid[seat - 1]),
                         "--players", QString::number(posti),
                         "--db",      t.dbUrl,
                         "--token",   t.token,
                         "--tick",    "100"};
        args += extra;
        m_process.setProgram(QStringLiteral(MARVINO_SEAT_BIN));
        m_process.setArguments(args);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
    }
    ~Posto() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for the process to end; false when it did not in time.
    bool attendi(int ms) {
        if (!m_process.waitForFinished(ms))
            return false;
        const QList<QByteArray> righe = m_process.readAllStandardOutput().split('\n');
        for (const QByteArray& r : righe) {
            if (r.trimmed().isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(r).object();
            if (o.value("ev") == "mano")
                m_mani.append(o);
            else if (o.value("ev") == "fine")
                m_fine = o;
        }
        m_stderr = m_process.readAllStandardError();
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    const QList<QJsonObject>& mani() const { return m_mani; }
    const QJsonObject& fine() const { return m_fine; }
    QByteArray stderrText() const { return m_stderr; }

private:
    QProcess m_process;
    QList<QJsonObject> m_mani;
    QJsonObject m_fine;
    QByteArray m_stderr;
};

inline QList<int> interi(const QJsonValue& v) {
    QList<int> out;
    for (const QJsonValue& x : v.toArray())
        out.append(x.toInt());
    return out;
}

// The seat whose area a meld lies in, from the mover and the area index on
// the wire: 1 the mover's own; at two seats 2 the other; at four seats,
// counted from the mover, 2 the seat opposite, 3 the one who plays after,
// 4 the one who plays before (play passes from seat s to s - 1).
inline int padroneArea(int mover, int area, int posti) {
    if (area == 1)
        return mover;
    if (posti == 2)
        return 3 - mover;
    const int passi = area == 4 ? 1 : area;
    return (mover - 1 + passi) % 4 + 1;
}

} // namespace partita
