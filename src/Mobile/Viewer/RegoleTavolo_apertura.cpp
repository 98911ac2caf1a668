// The value of the opening melds and the rule of the card drawn from the pile.
#include "Mobile/Viewer/RegoleTavolo.h"

#include "Mobile/Viewer/sprCombSeq.h"

#include <algorithm>

namespace RegoleTavolo {

// Adds up the points of the opening melds and decides whether they can be sent. valoreApertura
// takes each slot's stored verdict through valoreVerdetto and valoreGiocata down to valoreCarta;
// esitoApertura then weighs the sum against 40 and the use of the pile card.
int valoreCarta(const carta& c, int tipo, const std::optional<QString>& numerojolly,
                bool conDueOTre) {
    const QString numero = c.nome.mid(1, 2);
    if (c.isJolly()) {
        bool ok = false;
        const int j = numerojolly ? numerojolly->toInt(&ok) : 0;
        if (!ok)
            return 0;
        // A joker standing for an ace counts 11 in a set or as 14; as 1 in a run it falls through
        // and counts 1, and as 12 it counts 10.
        if ((tipo == risultatoAttacco::Combinazione && j == 1) || j == 14)
            return 11;
        return j > 10 ? 10 : j;
    }
    if (numero == QLatin1String("01") && tipo == risultatoAttacco::Scala)
        return conDueOTre ? 1 : 11; // low beside a 2 or 3, high beside a queen or king
    const double punti = carta::punteggioPerNumero(numero);
    // NaN is the one value unequal to itself, and converting it to int is undefined.
    return punti == punti ? int(punti) : 0; // a name outside the deck has no points
}

int valoreGiocata(const ListaCarte& carte, const risultatoAttacco& v) {
    // Either card marks a low ace, since a joker may replace the other: ace, joker, 3 still counts
    // the ace as 1.
    const bool conDueOTre = std::any_of(carte.cbegin(), carte.cend(), [](const carta* c) {
        const QStringView n = QStringView(c->nome).mid(1, 2);
        return n == u"02" || n == u"03";
    });
    int somma = 0;
    for (const carta* c : carte)
        somma += valoreCarta(*c, v.myenumTipo, v.numerojolly, conDueOTre);
    return somma;
}

int valoreVerdetto(const risultatoAttacco& v) {
    if ((v.myenumTipo != risultatoAttacco::Combinazione &&
         v.myenumTipo != risultatoAttacco::Scala) ||
        !v.myarrayCarte)
        return 0;
    return valoreGiocata(*v.myarrayCarte, v);
}

int valoreApertura(const SlotInOrdine& slotMiei) {
    int somma = 0;
    for (const sprCombSeq* s : slotMiei) {
        if (s)
            somma += valoreVerdetto(s->risAttacco);
    }
    return somma;
}

EsitoApertura esitoApertura(int somma40, bool hoPescatoDalMonte, bool cartaUsata) {
    if (somma40 < 40)
        return EsitoApertura::Attendi;
    if (hoPescatoDalMonte && !cartaUsata)
        return EsitoApertura::MancaCartaDelMonte;
    return hoPescatoDalMonte ? EsitoApertura::InviaPresaPoiGiocate : EsitoApertura::InviaGiocate;
}

} // namespace RegoleTavolo
