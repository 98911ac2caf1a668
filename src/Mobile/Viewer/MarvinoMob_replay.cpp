// The replay of the other players' moves, one per poll, and the four-seat
// map from a seat to its meld area, hand and badge.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Viewer/Mossa.h"

#include <QGraphicsScene>

namespace {

void logga(const QString& testo) {
    MobUtils::log(testo, QStringLiteral("INFO"), QStringLiteral("MarvinoMob"));
}

// The deck's own card of a name: every card object on this phone is the
// deck's; a received move only names them.
carta* cartaDelMazzo(const mazzo& m, const QString& nome) {
    // Matched by name, since the card objects inside a received move are not the deck's. Null
    // means the deck has no such card, and the meld branch then drops the whole meld.
    for (carta* c : m.myMazzo) {
        if (c && c->nome == nome)
            return c;
    }
    return nullptr;
}

} // namespace

// Gives the stored pointer as it is, so callers test it for null before use.
gestoreAttacchi* MarvinoMob::areaDelGestore(RegoleTavolo::Gestore g) const {
    switch (g) {
    case RegoleTavolo::Gestore::MIO:
        return gestoreAttacchiMIO;
    case RegoleTavolo::Gestore::AVV:
        return gestoreAttacchiAVV;
    case RegoleTavolo::Gestore::AVV1:
        return gestoreAttacchiAVV1;
    case RegoleTavolo::Gestore::AVV2:
        return gestoreAttacchiAVV2;
    case RegoleTavolo::Gestore::AVV3:
        return gestoreAttacchiAVV3;
    }
    return nullptr;
}

gestoreAttacchi* MarvinoMob::areaDelOffset(int offset) const {
    // Outside type 2 there is one opposing area, so any offset but 0 leads to it. In type 2
    // offsets 0 to 3 are mapped one by one and others give null: offset 4 is null there, but the
    // opponent's area elsewhere.
    if (tipopartita != 2)
        return offset == 0 ? gestoreAttacchiMIO : gestoreAttacchiAVV;
    return offset >= 0 && offset <= 3 ? areaDelGestore(RegoleTavolo::vistaDellOffset(offset).area)
                                      : nullptr;
}

