// Whole games through the real table that play the rules beyond plain
// melds: an opening with the pile card, jokers laid, moved, taken back and
// laid again, additions to the others' melds, at two and four seats. The
// moves are read back from the stand-in and replayed meld by meld, so that
// every addition is checked against the seat whose meld it extends.
#include "posti_tavolo.h"

#include <QJsonArray>
#include <QSet>

#include <iostream>
#include <optional>
#include <set>
#include <tuple>

namespace {

using namespace partita;
using namespace partita_tavolo;

// The hands of the seats (13 cards each), the pile card, then the covered
// cards in draw order; the rest of the deck follows in its own order.
QString mazzo(const QStringList& mani, const QString& monte, const QString& pescate) {
    QStringList out;
    for (const QString& m : mani) {
        const QStringList carte = m.split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(carte.size(), 13) << m.toStdString();
        out += carte;
    }
    out.append(monte);
    out += pescate.split(' ', Qt::SkipEmptyParts);
    for (const QString& n : carta::tuttiNomi()) {
        if (!out.contains(n))
            out.append(n);
    }
    EXPECT_EQ(QSet<QString>(out.begin(), out.end()).size(), 108);
    EXPECT_EQ(out.size(), 108);
    return out.join(QString());
}

// One meld move as the wire carries it: "slot%area%joker#suit#number,cards".
struct Giocata {
    int slot = 0;
    int area = 0;
    bool jolly = false;
    QString semeJolly;
    QStringList carte;
};

std::optional<Giocata> giocataDi(const QString& payload) {
    const int virgola = payload.indexOf(',');
    if (virgola < 0 || !payload.contains('%'))
        return std::nullopt;
    const QStringList testa = payload.left(virgola).split('%');
    if (testa.size() != 3)
        return std::nullopt;
    const QStringList jolly = testa[2].split('#');
    Giocata g;
    g.slot = testa[0].toInt();
    g.area = testa[1].toInt();
    g.jolly = jolly.value(0) == "1";
    g.semeJolly = jolly.value(1);
    const QString carte = payload.mid(virgola + 1);
    for (int i = 0; i + 4 <= carte.size(); i += 4)
        g.carte.append(carte.mid(i, 4));
    return g;
}

struct Aggiunta {
    int mover, area, padrone;
    QStringList carte;
    bool operator<(const Aggiunta& o) const {
        return std::tie(mover, area, padrone) < std::tie(o.mover, o.area, o.padrone);
    }
};

// What the recorded moves of one hand show, replayed meld by meld.
struct Esame {
    QStringList errori;
    QList<Aggiunta> aggiunte;      // to another seat's meld, no joker taken back
    QList<Giocata> jollyPosati;    // melds a joker newly lies in
    QList<int> aperturaConMonte;   // seats that opened with the card drawn from the pile
    QList<int> monteDaAperti;      // seats, opened, that laid the pile card at once
    QList<QString> jollyRigiocati; // jokers taken back and melded again in that turn
};

Esame esamina(const QJsonObject& mano, int posti) {
    Esame e;
    const QString deck = mano.value("deck").toString();
    QStringList monte{deck.mid(posti * 13 * 4, 4)};
    std::map<std::pair<int, int>, QStringList> melds; // (owner seat, slot) -> cards
    QSet<int> aperti;
    // The turn in progress: its mover, the card drawn from the pile, the
    // jokers taken back and the cards melded since its draw.
    int turno = 0;
    QString presaDalMonte;
    QStringList ripresi, posate;
    for (const QJsonValue& v : mano.value("moves").toArray()) {
        const QJsonObject m = v.toObject();
        const int seat = m.value("seat").toInt();
        const int tipo = m.value("moveType").toInt();
        const QString payload = m.value("payload").toString();
        if (tipo == 1) {
            turno = seat;
            presaDalMonte = payload == "2" && !monte.isEmpty() ? monte.takeLast() : QString();
            ripresi.clear();
            posate.clear();
            continue;
        }
        const std::optional<Giocata> g = giocataDi(payload);
        if (!g) {
            for (const QString& j : ripresi) {
                if (posate.contains(j))
                    e.jollyRigiocati.append(j);
                else
                    e.errori << QStringLiteral("seat %1 discarded owing %2").arg(seat).arg(j);
            }
            monte.append(payload);
            continue;
        }
        if (seat != turno)
            e.errori << QStringLiteral("seat %1 melds out of its turn").arg(seat);
        const int chi = partita::padroneArea(seat, g->area, posti);
        auto it = melds.find({chi, g->slot});
        QStringList tolte;
        if (it != melds.end()) {
            for (const QString& c : it->second) {
                if (!g->carte.contains(c))
                    tolte << c;
            }
        } else if (chi != seat) {
            e.errori << QStringLiteral("seat %1 added to slot %2 of seat %3, where no meld lies")
                            .arg(seat)
                            .arg(g->slot)
                            .arg(chi);
        }
        if (tolte.size() > 1 || (tolte.size() == 1 && !tolte[0].startsWith('j')))
            e.errori << QStringLiteral("seat %1's move on seat %2's slot %3 lost %4")
                            .arg(seat)
                            .arg(chi)
                            .arg(g->slot)
                            .arg(tolte.join(' '));
        const QStringList prima = it != melds.end() ? it->second : QStringList();
        for (const QString& c : g->carte) {
            if (!prima.contains(c)) {
                posate << c;
                if (c.startsWith('j'))
                    e.jollyPosati.append(*g);
            }
        }
        ripresi += tolte;
        if (chi != seat && tolte.isEmpty())
            e.aggiunte.append({seat, g->area, chi, g->carte});
        if (!presaDalMonte.isEmpty() && g->carte.contains(presaDalMonte) &&
            !prima.contains(presaDalMonte)) {
            if (!aperti.contains(seat) && tipo == 2)
                e.aperturaConMonte.append(seat);
            else if (aperti.contains(seat))
                e.monteDaAperti.append(seat);
        }
        if (g->area == 1)
            aperti.insert(seat);
        melds[{chi, g->slot}] = g->carte;
    }
    return e;
}

QList<Giocata> diSeat(const QJsonObject& mano, int seat) {
    QList<Giocata> out;
    for (const QJsonValue& v : mano.value("moves").toArray()) {
        const QJsonObject m = v.toObject();
        if (m.value("seat").toInt() == seat) {
            if (const auto g = giocataDi(m.value("payload").toString()))
                out.append(*g);
        }
    }
    return out;
}

// Seat 1 cannot open without the ten of spades on the pile and opens with
// it: the run 10-J-Q of spades and 7 7 with a joker, whose place is asked
// and moved down (the joker first stands for the spade, then for the club).
const QString kApreDalMonte = "c071 q071 j151 p111 p121 c011 c041 q021 q122 f132 f062 p031 p062";
const QString kMonte = "p101";

const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
const QString kNulla = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";

// The set of sevens as seat 1 confirmed it: the joker moved down, shown
// last as the club.
void atteseSulSetteConJolly(const QJsonObject& mano) {
    bool visto = false;
    for (const Giocata& g : diSeat(mano, 1)) {
        if (g.carte.contains("j151") && g.carte.contains("c071")) {
            visto = true;
            EXPECT_TRUE(g.jolly);
            EXPECT_EQ(g.semeJolly, "f");
            EXPECT_EQ(g.carte.last(), "j151") << g.carte.join(' ').toStdString();
        }
    }
    EXPECT_TRUE(visto);
}

// The moves of a hand, one a line, for a failure's message.
std::string mosse(const QJsonObject& mano) {
    std::string out;
    for (const QJsonValue& v : mano.value("moves").toArray()) {
        const QJsonObject m = v.toObject();
        out += QStringLiteral("%1 seat %2 type %3: %4\n")
                   .arg(m.value("index").toInt())
                   .arg(m.value("seat").toInt())
                   .arg(m.value("moveType").toInt())
                   .arg(m.value("payload").toString())
                   .toStdString();
    }
    return out;
}

// What both games show alike: seat 2 won, the totals at the last deal,
// and in the first hand (returned in prima) no move that breaks the replay,
// seat 1's opening with the pile card and its joker moved, the joker taken
// back melded again in that turn.
Esame esamePartita(const QJsonObject& stato, int posti, const QList<int>& totali,
                   QJsonObject& prima) {
    EXPECT_EQ(stato.value("status").toString(), "over");
    EXPECT_EQ(stato.value("winnerSeat").toInt(), 2);
    EXPECT_EQ(interi(stato.value("totals")), totali);
    const QJsonArray mani = stato.value("hands").toArray();
    EXPECT_EQ(mani.size(), posti == 2 ? 2 : 3);
    prima = mani.first().toObject();
    const Esame e = esamina(prima, posti);
    for (const QString& s : e.errori)
        ADD_FAILURE() << s.toStdString();
    EXPECT_EQ(e.aperturaConMonte, QList<int>{1});
    atteseSulSetteConJolly(prima);
    EXPECT_EQ(e.jollyRigiocati, QList<QString>{"j151"});
    return e;
}

TEST(PartitaRegole, TwoSeatsOpenFromThePileMoveTakeBackAndAddAcrossTheTable) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // Seat 2 opens from the deck (the queen's run of diamonds, the fives),
    // takes seat 1's joker back with the seven of clubs, lays it again
    // between the two and four of hearts, adds the nine and king of spades
    // to seat 1's run and discards the six of diamonds. Seat 1, opened,
    // takes that six to lay it with its own two sixes; seat 2 adds the
    // seven of spades it draws to seat 1's sevens and closes with the
    // three of clubs.
    const QString seat2 = "q101 q111 q121 q131 c051 f051 p051 f072 c022 c042 p131 p091 q061";
    const QString uno = mazzo({kApreDalMonte, seat2}, kMonte, "f031 p071");
    // Hand 2: seat 2 deals and closes at once; seat 1 goes over 101.
    const QString due = Rig(2).mano(1, kNulla).mano(2, kPronta).pescate("p132").ordine();
    const Tavolo t = creaTavolo(standin, 2, 101, {uno, due}, QStringLiteral("regole"));

