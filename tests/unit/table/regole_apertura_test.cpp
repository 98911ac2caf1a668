// The value of the opening melds and the card drawn from the pile for it.
#include "regole_fixture.h"

namespace {

using RegoleTavolo::EsitoApertura;

// Each meld is judged by the validator, so jokers and aces are valued where
// the validator puts them.
TEST(RegoleApertura, ValueOfAMeld) {
    struct Caso {
        const char* nome;
        const char* carte;
        int valore;
    } casi[] = {
        {"a set of sevens", "c071 q071 f071", 21},
        {"a high ace in a run", "p121 p131 p011", 31},
        {"a low ace in a run", "q011 q021 q031", 6},
        {"a joker as the jack", "c091 c101 j151", 29},
        {"a set of fives with a joker", "c051 q051 f051 j151", 20},
        {"a set of aces with a joker", "c011 q011 f011 j151", 44},
        {"a joker as the 3 after an ace", "c011 c021 j151", 6},
        {"four clubs up to the ace", "f111 f121 f131 f011", 41},
        {"a joker as the ace above the king", "p121 p131 j151", 31},
        {"a set of aces", "c011 q011 p011", 33},
        {"a joker inside a run", "c051 j151 c071", 18},
    };
    for (const Caso& c : casi) {
        Carte carte;
        Slots banco;
        sprCombSeq& s = banco.con(carte, QString::fromLatin1(c.carte));
        EXPECT_EQ(RegoleTavolo::valoreVerdetto(s.risAttacco), c.valore) << c.nome;
    }
    EXPECT_EQ(RegoleTavolo::valoreVerdetto(risultatoAttacco()), 0);
}

TEST(RegoleApertura, ThirtyNineWaitsFortySends) {
    Carte carte;
    Slots banco;
    banco.con(carte, "c071 q071 f071"); // 21
    banco.con(carte, "p051 p061 p071"); // 18
    EXPECT_EQ(RegoleTavolo::valoreApertura(banco.tutti()), 39);
    EXPECT_EQ(RegoleTavolo::esitoApertura(39, false, false), EsitoApertura::Attendi);
    banco.con(carte, "q011 q021 q031"); // 6
    EXPECT_EQ(RegoleTavolo::valoreApertura(banco.tutti()), 45);
    EXPECT_EQ(RegoleTavolo::esitoApertura(40, false, false), EsitoApertura::InviaGiocate);
}

TEST(RegoleApertura, ExtendingAnOpeningMeldAddsTheDifference) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "c071 c081 c091");
    EXPECT_EQ(RegoleTavolo::valoreApertura(banco.tutti()), 24);
    DizionarioCarte sel = carte.dizionario("c101");
    s.risAttacco = validatoregiocata(sel).verificaGiocataOK(s, false);
    s.addCarte(*s.risAttacco.myarrayCarte);
    EXPECT_EQ(RegoleTavolo::valoreApertura(banco.tutti()), 34);
}

TEST(RegoleApertura, ThePileCardMustBeInTheOpening) {
    Carte carte;
    Slots banco;
    banco.con(carte, "c071 q071 f071");
    banco.con(carte, "p101 p111 p121");
    const auto mie = banco.tutti();
    ASSERT_EQ(RegoleTavolo::valoreApertura(mie), 51);
    // The pile card is the seven of spades of the first pack; the second
    // pack's copy is another card.
    EXPECT_FALSE(RegoleTavolo::cartaNegliSlot("p071", mie));
    EXPECT_EQ(RegoleTavolo::esitoApertura(51, true, false), EsitoApertura::MancaCartaDelMonte);
    EXPECT_TRUE(RegoleTavolo::cartaNegliSlot("q071", mie));
    EXPECT_FALSE(RegoleTavolo::cartaNegliSlot("q072", mie));
    EXPECT_EQ(RegoleTavolo::esitoApertura(51, true, true), EsitoApertura::InviaPresaPoiGiocate);
    EXPECT_EQ(RegoleTavolo::esitoApertura(39, true, true), EsitoApertura::Attendi);
}

// A joker moved before its confirmation is valued where it then stands.
TEST(RegoleApertura, AMovedJokerIsValuedWhereItStands) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "c021 c031 c041 j151");
    EXPECT_EQ(RegoleTavolo::valoreApertura(banco.tutti()), 14); // joker as the 5
    ASSERT_TRUE(RegoleTavolo::muoviJolly(s, RegoleTavolo::Verso::Su));
    EXPECT_EQ(RegoleTavolo::valoreApertura(banco.tutti()), 10); // joker as the ace
}

} // namespace
