// Whole games, every seat a marvino-seat process of its own against the
// real stand-in, on rigged decks so that every hand closes in a turn or two.
#include "e2e/core/game_fixture.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>

using namespace partita;

namespace {

// Ready to close: A-2-3 of diamonds, three tens, 5 to 8 of spades, J-Q-K of
// clubs: four melds worth 92, laid as the opening, then one discard.
const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
// Thirteen numbers in turning suits: nothing melds.
const QString kNulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";
// Four aces (44, an opening) and nine cards that meld with nothing.
const QString kAssi = "c011 f011 p011 q012 c042 q052 f062 p072 c082 q092 f102 p112 c122";

// Two seats, target 101. Hand 1 (dealer 1): seat 1 closes at once, seat 2
// is charged 100. Hand 2 (dealer 2): seat 2 closes at once. Hand 3 (dealer
// 1): seat 1 opens with the aces and discards the queen of hearts, seat 2
// closes; seat 1 keeps nine cards worth 69 and goes over: seat 2 wins.
QStringList mazziDuePosti() {
    return {Rig(2).mano(1, kPronta).mano(2, kNulla).pescate("p132").ordine(),
            Rig(2).mano(1, kNulla).mano(2, kPronta).pescate("p132").ordine(),
            Rig(2).mano(1, kAssi).mano(2, kPronta).pescate("f132 q132").ordine()};
}

// Four seats (always 101). Hand 1 (dealer 1): seat 1 closes, the others get
// 100. Hand 2 (dealer 4): seat 4 closes; seats 2 and 3 reach 200 and are
// out. Hand 3 (dealer 3, out, so seat 1 begins): seat 1 opens with the aces
// and discards, seat 4 closes; seat 1 goes over and seat 4 wins. The cards
// of seats 2 and 3 form the leftover pile both draws come from.
QStringList mazziQuattroPosti() {
    return {Rig(4).mano(1, kPronta).pescate("c131").ordine(),
            Rig(4).mano(4, kPronta).pescate("c131").ordine(),
            Rig(4).mano(1, kAssi).mano(4, kPronta).ordine()};
}

// What every phone must have seen of the two-seat game, with faults on the
// way or without.
void esitoDuePosti(const QList<std::shared_ptr<Posto>>& seats) {
    for (const auto& seat : seats) {
        ASSERT_EQ(seat->mani().size(), 3);
        EXPECT_EQ(interi(seat->mani()[0].value("totali")), (QList<int>{0, 100}));
        EXPECT_EQ(interi(seat->mani()[1].value("totali")), (QList<int>{100, 100}));
        EXPECT_EQ(interi(seat->mani()[2].value("totali")), (QList<int>{169, 100}));
        EXPECT_EQ(seat->fine().value("esito"), "punti");
        EXPECT_EQ(seat->fine().value("vincitore").toInt(), 2);
    }
    EXPECT_FALSE(seats[0]->fine().value("sonovincitore").toBool());
    EXPECT_TRUE(seats[1]->fine().value("sonovincitore").toBool());
}

// The same of the four-seat game. Seats 2 and 3 go out after hand 2, seat 1
// after hand 3; seat 4 wins. A phone sees the others go out; its own
// elimination is its end.
void esitoQuattroPosti(const QList<std::shared_ptr<Posto>>& seats) {
    for (int s : {2, 3}) {
        const auto& seat = seats[s - 1];
        ASSERT_EQ(seat->mani().size(), 2) << s;
        EXPECT_EQ(seat->fine().value("esito"), "fuori") << s;
    }
    for (int s : {1, 4}) {
        ASSERT_EQ(seats[s - 1]->mani().size(), 3) << s;
        EXPECT_EQ(interi(seats[s - 1]->mani()[1].value("fuori")), (QList<int>{2, 3})) << s;
    }
    EXPECT_EQ(seats[0]->fine().value("esito"), "fuori");
    EXPECT_EQ(interi(seats[0]->mani()[2].value("fuori")), (QList<int>{2, 3}));
    EXPECT_EQ(seats[3]->fine().value("esito"), "punti");
    EXPECT_EQ(interi(seats[3]->mani()[2].value("fuori")), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(seats[3]->fine().value("sonovincitore").toBool());
    EXPECT_EQ(seats[3]->fine().value("vincitore").toInt(), 4);
    for (const auto& seat : seats) {
        EXPECT_EQ(interi(seat->mani()[0].value("totali")), (QList<int>{0, 100, 100, 100}));
        EXPECT_EQ(interi(seat->mani()[1].value("totali")), (QList<int>{100, 200, 200, 100}));
    }
    const QList<int> ultimi = interi(seats[3]->mani()[2].value("totali"));
    EXPECT_EQ(interi(seats[0]->mani()[2].value("totali")), ultimi);
    EXPECT_GE(ultimi.value(0), 101);
    EXPECT_EQ(ultimi.value(3), 100);
}

// One of the whole games above: how many seats, its decks, what every phone
// sees of it and which seat wins.
struct Partita {
    int posti;
    QStringList (*mazzi)();
    void (*esito)(const QList<std::shared_ptr<Posto>>&);
    int vincitore;
};

const Partita kDuePosti{2, mazziDuePosti, esitoDuePosti, 2};
const Partita kQuattroPosti{4, mazziQuattroPosti, esitoQuattroPosti, 4};

class WholeGame : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_standin.running()); }
    void TearDown() override { m_standin.expectNoViolations(); }

    // Runs every seat to the end; the processes' outputs by seat - 1.
    QList<std::shared_ptr<Posto>> gioca(const Tavolo& t, int posti, const QStringList& extra = {}) {
        QList<std::shared_ptr<Posto>> seats;
        for (int s = 1; s <= posti; ++s)
            seats.append(std::make_shared<Posto>(m_standin, t, s, posti, extra));
        for (int s = 1; s <= posti; ++s) {
            EXPECT_TRUE(seats[s - 1]->attendi(120000))
                << "seat " << s << ": " << seats[s - 1]->stderrText().right(2000).toStdString();
        }
        return seats;
    }

    // After every hand every phone that played it holds the totals the
    // closer reported; the last hand's totals are those of the result.
    void totaliConcordi(const QList<std::shared_ptr<Posto>>& seats, int posti) {
        const auto rapporti = m_standin.requests("UPDATEGAMEMATCH");
        for (const auto& seat : seats) {
            for (const QJsonObject& mano : seat->mani()) {
                if (mano.value("fine").toBool())
                    continue;
                const int m = mano.value("matchidx").toInt();
                bool trovato = false;
                for (const auto& r : rapporti) {
                    if (r.vars.value("MATCHIDX").toInt() != m)
                        continue;
                    trovato = true;
                    const QList<int> tot = interi(mano.value("totali"));
                    for (int s = 1; s <= posti; ++s)
                        EXPECT_EQ(r.vars.value(QStringLiteral("SCORE%1").arg(s)).toInt(),
                                  tot.value(s - 1))
                            << "hand " << m << " seat " << s;
                }
                EXPECT_TRUE(trovato) << "no report of hand " << m;
            }
        }
    }

    // Plays the game with the faults above and checks it ended as it does
    // without them, on every phone and on the stand-in.
    void conGuasti(const Partita& p) {
        m_standin.injectFault("INSERTMOVEGAME", Standin::Fault::Unanswered, 1);
        m_standin.injectFault("INSERTMOVEGAME", Standin::Fault::Http500, 2);
        m_standin.injectFault("getplayermove", Standin::Fault::Delay, 1, "2500");
        m_standin.injectFault("UPDATEGAMEMATCH", Standin::Fault::Unanswered, 1);
        const Tavolo t = creaTavolo(m_standin, p.posti, 101, p.mazzi());
        const auto seats = gioca(t, p.posti, {"--timeout", "1500"});
        p.esito(seats);
        totaliConcordi(seats, p.posti);

        // The lost reply: its move was stored, the repeat said so.
        const auto inserti = m_standin.requests("INSERTMOVEGAME");
        ASSERT_GE(inserti.size(), 4);
        EXPECT_EQ(inserti[0].fault, "unanswered");
        EXPECT_EQ(std::count_if(inserti.begin(), inserti.end(),
                                [](const Standin::Record& r) { return r.fault == "http500"; }),
                  2);
        bool duplicato = false;
        for (const auto& r : inserti) {
            if (r.vars.value("MOVEIDX") == inserti[0].vars.value("MOVEIDX") &&
                r.vars.value("MATCHIDX") == inserti[0].vars.value("MATCHIDX") && r.hasReply &&
                r.reply.contains("Duplicate"))
                duplicato = true;
        }
        EXPECT_TRUE(duplicato);
        // The poll held past the timeout was there.
        const auto poll = m_standin.requests("getplayermove");
        EXPECT_TRUE(std::any_of(poll.begin(), poll.end(),
                                [](const Standin::Record& r) { return r.fault == "delay"; }));

        // Every hand holds each move index once, in order from 1; the table
        // ended with the winner, holding the totals of the last hand reported.
        const QJsonObject stato = statoTavolo(m_standin, t.id);
        for (const QJsonValue& h : stato.value("hands").toArray()) {
            const QJsonArray mosse = h.toObject().value("moves").toArray();
            for (int i = 0; i < mosse.size(); ++i)
                EXPECT_EQ(mosse[i].toObject().value("index").toInt(), i + 1);
        }
        EXPECT_EQ(stato.value("status").toString(), "over");
        EXPECT_EQ(stato.value("winnerSeat").toInt(), p.vincitore);
        const auto& mani = seats[p.vincitore - 1]->mani();
        ASSERT_GE(mani.size(), 2);
        EXPECT_EQ(interi(stato.value("totals")), interi(mani[mani.size() - 2].value("totali")));

        // The lost report came again and changed nothing the second time.
        const auto rapporti = m_standin.requests("UPDATEGAMEMATCH");
        ASSERT_EQ(rapporti.size(), 3);
        EXPECT_EQ(rapporti[0].fault, "unanswered");
        EXPECT_EQ(rapporti[0].vars, rapporti[1].vars);
        // One result, from the winner, with the final totals every phone
        // holds: his first, then those of the seats after his.
        const auto risultati = m_standin.requests("GAMEOVER");
        ASSERT_EQ(risultati.size(), 1);
        EXPECT_EQ(risultati[0].vars.value("p1"), QString::number(t.pid[p.vincitore - 1]));
        const QList<int> finali = interi(mani.last().value("totali"));
        for (int k = 0; k < p.posti; ++k) {
            const int seat = (p.vincitore - 1 + k) % p.posti + 1;
            EXPECT_EQ(risultati[0].vars.value(QStringLiteral("score%1").arg(k + 1)),
                      QString::number(finali.value(seat - 1)))
                << "seat " << seat;
        }
    }

    Standin m_standin;
};

