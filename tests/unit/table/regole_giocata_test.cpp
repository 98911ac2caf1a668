// A meld tap: the table's checks before the validator, the take-back test,
// the reading of the verdict and what follows an accepted meld.
#include "regole_fixture.h"

namespace {

using RegoleTavolo::EsitoValidatore;
using RegoleTavolo::Rifiuto;
using RegoleTavolo::SeguitoGiocata;

// The check sees the number of cards already on the slot, the whole hand, the selection and the
// card taken from the pile; no slot is built and no verdict is needed. What decides most rows is
// the remainder of the hand: four cards less a selection of three leave one, and that one may be
// neither the pile card nor a joker.
TEST(RegoleGiocata, ChecksBeforeTheValidator) {
    struct Caso {
        const char* nome;
        // Zero stands for a new meld, which needs three cards; with 3 already laid a single card
        // is enough, as the second and first rows show.
        int carteSlot;
        const char* mano;
        const char* selezione;
        // This card matters only when it would be the last one in hand: j151 left alone is
        // refused, j151 left together with q091 passes.
        const char* dalMonte;
        Rifiuto atteso;
    } casi[] = {
        {"two cards on an empty slot", 0, "c051 c061 q091 f101", "c051 c061", "",
         Rifiuto::SelezionaAlmenoTre},
        {"one card added to a meld", 3, "c051 q091", "c051", "", Rifiuto::Nessuno},
        {"the whole hand, even a valid meld", 0, "c051 c061 c071", "c051 c061 c071", "",
         Rifiuto::AlmenoUnaDaScartare},
        {"adding the whole hand", 3, "c101", "c101", "", Rifiuto::AlmenoUnaDaScartare},
        {"only the pile card would stay", 0, "c051 c061 c071 q091", "c051 c061 c071", "q091",
         Rifiuto::UnicaCartaDalMonte},
        {"only a joker would stay", 0, "c051 c061 c071 j151", "c051 c061 c071", "",
         Rifiuto::ChiudereColJolly},
        {"a joker from the pile: the pile rule first", 0, "c051 c061 c071 j151", "c051 c061 c071",
         "j151", Rifiuto::UnicaCartaDalMonte},
        {"two cards stay", 0, "c051 c061 c071 j151 q091", "c051 c061 c071", "j151",
         Rifiuto::Nessuno},
    };
    for (const Caso& c : casi) {
        Carte carte;
        const DizionarioCarte mano = carte.dizionario(QString::fromLatin1(c.mano));
        DizionarioCarte sel;
        // The selection holds the same card objects as the hand, looked up by name, so every name
        // in selezione has to appear in mano too.
        for (const QString& n : QString::fromLatin1(c.selezione).split(' ', Qt::SkipEmptyParts))
            sel.insert(n, mano.value(n));
        EXPECT_EQ(RegoleTavolo::verificaPrimaDelValidatore(c.carteSlot, mano, sel,
                                                           QString::fromLatin1(c.dalMonte)),
                  c.atteso)
            << c.nome;
    }
}

TEST(RegoleGiocata, TakingTheJokerBackIsReadFromTheCardsNames) {
    struct Caso {
        const char* slot;
        const char* selezione;
        bool ripresa;
    } casi[] = {
        {"c051 c061 j151 c081", "c071", true},  // the joker stands for 7♥
        {"c051 c061 j151 c081", "c072", true},  // either pack
        {"c051 c061 j151 c081", "q071", false}, // another suit
        {"c051 c061 j151 c081", "c091", false}, // another number
        {"c121 c131 j151", "c011", true},       // 14 is taken back by the ace
        {"c121 c131 j151", "q011", false},
        {"f071 p071 j151", "q072", true}, // the set's missing suit it stands for
        {"f071 p071 j151", "c072", false},
        {"c051 c061 c071", "c081", false}, // no joker on the meld
    };
    for (const auto& c : casi) {
        Carte carte;
        Slots banco;
        // Laying the meld also stores its verdict in risAttacco. That verdict is all the take-back
        // test gets to know about the slot, so the joker's number and suit come from there.
        sprCombSeq& s = banco.con(carte, QString::fromLatin1(c.slot));
        const DizionarioCarte sel = carte.dizionario(QString::fromLatin1(c.selezione));
        EXPECT_EQ(RegoleTavolo::prendeJollyIndietro(s.risAttacco, sel), c.ripresa)
            << c.slot << " + " << c.selezione;
    }
    // A card an earlier check left marked is still the card its name says.
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "c121 c131 j151");
    DizionarioCarte sel = carte.dizionario("c011");
    sel.value("c011")->numero = QStringLiteral("14");
    // The changed suit is what makes this case tell: q011 is turned down in the table above, so a
    // test reading seme instead of the name would answer false here.
    sel.value("c011")->seme = QStringLiteral("q");
    EXPECT_TRUE(RegoleTavolo::prendeJollyIndietro(s.risAttacco, sel));
}

