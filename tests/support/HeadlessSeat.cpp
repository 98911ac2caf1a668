/*
 * Plays one seat of a card game through a `gioco` session as a state machine moved on by a match
 * timer. Each tick handles the current state: fetching table info, replaying the others' moves
 * while waiting, or checking that the last own move went through before making the next. Own and
 * received moves alike go into the session's deck, the meld areas in m_aree and the shadow hand
 * m_ombra, and the three must stay in step because plays are picked from the shadow and then
 * looked up in the real hand. A second timer sends keep-alives, whose replies can end the game by
 * a forfeit claim or put players out. A finished hand replaces the session, so pointers taken from
 * the old one die with it.
 */
#include "support/HeadlessSeat.h"

#include "Controller/mazzo.h"
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"
#include "Viewer/Mossa.h"
#include "support/SeatStrategy.h"

#include <cmath>

namespace {

// Meld slots in each seat's area. Slot indexes run from 0 to 3, and slotDi turns down anything
// else.
constexpr int kSlot = 4;

void traccia(const QString& testo) {
    MobUtils::log(testo, QStringLiteral("DEBUG"), QStringLiteral("HeadlessSeat"));
}

} // namespace

HeadlessSeat::HeadlessSeat(const SeatConfig& config, QObject* parent)
    : QObject(parent), m_config(config), m_fuori(std::make_shared<GiocatoriFuori>()),
      m_timerPartita(new Timer(config.tickMs, 0, this)),
      m_timerKA(new Timer(config.keepAliveMs, 0, this)) {
    // The sessions receive this object as a raw pointer. m_campionato is declared before m_gioco,
    // so it is also destroyed after it.
    if (m_config.campionato)
        m_campionato =
            std::make_unique<Campionato>(double(m_config.campId), QString(), QString(), QString(),
                                         0, 0, 0, 0, m_config.pointsFactor, false);
    if (m_config.numgiocatori == 4) {
        // Keys are offsets from this seat (0 is this seat itself), not seat numbers. The entries
        // are written out because some lookups treat a missing key as a player who is out. The map
        // is shared with every session, so a player put out stays out in the following hands.
        for (int k = 0; k < 4; ++k)
            (*m_fuori)[k] = false;
    }
    connect(m_timerPartita, &Timer::tick, this, [this] { tick(); });
    connect(m_timerKA, &Timer::tick, this, [this] { keepAlive(); });
}

// The slots have no QObject parent and m_aree holds bare pointers, so they are deleted by hand.
// The timers are children of this object and need nothing here.
HeadlessSeat::~HeadlessSeat() {
    for (const auto& area : m_aree)
        qDeleteAll(area);
}

// The token is set before the session exists, and the first keep-alive goes out at once instead of
// after a full period.
void HeadlessSeat::start() {
    PubSettings::gametoken = m_config.gametoken;
    nuovaSessione(1);
    m_stato = Stato::InfoPrima;
    keepAlive();
    m_timerKA->start();
    m_timerPartita->start();
}

// The state is set to Ferma as well as stopping the timers, so a tick that still arrives does
// nothing.
void HeadlessSeat::stop() {
    m_stato = Stato::Ferma;
    m_timerPartita->stop();
    m_timerKA->stop();
    if (m_pannello)
        m_pannello->stop();
}

// Builds the session and empty table for one hand, at the start of the game and again after each
// hand that doesn't end it. The index is taken by value: fineMano computes it from the session
// that is destroyed here. What belongs to the whole game (m_fuori, m_mani, the outcome, the claim
// flag) is left alone.
void HeadlessSeat::nuovaSessione(int matchidx) {
    const int n = m_config.numgiocatori;
    m_gioco = std::make_unique<gioco>(m_config.pid, m_config.serveraddress, m_config.seat,
                                      m_config.gameId, n, m_config.tipomazzo, n == 4 ? 2 : 1,
                                      m_fuori, m_config.dbUrl, m_campionato.get());
    m_gioco->matchidx = matchidx;
    m_gioco->addEventListener(giocoevents::KEEPALIVE_COMPLETE, this,
                              [this](const Event&) { keepAliveCompleto(); });
    // Both endings check finita() first, so the first outcome recorded stands and partitaFinita
    // isn't emitted again by a late event.
    m_gioco->addEventListener(giocoevents::VITT_TAV_COMPLETE, this, [this](const Event&) {
        if (!finita())
            fine(Esito::Forfeit);
    });
    m_gioco->addEventListener(giocoevents::SCONFITTA_DISC, this, [this](const Event&) {
        if (!finita())
            fine(Esito::Disconnessione);
    });
    // Everything that follows a single hand starts over: the opening, the shadow, the move count
    // and the slots.
    m_aperto = false;
    m_ombra.reset();
    m_mosseApplicate = 0;
    for (const auto& area : m_aree)
        qDeleteAll(area);
    m_aree.clear();
    for (int seat = 1; seat <= n; ++seat) {
        QList<sprCombSeq*> area;
        for (int i = 0; i < kSlot; ++i)
            area.append(new sprCombSeq(i, n == 4 ? 2 : 1, seat == m_config.seat ? 1 : 2));
        m_aree.append(area);
    }
}