    const Posti posti = siedi(standin, t, 2);
    for (auto& p : posti)
        ASSERT_TRUE(p->attendi(120000)) << p->err().right(3000).toStdString();
    confronta(posti, 8);
    for (auto& p : posti)
        EXPECT_EQ(p->fine().value("vincitore").toInt(), 2);

    // Seat 1's four cards left after hand 1, counted by every phone alike.
    QJsonObject prima;
    const Esame e = esamePartita(statoTavolo(standin, t.id), 2, {19, 0}, prima);
    EXPECT_EQ(e.jollyPosati.size(), 2); // seat 1's set, then seat 2's run
    EXPECT_EQ(e.monteDaAperti, QList<int>{1});
    // Each addition as (mover, seat whose meld it is, the meld after it).
    std::set<std::tuple<int, int, QString>> aggiunte;
    for (const Aggiunta& a : e.aggiunte) {
        EXPECT_EQ(a.area, 2);
        QStringList carte = a.carte;
        carte.sort();
        aggiunte.insert({a.mover, a.padrone, carte.join(' ')});
    }
    const std::set<std::tuple<int, int, QString>> attese = {{2, 1, "p091 p101 p111 p121"},
                                                            {2, 1, "p091 p101 p111 p121 p131"},
                                                            {2, 1, "c071 f072 p071 q071"}};
    EXPECT_EQ(aggiunte, attese);
    if (HasFailure())
        std::cerr << mosse(prima);
    standin.expectNoViolations();
}

