// Seats, areas and the four-seat map; the checks of a received move.
#include "regole_fixture.h"

#include "Controller/mazzo.h"
#include "Viewer/Mossa.h"

namespace {

using RegoleTavolo::Badge;
using RegoleTavolo::Gestore;

// Checks how seats, table areas and the index a sender writes translate into one another, and
// which received moves are given a reason for refusal. Seats run from 1 to 4, and an offset counts
// the steps from my seat to the other, wrapping past 4: from seat 2 to seat 1 it is 3. The
// Ricevuta tests deal a known deck, put it with the table's state into a context, read a move from
// text and hand both to motivoMossaNonValida, where nullopt means no objection. The context points
// at the fixture's own state, so a test can change that state after building it.
TEST(RegolePosti, OffsetsOfAllSixteenSeatPairs) {
    // Row: my seat; column: the other seat.
    const int atteso[4][4] = {{0, 1, 2, 3}, {3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
    for (int mio = 1; mio <= 4; ++mio) {
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(RegoleTavolo::offset(seat, mio), atteso[mio - 1][seat - 1])
                << mio << "/" << seat;
    }
}

// The position of a row in casi is the seat offset it describes. The numbers in the names do not
// follow the offset: offset 1 is area AVV3 with hand davv1carte and index 4. The hand is a pointer
// to a member of mazzo, so the map can be compared without dealing a deck.
TEST(RegolePosti, FourSeatMapByOffset) {
    struct Caso {
        Gestore area;
        DizionarioCarte mazzo::*mano;
        Badge badge;
        int indice;
    } casi[] = {
        {Gestore::MIO, &mazzo::dmiecarte, Badge::mioSpr, 1},
        {Gestore::AVV3, &mazzo::davv1carte, Badge::avvSpravv12v2, 4},
        {Gestore::AVV1, &mazzo::davv2carte, Badge::avvSpravv22v2, 2},
        {Gestore::AVV2, &mazzo::davv3carte, Badge::avvSpravv32v2, 3},
    };
    for (int off = 0; off < 4; ++off) {
        const auto v = RegoleTavolo::vistaDellOffset(off);
        EXPECT_EQ(v.area, casi[off].area) << off;
        EXPECT_EQ(v.mano, casi[off].mano) << off;
        EXPECT_EQ(v.badge, casi[off].badge) << off;
        EXPECT_EQ(RegoleTavolo::indiceArea(v.area), casi[off].indice) << off;
        EXPECT_EQ(RegoleTavolo::gestoreDellIndice(4, casi[off].indice), v.area) << off;
    }
    // AVV and AVV1 share index 2, so the index alone does not name an area. gestoreDellIndice
    // needs the number of seats to tell them apart: 2 gives AVV at two seats and AVV1 at four.
    EXPECT_EQ(RegoleTavolo::indiceArea(Gestore::AVV), 2);
    EXPECT_EQ(RegoleTavolo::gestoreDellIndice(2, 2), Gestore::AVV);
    EXPECT_EQ(RegoleTavolo::gestoreDellIndice(2, 1), Gestore::MIO);
}

// The index is relative to the sender, so it goes through a seat first. Index 4 from seat 4 means
// offset 1 from him, which wraps to seat 1; seen from my seat 2 that is offset 3, hence AVV2.
TEST(RegolePosti, ReceivedMeldsAtFourSeatsFromMySeatTwo) {
    EXPECT_EQ(RegoleTavolo::areaRicevuta(4, 2, 4, 2), Gestore::MIO);  // seat 2 is mine
    EXPECT_EQ(RegoleTavolo::areaRicevuta(4, 2, 4, 4), Gestore::AVV2); // seat 1, offset 3
    EXPECT_EQ(RegoleTavolo::areaRicevuta(4, 2, 4, 1), Gestore::AVV1); // seat 4's own, offset 2
    EXPECT_EQ(RegoleTavolo::areaRicevuta(4, 2, 4, 3), Gestore::AVV3); // seat 3, offset 1
}

// For every seat pair and every area the sender can tap: the area index he
// writes brings the meld onto the same seat's area on my phone.
TEST(RegolePosti, AllSeatPairsAndAreaIndexesAgree) {
    // Indexes start at 1, so the entry at 0 only fills the place and the loops never read it.
    const int bersaglio[5] = {0, 0, 2, 3, 1}; // seat offset of the target by area index
    for (int mio = 1; mio <= 4; ++mio) {
        for (int mittente = 1; mittente <= 4; ++mittente) {
            for (int indice = 1; indice <= 4; ++indice) {
                const int seat = RegoleTavolo::postoBersaglio(mittente, indice);
                EXPECT_EQ(RegoleTavolo::offset(seat, mittente), bersaglio[indice]);
                // On the sender's screen that seat's area has this index.
                const Gestore suo =
                    RegoleTavolo::vistaDellOffset(RegoleTavolo::offset(seat, mittente)).area;
                EXPECT_EQ(RegoleTavolo::indiceArea(suo), indice);
                // Two routes must meet: the index as received, and the target seat placed directly
                // by its offset from mine. The loops include mio equal to mittente, where both
                // routes give the sender's own view.
                EXPECT_EQ(RegoleTavolo::areaRicevuta(4, mio, mittente, indice),
                          RegoleTavolo::vistaDellOffset(RegoleTavolo::offset(seat, mio)).area)
                    << mio << " " << mittente << " " << indice;
            }
        }
    }
}

// With two seats the index is still the sender's: 1 is his own area, so it is AVV to me, and 2 is
// the area facing him, which is MIO.
TEST(RegolePosti, TwoSeatsAreaIndexes) {
    EXPECT_EQ(RegoleTavolo::areaRicevuta(2, 1, 2, 1), Gestore::AVV);
    EXPECT_EQ(RegoleTavolo::areaRicevuta(2, 1, 2, 2), Gestore::MIO);
    EXPECT_EQ(RegoleTavolo::areaRicevuta(2, 2, 1, 1), Gestore::AVV);
}

// The whole string is compared, so the space counts: "12c" and "12 c" are different results.
TEST(RegolePosti, HandCountTexts) {
    EXPECT_EQ(RegoleTavolo::testoCarteInMano(4, 1, 12, true), QStringLiteral("12c"));
    EXPECT_EQ(RegoleTavolo::testoCarteInMano(4, 2, 12, false), QStringLiteral("12 c"));
    EXPECT_EQ(RegoleTavolo::testoCarteInMano(4, 3, 1, true), QStringLiteral("1 c"));
    EXPECT_EQ(RegoleTavolo::testoCarteInMano(2, 1, 13, false), QStringLiteral("13 c"));
    EXPECT_EQ(RegoleTavolo::testoCarteInMano(2, 1, 13, true), QStringLiteral("13 carte"));
}

// The received-move checks on a dealt hand. The deck's order is the plain
// order of every name: at two seats seat 1 holds the hearts, seat 2 the
// diamonds, the ace of clubs lies on the pile; at four seats seat 1 the
// hearts, 2 the diamonds, 3 the clubs, 4 the spades, the pile a joker.
class Ricevuta : public ::testing::Test {
protected:
    std::unique_ptr<mazzo> deal(int posti, int mio) {
        return std::make_unique<mazzo>(13, mio, QStringLiteral("F"),
                                       carta::tuttiNomi().join(QString()), posti == 4 ? 2 : 1,
                                       fuori, mio);
    }
    // The context borrows fuori, the deck and the slots through pointers or the captured fixture,
    // so they must outlive it. Clearing the pile or marking a seat as out later shows through a
    // context already built.
    RegoleTavolo::ContestoRicevuta contesto(int posti, int mio, const mazzo& m) {
        RegoleTavolo::ContestoRicevuta c;
        c.numgiocatori = posti;
        c.mioPosto = mio;
        c.fuori = &fuori;
        c.deck = &m;
        // The first argument is ignored, so a meld on any area is checked against the same four
        // slots. A slot number outside 0 to 3 gives null.
        c.slotBersaglio = [this](int, int s) { return s >= 0 && s < 4 ? slot[s].get() : nullptr; };
        return c;
    }
    // The phase picks the reader: 1 is a draw, 2 to 98 a meld, 99 a discard. Reading is expected
    // to succeed even for moves that must be refused, so the refusal has to come from
    // motivoMossaNonValida and not from the parser.
    std::shared_ptr<Mossa> leggi(int seat, int fase, const QString& testo, int posti) {
        auto m = std::make_shared<Mossa>(seat);
        m->lastfase = fase;
        if (fase == 1)
            EXPECT_TRUE(m->setPresaSerialized(testo));
        else if (fase <= 98)
            EXPECT_TRUE(m->addGiocataSerialized(testo, fase, seat, "F", posti, &proprietario));
        else
            EXPECT_TRUE(m->setScartoSerialized(testo, seat, "F", &proprietario));
        return m;
    }

    // Declared before the slots because members are destroyed in reverse order: the slots go while
    // carte still exists.
    Carte carte;
    QObject proprietario;
    // Keyed by the seat's offset from mine, not by seat number: with my seat 2, key 2 is seat 4.
    QMap<int, bool> fuori{{0, false}, {1, false}, {2, false}, {3, false}};
    std::unique_ptr<sprCombSeq> slot[4] = {
        std::make_unique<sprCombSeq>(0, 1, 1), std::make_unique<sprCombSeq>(1, 1, 1),
        std::make_unique<sprCombSeq>(2, 1, 1), std::make_unique<sprCombSeq>(3, 1, 1)};
};

TEST_F(Ricevuta, ValidMovesPass) {
    auto m = deal(2, 1);
    const auto ctx = contesto(2, 1, *m);
    EXPECT_EQ(RegoleTavolo::motivoMossaNonValida(*leggi(2, 1, "1", 2), ctx), std::nullopt);
    EXPECT_EQ(RegoleTavolo::motivoMossaNonValida(*leggi(2, 1, "2", 2), ctx), std::nullopt);
    // The text before the comma starts with slot and area index, here slot 0 of the sender's own
    // area; the cards follow, each as suit letter, two-digit number and copy.
    EXPECT_EQ(
        RegoleTavolo::motivoMossaNonValida(*leggi(2, 2, "0%1%0#null#null,q051q061q071", 2), ctx),
        std::nullopt);
    EXPECT_EQ(RegoleTavolo::motivoMossaNonValida(*leggi(2, 99, "q131", 2), ctx), std::nullopt);
}

TEST_F(Ricevuta, MalformedMovesAreNamed) {
    auto m = deal(2, 1);
    const auto ctx = contesto(2, 1, *m);
    // The slot holds the two and three of diamonds and a joker. The last case below lists q021,
    // j151 and q051, so q031 would vanish from the table.
    Slots::posa(carte, *slot[1], "q021 q031 j151");
    struct Caso {
        const char* nome;
        int seat;
        int fase;
        const char* testo;
    } casi[] = {
        {"my own seat", 1, 99, "c131"},
        {"a seat outside the table", 3, 99, "q131"},
        {"a card not in the sender's hand", 2, 99, "f131"},
        {"a meld of cards he does not hold", 2, 2, "0%1%0#null#null,f051f061f071"},
        {"a meld that drops a card of the slot", 2, 2, "1%1%1#q#04,q021j151q051"},
    };
    for (const Caso& c : casi) {
        const auto mossa = leggi(c.seat, c.fase, QString::fromLatin1(c.testo), 2);
        EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*mossa, ctx).has_value()) << c.nome;
    }
    // Another player's addition that takes the joker back may leave it out.
    EXPECT_EQ(
        RegoleTavolo::motivoMossaNonValida(*leggi(2, 3, "1%1%0#null#null,q021q031q041", 2), ctx),
        std::nullopt);

    // These moves are built by hand because leggi expects a text that can be read, and here the
    // phase is set without the content it calls for.
    Mossa vuota(2);
    vuota.lastfase = 5; // a meld phase without its meld
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(vuota, ctx).has_value());
    Mossa presa(2);
    presa.lastfase = 1;
    // The draws accepted above are 1 and 2; 3 is neither.
    presa.presa = 3;
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(presa, ctx).has_value());
    Mossa scarto(2);
    scarto.lastfase = 99;
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(scarto, ctx).has_value());

    // With an empty pile draw 2 is refused while draw 1 still passes, since it does not take from
    // the pile.
    m->dmontedegliscarti.clear();
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*leggi(2, 1, "2", 2), ctx).has_value());
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*leggi(2, 1, "1", 2), contesto(2, 1, *m)) ==
                std::nullopt);
    auto senzaMazzo = contesto(2, 1, *m);
    senzaMazzo.deck = nullptr;
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*leggi(2, 1, "1", 2), senzaMazzo).has_value());
}

