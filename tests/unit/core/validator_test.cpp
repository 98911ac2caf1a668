#include "Controller/validatoregiocata.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "core_fixture.h"

#include <gtest/gtest.h>

namespace {

// No list at all, as opposed to an empty list.
constexpr const char* kNoList = "<no list>";
constexpr const char* kNone = "<none>";

// One play on the table. The slot, when given, first receives its meld the way
// the table lays one: judged as a new meld, the verdict stored in the slot and
// its cards laid with addCarte. Slot cards are pack 1; the selection uses its
// own names (pack 2 where a card would repeat).
struct Caso {
    const char* nome;
    const char* slot;      // "" for an empty slot
    const char* selezione; // the selected hand cards
    int tipo;
    const char* lista;           // the verdict's cards in display order, "" empty, kNoList
    const char* semeJ = nullptr; // joker fields, checked when given
    const char* numJ = nullptr;
    const char* keyJ = nullptr;
    bool ripresa = false;
    bool avversario = false; // another player's slot (verificaGiocataOKAVV)
    bool duejolly = false;
    const char* slotDopo = nullptr; // the slot's own list after the call
};

void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

class ValidatoreTavolo : public ::testing::TestWithParam<Caso> {};

// Lays names on an empty own slot as a new meld and keeps the verdict there.
void posa(Carte& carte, sprCombSeq& slot, const QString& nomiSlot) {
    DizionarioCarte sel = carte.dizionario(nomiSlot);
    validatoregiocata v(sel);
    const risultatoAttacco r = v.verificaGiocataOK(slot, false);
    ASSERT_TRUE(r.accettato()) << nomiSlot.toStdString();
    slot.risAttacco = r;
    slot.addCarte(*r.myarrayCarte);
}

TEST_P(ValidatoreTavolo, Verdetto) {
    const Caso& c = GetParam();
    Carte carte;
    sprCombSeq slot(0, 1, c.avversario ? 2 : 1);
    if (*c.slot)
        posa(carte, slot, QString::fromLatin1(c.slot));
    const risultatoAttacco slotPrima = slot.risAttacco;

    DizionarioCarte sel = carte.dizionario(QString::fromLatin1(c.selezione));
    validatoregiocata v(sel);
    const risultatoAttacco r = c.avversario ? v.verificaGiocataOKAVV(slot, c.ripresa)
                                            : v.verificaGiocataOK(slot, c.ripresa);

    EXPECT_EQ(r.myenumTipo, c.tipo);
    EXPECT_EQ(r.myarrayCarte ? nomi(*r.myarrayCarte) : QString::fromLatin1(kNoList),
              QString::fromLatin1(c.lista));
    EXPECT_EQ(r.Duejolly, c.duejolly);
    if (c.semeJ) {
        EXPECT_EQ(testo(r.semejolly), QString::fromLatin1(c.semeJ));
    }
    if (c.numJ) {
        EXPECT_EQ(testo(r.numerojolly), QString::fromLatin1(c.numJ));
    }
    if (c.keyJ) {
        EXPECT_EQ(testo(r.cartajollyKey), QString::fromLatin1(c.keyJ));
    }
    if (c.slotDopo) {
        EXPECT_EQ(nomi(slot.carteArray), QString::fromLatin1(c.slotDopo));
    }
    // The slot's verdict is never written by the validator.
    EXPECT_FALSE(slot.risAttacco.Duejolly);
    EXPECT_EQ(slot.risAttacco.myenumTipo, slotPrima.myenumTipo);
    EXPECT_EQ(slot.risAttacco.numerojolly, slotPrima.numerojolly);
}

// clang-format off
const Caso kCasi[] = {
    // --- runs ---
    {"AceLow", "", "c031 c011 c021", 2, "c011 c021 c031", kNone, kNone, kNone},
    {"AceHighBesideQueenKing", "", "c011 c121 c131", 2, "c121 c131 c011"},
    {"JokerInside", "", "c051 c071 j151", 2, "c051 j151 c071", "c", "6", "j151"},
    {"JokerAtTop", "", "c051 c061 j151", 2, "c051 c061 j151", "c", "7", "j151"},
    {"JokerAboveKingStandsFor14", "", "c111 c121 c131 j161", 2, "c111 c121 c131 j161", "c", "14", "j161"},
    // Q-K-A with a joker: the joker goes below the queen.
    {"QueenKingAceJokerBelow", "", "c121 c131 c011 j151", 2, "j151 c121 c131 c011", "c", "11", "j151"},
    {"QueenAceJokerInGap", "", "c121 c011 j151", 2, "c121 j151 c011", "c", "13", "j151"},
    {"AceTwoJoker", "", "c011 c021 j151", 2, "c011 c021 j151", "c", "3", "j151"},
    {"NoWrapPastKing", "", "c131 c011 c021", 0, kNoList},
    {"KingAceJokerBelow", "", "c131 c011 j151", 2, "j151 c131 c011", "c", "12", "j151"},
    // Both aces of a suit close A..K..A: the low ace is listed first.
    {"BothAcesOfASuit", "", "c011 c021 c031 c041 c051 c061 c071 c081 c091 c101 c111 c121 c131 c012", 2, "c012 c021 c031 c041 c051 c061 c071 c081 c091 c101 c111 c121 c131 c011"},
    {"RunWithoutJokerHasNoJokerValues", "", "p051 p061 p071", 2, "p051 p061 p071", kNone, kNone, kNone},

    // --- sets of three with a joker: every pair of real suits ---
    {"SetHeartsDiamonds", "", "c051 q051 j151", 1, "j151 c051 q051", "p", "05", "j151"},
    {"SetHeartsClubs", "", "c051 f051 j151", 1, "c051 j151 f051", "q", "05", "j151"},
    {"SetHeartsSpades", "", "c051 p051 j151", 1, "c051 p051 j151", "f", "05", "j151"},
    {"SetDiamondsClubs", "", "q051 f051 j151", 1, "j151 q051 f051", "c", "05", "j151"},
    {"SetDiamondsSpades", "", "q051 p051 j151", 1, "q051 j151 p051", "f", "05", "j151"},
    {"SetClubsSpades", "", "f051 p051 j151", 1, "j151 f051 p051", "q", "05", "j151"},
    // --- other sets ---
    {"SetOfThree", "", "f091 c091 q091", 1, "c091 q091 f091", kNone, kNone, kNone},
    {"SetOfFour", "", "p091 f091 q091 c091", 1, "c091 q091 f091 p091"},
    {"SetOfFourWithJokerTakesMissingSuit", "", "c051 q051 p051 j151", 1, "c051 q051 j151 p051", "f", "05", "j151"},
    {"ThreeAces", "", "c011 q011 f011", 1, "c011 q011 f011"},
    {"SuitTwice", "", "c051 c052 q051", 0, kNoList},
    {"FiveCards", "", "c051 q051 f051 p051 j151", 0, kNoList},
    {"NumbersDifferNoJoker", "", "c051 f051 q061", 0, ""},
    {"NumbersDifferWithJoker", "", "c051 q061 j151", 0, kNoList},
    // --- two jokers ---
    {"TwoJokersInSet", "", "c051 q051 j151 j161", 10, ""},
    {"TwoJokersNextToRun", "", "c051 c061 j151 j161", 10, ""},
    {"TwoJokersInBrokenRun", "", "c051 c071 j151 j161", 0, kNoList},
    // A joker where the run scan looks at a card and its successor.
    {"JokerBeforeTheLastTwoPlaces", "", "j151 j152 j161", 10, ""},

    // --- additions to own melds ---
    {"AddAboveKeepsJokerInGap", "c051 c071 j151", "c081", 2, "c051 j151 c071 c081", "c", "6", "j151"},
    {"AddBelowKeepsJokerAtTop", "c051 c061 j151", "c041", 2, "c041 c051 c061 j151", "c", "7", "j151"},
    {"AddBelowQueenKingAceKeepsJoker", "c121 c131 c011 j151", "c101", 2, "c101 j151 c121 c131 c011", "c", "11", "j151"},
    {"TakeJokerBack", "c051 c071 j151", "c061", 2, "c051 c061 c071", nullptr, nullptr, nullptr, true},
    {"JokerCannotMoveToAnotherGap", "c051 c071 j151", "c031", 0, ""},
    {"AddToSetKeepsJokerSuit", "c051 q051 j151", "f051", 1, "j151 c051 q051 f051", "p", "05", "j151"},
    {"RefusedAdditionStillOrdersSlot", "c051 q051 j151", "c061", 0, "", nullptr, nullptr, nullptr, false, false, false, "c051 q051 j151"},
    {"SecondJokerOnMelded", "c051 c071 j151", "j152", 2, "", nullptr, nullptr, nullptr, false, false, true, "c051 c071 j151"},
    {"SecondJokerWithRealCard", "c051 q051 j151", "f051 j152", 1, "", nullptr, nullptr, nullptr, false, false, true},
    {"AddToSetWithoutJoker", "c091 q091 f091", "p091", 1, "c091 q091 f091 p091"},
    {"NothingSelected", "", "", 0, kNoList},

    // --- another player's slots ---
    {"OtherEmptySlotSetCopiesNothing", "", "c051 q051 f051", 1, "c051 q051 f051", "NOTHING", "NOTHING", "NOTHING", false, true},
    {"OtherRunAddition", "p051 p061 p071", "p081", 2, "p051 p061 p071 p081", nullptr, nullptr, nullptr, false, true},
    {"OtherRunJokerTakenBack", "p051 p061 j151", "p071", 2, "p051 p061 p071", nullptr, nullptr, nullptr, true, true},
    {"OtherSecondJoker", "p051 p061 j151", "j162", 2, "", nullptr, nullptr, nullptr, false, true, true},
    {"OtherNothingSelected", "p051 p061 p071", "", 0, kNoList, nullptr, nullptr, nullptr, false, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Giocate, ValidatoreTavolo, ::testing::ValuesIn(kCasi),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- the card fields the validator changes ----

TEST(ValidatoreCarte, JokerInRunTakesSuitAndNumber) {
    Carte carte;
    DizionarioCarte sel = carte.dizionario("c051 c071 j151");
    validatoregiocata v(sel);
    const risultatoAttacco r = v._verificaGiocataVergine();
    carta* j = *sel.find("j151");
    EXPECT_EQ(r.cartajolly, j);
    EXPECT_TRUE(r.jollyusato);
    EXPECT_EQ(j->seme, "c");
    EXPECT_EQ(j->numeroSostituto, "6");
    EXPECT_EQ(j->numero, "15");
    EXPECT_EQ(r.semeTentataScala, "c");
}

TEST(ValidatoreCarte, AceHighMarksAceAndJoker) {
    Carte carte;
    DizionarioCarte sel = carte.dizionario("c121 c131 c011 j151");
    validatoregiocata v(sel);
    v._verificaGiocataVergine();
    carta* asso = *sel.find("c011");
    carta* j = *sel.find("j151");
    EXPECT_EQ(asso->numero, "14");
    EXPECT_EQ(asso->numeroSostituto, "14");
    EXPECT_EQ(j->seme, "j"); // below an ace-high run the joker keeps its letter
    EXPECT_EQ(j->numeroSostituto, "00");
}

TEST(ValidatoreCarte, ThreeAcesAllStandFor14) {
    Carte carte;
    DizionarioCarte sel = carte.dizionario("c011 q011 f011");
    validatoregiocata v(sel);
    v._verificaGiocataVergine();
    for (const auto& e : sel) {
        EXPECT_EQ(e.second->numeroSostituto, "14") << e.first.toStdString();
        EXPECT_EQ(e.second->numero, "01");
    }
}

TEST(ValidatoreCarte, SetJokerSuitOrderCarriesItsPlace) {
    // hearts+diamonds: joker first (0); hearts+clubs: diamonds (2);
    // hearts+spades: last (5); four cards: the missing suit's order.
    const struct {
        const char* sel;
        int ordine;
    } casi[] = {{"c051 q051 j151", 0},
                {"c051 f051 j151", 2},
                {"c051 p051 j151", 5},
                {"c051 q051 p051 j151", 3}};
    for (const auto& c : casi) {
        Carte carte;
        DizionarioCarte sel = carte.dizionario(c.sel);
        validatoregiocata v(sel);
        v._verificaGiocataVergine();
        carta* j = *sel.find("j151");
        EXPECT_EQ(j->semeOrdineNumerico, c.ordine) << c.sel;
        EXPECT_EQ(j->seme, "j") << c.sel; // the set rules put the joker back
        EXPECT_EQ(j->numero, "15") << c.sel;
    }
}

// A joker taken back from a set still carries that set's place. Laid in a
// new set it must be judged like a fresh joker: the free suit and the joker
// key go to the joker, never to a real card.
TEST(ValidatoreCarte, JokerFromAnotherSetStartsAgain) {
    for (int vecchioOrdine : {0, 1, 2, 3, 4}) {
        Carte carte;
        DizionarioCarte sel = carte.dizionario("c091 q091 j151");
        (*sel.find("j151"))->semeOrdineNumerico = vecchioOrdine;
        validatoregiocata v(sel);
        const risultatoAttacco r = v._verificaGiocataVergine();
        EXPECT_EQ(nomi(*r.myarrayCarte), "j151 c091 q091") << vecchioOrdine;
        EXPECT_EQ(testo(r.cartajollyKey), "j151") << vecchioOrdine;
        EXPECT_EQ(testo(r.semejolly), "p") << vecchioOrdine;
        EXPECT_EQ((*sel.find("c091"))->semeOrdineNumerico, 1);
        EXPECT_EQ((*sel.find("q091"))->semeOrdineNumerico, 2);
    }
}

// Cards left marked by an earlier call (a joker standing for the seven of
// diamonds, an ace counted high) are put back from their names on entry.
TEST(ValidatoreCarte, MarkedCardsAreRestoredOnEntry) {
    Carte carte;
    DizionarioCarte sel = carte.dizionario("c011 c021 j151");
    carta* j = *sel.find("j151");
    j->seme = "q";
    j->numero = "07";
    j->numeroSostituto = "07";
    carta* asso = *sel.find("c011");
    asso->numero = "14";
    asso->numeroSostituto = "14";
    validatoregiocata v(sel);
    const risultatoAttacco r = v._verificaGiocataVergine();
    EXPECT_EQ(nomi(*r.myarrayCarte), "c011 c021 j151");
    EXPECT_EQ(testo(r.numerojolly), "3");
}

TEST(ValidatoreCarte, ExtensionEnlargesSelectionWithSlotCards) {
    Carte carte;
    sprCombSeq slot(0, 1, 1);
    posa(carte, slot, "c051 c071 j151");
    DizionarioCarte sel = carte.dizionario("c081");
    validatoregiocata v(sel);
    v.verificaGiocataOK(slot, false);
    EXPECT_EQ(nomi(sel), "c081 c051 c071 j151"); // slot list in number order
}

TEST(ValidatoreCarte, TakingBackLeavesJokerOutOfSelection) {
    Carte carte;
    sprCombSeq slot(0, 1, 1);
    posa(carte, slot, "c051 c071 j151");
    DizionarioCarte sel = carte.dizionario("c061");
    validatoregiocata v(sel);
    const risultatoAttacco r = v.verificaGiocataOK(slot, true);
    EXPECT_FALSE(sel.contains("j151"));
    EXPECT_FALSE(r.jollyusato);
    EXPECT_EQ(r.cartajolly, nullptr);
}

// A previous verdict whose joker number is no number (a damaged move text)
// refuses instead of throwing or guessing.
TEST(ValidatoreCarte, UnreadableJokerNumberRefuses) {
    Carte carte;
    sprCombSeq slot(0, 1, 2);
    ListaCarte meld = carte.lista("c051 c061 j151");
    risultatoAttacco ricevuto(meld, risultatoAttacco::Scala);
    ricevuto.jollyusato = true;
    ricevuto.semejolly = "c";
    ricevuto.numerojolly = "null";
    ricevuto.cartajollyKey = "j151";
    slot.risAttacco = ricevuto;
    slot.addCarte(meld);
    for (const char* sel : {"c041", "c031"}) {
        DizionarioCarte d = carte.dizionario(sel);
        validatoregiocata v(d);
        const risultatoAttacco r = v.verificaGiocataOKAVV(slot, false);
        EXPECT_EQ(r.myenumTipo, 0) << sel;
        EXPECT_FALSE(r.accettato()) << sel;
    }
}

TEST(ValidatoreCarte, SuitLettersAndOrders) {
    const char* semi[] = {"j", "c", "q", "f", "p", "j"};
    for (int o = 0; o <= 5; ++o)
        EXPECT_EQ(validatoregiocata::_getSemeFromsemeOrdineNumerico(o), semi[o]);
    EXPECT_EQ(validatoregiocata::_getNumeroOrdineFromSeme("c"), 1);
    EXPECT_EQ(validatoregiocata::_getNumeroOrdineFromSeme("p"), 4);
    EXPECT_EQ(validatoregiocata::_getNumeroOrdineFromSeme("j"), 5);
    EXPECT_EQ(validatoregiocata::_getNumeroOrdineFromSeme("x"), 5);
}

} // namespace