// ------------------------------------------------------------- the match timer

void HeadlessSeat::tick() {
    // Valid only until a hand ends: fineMano may replace m_gioco, after which g must not be
    // touched in this tick.
    gioco* g = m_gioco.get();
    switch (m_stato) {
    case Stato::InfoPrima:
        if (g->acquisisciinfogame()) {
            // The state is rebuilt before mioturnoricostruzione is read to decide who moves first.
            g->ricostruiscistato();
            keepAlive(); // once more as the table fills
            inizioMano(g->mioturnoricostruzione);
        }
        break;
    case Stato::InfoSuccessiva: {
        IntRef dealer;
        StringRef errore;
        // Not everyone is ready yet: the state stays as it is and the next tick asks again.
        if (!g->getgiocatoripronti(dealer, g->giocatori, errore))
            break;
        int primo = dealer.val;
        if (m_config.numgiocatori == 4) {
            // The dealer, or the first seat still in below him.
            for (int k = 0; k < 4; ++k) {
                // Walks down from the dealer and wraps below seat 1. With dealer 2 the order is 2,
                // 1, 4, 3: at k = 2 the seat comes to 0 and becomes 4. If all four are out, the
                // dealer stays the first player.
                int posto = dealer.val - k;
                if (posto < 1)
                    posto += 4;
                if (!m_fuori->value(offsetDi(posto), true)) {
                    primo = posto;
                    break;
                }
            }
        }
        g->giocatoredimano = primo;
        inizioMano(primo == m_config.seat);
        break;
    }
    case Stato::Attesa:
        if (g->getmosse()) {
            rigioca();
            // The replayed move may have closed the hand, which leaves another state and possibly
            // a new session. Going on would use the destroyed one through g.
            if (m_stato != Stato::Attesa)
                return;
            // A fresh move replaces the replayed one before the turn is checked, so a turn can
            // begin in the same tick.
            g->mossagiocata = std::make_shared<Mossa>();
        }
        if (g->ismioturno())
            iniziaTurno();
        break;
    case Stato::AttesaPesca:
        // Phases number the steps of a turn: 1 is the draw, 2 to 98 are melds, 99 is the discard.
        // With the draw confirmed, the first meld takes 2 and play goes on without waiting for
        // another tick.
        if (g->iseseguimossacompleto()) {
            g->fasegalmoro = 2;
            m_stato = Stato::Calate;
            calate();
        }
        break;
    case Stato::Calate:
        calate();
        break;
    case Stato::AttesaCalata:
        if (g->iseseguimossacompleto()) {
            ++g->fasegalmoro;
            m_stato = Stato::Calate;
            calate();
        }
        break;
    case Stato::AttesaApertura:
        // The seat counts as opened once the session confirms the batch, not when it is sent. The
        // phase needs no step here, as apertura already moved it past its last meld.
        if (g->AperturaEffettuataOK) {
            m_aperto = true;
            m_stato = Stato::Calate;
            calate();
        }
        break;
    case Stato::AttesaScarto:
        if (g->iseseguimossacompleto()) {
            g->fasegalmoro = 0;
            ++g->mano;
            // An empty hand after the discard means this seat closed. That discard isn't announced
            // through mossaApplicata; manoFinita reports the end of the hand instead.
            if (carteInMano(m_config.seat).isEmpty()) {
                fineMano(m_config.seat);
            } else {
                // Every phone looks at the covered deck after its own discard.
                ricostruisciSeFinito();
                emit mossaApplicata(++m_mosseApplicate);
                m_stato = Stato::Attesa;
            }
        }
        break;
    case Stato::Ferma:
        break;
    }
}

