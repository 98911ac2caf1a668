// The count of a closed hand and the ranking points after a game.
#include "Mobile/Viewer/RegoleTavolo.h"

#include "Controller/mazzo.h"

namespace RegoleTavolo {

namespace {

// The two characters after the first are the card's number. p == p is false just for NaN, which
// counts 0, as converting it to int would be undefined.
int punti(const carta* c) {
    const double p = carta::punteggioPerNumero(QStringView(c->nome).mid(1, 2));
    return p == p ? int(p) : 0;
}

} // namespace

// An empty hand skips both special cases and adds up to 0.
int _contaPuntiSingoloGiocatore(const DizionarioCarte& mano) {
    if (mano.size() == 13)
        return 100; // nothing melded in the whole hand
    if (mano.size() == 1) {
        const carta* c = mano.at(0).second;
        // A last card numbered 01 counts 1 instead of its usual value from punti.
        return QStringView(c->nome).mid(1, 2) == u"01" ? 1 : punti(c);
    }
    int somma = 0;
    for (const auto& e : mano)
        somma += punti(e.second);
    return somma;
}

// The result is mine first, then the opponent's. The side that closed gets 0 and the other one is
// counted.
QList<int> _contaPunti(int chiusura, const DizionarioCarte& mie, const DizionarioCarte& avv) {
    if (chiusura == 1)
        return {0, _contaPuntiSingoloGiocatore(avv)};
    return {_contaPuntiSingoloGiocatore(mie), 0};
}

// Ordered by offset from my seat, 0 to 3, as in vistaDellOffset.
QList<int> _contaPunti2v2(const mazzo& m) {
    return {_contaPuntiSingoloGiocatore(m.dmiecarte), _contaPuntiSingoloGiocatore(m.davv1carte),
            _contaPuntiSingoloGiocatore(m.davv2carte), _contaPuntiSingoloGiocatore(m.davv3carte)};
}

// Points that are not a number come back unchanged, as do those of a championship.
QString _getMieiPunti(const QString& mieiPunti, bool isVincitore, const PartitaPunti& p) {
    if (p.campionato)
        return mieiPunti;
    bool ok = false;
    const qlonglong attuali = mieiPunti.toLongLong(&ok);
    if (!ok)
        return mieiPunti;
    int base = 2;
    if (p.punteggiovittoriapartita == 51)
        base = 3;
    else if (p.punteggiovittoriapartita == 101)
        base = 4;
    const int guanto = p.guanto ? 2 : 1;
    // At four players the winner takes the base from three losers. With target 101 and guanto,
    // base 4 gives 4 * 3 * 2 = +24 for the winner and -8 for a loser.
    const qlonglong delta =
        isVincitore ? qlonglong(base) * (p.numgiocatori == 4 ? 3 : 1) * guanto : -base * guanto;
    return QString::number(attuali + delta);
}

} // namespace RegoleTavolo
