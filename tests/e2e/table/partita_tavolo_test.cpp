// Whole games played through the real table: every seat its own process
// (marvino-tavolo-seat) tapping its table's items, and every phone's table
// compared with the others' after every move they have both taken in.
#include "e2e/core/game_fixture.h"
#include "support/Standin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace partita;

class PostoTavolo {
public:
    PostoTavolo(const Standin& standin, const Tavolo& t, int seat, int posti) {
        m_p.setProgram(QStringLiteral(MARVINO_TAVOLO_SEAT_BIN));
        m_p.setArguments({"--server", standin.baseAddress(), "--game", QString::number(t.id),
                          "--seat", QString::number(seat), "--pid",
                          QString::number(t.pid[seat - 1]), "--players", QString::number(posti),
                          "--db", t.dbUrl, "--token", t.token, "--tick", "120"});
        m_p.start();
    }
    ~PostoTavolo() {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }
    bool attendi(int ms) {
        const bool ok = m_p.waitForFinished(ms);
        for (const QByteArray& r : m_p.readAllStandardOutput().split('\n')) {
            if (!r.trimmed().isEmpty())
                m_righe.append(QJsonDocument::fromJson(r).object());
        }
        m_err = m_p.readAllStandardError();
        return ok && m_p.exitStatus() == QProcess::NormalExit;
    }
    // The table after each move, by (hand, move index).
    std::map<std::pair<int, int>, QJsonObject> tavoli() const {
        std::map<std::pair<int, int>, QJsonObject> out;
        for (const QJsonObject& o : m_righe) {
            if (o.value("ev") == "tavolo")
                out[{o.value("matchidx").toInt(), o.value("moveidx").toInt()}] = o;
        }
        return out;
    }
    int mani() const {
        int n = 0;
        for (const QJsonObject& o : m_righe)
            n += o.value("ev") == "mano" ? 1 : 0;
        return n;
    }
    QJsonObject fine() const {
        for (const QJsonObject& o : m_righe) {
            if (o.value("ev") == "fine")
                return o;
        }
        return {};
    }
    QByteArray err() const { return m_err; }

private:
    QProcess m_p;
    QList<QJsonObject> m_righe;
    QByteArray m_err;
};

TEST(PartitaTavolo, TwoSeatsThroughTheTableAgreeAfterEveryMove) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // Three hands, each closed at its first turn by the player who deals:
    // seat 1, then seat 2, then seat 1, who wins at 200 against 100.
    const QString pronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
    const QString nulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";
    const QString uno = Rig(2).mano(1, pronta).mano(2, nulla).pescate("p132").ordine();
    const QString due = Rig(2).mano(1, nulla).mano(2, pronta).pescate("p132").ordine();
    const Tavolo t = creaTavolo(standin, 2, 101, {uno, due, uno}, QStringLiteral("tav"));

    PostoTavolo a(standin, t, 1, 2);
    PostoTavolo b(standin, t, 2, 2);
    ASSERT_TRUE(a.attendi(90000)) << a.err().right(3000).toStdString();
    ASSERT_TRUE(b.attendi(30000)) << b.err().right(3000).toStdString();

    const auto ta = a.tavoli();
    const auto tb = b.tavoli();
    int confrontati = 0;
    for (const auto& [chiave, tavolo] : ta) {
        const auto it = tb.find(chiave);
        if (it == tb.end())
            continue;
        ++confrontati;
        EXPECT_TRUE(tavolo == it->second)
            << "hand " << chiave.first << " move " << chiave.second << "\n"
            << QJsonDocument(tavolo).toJson(QJsonDocument::Compact).toStdString() << "\n"
            << QJsonDocument(it->second).toJson(QJsonDocument::Compact).toStdString();
    }
    EXPECT_GE(confrontati, 6);
    EXPECT_EQ(a.mani(), 2);
    EXPECT_EQ(b.mani(), 2);
    EXPECT_EQ(a.fine().value("vincitore").toInt(), 1);
    EXPECT_EQ(b.fine().value("vincitore").toInt(), 1);

    const QJsonObject stato = statoTavolo(standin, t.id);
    EXPECT_EQ(stato.value("status").toString(), "over");
    EXPECT_EQ(stato.value("winnerSeat").toInt(), 1);
    // The totals at the last deal; the stand-in checks the result posted
    // against the cards (no violation below).
    EXPECT_EQ(interi(stato.value("totals")), (QList<int>{100, 100}));
    EXPECT_EQ(stato.value("hands").toArray().size(), 3);
    standin.expectNoViolations();
}

} // namespace
