// Seats, meld areas and the four-seat map; the checks of a received move.
#include "Mobile/Viewer/RegoleTavolo.h"

#include "Controller/mazzo.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Viewer/Mossa.h"

#include <algorithm>

namespace RegoleTavolo {

// Distance round the table from my seat, 0 for myself. The remainder in C++ takes the sign of the
// dividend, so 4 is added before the second one: seat 1 seen from seat 3 gives -2, then 2.
int offset(int seat, int mioPosto) {
    return ((seat - mioPosto) % 4 + 4) % 4;
}

// The number in the area name and the one in the hand name do not match: offset 1 is drawn in AVV3
// but its cards are in davv1carte. Take both from here rather than pairing them by number. Offset
// 0 falls to the default.
VistaPosto vistaDellOffset(int off) {
    switch (off) {
    case 1:
        return {Gestore::AVV3, &mazzo::davv1carte, Badge::avvSpravv12v2};
    case 2:
        return {Gestore::AVV1, &mazzo::davv2carte, Badge::avvSpravv22v2};
    case 3:
        return {Gestore::AVV2, &mazzo::davv3carte, Badge::avvSpravv32v2};
    default:
        return {Gestore::MIO, &mazzo::dmiecarte, Badge::mioSpr};
    }
}

// AVV and AVV1 share index 2, so the way back through gestoreDellIndice needs the number of
// players to tell them apart.
int indiceArea(Gestore g) {
    switch (g) {
    case Gestore::MIO:
        return 1;
    case Gestore::AVV:
    case Gestore::AVV1:
        return 2;
    case Gestore::AVV2:
        return 3;
    case Gestore::AVV3:
        return 4;
    }
    return 1;
}

Gestore gestoreDellIndice(int numgiocatori, int indice) {
    if (numgiocatori != 4)
        return indice == 1 ? Gestore::MIO : Gestore::AVV;
    switch (indice) {
    case 2:
        return Gestore::AVV1;
    case 3:
        return Gestore::AVV2;
    case 4:
        return Gestore::AVV3;
    default:
        return Gestore::MIO;
    }
}

// Turns an area index, as the sender counts it, into an absolute seat from 1 to 4. The steps
// mirror vistaDellOffset: area 4 is one seat on, area 2 two, area 3 three. Sender 3 with index 4
// gives (2 + 1) % 4 + 1 = 4; with index 2 it wraps to seat 1. An index out of range gives the
// sender's own seat.
int postoBersaglio(int mittente, int indice) {
    static constexpr int passo[] = {0, 0, 2, 3, 1}; // by area index 1..4
    const int k = indice >= 1 && indice <= 4 ? passo[indice] : 0;
    return (mittente - 1 + k) % 4 + 1;
}

// With two players the areas simply swap: the sender's own area is the opponent's here. With four
// the index goes to an absolute seat first, then to my view: sender 2 with index 1 is seat 2,
// which for me at seat 1 is offset 1, area AVV3.
Gestore areaRicevuta(int numgiocatori, int mioPosto, int mittente, int indice) {
    if (numgiocatori != 4)
        return indice == 1 ? Gestore::AVV : Gestore::MIO;
    return vistaDellOffset(offset(postoBersaglio(mittente, indice), mioPosto)).area;
}

QString testoCarteInMano(int numgiocatori, int off, int n, bool portrait) {
    if (numgiocatori == 4)
        return QString::number(n) + (off == 1 ? QStringLiteral("c") : QStringLiteral(" c"));
    return QString::number(n) + (portrait ? QStringLiteral(" carte") : QStringLiteral(" c"));
}

namespace {

// Compares names, not pointers, so a card of the move matches the deck's card of the same name
// even as another object.
bool contiene(const ListaCarte& carte, const QString& nome) {
    return std::any_of(carte.cbegin(), carte.cend(),
                       [&](const carta* c) { return c->nome == nome; });
}

// Returns the reason for refusing the meld, or nothing when it may be played. The area and slot
// ranges are tested first, so slotBersaglio is called with an area of 1 to 4 (1 to 2 without four
// players) and a slot of 0 to 3.
std::optional<QString> motivoGiocata(const giocata& g, const DizionarioCarte& mano,
                                     const ContestoRicevuta& ctx) {
    const int ultimaArea = ctx.numgiocatori == 4 ? 4 : 2;
    if (g.enumattacco < 1 || g.enumattacco > ultimaArea)
        return QStringLiteral("meld on area %1, which does not exist").arg(g.enumattacco);
    if (g.indicesequenza < 0 || g.indicesequenza > 3)
        return QStringLiteral("meld on slot %1, which does not exist").arg(g.indicesequenza);
    const sprCombSeq* slot =
        ctx.slotBersaglio ? ctx.slotBersaglio(g.enumattacco, g.indicesequenza) : nullptr;
    if (!slot)
        return QStringLiteral("meld on a slot this table does not have");
    // Cards may come from the sender's hand or already lie on the slot, since the move lists the
    // meld as it will be.
    for (const carta* c : g.carte) {
        if (!mano.contains(c->nome) && !contiene(slot->carteArray, c->nome))
            return QStringLiteral("meld with %1, neither in the sender's hand nor on the slot")
                .arg(c->nome);
    }
    // A meld carries the whole meld after the move: only a joker taken back
    // may leave the slot.
    for (const carta* c : slot->carteArray) {
        // A joker counts as taken back when the slot was using one and the new meld says it no
        // longer does. If g still has jollyusato set, the slot's joker must be among its cards.
        const bool ripreso = c->isJolly() && slot->risAttacco.jollyusato && !g.jollyusato;
        if (!ripreso && !contiene(g.carte, c->nome))
            return QStringLiteral("meld that drops %1 from the slot").arg(c->nome);
    }
    return std::nullopt;
}

} // namespace

// The checks run from seat to phase to cards, and the later ones lean on the earlier: the hand can
// be picked only once the seat is known to be another player's and a deck is there.
std::optional<QString> motivoMossaNonValida(const Mossa& m, const ContestoRicevuta& ctx) {
    const int s = m.player;
    if (s < 1 || s > ctx.numgiocatori)
        return QStringLiteral("move of seat %1, not at this table").arg(s);
    if (s == ctx.mioPosto)
        return QStringLiteral("move of my own seat");
    const int off = offset(s, ctx.mioPosto);
    // An offset with no entry counts as out; without a list this check is skipped.
    if (ctx.numgiocatori == 4 && ctx.fuori && ctx.fuori->value(off, true))
        return QStringLiteral("move of seat %1, who is out").arg(s);
    if (!ctx.deck)
        return QStringLiteral("move before the deal");
    const DizionarioCarte& mano =
        ctx.numgiocatori == 4 ? ctx.deck->*(vistaDellOffset(off).mano) : ctx.deck->davvcarte;

    if (m.lastfase == 1) {
        if (m.presa == 1)
            return std::nullopt;
        if (m.presa == 2) {
            // A pile draw needs the card under keytopmonte to be really in the discard pile.
            if (!ctx.deck->dmontedegliscarti.contains(ctx.deck->keytopmonte))
                return QStringLiteral("pile draw from an empty pile");
            return std::nullopt;
        }
        return QStringLiteral("draw of kind %1").arg(m.presa);
    }
    // Phases 2 to 98 are melds, and the phase number is also the key of the meld in m.g.
    if (m.lastfase >= 2 && m.lastfase <= 98) {
        const auto it = m.g.find(m.lastfase);
        if (it == m.g.end())
            return QStringLiteral("meld phase %1 without a meld").arg(m.lastfase);
        return motivoGiocata(it->second, mano, ctx);
    }
    // What is neither a draw nor a meld is checked as a discard.
    if (!m.scarto)
        return QStringLiteral("discard without a card");
    if (!mano.contains(m.scarto->nome))
        return QStringLiteral("discard of %1, not in the sender's hand").arg(m.scarto->nome);
    return std::nullopt;
}

} // namespace RegoleTavolo