// Replays the one move held in mossagiocata. Its phase decides the kind: 1 is a draw, 2 to 98 a
// meld, the rest a discard. Each path that returns 0 past the first guard also sets fasegalmoro to
// the phase expected next, even when the move is skipped, or the replay would stay on the same
// move. A result other than 0 can come only from _chiudiMano(), when a discard empties the
// sender's hand.
int MarvinoMob::mostramossericevute() {
    if (!sgioco || !sgioco->mossagiocata || !sgioco->mazzopartita)
        return 0;
    // A shared copy keeps the move alive to the end of the replay, even if a call below gives the
    // session another one.
    const std::shared_ptr<Mossa> mossa = sgioco->mossagiocata;
    mazzo& m = *sgioco->mazzopartita;
    const int sender = mossa->player;
    const int fase = mossa->lastfase;
    // The slot a meld from the sender lands on, by its area index.
    auto slotBersaglio = [this, sender](int indiceArea, int slot) -> sprCombSeq* {
        // The index is as the sender counts the areas; areaRicevuta() turns it into the area on
        // this phone. The slot number is used unchanged. Null tells that the area or the slot does
        // not exist here.
        gestoreAttacchi* a = areaDelGestore(
            RegoleTavolo::areaRicevuta(numgiocatori, miaposizione, sender, indiceArea));
        return a ? a->slot(slot) : nullptr;
    };
    RegoleTavolo::ContestoRicevuta ctx;
    ctx.numgiocatori = numgiocatori;
    ctx.mioPosto = miaposizione;
    // Only a player out from the deal can have no move in the hand. One put
    // out later on this phone's keep-alive may still have moves the server
    // stored before his flag, which the other phones replay: so must this one.
    ctx.fuori = &m.fuoriAllaDistribuzione();
    ctx.deck = &m;
    ctx.slotBersaglio = slotBersaglio;
    if (const std::optional<QString> motivo = RegoleTavolo::motivoMossaNonValida(*mossa, ctx)) {
        // Logged and skipped: the next poll asks for the move after it.
        logga(QStringLiteral("received move skipped: ") + *motivo);
        // The next phase after a skipped move: 5 gives 6 and 98 gives 99, while 99, 0 or anything
        // above 99 starts a new turn at 1.
        sgioco->fasegalmoro = fase == 99 || fase < 1 || fase > 98 ? 1 : fase + 1;
        return 0;
    }
    // The hand the replay takes cards from and returns jokers to. With two players there is just
    // the one opposing hand.
    DizionarioCarte* manoSender =
        tipopartita == 2 ? m.manoDelPosto(sender, miaposizione) : &m.davvcarte;

    if (fase == 1) {
        if (sounds)
            sounds->playpescata();
        // Value 2 is a draw from the discard pile; any other value is played as a draw from the
        // deck.
        if (mossa->presa == 2) {
            // Looked up before addmontescartigiocatorecarte() changes the pile.
            carta* top = m.dmontedegliscarti.value(m.keytopmonte, nullptr);
            if (!top) {
                logga(QStringLiteral("pile draw with no pile card skipped"));
            } else {
                top->setVisible(false);
                top->setEvents(false);
                // Clearing the parent leaves the card in the scene as a top-level item, so it must
                // also be removed from the scene. removeItem() does not delete it: the card
                // remains the deck's and goes on into the sender's hand.
                top->setParentItem(nullptr);
                if (top->scene())
                    top->scene()->removeItem(top);
                if (tipopartita == 2)
                    sgioco->addmontescartigiocatorecarte(false, 1, miaposizione, sender);
                else
                    sgioco->addmontescartigiocatorecarte(false, 1);
                // The card now uncovered is framed for 2 s; an emptied pile has none to frame.
                if (!m.dmontedegliscarti.isEmpty()) {
                    carta* framed = m.dmontedegliscarti.at(0).second;
                    _KeycartaEvidenziataSulMonte = framed->nome;
                    framed->sethighlightsizeOrange(8);
                    QPointer<gioco> sessione = sgioco;
                    // The name is kept, not the pointer. When the 2 s are over the card is looked
                    // up again in the pile of that same session, so one drawn meanwhile is left
                    // alone and an ended session is not touched.
                    const QString chiave = framed->nome;
                    singleShot(2000, this, [sessione, chiave] {
                        if (!sessione || !sessione->mazzopartita)
                            return;
                        if (carta* c = sessione->mazzopartita->dmontedegliscarti.value(chiave))
                            c->setnormalsize();
                    });
                }
            }
        } else {
            if (carta* dorso = m.mazzocartecop) {
                // The deck's back at half opacity for 2 s is the sign that a player drew from it.
                // The guarded pointer covers a deck removed before the time is over.
                dorso->setOpacity(0.5);
                QPointer<carta> d = dorso;
                singleShot(2000, this, [d] {
                    if (d)
                        d->setOpacity(1);
                });
            }
            logicaSuMazzoATerra(false, 1, tipopartita == 2 ? sender : -1);
        }
        // Also reached when the pile had no card to give, so the sender's melds can still follow.
        sgioco->fasegalmoro = 2;
        return 0;
    }

    if (fase >= 2 && fase <= 98) {
        // Records are keyed by phase: the meld of phase 3 is under key 3. find() is used so that a
        // missing record is noticed rather than created empty.
        const auto it = mossa->g.find(fase);
        if (it == mossa->g.end()) {
            logga(QStringLiteral("meld without its record skipped"));
            sgioco->fasegalmoro = fase + 1;
            return 0;
        }
        const giocata& g = it->second;
        const RegoleTavolo::Gestore bersaglio =
            RegoleTavolo::areaRicevuta(numgiocatori, miaposizione, sender, g.enumattacco);
        gestoreAttacchi* area = areaDelGestore(bersaglio);
        sprCombSeq* slot = slotBersaglio(g.enumattacco, g.indicesequenza);
        ListaCarte carte;
        // All or nothing: an empty list or a single name the deck does not know drops the meld,
        // and this is settled before the slot or the hand is changed.
        bool nomiBuoni = !g.carte.isEmpty();
        for (const carta* r : g.carte) {
            carta* c = r ? cartaDelMazzo(m, r->nome) : nullptr;
            if (!c) {
                nomiBuoni = false;
                break;
            }
            carte.append(c);
        }
        if (!slot || !nomiBuoni) {
            logga(QStringLiteral("meld of seat %1 on area %2 slot %3 skipped")
                      .arg(sender)
                      .arg(g.enumattacco)
                      .arg(g.indicesequenza));
            sgioco->fasegalmoro = fase + 1;
            return 0;
        }
        if (sounds)
            sounds->playattacco();
        // The check takes its cards from cartegiocata, so it is filled just before and emptied
        // just after; otherwise these cards would remain as the player's own selection.
        sgioco->cartegiocata = DizionarioCarte();
        for (carta* c : carte)
            sgioco->cartegiocata.insert(c->nome, c);
        // Both are copied before the check, which is handed the slot's verdict by pointer, and
        // before addCarte() changes the cards. The joker test below needs the state from before
        // this meld.
        const risultatoAttacco precedente = slot->risAttacco;
        const ListaCarte carteprecedenti = slot->carteArray;
        risultatoAttacco verdetto = sgioco->_verificaGiocataVergine(&slot->risAttacco, false);
        // The joker's use, suit and number are taken from the sender, so both phones read the
        // joker the same way whatever the local check worked out.
        verdetto.jollyusato = g.jollyusato;
        verdetto.semejolly = g.semejolly;
        verdetto.numerojolly = g.numerojolly;
        sgioco->cartegiocata = DizionarioCarte();
        slot->addCarte(carte, true);
        if (tipopartita == 2 || bersaglio != RegoleTavolo::Gestore::MIO)
            area->rendiVisibileAttaccoSuccessivo(g.indicesequenza - 1, 1);
        slot->setVisible(true);
        if (!slot->selected)
            slot->setselected();
        // The slot had a joker and the new meld has none: the sender put the real card in its
        // place. With 5, joker, 7 turned into 5, 6, 7, the joker is not among the new cards, so it
        // leaves the scene and enters the sender's hand.
        if (precedente.jollyusato && !g.jollyusato) {
            for (carta* c : carteprecedenti) {
                if (c->isJolly() && !carte.contains(c)) {
                    if (sounds)
                        sounds->playgalmoro();
                    c->setParentItem(nullptr);
                    if (c->scene())
                        c->scene()->removeItem(c);
                    c->setVisible(false);
                    manoSender->insert(c->nome, c);
                }
            }
        }
        // Stored once the old verdict is no longer needed; the next meld on this slot will read it
        // as the previous one.
        slot->risAttacco = verdetto;
        QPointer<MarvinoMob> self = this;
        singleShot(1500, this, [self] {
            if (!self)
                return;
            // Clears the marks on all slots of all areas, not just on this one.
            for (gestoreAttacchi* a : self->aree()) {
                for (sprCombSeq* s : a->arraySprCombSeq)
                    s->clearSelection();
            }
        });
        // The meld lists the slot's whole content, so it also names cards laid earlier. The 5 and
        // the 7 of the example were already on the table; only the 6 actually leaves the hand.
        for (carta* c : carte) {
            if (c->isJolly() && !manoSender->contains(c->nome))
                continue;
            manoSender->remove(c->nome);
        }
        sgioco->fasegalmoro = fase + 1;
        return 0;
    }

    // A discard.
    carta* ricevuta = mossa->scarto;
    // Looked up in the sender's hand, not in the whole deck: a card that is not there cannot be
    // discarded, and the turn is closed at phase 1 without it.
    carta* c = ricevuta ? manoSender->value(ricevuta->nome, nullptr) : nullptr;
    if (!c) {
        logga(QStringLiteral("discard of seat %1 not in its hand skipped").arg(sender));
        sgioco->fasegalmoro = 1;
        return 0;
    }
    if (sounds)
        sounds->playcartaricevuta();
    c->giocatore = sender;
    if (tipopartita == 2)
        sgioco->scartacarta2v2(c, false, miaposizione, sender);
    else
        sgioco->scartacarta(c, false, 1);
    // Refreshes the pile position that setPos() uses below.
    _calcolaCoordinateScarti();
    c->setParentItem(_secondoLev);
    c->setScrollRect(QRectF());
    c->resizeCarta(MobSettings::realCartaH);
    c->setPos(montescartix, montescartiy);
    // The level rises with the pile: 10 cards give 16, so a later discard lies above the earlier
    // ones.
    c->setZValue(6 + m.dmontedegliscarti.size());
    c->sethighlightsizeOrange(8);
    QPointer<gioco> sessione = sgioco;
    singleShot(1500, this, [sessione] {
        if (!sessione || !sessione->mazzopartita)
            return;
        // Goes through the pile as it is after 1.5 s, so a card drawn from it in the meantime is
        // not touched.
        for (const auto& e : sessione->mazzopartita->dmontedegliscarti)
            e.second->setnormalsize();
    });
    SetControlsMonteScarti();
    // Tested before the deck check: a hand closed by its last discard ends the round there, even
    // if the deck has run out as well.
    if (manoSender->isEmpty())
        return _chiudiMano(sender);
    if (tipopartita == 1)
        _verificaMazzoCarteFinite();
    sgioco->fasegalmoro = 1;
    return 0;
}
