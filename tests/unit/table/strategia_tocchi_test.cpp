// The tap seat's choices beyond plain melds: additions, joker melds, melds
// that must hold a given card, and the opening plan.
#include "support/StrategiaTocchi.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {

using namespace StrategiaTocchi;

class StrategiaTocchiTest : public ::testing::Test {
protected:
    carta* c(const QString& nome) {
        if (!m_carte.contains(nome))
            m_carte.insert(nome, carta::daNome(nome, QStringLiteral("F"), 0, &m_proprietario));
        return m_carte.value(nome);
    }
    ListaCarte carte(const QString& nomi) {
        ListaCarte out;
        for (const QString& n : nomi.split(' ', Qt::SkipEmptyParts))
            out.append(c(n));
        return out;
    }
    static QString nomi(const ListaCarte& l) {
        QStringList out;
        for (const carta* x : l)
            out << x->nome;
        return out.join(' ');
    }
    MeldSulTavolo meld(int tipo, const QString& nomiCarte, const QString& semeJolly = {},
                       int numeroJolly = 0) {
        MeldSulTavolo m;
        m.tipo = tipo;
        m.carte = carte(nomiCarte);
        m.jolly = !semeJolly.isEmpty();
        m.semeJolly = semeJolly;
        m.numeroJolly = numeroJolly;
        return m;
    }

    QObject m_proprietario;
    QMap<QString, carta*> m_carte;
};

constexpr int kSet = risultatoAttacco::Combinazione;
constexpr int kRun = risultatoAttacco::Scala;

TEST_F(StrategiaTocchiTest, AdditionsAtTheEndsOfRunsAndToSetsOfAFreeSuit) {
    struct Caso {
        int tipo;
        const char* meld;
        const char* seme;
        int numero;
        const char* carta;
        bool attacca;
    };
    const Caso casi[] = {
        {kSet, "c071 q071 f071", "", 0, "p071", true},
        {kSet, "c071 q071 f071", "", 0, "c072", false}, // its suit is taken
        {kSet, "c071 q071 f071", "", 0, "p081", false},
        {kSet, "c071 q071 j151", "f", 7, "p071", true},
        {kSet, "c071 q071 j151", "f", 7, "f072", false}, // takes the joker back instead
        {kSet, "c071 q071 f071 p071", "", 0, "c072", false},
        {kRun, "p101 p111 p121", "", 0, "p091", true},
        {kRun, "p101 p111 p121", "", 0, "p131", true},
        {kRun, "p101 p111 p121", "", 0, "p081", false},
        {kRun, "p101 p111 p121", "", 0, "q131", false},
        {kRun, "q101 q111 q121 q131", "", 0, "q011", true}, // the ace above the king
        {kRun, "c011 c021 c031", "", 0, "c041", true},
        {kRun, "c011 c021 c031", "", 0, "c131", false},
        {kRun, "c021 j151 c041", "c", 3, "c011", true},
        {kRun, "c021 j151 c041", "c", 3, "c051", true},
        {kRun, "c021 c031 c041 j151", "c", 5, "c061", true}, // the joker holds the 5
        {kRun, "c021 c031 c041 j151", "c", 5, "c051", false},
        // An ace-low run stops below the queen.
        {kRun, "c011 c021 c031 c041 c051 c061 c071 c081 c091 c101 c111", "", 0, "c121", false},
    };
    for (const Caso& k : casi) {
        EXPECT_EQ(attacca(meld(k.tipo, k.meld, k.seme, k.numero), c(k.carta)), k.attacca)
            << k.meld << " + " << k.carta;
    }
}

TEST_F(StrategiaTocchiTest, AJokerAloneExtendsSetsOfThreeAndRunsWithoutOne) {
    EXPECT_TRUE(accoglieJolly(meld(kSet, "c071 q071 f071")));
    EXPECT_FALSE(accoglieJolly(meld(kSet, "c071 q071 f071 p071")));
    EXPECT_FALSE(accoglieJolly(meld(kSet, "c071 q071 j151", "f", 7)));
    EXPECT_TRUE(accoglieJolly(meld(kRun, "c021 c031 c041")));
    EXPECT_FALSE(accoglieJolly(meld(kRun, "c021 j151 c041", "c", 3)));
}

TEST_F(StrategiaTocchiTest, JokerMeldsPairTwoCardsRichestFirst) {
    // 7 7 of two suits, J Q of spades, the 9 and jack of hearts (two
    // apart), and the ace beside the king of clubs.
    const ListaCarte mano = carte("c071 q071 p111 p121 c091 c111 f011 f131 j161 j151 q041");
    QStringList visti;
    for (const ListaCarte& m : conJolly(mano))
        visti << nomi(m);
    EXPECT_EQ(visti, (QStringList{"f011 f131 j151", "c111 p111 j151", "p111 p121 j151",
                                  "c091 c111 j151", "c071 c091 j151", "c071 q071 j151"}));
    EXPECT_TRUE(conJolly(carte("c071 q071 p111")).isEmpty());
}

