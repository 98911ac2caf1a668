// Where a joker on the table stands: its text, the confirmation question and
// the moves of "J Su ↑" and "J Giu ↓".
#include "Mobile/Viewer/RegoleTavolo.h"

#include "Controller/validatoregiocata.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <algorithm>

namespace RegoleTavolo {

// Names the card a joker stands for and moves the joker within its meld. A move finds the joker on
// the slot and then follows the verdict's type: in a set the joker changes suit through
// semeOrdineNumerico, in a run it changes end through numerojolly. Both ways leave the list sorted
// and indicePosizioneInAttacco matching it, and the new list is then copied into the verdict. The
// text is built from the verdict, so it has to be read again after a move.
QString _getNumero(const std::optional<QString>& numerojolly) {
    bool ok = false;
    const int n = numerojolly ? numerojolly->toInt(&ok) : 0;
    // ok stays false for a missing number as well as for text that is no number, so both give an
    // empty name.
    if (!ok)
        return QString();
    switch (n) {
    case 1:
    case 14:
        return QStringLiteral("Asso");
    case 11:
        return QStringLiteral("Jack");
    case 12:
        return QStringLiteral("Donna");
    case 13:
        return QStringLiteral("Kappa");
    default:
        return QString::number(n);
    }
}

QString _getSegno(const std::optional<QString>& semejolly) {
    const QString s = semejolly.value_or(QString());
    if (s == QLatin1String("c"))
        return QStringLiteral("Cuori");
    if (s == QLatin1String("q"))
        return QStringLiteral("Quadri");
    if (s == QLatin1String("f"))
        return QStringLiteral("Fiori");
    if (s == QLatin1String("p"))
        return QStringLiteral("Picche");
    return QString();
}

// A missing number or suit leaves its place in the text empty and is not reported.
QString testoJolly(const risultatoAttacco& v) {
    return QStringLiteral("Jolly: ") + _getNumero(v.numerojolly) + QStringLiteral(" di ") +
           _getSegno(v.semejolly);
}

// Returns the first joker in list order, as the card itself and not a copy, so changes made
// through it show on the table.
carta* jollyDi(const ListaCarte& carte) {
    const auto it =
        std::find_if(carte.cbegin(), carte.cend(), [](const carta* c) { return c->isJolly(); });
    return it == carte.cend() ? nullptr : *it;
}

QString indiceAttaccoRipreso(int indiceArea, int slot) {
    return QString::number(indiceArea) + QString::number(slot);
}

void dopoGiocataAccettata(QString& chiaveJollyRipreso, QString& indiceAttaccoRipresoJolly,
                          const carta* ripreso, int indiceArea, int slot) {
    // Only the key is cleared. The index text keeps its last value and means something only while
    // the key is set.
    if (!ripreso) {
        chiaveJollyRipreso.clear();
        return;
    }
    chiaveJollyRipreso = ripreso->nome;
    indiceAttaccoRipresoJolly = indiceAttaccoRipreso(indiceArea, slot);
}

namespace {

// A real card's suit order comes from its name; a joker's is where it stands.
int ordine(const carta* c) {
    return c->isJolly() ? c->semeOrdineNumerico
                        : validatoregiocata::_getNumeroOrdineFromSeme(c->nome.left(1));
}

// A position past the end gives an empty suit, so short lists need no check of their own before
// the comparisons.
QString semeDi(const ListaCarte& carte, qsizetype i) {
    return i < carte.size() ? carte.at(i)->nome.left(1) : QString();
}

// The joker's new semeOrdineNumerico and the suit it then stands for. Suits take places 1 to 4; 0
// and 5 put the joker before or after all of them, whatever its suit.
struct Posto {
    int ordine;
    QString seme;
};

// The placements the free-suit scan would not give, read off the display.
std::optional<Posto> casoSpeciale(const ListaCarte& carte, int ord, const QString& sj, Verso v) {
    const QString primo = semeDi(carte, 0);
    const QString secondo = semeDi(carte, 1);
    // The joker is behind all real cards and jumps to the front with the other free suit. Hearts,
    // spades, joker as clubs becomes joker as diamonds, hearts, spades.
    if (v == Verso::Su && ord == 5) {
        if (sj == QLatin1String("c") && primo == QLatin1String("f"))
            return Posto{0, QStringLiteral("q")};
        if (sj == QLatin1String("f") && primo == QLatin1String("c") &&
            secondo == QLatin1String("q"))
            return Posto{0, QStringLiteral("p")};
        if (sj == QLatin1String("f") && primo == QLatin1String("c") &&
            secondo == QLatin1String("p"))
            return Posto{0, QStringLiteral("q")};
    }
    // The way back: with order 0 the joker stands first, so secondo is the first real card. Joker
    // as diamonds, hearts, spades returns to hearts, spades, joker as clubs.
    if (v == Verso::Giu && ord == 0) {
        if (sj == QLatin1String("q") && secondo == QLatin1String("c"))
            return Posto{5, QStringLiteral("f")};
        if (sj == QLatin1String("q") && secondo == QLatin1String("f"))
            return Posto{5, QStringLiteral("c")};
        if (sj == QLatin1String("p") && secondo == QLatin1String("c"))
            return Posto{5, QStringLiteral("f")};
    }
    return std::nullopt;
}

bool muoviInCombinazione(ListaCarte& carte, risultatoAttacco& v, carta* j, Verso verso) {
    const qsizetype idx = carte.indexOf(j);
    // Up leads towards index 0 and down towards the last index, so a joker already at that end
    // stays.
    if ((verso == Verso::Su && idx == 0) || (verso == Verso::Giu && idx == carte.size() - 1))
        return false;
    const int ord = j->semeOrdineNumerico;
    std::optional<Posto> nuovo = casoSpeciale(carte, ord, v.semejolly.value_or(QString()), verso);
    if (!nuovo) {
        const int passo = verso == Verso::Su ? -1 : 1;
        // Starts one step past the joker's own place and stops outside 1 to 4: from 5 going up it
        // tries 4, 3, 2, 1, and from 0 going down 1, 2, 3, 4. The joker therefore never counts as
        // occupying the place under test.
        for (int o = ord + passo; o >= 1 && o <= 4; o += passo) {
            const bool preso = std::any_of(carte.cbegin(), carte.cend(),
                                           [&](const carta* c) { return ordine(c) == o; });
            if (!preso) {
                nuovo = Posto{o, validatoregiocata::_getSemeFromsemeOrdineNumerico(o)};
                break;
            }
        }
    }
    // Nothing has been changed up to here, so a failed move leaves card and verdict as they were.
    if (!nuovo)
        return false;
    // Has to be set before the sort, which reads the joker's place from this field.
    j->semeOrdineNumerico = nuovo->ordine;
    v.semejolly = nuovo->seme;
    std::stable_sort(carte.begin(), carte.end(),
                     [](const carta* a, const carta* b) { return ordine(a) < ordine(b); });
    // Without new indices, a later ripristinaOrdine would sort the cards back to where they stood
    // before the move.
    for (qsizetype i = 0; i < carte.size(); ++i)
        carte.at(i)->indicePosizioneInAttacco = int(i);
    return true;
}

bool muoviInScala(ListaCarte& carte, risultatoAttacco& v, carta* j, Verso verso) {
    const qsizetype ultimo = carte.size() - 1;
    const qsizetype idx = carte.indexOf(j);
    // The shifts below count on indices that run from 0 without gaps, so they are first taken from
    // the present order, even when the move is then refused.
    for (qsizetype i = 0; i <= ultimo; ++i)
        carte.at(i)->indicePosizioneInAttacco = int(i);
    auto numero = [](const carta* c) { return c->nome.mid(1, 2).toInt(); };
    // In a run the joker only changes ends: one in the middle fills a gap and cannot move.
    if (verso == Verso::Su) {
        // An ace that starts the run has no card below it.
        if (idx != ultimo || numero(carte.first()) == 1)
            return false;
        for (carta* c : carte)
            ++c->indicePosizioneInAttacco;
        j->indicePosizioneInAttacco = 0;
        // The list is not sorted yet, so first() is still the lowest real card. In 5, 6, joker as
        // 7, the 5 and 6 get indices 1 and 2, the joker gets 0 and now stands for 4.
        v.numerojolly = QString::number(numero(carte.first()) - 1);
    } else {
        // An ace that ends the run counts high and has no card above it.
        if (idx != 0 || numero(carte.last()) == 1)
            return false;
        for (carta* c : carte)
            --c->indicePosizioneInAttacco;
        j->indicePosizioneInAttacco = int(ultimo);
        // The reverse step: joker as 4, 5, 6 gives the joker index 2 and number 7. After a king
        // the number becomes 14, which is named as an ace.
        v.numerojolly = QString::number(numero(carte.last()) + 1);
    }
    // Up to here only the indices have changed; this puts the list itself in the new order.
    ripristinaOrdine(carte);
    return true;
}

} // namespace

// The sort is stable, so cards with equal indices keep their present order.
void ripristinaOrdine(ListaCarte& carte) {
    std::stable_sort(carte.begin(), carte.end(), [](const carta* a, const carta* b) {
        return a->indicePosizioneInAttacco < b->indicePosizioneInAttacco;
    });
}

bool muoviJolly(sprCombSeq& slot, Verso verso) {
    carta* j = jollyDi(slot.carteArray);
    // Both moves need a real card beside the joker: the run reads its number from the opposite
    // end, which in a list of one would be the joker itself.
    if (!j || slot.carteArray.size() < 2)
        return false;
    risultatoAttacco& v = slot.risAttacco;
    bool mosso = false;
    if (v.myenumTipo == risultatoAttacco::Combinazione)
        mosso = muoviInCombinazione(slot.carteArray, v, j, verso);
    else if (v.myenumTipo == risultatoAttacco::Scala)
        mosso = muoviInScala(slot.carteArray, v, j, verso);
    // The verdict keeps its own list, and seguitoGiocata looks at the first and last card of that
    // one, so it must follow the slot's new order.
    if (mosso)
        v.myarrayCarte = slot.carteArray;
    return mosso;
}

} // namespace RegoleTavolo