void HeadlessSeat::inizioMano(bool mioTurno) {
    // The stand-in's rules follow the hand from its deal, as dealt here.
    if (const mazzo* m = m_gioco->mazzopartita.get()) {
        std::string ordine;
        // The shadow is dealt from the same card order, given as all the names joined into one
        // string.
        for (const carta* c : m->myMazzo)
            ordine += c->nome.toStdString();
        std::set<int> fuori;
        // The seat-count test inside the loop condition means that nothing is collected at two
        // seats. At four, the offsets kept by the deck are turned back into seat numbers.
        for (int s = 1; s <= m_config.numgiocatori && m_config.numgiocatori == 4; ++s)
            if (m->fuoriAllaDistribuzione().value(offsetDi(s), false))
                fuori.insert(s);
        m_ombra.emplace(ordine, m_config.numgiocatori, fuori);
    }
    if (mioTurno)
        iniziaTurno();
    else
        m_stato = Stato::Attesa;
}

// ------------------------------------------------------------------ own turn

void HeadlessSeat::iniziaTurno() {
    gioco* g = m_gioco.get();
    // A new move object for the whole turn: the draw, each meld and the discard are written into
    // it one after another.
    g->mossagiocata = std::make_shared<Mossa>(m_config.seat);
    g->fasegalmoro = 1;
    m_cartaMonte.clear();
    const mazzo* m = g->mazzopartita.get();
    // The pile only for a card laid at once; an empty covered deck that
    // could not be rebuilt is drawn from all the same (no card comes).
    const bool monte =
        m_ombra && m_config.cala && standin::robotplan::wantsPile(*m_ombra, m_config.seat);
    // Wanting the pile isn't enough: its top card must really be there. Otherwise the turn falls
    // back to the covered deck.
    if (monte && m && m->dmontedegliscarti.contains(m->keytopmonte)) {
        g->mossagiocata->presa = 2;
        // Remembered while the seat hasn't opened, so that apertura can tell the chooser which
        // card came from the pile. It is cleared at the start of every turn.
        if (!m_aperto)
            m_cartaMonte = m->keytopmonte;
        g->addmontescartigiocatorecarte(true);
    } else {
        g->mossagiocata->presa = 1;
        // A result of 3 is the cue to look at the covered deck, which is rebuilt if no cards are
        // left in it.
        if (g->addcartamazzogiocatorecarte(true) == 3)
            ricostruisciSeFinito();
    }
    ombra(1, QString::number(g->mossagiocata->presa));
    g->eseguimossa();
    emit mossaApplicata(++m_mosseApplicate);
    m_stato = Stato::AttesaPesca;
}

// Decides the next step after a confirmed draw or meld. An opened seat lays one meld per call and
// comes back here when it is confirmed, until no play is left or one is refused; then it discards.
// A seat that hasn't opened tries the opening or discards.
void HeadlessSeat::calate() {
    if (!m_config.cala) {
        scarta();
        return;
    }
    if (!m_aperto) {
        if (!apertura())
            scarta();
        return;
    }
    const auto play =
        m_ombra ? standin::robotplan::nextPlay(*m_ombra, m_config.seat) : std::nullopt;
    if (!play || !gioca(*play))
        scarta();
}

// Run after every judgement, accepted or not, so the cards offered to the validator are reset from
// their names before they are used again.
void HeadlessSeat::ripristina(DizionarioCarte& carte) {
    for (const auto& e : carte)
        e.second->ripristinaDaNome();
}

namespace {

QList<QString> nomi(const ListaCarte& carte) {
    QList<QString> out;
    for (const carta* c : carte)
        out.append(c->nome);
    return out;
}

} // namespace