TEST(RegoleGiocata, PlacingAJokerOnlyWhileItsPlaceIsOpen) {
    Carte carte;
    const DizionarioCarte conJolly = carte.dizionario("c051 j161");
    const DizionarioCarte senza = carte.dizionario("c052");
    // Both conditions have to hold, an open place and a joker in the selection; each of the next
    // two lines breaks one of them.
    EXPECT_TRUE(RegoleTavolo::piazzaJolly(false, conJolly));
    EXPECT_FALSE(RegoleTavolo::piazzaJolly(true, conJolly));
    EXPECT_FALSE(RegoleTavolo::piazzaJolly(false, senza));
}

// The verdicts the validator gives, read as the table reads them.
TEST(RegoleGiocata, ReadingTheVerdict) {
    struct Caso {
        const char* nome;
        const char* slot;
        const char* selezione;
        // Two jokers are refused in two ways: DueJolly when one already lies on the slot,
        // SoloErrore when both come with the selection.
        EsitoValidatore esito;
    } casi[] = {
        {"a run", "", "c051 c061 c071", EsitoValidatore::Accettata},
        {"no meld", "", "c051 q061 c081", EsitoValidatore::NonAmmessa},
        {"a second joker on a meld", "c051 c061 j151", "j161", EsitoValidatore::DueJolly},
        {"two jokers met in a run", "", "c051 j151 j161", EsitoValidatore::SoloErrore},
        {"an empty selection on a meld", "c051 c061 c071", "", EsitoValidatore::NonAmmessa},
    };
    for (const Caso& c : casi) {
        Carte carte;
        Slots banco;
        // An empty slot text gives a bare slot. Any other text must itself be a valid meld, since
        // con() has it judged before laying it.
        sprCombSeq& s = *c.slot ? banco.con(carte, QString::fromLatin1(c.slot)) : banco.nuovo();
        DizionarioCarte sel = carte.dizionario(QString::fromLatin1(c.selezione));
        const risultatoAttacco w = validatoregiocata(sel).verificaGiocataOK(s, false);
        EXPECT_EQ(RegoleTavolo::esitoValidatore(w), c.esito) << c.nome;
    }
}

// Confirmation is asked where the joker could go to more than one place. With c051 c061 it could
// be the 4 or the 7, between c051 and c071 only the 6; beside two nines two suits are missing,
// beside three only one.
TEST(RegoleGiocata, WhatFollowsAnAcceptedMeld) {
    struct Caso {
        const char* nome;
        const char* slot;
        const char* selezione;
        SeguitoGiocata seguito;
    } casi[] = {
        {"no joker", "", "c051 c061 c071", SeguitoGiocata::Registra},
        {"a joker closing a run", "", "c051 c061 j151", SeguitoGiocata::ConfermaJolly},
        {"a joker inside a run", "", "c051 j151 c071", SeguitoGiocata::Registra},
        {"a set of three with a joker", "", "f091 p091 j151", SeguitoGiocata::ConfermaJolly},
        {"a set of four with a joker", "", "f091 q091 c091 j151", SeguitoGiocata::Registra},
        {"a joker added to a set of three", "f091 q091 c091", "j151", SeguitoGiocata::Registra},
        {"a joker added at a run's end", "c051 c061 c071", "j151", SeguitoGiocata::ConfermaJolly},
    };
    for (const Caso& c : casi) {
        Carte carte;
        Slots banco;
        sprCombSeq& s = *c.slot ? banco.con(carte, QString::fromLatin1(c.slot)) : banco.nuovo();
        DizionarioCarte sel = carte.dizionario(QString::fromLatin1(c.selezione));
        const bool decisa = false; // a slot's joker place is open until confirmed
        // This is true for every row but the first, so the difference between the joker rows comes
        // from the verdict alone.
        const bool piazza = RegoleTavolo::piazzaJolly(decisa, sel);
        const risultatoAttacco w = validatoregiocata(sel).verificaGiocataOK(s, false);
        ASSERT_TRUE(w.accettato()) << c.nome;
        EXPECT_EQ(RegoleTavolo::seguitoGiocata(false, piazza, w), c.seguito) << c.nome;
    }
}

