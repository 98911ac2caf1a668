// The rule messages' exact texts.
#include "regole_fixture.h"

#include <QStringList>

namespace {

using RegoleTavolo::Rifiuto;

// Looks the texts up in the order given, so a single list comparison checks both wording and
// pairing: two rules with swapped texts fail even though the set of texts is unchanged.
QStringList testi(const QList<Rifiuto>& regole) {
    QStringList out;
    for (Rifiuto r : regole)
        out << RegoleTavolo::testo(r);
    return out;
}

// Rule and text are paired by position, so a rule added to the first list needs its text at the
// same index in the second. The comparison is exact: case, punctuation and the accent in "poichè"
// all count.
TEST(RegoleTesti, DiscardRules) {
    EXPECT_EQ(testi({Rifiuto::JollyRipresoNonGiocato, Rifiuto::ScartaUnaSola,
                     Rifiuto::CartaAppenaPescataMonte, Rifiuto::CartaBuonaPerAttacco,
                     Rifiuto::NonHaiFatto40}),
              (QStringList{"Devi rigiocare anche il jolly appena ripreso",
                           "Seleziona una sola carta da scartare",
                           "Non puoi scartare la carta appena pescata dal Monte",
                           "Non puoi scartare, poichè si può attaccare",
                           "Devi prima aprire con 40, o annullare la Mossa"}));
}

TEST(RegoleTesti, MeldRules) {
    EXPECT_EQ(
        testi({Rifiuto::SelezionaAlmenoTre, Rifiuto::AlmenoUnaDaScartare,
               Rifiuto::UnicaCartaDalMonte, Rifiuto::ChiudereColJolly, Rifiuto::DueJolly,
               Rifiuto::GiocataNonAmmessa}),
        (QStringList{"Seleziona almeno 3 carte", "Devi rimanere con almeno una carta da scartare",
                     "Non potrai scartare l'unica carta presa dal monte degli scarti",
                     "Non potrai chiudere scartando il jolly",
                     "Non sono ammessi 2 Jolly nella stessa combinazione",
                     "Attenzione giocata non ammessa"}));
}

// Nessuno has to give no text at all; isEmpty accepts a null QString as well as an empty one.
TEST(RegoleTesti, OpeningPileCardAndNoRefusal) {
    EXPECT_EQ(
        RegoleTavolo::testo(Rifiuto::CartaMonteNonUtile),
        QStringLiteral("Per realizzare 40 devi calare anche la carta pescata dal monte scarti"));
    EXPECT_TRUE(RegoleTavolo::testo(Rifiuto::Nessuno).isEmpty());
}

} // namespace