// The opening chosen by the rules the stand-in plays by, each meld judged by
// the validator on the empty slot it will lie on, held back until all are
// judged and sent as one batch.
bool HeadlessSeat::apertura() {
    gioco* g = m_gioco.get();
    if (!m_ombra)
        return false;
    std::vector<std::string> mano;
    for (const QString& n : nomi(carteInMano(m_config.seat)))
        mano.push_back(n.toStdString());
    const auto scelta =
        standin::robotplan::opening(*m_ombra, m_config.seat, mano, m_cartaMonte.toStdString());
    if (!scelta)
        return false;
    // Verdicts are collected first and nothing is laid until all have passed. A refusal halfway
    // therefore leaves the hand, the slots and the shadow as they were, and the turn can still end
    // with a discard.
    QList<std::pair<int, risultatoAttacco>> verdetti;
    for (const auto& meld : *scelta) {
        g->cartegiocata = DizionarioCarte();
        for (carta* c : carteInMano(m_config.seat))
            if (std::find(meld.cards.begin(), meld.cards.end(), c->nome.toStdString()) !=
                meld.cards.end())
                g->cartegiocata.insert(c->nome, c);
        const risultatoAttacco v = g->verificaGiocataOK(*slotDi(m_config.seat, meld.slot), false);
        ripristina(g->cartegiocata);
        g->cartegiocata = DizionarioCarte();
        // The verdict must hold exactly as many cards as the chosen meld; a different count is
        // treated as a refusal.
        if (!v.accettato() || !v.myarrayCarte ||
            v.myarrayCarte->size() != qsizetype(meld.cards.size())) {
            traccia(QStringLiteral("an opening meld the validator refused"));
            return false;
        }
        verdetti.append({meld.slot, v});
    }
    for (const auto& [slot, v] : verdetti) {
        // Each meld gets its own phase within the same move. An opening of two melds uses 2 and 3
        // and leaves the phase at 4 for whatever follows.
        giocaVerdetto(m_config.seat, slot, v, true);
        ombra(g->fasegalmoro, g->mossagiocata->serializeLastGiocata());
        emit mossaApplicata(++m_mosseApplicate);
        ++g->fasegalmoro;
    }
    // Sent once, after every meld has been recorded in the move.
    g->eseguimossaPrimoAttacco();
    m_stato = Stato::AttesaApertura;
    return true;
}

// One meld move of an opened seat through the validator: a new meld or an
// addition on its own area, an addition to another player's meld, a joker
// taken back. False when the validator refused it.
bool HeadlessSeat::gioca(const standin::robotplan::Play& play) {
    gioco* g = m_gioco.get();
    sprCombSeq* slot = slotDi(play.owner, play.slot);
    if (!slot)
        return false;
    // The names on the table and whether the slot was empty are noted now, because giocaVerdetto
    // changes the slot further down.
    const QList<QString> sulTavolo = nomi(slot->carteArray);
    const bool nuova = slot->carteArray.isEmpty();
    g->cartegiocata = DizionarioCarte();
    for (carta* c : carteInMano(m_config.seat)) {
        const std::string n = c->nome.toStdString();
        if (!sulTavolo.contains(c->nome) &&
            std::find(play.cards.begin(), play.cards.end(), n) != play.cards.end())
            g->cartegiocata.insert(c->nome, c);
    }
    // The joker is looked up while it still lies in the slot; once the verdict is laid, the slot's
    // cards may no longer include it.
    carta* jolly = nullptr;
    if (play.takesJokerBack)
        for (carta* c : slot->carteArray)
            if (c->isJolly())
                jolly = c;
    const bool mio = play.owner == m_config.seat;
    const risultatoAttacco v = mio ? g->verificaGiocataOK(*slot, play.takesJokerBack)
                                   : g->verificaGiocataOKAVV(*slot, play.takesJokerBack);
    ripristina(g->cartegiocata);
    g->cartegiocata = DizionarioCarte();
    // The cards already on the table are reset too, not just those offered from the hand.
    for (carta* c : slot->carteArray)
        c->ripristinaDaNome();
    if (!v.accettato() || !v.myarrayCarte ||
        v.myarrayCarte->size() != qsizetype(play.cards.size())) {
        traccia(QStringLiteral("a meld the validator refused"));
        // Nothing has been laid at this point, so calate can simply discard instead.
        return false;
    }
    giocaVerdetto(play.owner, play.slot, v, nuova);
    // Added after giocaVerdetto, which takes the laid cards out of the hand by name.
    if (jolly) {
        // The joker taken back comes into the hand, to be laid again.
        if (DizionarioCarte* mia = manoDi(m_config.seat))
            mia->insert(jolly->nome, jolly);
    }
    // The shadow learns of the meld after it has been recorded, since its text is read back from
    // the move.
    ombra(g->fasegalmoro, g->mossagiocata->serializeLastGiocata());
    g->eseguimossa();
    emit mossaApplicata(++m_mosseApplicate);
    m_stato = Stato::AttesaCalata;
    return true;
}