TEST(RegoleGiocata, ATakeBackOrASettledJokerAsksNothing) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "c051 c061 j151 c081");
    DizionarioCarte sel = carte.dizionario("c071");
    ASSERT_TRUE(RegoleTavolo::prendeJollyIndietro(s.risAttacco, sel));
    // The true flag marks a take-back: c071 goes where the joker stood for the 7, and the joker is
    // absent from the resulting meld.
    const risultatoAttacco w = validatoregiocata(sel).verificaGiocataOK(s, true);
    ASSERT_TRUE(w.accettato());
    EXPECT_EQ(nomi(*w.myarrayCarte), QStringLiteral("c051 c061 c071 c081"));
    EXPECT_EQ(RegoleTavolo::seguitoGiocata(true, false, w), SeguitoGiocata::RipresaJolly);

    // Adding slots leaves the reference s valid, because the fixture keeps each slot behind its
    // own pointer.
    sprCombSeq& vuoto = banco.nuovo();
    DizionarioCarte conJolly = carte.dizionario("q051 q061 j161");
    // A joker whose place is settled is no joker being placed.
    EXPECT_FALSE(RegoleTavolo::piazzaJolly(true, conJolly));
    const risultatoAttacco r = validatoregiocata(conJolly).verificaGiocataOK(vuoto, false);
    // The meld has the shape of the run closed by a joker that asks for confirmation in the table
    // above; only the second argument, now false, turns the answer into Registra.
    EXPECT_EQ(RegoleTavolo::seguitoGiocata(false, false, r), SeguitoGiocata::Registra);

    // A set of three without a joker asks nothing, whatever the caller says.
    sprCombSeq& altro = banco.nuovo();
    // Three cards and a true flag are also what the joker set f091 p091 j151 brings, so only the
    // lack of a joker in the verdict can lead to Registra.
    DizionarioCarte tris = carte.dizionario("c091 q091 f091");
    const risultatoAttacco t = validatoregiocata(tris).verificaGiocataOK(altro, false);
    EXPECT_EQ(RegoleTavolo::seguitoGiocata(false, true, t), SeguitoGiocata::Registra);
}

// The validator sorts the slot's list in place also when it refuses.
TEST(RegoleGiocata, ARefusedCheckLeavesTheSlotInDisplayOrder) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "q051 f051 p051");
    ASSERT_EQ(nomi(s.carteArray), QStringLiteral("q051 f051 p051"));
    DizionarioCarte sel = carte.dizionario("c061");
    const risultatoAttacco w = validatoregiocata(sel).verificaGiocataOK(s, false);
    EXPECT_EQ(w.myenumTipo, risultatoAttacco::Rifiutato);
    // Without this check the restoring step could pass by doing nothing, as the order might never
    // have changed.
    EXPECT_NE(nomi(s.carteArray), QStringLiteral("q051 f051 p051"));
    // The refusal stays in w and is not assigned to the slot, so the order has to be recovered
    // from what the slot itself holds.
    RegoleTavolo::ripristinaOrdine(s);
    EXPECT_EQ(nomi(s.carteArray), QStringLiteral("q051 f051 p051"));
}

// A joker left with the order of an earlier set starts again from 5, and
// gets the same suit as a fresh joker.
TEST(RegoleGiocata, JokersInHandStartFromFiveBeforeACheck) {
    Carte carte;
    Slots banco;
    // Each call judges the two sevens with the given joker on a new slot, so nothing laid earlier
    // can sway the suit. The joker is not prepared here; its semeOrdineNumerico goes in as the
    // caller left it.
    auto giudica = [&](carta* jolly) {
        DizionarioCarte sel = carte.dizionario("f071 p071");
        sel.insert(jolly->nome, jolly);
        return validatoregiocata(sel).verificaGiocataOK(banco.nuovo(), false);
    };
    carta* fresco = carte("j151");
    const QString atteso = testo(giudica(fresco).semejolly);
    // The sevens of f and p leave c and q open. Pinning the fresh joker to q keeps the final
    // comparison from passing on two equally wrong suits.
    ASSERT_EQ(atteso, QStringLiteral("q"));

    carta* stantio = carte("j152");
    stantio->semeOrdineNumerico = 2; // left by an earlier set as the diamond
    DizionarioCarte mano;
    mano.insert(stantio->nome, stantio);
    // The dictionary holds a pointer, so the reset reaches stantio itself and is still in force
    // when giudica puts it in another selection.
    RegoleTavolo::preparaJollyInMano(mano);
    EXPECT_EQ(stantio->semeOrdineNumerico, 5);
    EXPECT_EQ(testo(giudica(stantio).semejolly), atteso);
}

} // namespace
