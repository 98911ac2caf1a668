/*
 * Checks the text form of a move in both directions, without a session or a server. For writing, a
 * giocata is built from cards, addGiocata files it in the Mossa under the current lastfase, and
 * serializeLastGiocata writes the one filed there, so lastfase has to be set first. For reading, a
 * meld, discard or draw text is checked in full before anything is stored, and the new cards
 * become children of the QObject passed in. Refused texts are observed through a log sink that is
 * swapped in for the length of a scope.
 */
#include "Controller/validatoregiocata.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Viewer/Mossa.h"
#include "core_fixture.h"

#include <gtest/gtest.h>

namespace {

// Records the log lines written while it lives.
class LogCatturato {
public:
    // The sink holds a pointer to this object, so the object must stay where it was built until
    // the destructor has put the previous sink back.
    LogCatturato() {
        m_old = MobUtils::setLogSink([this](const QString& l) { righe.append(l); });
    }
    ~LogCatturato() { MobUtils::setLogSink(m_old); }
    QStringList righe;

private:
    MobUtils::Sink m_old;
};

TEST(MossaTesto, NewRunWithoutJokerFromTheValidator) {
    Carte carte;
    DizionarioCarte sel = carte.dizionario("p071 p051 p061");
    validatoregiocata v(sel);
    sprCombSeq slot(0, 1, 1);
    const risultatoAttacco r = v.verificaGiocataOK(slot, false);
    ASSERT_TRUE(r.accettato());

    Mossa m;
    m.lastfase = 2;
    giocata g(true, 0, *r.myarrayCarte, 2, 1);
    // The joker fields are not taken over by the constructor. Copying them from the validator's
    // result gives #null#null in the text, where a giocata left alone writes #n#0, as in
    // ExactTexts.
    g.jollyusato = r.jollyusato;
    g.semejolly = r.semejolly;
    g.numerojolly = r.numerojolly;
    m.addGiocata(g);
    EXPECT_EQ(m.serializeLastGiocata(1), "0%1%0#null#null,p051p061p071");
    EXPECT_EQ(m.serializeLastGiocata(3), m.serializeLastGiocata(1)); // argument unused
}

TEST(MossaTesto, ExactTexts) {
    Carte carte;
    Mossa m;
    m.lastfase = 3;
    giocata nuova(true, 2, carte.lista("c051 j151 c071"), 3, 2);
    // The second field of the text comes from typeOfSlot, not from the constructor's last
    // argument, which is 2 here.
    nuova.typeOfSlot = 4;
    EXPECT_EQ(Mossa::serializeGiocata(nuova), "2%4%0#n#0,c051j151c071"); // never copied
    nuova.jollyusato = true;
    nuova.semejolly = "c";
    nuova.numerojolly = "6";
    m.addGiocata(nuova);
    EXPECT_EQ(m.serializeLastGiocata(0), "2%4%1#c#6,c051j151c071");

    m.setScarto(carte("c121"));
    EXPECT_EQ(m.serializeScarto(), "c121");
    m.setPresa(2);
    EXPECT_EQ(m.serializePresa(), "2");
    EXPECT_EQ(Mossa().serializeLastGiocata(0), ""); // nothing under lastfase
}

// A meld recorded for the move is a copy: sorting the slot later cannot
// change the text sent.
TEST(MossaTesto, RecordedCardsAreACopy) {
    Carte carte;
    sprCombSeq slot(0, 1, 1);
    slot.addCarte(carte.lista("j151 c051 q051"));
    giocata g(true, 0, slot.carteArray, 2, 1);
    std::reverse(slot.carteArray.begin(), slot.carteArray.end());
    EXPECT_EQ(nomi(g.carte), "j151 c051 q051");
}

TEST(MossaTesto, TwoMeldsKeptByPhaseSamePhaseReplaced) {
    Carte carte;
    Mossa m;
    m.lastfase = 2;
    m.addGiocata(giocata(true, 0, carte.lista("c051 c061 c071"), 2, 1));
    m.lastfase = 3;
    m.addGiocata(giocata(true, 1, carte.lista("q091 f091 p091"), 3, 1));
    // lastfase is still 3, so this meld takes the place of the one in slot 1.
    m.addGiocata(giocata(true, 2, carte.lista("q101 f101 p101"), 3, 1));
    ASSERT_EQ(m.g.size(), 2u);
    EXPECT_EQ(m.g.at(2).indicesequenza, 0);
    EXPECT_EQ(m.g.at(3).indicesequenza, 2);
}

TEST(MossaTesto, RoundTrip) {
    Carte carte;
    QObject owner;
    Mossa out;
    out.lastfase = 5;
    giocata g(true, 3, carte.lista("j152 c051 q051 f051"), 5, 2);
    g.typeOfSlot = 3;
    g.jollyusato = true;
    g.semejolly = "p";
    g.numerojolly = "05";
    out.addGiocata(g);
    const QString scritto = out.serializeLastGiocata(0);

    Mossa in(4);
    in.lastfase = 5;
    // The fifth argument is the number of seats. It has to be 4 here, because area 3 is refused at
    // a table of two.
    ASSERT_TRUE(in.addGiocataSerialized(scritto, 5, 4, "F", 4, &owner));
    const giocata& letta = in.g.at(5);
    EXPECT_EQ(letta.indicesequenza, 3);
    EXPECT_EQ(nomi(letta.carte), "j152 c051 q051 f051");
    EXPECT_EQ(letta.enumattacco, 3); // the area lands here,
    EXPECT_EQ(letta.typeOfSlot, 1);  // not in typeOfSlot
    EXPECT_EQ(letta.fasegalmoro, 5);
    EXPECT_TRUE(letta.jollyusato);
    EXPECT_EQ(testo(letta.semejolly), "p");
    EXPECT_EQ(testo(letta.numerojolly), "05");
    EXPECT_EQ(letta.carte.at(0)->giocatore, 4);
    EXPECT_EQ(letta.carte.at(0)->parent(), &owner);
    EXPECT_EQ(letta.carte.at(1)->punteggio, 5);
    // Just the cards after the comma are compared: the area was read into enumattacco, so writing
    // the meld again gives 3%1 at the front instead of 3%3.
    EXPECT_EQ(Mossa::serializeGiocata(letta).section(',', 1), scritto.section(',', 1));

    Mossa scarto(2);
    ASSERT_TRUE(scarto.setScartoSerialized("q132", 2, "F", &owner));
    EXPECT_EQ(scarto.scarto->nome, "q132");
    EXPECT_EQ(scarto.scarto->giocatore, 2);
    Mossa presa;
    ASSERT_TRUE(presa.setPresaSerialized("1"));
    EXPECT_EQ(presa.presa, 1);
}

TEST(MossaTesto, JokerPiecesAsRead) {
    QObject owner;
    // Flags 1 and 2 both read as a joker in use. The word null comes back as text, not as a
    // missing value; a piece has no value when its # part is absent. Extra text after the third
    // field or after a second comma is ignored.
    const struct {
        const char* testo;
        bool flag;
        const char* seme;
        const char* numero;
    } casi[] = {
        {"0%1%1#q#08,c081q081j151", true, "q", "08"},
        {"0%1%2#q#08,c081q081j151", true, "q", "08"},
        {"0%1%0#null#null,c081q081f081", false, "null", "null"},
        {"0%1%0,c081q081f081", false, "<none>", "<none>"},
        {"0%1%0#c,c081q081f081", false, "c", "<none>"},
        {"0%1%0#c#5%9,c051c061c071,extra", false, "c", "5"},
    };
    for (const auto& c : casi) {
        Mossa m;
        ASSERT_TRUE(m.addGiocataSerialized(c.testo, 2, 2, "F", 2, &owner)) << c.testo;
        // The meld is filed under lastfase, still 0 in a new Mossa, and not under the phase 2
        // passed to the reader.
        const giocata& g = m.g.at(0);
        EXPECT_EQ(g.jollyusato, c.flag) << c.testo;
        EXPECT_EQ(testo(g.semejolly), c.seme) << c.testo;
        EXPECT_EQ(testo(g.numerojolly), c.numero) << c.testo;
    }
}

// Texts that fail a check are unreadable: refused, logged, nothing built.
TEST(MossaTesto, MalformedTextsAreRefused) {
    const char* meld[] = {
        "",
        "0%1%0#null#null",         // no ','
        "0%1,c051c061c071",        // fewer than three fields
        "4%1%0#n#0,c051c061c071",  // slot out of range
        "-1%1%0#n#0,c051c061c071", // slot out of range
        "x%1%0#n#0,c051c061c071",  // slot not a number
        "0%0%0#n#0,c051c061c071",  // area out of range
        "0%3%0#n#0,c051c061c071",  // area 3 at two seats
        "0%1%0#n#0,",              // no cards
        "0%1%0#n#0,c051c061c07",   // not groups of four
        "0%1%0#n#0,c051c061c171",  // no such card
        "0%1%0#n#0,c051x061c071",  // no such suit
        "0%1%0#n#0,c051j171c071",  // no such joker
        "0%1%0#n#0,c051c053c071",  // no such pack
        "0%1%0#n#0,c051c051c071",  // a card twice
        "00%1%0#n#0,c051c061c071", // not the written form
        "0%+1%0#n#0,c051c061c071", // not the written form
    };
    QObject owner;
    for (const char* t : meld) {
        LogCatturato log;
        Mossa m;
        EXPECT_FALSE(m.addGiocataSerialized(t, 2, 2, "F", 2, &owner)) << t;
        EXPECT_TRUE(m.g.empty()) << t;
        EXPECT_EQ(log.righe.size(), 1) << t;
        EXPECT_TRUE(log.righe.value(0).startsWith("[ERROR] - [addGiocataSerialized]")) << t;
    }
    // Many of the refused texts begin with good cards, so this holds because cards are made after
    // the last check and not while reading.
    EXPECT_TRUE(owner.children().isEmpty()); // no card was built for a refused text

    Mossa quattro;
    EXPECT_TRUE(quattro.addGiocataSerialized("0%4%0#n#0,c051c061c071", 2, 2, "F", 4, &owner));

    for (const char* t : {"", "c12", "c1211", "c141", "C121", "j171", "c120"}) {
        LogCatturato log;
        Mossa m;
        EXPECT_FALSE(m.setScartoSerialized(t, 2, "F", &owner)) << t;
        EXPECT_EQ(m.scarto, nullptr);
        EXPECT_EQ(log.righe.size(), 1) << t;
    }
    // The draw is matched as an exact text: a space around a good digit is enough to refuse it,
    // and presa keeps its initial 0.
    for (const char* t : {"", "0", "3", "12", " 1", "1 ", "x"}) {
        LogCatturato log;
        Mossa m;
        EXPECT_FALSE(m.setPresaSerialized(t)) << t;
        EXPECT_EQ(m.presa, 0);
    }
}

} // namespace