// Lays an accepted verdict: records it in the move under the current phase, puts the cards in the
// slot and takes them out of this seat's hand. The verdict must carry a card list and the slot
// must exist, as both are dereferenced. The slot keeps the verdict, which posaRicevuta later
// judges additions against.
void HeadlessSeat::giocaVerdetto(int owner, int slot, const risultatoAttacco& verdetto,
                                 bool nuova) {
    gioco* g = m_gioco.get();
    const ListaCarte carte = *verdetto.myarrayCarte;
    const int area = m_ombra ? m_ombra->areaOf(m_config.seat, owner) : 1;
    giocata record(nuova, slot, carte, g->fasegalmoro, area == 1 ? 1 : 2);
    record.typeOfSlot = area;
    record.jollyusato = verdetto.jollyusato;
    record.semejolly = verdetto.semejolly;
    record.numerojolly = verdetto.numerojolly;
    g->mossagiocata->lastfase = g->fasegalmoro;
    g->mossagiocata->addGiocata(record);
    sprCombSeq* s = slotDi(owner, slot);
    s->addCarte(carte);
    s->risAttacco = verdetto;
    if (DizionarioCarte* mia = manoDi(m_config.seat)) {
        for (const carta* c : carte)
            mia->remove(c->nome);
    }
}

// The shadow names the card and the real hand supplies the object. If no card in hand has that
// name, the game ends here with Esito::Punti and no move is sent.
void HeadlessSeat::scarta() {
    gioco* g = m_gioco.get();
    const QString nome =
        m_ombra ? QString::fromStdString(standin::robotplan::discard(*m_ombra, m_config.seat))
                : QString();
    carta* c = nullptr;
    for (carta* h : carteInMano(m_config.seat))
        if (h->nome == nome)
            c = h;
    if (!c) {
        traccia(QStringLiteral("nothing to discard"));
        fine(Esito::Punti);
        return;
    }
    // The phase is set before the card leaves the hand and the move is sent. The hand count and
    // the check for a closed hand wait in AttesaScarto until the send is confirmed.
    g->fasegalmoro = 99;
    g->scartacarta(c, true);
    g->mossagiocata->scarto = c;
    ombra(99, c->nome);
    g->eseguimossa();
    m_stato = Stato::AttesaScarto;
}

// ------------------------------------------------------- the others' moves

void HeadlessSeat::rigioca() {
    gioco* g = m_gioco.get();
    // A shared copy keeps the move alive for the whole replay, even if closing the hand destroys
    // the session that held it.
    const std::shared_ptr<Mossa> m = g->mossagiocata;
    const int chi = m->player;
    const int fase = m->lastfase;
    const bool quattro = m_config.numgiocatori == 4;
    if (!quattro && m_pannello) {
        // The opponent is back: a move of his closes the forfeit panel.
        m_pannello->deleteLater();
        m_pannello = nullptr;
    }
    if (fase == 1) {
        // In each branch the shadow gets the move under the sender's seat, before the session's
        // own deck is changed.
        ombra(1, QString::number(m->presa), chi);
        if (m->presa == 2) {
            if (quattro)
                g->addmontescartigiocatorecarte(false, -1, m_config.seat, chi);
            else
                g->addmontescartigiocatorecarte(false, 1);
        } else {
            const int resto = quattro
                                  ? g->addcartamazzogiocatorecarte(false, -1, m_config.seat, chi)
                                  : g->addcartamazzogiocatorecarte(false, 1);
            if (resto == 3)
                ricostruisciSeFinito();
        }
    } else if (fase >= 2 && fase <= 98) {
        const auto it = m->g.find(fase);
        if (it != m->g.end() && g->mazzopartita) {
            ombra(fase, m->serializeLastGiocata(), chi);
            posaRicevuta(chi, it->second);
            // Once the meld is on the table, the same cards are taken out of the sender's hand,
            // looked up there by name.
            DizionarioCarte carte;
            for (carta* c : it->second.carte)
                carte.insert(c->nome, c);
            g->mazzopartita->rimuovicarte(carte, offsetDi(chi), m_config.seat, chi);
        }
    } else {
        ombra(99, m->scarto ? m->scarto->nome : QString(), chi);
        if (quattro)
            g->scartacarta2v2(m->scarto, false, m_config.seat, chi);
        else
            g->scartacarta(m->scarto, false, 1);
        // Must return straight after fineMano: g may be gone, and the move count may already
        // belong to the next hand.
        if (carteInMano(chi).isEmpty()) {
            fineMano(chi);
            return;
        }
        if (!quattro)
            ricostruisciSeFinito();
    }
    // The phase expected next: after a discard the next player's draw, 1; otherwise one more, so a
    // draw at 1 is followed by 2.
    g->fasegalmoro = fase == 99 ? 1 : g->fasegalmoro + 1;
    emit mossaApplicata(++m_mosseApplicate);
}