TEST_F(WholeGame, TwoSeatsToTheTargetEveryPhoneAgrees) {
    const Tavolo t = creaTavolo(m_standin, 2, 101, mazziDuePosti());
    const auto seats = gioca(t, 2);
    esitoDuePosti(seats);
    totaliConcordi(seats, 2);

    // One report per hand that did not end the game, one result, from the
    // winner, with his total first.
    const auto rapporti = m_standin.requests("UPDATEGAMEMATCH");
    ASSERT_EQ(rapporti.size(), 2);
    EXPECT_EQ(rapporti[0].vars.value("MATCHIDX"), "1");
    EXPECT_EQ(rapporti[1].vars.value("MATCHIDX"), "2");
    const auto risultati = m_standin.requests("GAMEOVER");
    ASSERT_EQ(risultati.size(), 1);
    const QMap<QString, QString> attesi{{"REQUEST", "dl"},
                                        {"dlRequest", "sp"},
                                        {"storeprocedure", "GAMEOVER"},
                                        {"GAMEID", QString::number(t.id)},
                                        {"FRIENDLY", "0"},
                                        {"WINSCORE", "101"},
                                        {"GAMETYPE", "1"},
                                        {"NUMPLAYERS", "2"},
                                        {"p1", QString::number(t.pid[1])},
                                        {"p2", "1001"},
                                        {"p3", "0"},
                                        {"p4", "0"},
                                        {"p5", "0"},
                                        {"p6", "0"},
                                        {"p7", "0"},
                                        {"p8", "0"},
                                        {"score1", "100"},
                                        {"score2", "169"},
                                        {"score3", "0"},
                                        {"score4", "0"},
                                        {"score5", "0"},
                                        {"score6", "0"},
                                        {"score7", t.token},
                                        {"score8", "2"},
                                        {"isweb", "0"}};
    EXPECT_EQ(risultati[0].vars, attesi);

    const QJsonObject stato = statoTavolo(m_standin, t.id);
    EXPECT_EQ(stato.value("status").toString(), "over");
}