TEST_F(StrategiaTocchiTest, MeldsThatHoldAGivenCardLongestPlainFirst) {
    const ListaCarte mano = carte("p111 p121 p131 q101 f101 j151 c051");
    QStringList visti;
    for (const ListaCarte& m : conCarta(mano, c("p101")))
        visti << nomi(m);
    ASSERT_GE(visti.size(), 4);
    EXPECT_EQ(visti[0], "p101 p111 p121 p131");
    EXPECT_TRUE(visti.mid(1, 3).contains("p101 p111 p121"));
    EXPECT_TRUE(visti.mid(1, 3).contains("f101 p101 q101"));
    EXPECT_TRUE(visti.contains("j151 p101 p111"));
    for (const QString& v : visti)
        EXPECT_TRUE(v.contains("p101")) << v.toStdString();
    // The ace low and high.
    QStringList assi;
    for (const ListaCarte& m : conCarta(carte("c021 c031 c121 c131"), c("c011")))
        assi << nomi(m);
    EXPECT_EQ(assi, (QStringList{"c011 c021 c031", "c011 c121 c131"}));
}

TEST_F(StrategiaTocchiTest, ADiscardStaysThatIsNeitherAJokerNorThePileCard) {
    const ListaCarte mano = carte("c071 q071 f071 j151 p101");
    EXPECT_TRUE(restaScarto(mano, carte("c071 q071 f071")));
    EXPECT_FALSE(restaScarto(mano, carte("c071 q071 f071 p101")));
    EXPECT_FALSE(restaScarto(mano, carte("c071 q071 f071"), "p101"));
}

// A joker is taken back only when it can be laid again in the same turn.
TEST_F(StrategiaTocchiTest, AJokerIsTakenBackOnlyWhenItCanBeLaidAgain) {
    struct Caso {
        const char* cosa;
        const char* mano;
        const char* carta; // the card that takes it back
        int tipo;
        const char* meld;
        const char* seme;
        int numero;
        QList<MeldSulTavolo> altri;
        bool slotLibero;
        bool rigioca;
    };
    const Caso casi[] = {
        // The run 5-7 of hearts, the joker as the six, then 5-6-7 alone:
        // the joker goes back on its end.
        {"on the meld it came from",
         "c061 q091 f021",
         "c061",
         kRun,
         "c051 j151 c071",
         "c",
         6,
         {},
         false,
         true},
        // The set of fives with the joker as clubs becomes a set of four:
        // nothing takes it, no slot is free, no other meld.
        {"nowhere",
         "f051 q091 p021",
         "f051",
         kSet,
         "c051 q051 p051 j151",
         "f",
         5,
         {},
         false,
         false},
        {"on another set of three",
         "f051 q091 p021",
         "f051",
         kSet,
         "c051 q051 p051 j151",
         "f",
         5,
         {meld(kSet, "c081 q081 f081")},
         false,
         true},
        {"in a new meld of two hand cards",
         "f051 q091 q101 p021",
         "f051",
         kSet,
         "c051 q051 p051 j151",
         "f",
         5,
         {},
         true,
         true},
        {"a new meld with no slot free",
         "f051 q091 q101 p021",
         "f051",
         kSet,
         "c051 q051 p051 j151",
         "f",
         5,
         {},
         false,
         false},
        // The only discard left would be the joker itself.
        {"no discard left",
         "f051 j152",
         "f051",
         kSet,
         "c051 q051 p051 j151",
         "f",
         5,
         {meld(kSet, "c081 q081 f081")},
         false,
         false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.cosa);
        const MeldSulTavolo da = meld(k.tipo, k.meld, k.seme, k.numero);
        EXPECT_EQ(rigiocaJolly(carte(k.mano), c(k.carta), da, k.altri, k.slotLibero), k.rigioca);
    }
}

TEST_F(StrategiaTocchiTest, TheOpeningPlanReachesFortyAndHoldsThePileCard) {
    // The table's judge stands in as the sum of the cards' points, a
    // joker 10.
    QStringList rifiutati;
    const Giudice giudice = [&](const ListaCarte& meld) {
        if (rifiutati.contains(nomi(meld)))
            return -1;
        int v = 0;
        for (const carta* x : meld)
            v += x->isJolly() ? 10 : int(carta::punteggioPerNumero(x->nome.mid(1, 2)));
        return v;
    };
    // 2-3-4 of clubs and J Q of spades with the joker: 39. The 10 of spades
    // from the pile makes the run, and the joker goes to the sevens.
    const ListaCarte mano = carte("c071 q071 j151 p111 p121 f021 f031 f041 c131");
    EXPECT_TRUE(apertura(mano, nullptr, giudice).isEmpty());
    QStringList piano;
    for (const ListaCarte& m : apertura(mano, c("p101"), giudice))
        piano << nomi(m);
    EXPECT_EQ(piano, (QStringList{"p101 p111 p121", "f021 f031 f041", "c071 q071 j151"}));
    // With the pile card's run refused, the joker runs with it are all
    // that hold it, 39 again: no plan leaves the pile card out.
    rifiutati << "p101 p111 p121";
    EXPECT_TRUE(apertura(mano, c("p101"), giudice).isEmpty());

    // Plain melds of 40 open without help and keep a card to discard.
    const ListaCarte pronta = carte("q101 q111 q121 q131 c051 f051 p051 c091");
    piano.clear();
    for (const ListaCarte& m : apertura(pronta, nullptr, giudice))
        piano << nomi(m);
    EXPECT_EQ(piano, (QStringList{"c051 f051 p051", "q101 q111 q121 q131"}));
}

} // namespace