// A received meld laid into its slot as the table lays it: judged by the
// validator against the slot's verdict, with the sender's joker data, the
// cards those of this phone's deck; a joker the sender took back goes into
// his hand.
void HeadlessSeat::posaRicevuta(int chi, const giocata& ricevuta) {
    gioco* g = m_gioco.get();
    // The sender gives the area as seen from his own seat, and the shadow turns it into a seat
    // number. Without a shadow the owner is 0 and nothing is laid.
    const int owner = m_ombra ? m_ombra->areaSeat(chi, ricevuta.enumattacco) : 0;
    sprCombSeq* slot = owner ? slotDi(owner, ricevuta.indicesequenza) : nullptr;
    if (!slot)
        return;
    ListaCarte carte;
    g->cartegiocata = DizionarioCarte();
    for (const carta* r : ricevuta.carte) {
        // Received cards are separate objects, so each is swapped for the card of the same name in
        // this deck. If one isn't found, the slot stays untouched.
        carta* c = cartaDelMazzo(r->nome);
        if (!c)
            return;
        carte.append(c);
        g->cartegiocata.insert(c->nome, c);
    }
    risultatoAttacco v = g->_verificaGiocataVergine(&slot->risAttacco, false);
    ripristina(g->cartegiocata);
    g->cartegiocata = DizionarioCarte();
    // The sender's word on what the joker stands for replaces the validator's own reading, so both
    // tables show the same meld.
    v.jollyusato = ricevuta.jollyusato;
    v.semejolly = ricevuta.semejolly;
    v.numerojolly = ricevuta.numerojolly;
    // The old verdict is copied before it is overwritten. A joker used before but not now was
    // taken back by the sender, and the copy still points to that card.
    const risultatoAttacco prima = slot->risAttacco;
    slot->addCarte(carte);
    slot->risAttacco = v;
    if (prima.jollyusato && !ricevuta.jollyusato && prima.cartajolly) {
        if (DizionarioCarte* sua = manoDi(chi))
            sua->insert(prima.cartajolly->nome, prima.cartajolly);
    }
}

carta* HeadlessSeat::cartaDelMazzo(const QString& nome) const {
    const mazzo* m = m_gioco ? m_gioco->mazzopartita.get() : nullptr;
    if (!m)
        return nullptr;
    for (carta* c : m->myMazzo)
        if (c && c->nome == nome)
            return c;
    return nullptr;
}

sprCombSeq* HeadlessSeat::slotDi(int seat, int slot) const {
    // Seats count from 1 and slots from 0. A value outside either range gives null, which also
    // covers the owner 0 used for an unknown area.
    if (seat < 1 || seat > m_aree.size() || slot < 0 || slot >= kSlot)
        return nullptr;
    return m_aree[seat - 1][slot];
}

// The covered deck has run out: the table rebuilds it from the pile.
void HeadlessSeat::ricostruisciSeFinito() {
    mazzo* m = m_gioco ? m_gioco->mazzopartita.get() : nullptr;
    if (!m || m->getNumCarteCoperte() > 0)
        return;
    const ListaCarte riciclate = m->ricostruisciMazzoCoperto();
    traccia(QStringLiteral("the covered deck rebuilt from %1 pile cards").arg(riciclate.size()));
}