TEST_F(WholeGame, FourSeatsEliminationsAgreeEverywhere) {
    const Tavolo t = creaTavolo(m_standin, 4, 101, mazziQuattroPosti());
    const auto seats = gioca(t, 4);
    esitoQuattroPosti(seats);
    const QList<int> ultimi = interi(seats[3]->mani()[2].value("totali"));
    totaliConcordi(seats, 4);

    const auto risultati = m_standin.requests("GAMEOVER");
    ASSERT_EQ(risultati.size(), 1);
    EXPECT_EQ(risultati[0].vars.value("p1"), QString::number(t.pid[3]));
    EXPECT_EQ(risultati[0].vars.value("NUMPLAYERS"), "4");
    // The winner's total first, then those of the seats after his: 1, 2, 3.
    EXPECT_EQ(risultati[0].vars.value("score1"), "100");
    EXPECT_EQ(risultati[0].vars.value("score2"), QString::number(ultimi.value(0)));
    EXPECT_EQ(risultati[0].vars.value("score3"), "200");
    EXPECT_EQ(risultati[0].vars.value("score4"), "200");
    EXPECT_EQ(risultati[0].vars.value("p2"), "1001");
    EXPECT_EQ(m_standin.requests("UPDATEGAMEMATCH").size(), 2);
}

// The same games with faults on the way: a move stored whose reply is lost
// (the repeat is answered "Duplicate entry" and nothing is stored twice),
// inserts answered HTTP 500, a poll held past the transfer timeout, and a
// hand report whose reply is lost. Each game ends as before, everywhere.
TEST_F(WholeGame, TwoSeatsWithFaultsEndsTheSame) {
    conGuasti(kDuePosti);
}

TEST_F(WholeGame, FourSeatsWithFaultsEndsTheSame) {
    conGuasti(kQuattroPosti);
}

} // namespace
