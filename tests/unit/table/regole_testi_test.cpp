// The rule messages, in the order the discard and the meld check them.
#include "regole_fixture.h"

#include <QStringList>

namespace {

using RegoleTavolo::Rifiuto;

// Turns lists of refusals into their messages and compares them with the literal texts. The helper
// keeps the order of the list it is given, so a message that is reworded, moved, added or dropped
// makes the comparison fail.
QStringList testi(const QList<Rifiuto>& regole) {
    QStringList out;
    for (Rifiuto r : regole)
        out << RegoleTavolo::testo(r);
    return out;
}

TEST(RegoleTesti, DiscardRulesInTheirOrder) {
    EXPECT_EQ(testi(RegoleTavolo::regoleScarto()),
              (QStringList{"Devi rigiocare anche il jolly appena ripreso",
                           "Seleziona una sola carta da scartare",
                           "Non puoi scartare la carta appena pescata dal Monte",
                           "Non puoi scartare, poichè si può attaccare",
                           "Devi prima aprire con 40, o annullare la Mossa"}));
}

// Both the wording and the sequence are fixed here: the generic refusal comes last, after the
// rules that tell the player something specific.
TEST(RegoleTesti, MeldRulesInTheirOrder) {
    EXPECT_EQ(
        testi(RegoleTavolo::regoleGiocata()),
        (QStringList{"Seleziona almeno 3 carte", "Devi rimanere con almeno una carta da scartare",
                     "Non potrai scartare l'unica carta presa dal monte degli scarti",
                     "Non potrai chiudere scartando il jolly",
                     "Non sono ammessi 2 Jolly nella stessa combinazione",
                     "Attenzione giocata non ammessa"}));
}

// The pile card message is in neither list above, so it is checked by itself. Nessuno must give an
// empty text, since it stands for no refusal.
TEST(RegoleTesti, OpeningPileCardAndNoRefusal) {
    EXPECT_EQ(
        RegoleTavolo::testo(Rifiuto::CartaMonteNonUtile),
        QStringLiteral("Per realizzare 40 devi calare anche la carta pescata dal monte scarti"));
    EXPECT_TRUE(RegoleTavolo::testo(Rifiuto::Nessuno).isEmpty());
}

} // namespace