// The stand-in's view of the hand, fed every move, which the choices of
// what to play are made from.
void HeadlessSeat::ombra(int fase, const QString& testo, int chi) {
    // A chi of 0 means this seat. The text depends on the phase: the draw source for 1, the
    // serialized meld for 2 to 98, the card's name for 99.
    if (m_ombra)
        m_ombra->play(chi ? chi : m_config.seat, fase, testo.toStdString());
}

QStringList HeadlessSeat::copertoRestante() const {
    QStringList out;
    const mazzo* m = m_gioco ? m_gioco->mazzopartita.get() : nullptr;
    if (!m)
        return out;
    // Each pile is read from its count of cards already drawn: with 30 taken, the next card is the
    // one at index 30. A negative count for the main deck is read as 0.
    for (const carta* c : m->myMazzoAvanzate.mid(m->numcartetoltedalmazzoAvanzate))
        out.append(c->nome);
    for (int i = std::max(m->numcartetoltedalmazzo, 0); i < m->myMazzo.size(); ++i)
        out.append(m->myMazzo.at(i)->nome);
    return out;
}

// ---------------------------------------------------------------- hand end

void HeadlessSeat::fineMano(int chiusoDa) {
    gioco* g = m_gioco.get();
    const int n = m_config.numgiocatori;
    Mano mano;
    mano.matchidx = g->matchidx;
    mano.chiusoDa = chiusoDa;
    // Stored by seat, with 0 for the closer. At two seats, if seat 2 closes, the list is the
    // penalty of seat 1 followed by 0.
    for (int s = 1; s <= n; ++s)
        mano.penalita.append(s == chiusoDa ? 0 : SeatStrategy::penalita(carteInMano(s)));
    bool finePartita = false;
    if (n == 4) {
        // The session wants this seat first and then the others by offset. For seat 3 that is the
        // penalties of seats 3, 4, 1 and 2.
        finePartita = g->getpartitaterminata2v2(
            mano.penalita[m_config.seat - 1], mano.penalita[postoDi(1) - 1],
            mano.penalita[postoDi(2) - 1], mano.penalita[postoDi(3) - 1]);
    } else {
        finePartita =
            g->getpartitaterminata(mano.penalita[m_config.seat - 1], mano.penalita[postoDi(1) - 1]);
    }
    // Totals and players out are read after the session has scored the hand, so they include it.
    mano.totali = totali();
    mano.fuori = fuori();
    mano.finePartita = finePartita;
    m_mani.append(mano);
    // Emitted while the finished session is still in place, so a listener can read it through
    // sessione().
    emit manoFinita(mano);
    if (finePartita) {
        fine(g->vincitorepartita == 5 ? Esito::Fuori : Esito::Punti);
        return;
    }
    // Only the seat that closed the hand calls nuovomatch; the others go straight to waiting for
    // the next deal.
    if (chiusoDa == m_config.seat)
        g->nuovomatch();
    // The old session goes at once; its hand report travels on without it.
    nuovaSessione(g->matchidx + 1);
    m_stato = Stato::InfoSuccessiva;
}

void HeadlessSeat::fine(Esito esito) {
    // The outcome is set before the signal, so finita() is already true for whoever receives it.
    // The session is kept for reading.
    m_esito = esito;
    stop();
    emit partitaFinita();
}

// ---------------------------------------------------------------- presence

void HeadlessSeat::keepAlive() {
    if (!m_config.keepAlive || finita() || !m_gioco)
        return;
    m_gioco->keepAlive();
    // Switches to the longer period once and never back. At two seats it happens when mano reaches
    // 5 in the first hand (5 > 2 x 2), at four when it reaches 9, or at the first keep-alive of a
    // later hand.
    if (!m_kaLungo && (m_gioco->mano > 2 * m_config.numgiocatori || m_gioco->matchidx > 1)) {
        m_kaLungo = true;
        m_timerKA->setDelay(m_config.keepAliveLungoMs);
    }
}