TEST(PartitaRegole, FourSeatsAddToEveryOtherAreaWithItsWireNumber) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    // Play passes 1, 4, 3, 2. Seat 1 opens from the pile as at two seats.
    // Seat 4 opens with the queen's run of diamonds and adds the nine of
    // spades to seat 1's run; seat 3 opens with the sixes and 8-9-10 of
    // clubs and adds to seat 1's run and seat 4's; seat 2 opens, takes
    // seat 1's joker back, lays it again between the two and four of
    // hearts, adds to all three other areas and closes.
    const QString seat2 = "c101 c111 c121 f112 p112 q112 f072 c022 c042 p131 q082 f061 q011";
    const QString seat3 = "c061 q061 p061 f081 f091 f101 p081 q091 c021 c051 f032 q042 p122";
    const QString seat4 = "q101 q111 q121 q131 p091 c032 c082 c122 f042 f102 q022 q062 p032";
    const QString uno = mazzo({kApreDalMonte, seat2, seat3, seat4}, kMonte, "p052 q132 q052");
    // Hand 2 dealt by seat 4, who closes at once: seats 1 and 3 go over
    // 101. Hand 3 dealt by seat 3, who is out: seat 2 plays first, closes,
    // and seat 4 goes over too.
    const QString due = Rig(4).mano(4, kPronta).pescate("p132").ordine();
    const QString tre = Rig(4).mano(2, kPronta).mano(4, kNulla).ordine();
    const Tavolo t = creaTavolo(standin, 4, 101, {uno, due, tre}, QStringLiteral("regole4"));

    const Posti posti = siedi(standin, t, 4);
    for (auto& p : posti)
        ASSERT_TRUE(p->attendi(180000)) << p->err().right(3000).toStdString();
    confronta(posti, 8);
    // A phone that went out reports itself beaten (5); the winner's names
    // itself.
    EXPECT_EQ(posti[0]->fine().value("vincitore").toInt(), 5);
    EXPECT_EQ(posti[1]->fine().value("vincitore").toInt(), 2);

    QJsonObject prima;
    const Esame e = esamePartita(statoTavolo(standin, t.id), 4, {141, 100, 124, 41}, prima);
    // Every addition as (mover, area index sent, seat whose meld it is).
    std::set<std::tuple<int, int, int>> aree;
    for (const Aggiunta& a : e.aggiunte)
        aree.insert({a.mover, a.area, a.padrone});
    const std::set<std::tuple<int, int, int>> attese = {{4, 4, 1}, {3, 2, 1}, {3, 4, 4},
                                                        {2, 3, 1}, {2, 2, 4}, {2, 4, 3}};
    EXPECT_EQ(aree, attese);
    if (HasFailure())
        std::cerr << mosse(prima);
    standin.expectNoViolations();
}

} // namespace