TEST_F(Ricevuta, FourSeatsReadTheSendersHandAndWhoIsOut) {
    auto m = deal(4, 2);
    const auto ctx = contesto(4, 2, *m);
    // Seat 4 holds the spades, seat 3 the clubs.
    EXPECT_EQ(RegoleTavolo::motivoMossaNonValida(*leggi(4, 99, "p131", 4), ctx), std::nullopt);
    // The king of clubs was dealt to seat 3, so the check must look in the hand of the seat that
    // sends, not in just any hand.
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*leggi(4, 99, "f131", 4), ctx).has_value());
    EXPECT_EQ(
        RegoleTavolo::motivoMossaNonValida(*leggi(3, 2, "2%4%0#null#null,f051f061f071", 4), ctx),
        std::nullopt);
    // Seat 4 is offset 2 from my seat 2. The existing ctx sees the change through its pointer, and
    // seat 3 can still draw.
    fuori[2] = true; // seat 4 is out
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*leggi(4, 1, "1", 4), ctx).has_value());
    EXPECT_EQ(RegoleTavolo::motivoMossaNonValida(*leggi(3, 1, "1", 4), ctx), std::nullopt);
    // A slot the table does not have.
    auto senzaSlot = contesto(4, 2, *m);
    senzaSlot.slotBersaglio = [](int, int) -> const sprCombSeq* { return nullptr; };
    EXPECT_TRUE(RegoleTavolo::motivoMossaNonValida(*leggi(3, 2, "2%4%0#null#null,f051f061f071", 4),
                                                   senzaSlot)
                    .has_value());
}

} // namespace