void HeadlessSeat::keepAliveCompleto() {
    if (finita())
        return;
    gioco* g = m_gioco.get();
    if (m_config.numgiocatori != 4) {
        const auto avv = g->getavvgiocatore();
        if (!avv)
            return;
        // Two degrees of absence: an immediate one is claimed at once, the other starts a
        // countdown. Further replies don't restart a countdown already running, and a reply
        // without either flag cancels it.
        if (avv->abbandonoimmediato) {
            reclama();
        } else if (avv->abbandonato) {
            if (!m_pannello) {
                m_pannello = new Timer(m_config.pannelloMs, 1, this);
                connect(m_pannello, &Timer::tick, this, [this] { reclama(); });
                m_pannello->start();
            }
        } else if (m_pannello) {
            m_pannello->deleteLater();
            m_pannello = nullptr;
        }
        return;
    }
    for (int s = 1; s <= 4; ++s) {
        const int k = offsetDi(s);
        // Skips this seat, players already out and places with no player. A missing entry in
        // m_fuori counts as out.
        if (k == 0 || m_fuori->value(k, true) || s > g->giocatori.size() || !g->giocatori[s - 1])
            continue;
        const bool segnalato = g->giocatori[s - 1]->abbandonoimmediato;
        // The number still playing is asked again for each seat. With two left, an absence wins
        // the game through a claim; with more, the player is put out and the game goes on.
        if (g->CountGiocatoriINGioco() == 2) {
            if (segnalato)
                reclama();
        } else if (segnalato) {
            (*m_fuori)[k] = true;
            m_messiFuori.append(s);
        }
    }
}

void HeadlessSeat::reclama() {
    if (m_reclamato || finita())
        return;
    // Set before the call, so the game is claimed at most once even if the panel and a keep-alive
    // reply both ask. The outcome itself comes later, through VITT_TAV_COMPLETE.
    m_reclamato = true;
    m_gioco->vittoriaatavolino();
}

// ------------------------------------------------------------------- seats

int HeadlessSeat::offsetDi(int seat) const {
    // Steps from this seat to the other, 0 to 3, going round the table. The added 4 is needed
    // because % keeps the sign in C++: from seat 3 to seat 1, -2 becomes 2.
    return ((seat - m_config.seat) % 4 + 4) % 4;
}

// The inverse of offsetDi at four seats: seat 3 with offset 2 gives 4 % 4 + 1 = 1. At two seats
// the offset is ignored and the answer is the other seat.
int HeadlessSeat::postoDi(int offset) const {
    if (m_config.numgiocatori != 4)
        return m_config.seat == 1 ? 2 : 1;
    return (m_config.seat - 1 + offset) % 4 + 1;
}

// The hand itself, not a copy, so changes through the pointer change the session's deck. It is
// null before the deal and must not be kept past the end of the hand.
DizionarioCarte* HeadlessSeat::manoDi(int seat) const {
    mazzo* m = m_gioco ? m_gioco->mazzopartita.get() : nullptr;
    if (!m)
        return nullptr;
    if (seat == m_config.seat)
        return &m->dmiecarte;
    if (m_config.numgiocatori != 4)
        return &m->davvcarte;
    return m->manoDelPosto(seat, m_config.seat);
}

// A new list of the same card pointers, so the hand can change while a caller goes through it. No
// deck gives an empty list.
ListaCarte HeadlessSeat::carteInMano(int seat) const {
    const DizionarioCarte* d = manoDi(seat);
    return d ? ListaCarte(d->values()) : ListaCarte();
}

QList<int> HeadlessSeat::totali() const {
    QList<int> out;
    if (!m_gioco)
        return out;
    const auto& prese = m_gioco->presegiocatori();
    for (int s = 1; s <= m_config.numgiocatori; ++s) {
        // The session's scores are ordered by offset from this seat at four seats but by seat
        // number at two. For seat 3 of four, seat 1's total is at index 2.
        const int holder = m_config.numgiocatori == 4 ? offsetDi(s) : s - 1;
        out.append(holder < prese.size() ? int(std::floor(prese[holder].punteggiomatch)) : 0);
    }
    return out;
}

QList<int> HeadlessSeat::fuori() const {
    QList<int> out;
    if (m_config.numgiocatori != 4)
        return out;
    for (int s = 1; s <= 4; ++s) {
        if (m_fuori->value(offsetDi(s), false))
            out.append(s);
    }
    return out;
}
