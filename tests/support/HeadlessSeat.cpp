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

constexpr int kSlot = 4;
constexpr int kApertura = 40;

void traccia(const QString& testo) {
    MobUtils::log(testo, QStringLiteral("DEBUG"), QStringLiteral("HeadlessSeat"));
}

} // namespace

HeadlessSeat::HeadlessSeat(const SeatConfig& config, QObject* parent)
    : QObject(parent), m_config(config), m_fuori(std::make_shared<GiocatoriFuori>()),
      m_timerPartita(new Timer(config.tickMs, 0, this)),
      m_timerKA(new Timer(config.keepAliveMs, 0, this)) {
    if (m_config.campionato)
        m_campionato =
            std::make_unique<Campionato>(double(m_config.campId), QString(), QString(), QString(),
                                         0, 0, 0, 0, m_config.pointsFactor, false);
    if (m_config.numgiocatori == 4) {
        for (int k = 0; k < 4; ++k)
            (*m_fuori)[k] = false;
    }
    connect(m_timerPartita, &Timer::tick, this, [this] { tick(); });
    connect(m_timerKA, &Timer::tick, this, [this] { keepAlive(); });
}

HeadlessSeat::~HeadlessSeat() {
    qDeleteAll(m_slot);
}

void HeadlessSeat::start() {
    PubSettings::gametoken = m_config.gametoken;
    nuovaSessione(1);
    m_stato = Stato::InfoPrima;
    keepAlive();
    m_timerKA->start();
    m_timerPartita->start();
}

void HeadlessSeat::stop() {
    m_stato = Stato::Ferma;
    m_timerPartita->stop();
    m_timerKA->stop();
    if (m_pannello)
        m_pannello->stop();
}

void HeadlessSeat::nuovaSessione(int matchidx) {
    const int n = m_config.numgiocatori;
    m_gioco = std::make_unique<gioco>(m_config.pid, m_config.serveraddress, m_config.seat,
                                      m_config.gameId, n, m_config.tipomazzo, n == 4 ? 2 : 1,
                                      m_fuori, m_config.dbUrl, m_campionato.get());
    m_gioco->matchidx = matchidx;
    m_gioco->addEventListener(giocoevents::KEEPALIVE_COMPLETE, this,
                              [this](const Event&) { keepAliveCompleto(); });
    m_gioco->addEventListener(giocoevents::VITT_TAV_COMPLETE, this, [this](const Event&) {
        if (!finita())
            fine(Esito::Forfeit);
    });
    m_gioco->addEventListener(giocoevents::SCONFITTA_DISC, this, [this](const Event&) {
        if (!finita())
            fine(Esito::Disconnessione);
    });
    m_aperto = false;
    qDeleteAll(m_slot);
    m_slot.clear();
    for (int i = 0; i < kSlot; ++i)
        m_slot.append(new sprCombSeq(i, n == 4 ? 2 : 1, 1));
}

// ------------------------------------------------------------- the match timer

void HeadlessSeat::tick() {
    gioco* g = m_gioco.get();
    switch (m_stato) {
    case Stato::InfoPrima:
        if (g->acquisisciinfogame()) {
            g->ricostruiscistato();
            keepAlive(); // once more as the table fills
            inizioMano(g->mioturnoricostruzione);
        }
        break;
    case Stato::InfoSuccessiva: {
        IntRef dealer;
        StringRef errore;
        if (!g->getgiocatoripronti(dealer, g->giocatori, errore))
            break;
        int primo = dealer.val;
        if (m_config.numgiocatori == 4) {
            // The dealer, or the first seat still in below him.
            for (int k = 0; k < 4; ++k) {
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
            if (m_stato != Stato::Attesa)
                return;
            g->mossagiocata = std::make_shared<Mossa>();
        }
        if (g->ismioturno())
            iniziaTurno();
        break;
    case Stato::AttesaPesca:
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
            if (carteInMano(m_config.seat).isEmpty())
                fineMano(m_config.seat);
            else
                m_stato = Stato::Attesa;
        }
        break;
    case Stato::Ferma:
        break;
    }
}

void HeadlessSeat::inizioMano(bool mioTurno) {
    if (mioTurno)
        iniziaTurno();
    else
        m_stato = Stato::Attesa;
}

// ------------------------------------------------------------------ own turn

void HeadlessSeat::iniziaTurno() {
    gioco* g = m_gioco.get();
    g->mossagiocata = std::make_shared<Mossa>(m_config.seat);
    g->fasegalmoro = 1;
    g->mossagiocata->presa = 1;
    if (g->addcartamazzogiocatorecarte(true) == 3)
        traccia(QStringLiteral("the covered deck has run out"));
    g->eseguimossa();
    m_stato = Stato::AttesaPesca;
}

void HeadlessSeat::calate() {
    if (!m_aperto) {
        if (!apertura())
            scarta();
        return;
    }
    if (calataSingola() || aggiunta())
        return;
    scarta();
}

int HeadlessSeat::slotLibero() const {
    for (int i = 0; i < m_slot.size(); ++i) {
        if (m_slot[i]->risAttacco.myenumTipo == risultatoAttacco::Rifiutato)
            return i;
    }
    return -1;
}

void HeadlessSeat::ripristina(DizionarioCarte& carte) {
    for (const auto& e : carte)
        e.second->ripristinaDaNome();
}

bool HeadlessSeat::apertura() {
    gioco* g = m_gioco.get();
    int liberi = 0;
    for (const sprCombSeq* s : m_slot)
        liberi += s->risAttacco.myenumTipo == risultatoAttacco::Rifiutato ? 1 : 0;
    const QList<ListaCarte> scelte = SeatStrategy::melds(carteInMano(m_config.seat), liberi);

    // Judged one by one on the empty slots they will lie on; held back until
    // together they are worth 40.
    QList<risultatoAttacco> verdetti;
    int somma = 0;
    int prossimo = 0;
    for (const ListaCarte& carte : scelte) {
        while (prossimo < m_slot.size() &&
               m_slot[prossimo]->risAttacco.myenumTipo != risultatoAttacco::Rifiutato)
            ++prossimo;
        if (prossimo >= m_slot.size())
            break;
        g->cartegiocata = DizionarioCarte();
        for (carta* c : carte)
            g->cartegiocata.insert(c->nome, c);
        const risultatoAttacco v = g->verificaGiocataOK(*m_slot[prossimo], false);
        ripristina(g->cartegiocata);
        g->cartegiocata = DizionarioCarte();
        if (!v.accettato() || !v.myarrayCarte || v.myarrayCarte->size() < 3) {
            traccia(QStringLiteral("a meld the validator refused"));
            continue;
        }
        verdetti.append(v);
        somma += SeatStrategy::valoreApertura(v);
        ++prossimo;
    }
    if (verdetti.isEmpty() || somma < kApertura)
        return false;
    for (const risultatoAttacco& v : verdetti) {
        giocaVerdetto(slotLibero(), v, true);
        ++g->fasegalmoro;
    }
    g->eseguimossaPrimoAttacco();
    m_stato = Stato::AttesaApertura;
    return true;
}

bool HeadlessSeat::calataSingola() {
    gioco* g = m_gioco.get();
    const int slot = slotLibero();
    if (slot < 0)
        return false;
    const QList<ListaCarte> scelte = SeatStrategy::melds(carteInMano(m_config.seat), 1);
    if (scelte.isEmpty())
        return false;
    g->cartegiocata = DizionarioCarte();
    for (carta* c : scelte.first())
        g->cartegiocata.insert(c->nome, c);
    const risultatoAttacco v = g->verificaGiocataOK(*m_slot[slot], false);
    ripristina(g->cartegiocata);
    g->cartegiocata = DizionarioCarte();
    if (!v.accettato() || !v.myarrayCarte || v.myarrayCarte->size() < 3)
        return false;
    giocaVerdetto(slot, v, true);
    g->eseguimossa();
    m_stato = Stato::AttesaCalata;
    return true;
}

bool HeadlessSeat::aggiunta() {
    gioco* g = m_gioco.get();
    ListaCarte mano = carteInMano(m_config.seat);
    int nonJolly = 0;
    for (const carta* c : mano)
        nonJolly += c->isJolly() ? 0 : 1;
    // One card that is not a joker stays for the discard.
    if (nonJolly <= 1)
        return false;
    std::sort(mano.begin(), mano.end(),
              [](const carta* a, const carta* b) { return a->nome < b->nome; });
    for (carta* c : mano) {
        if (c->isJolly())
            continue;
        for (int i = 0; i < m_slot.size(); ++i) {
            sprCombSeq* slot = m_slot[i];
            if (slot->risAttacco.myenumTipo == risultatoAttacco::Rifiutato)
                continue;
            const qsizetype prima = slot->carteArray.size();
            g->cartegiocata = DizionarioCarte();
            g->cartegiocata.insert(c->nome, c);
            const risultatoAttacco v = g->verificaGiocataOK(*slot, false);
            ripristina(g->cartegiocata);
            g->cartegiocata = DizionarioCarte();
            for (carta* s : slot->carteArray)
                s->ripristinaDaNome();
            if (v.accettato() && v.myarrayCarte && v.myarrayCarte->size() == prima + 1) {
                giocaVerdetto(i, v, false);
                g->eseguimossa();
                m_stato = Stato::AttesaCalata;
                return true;
            }
        }
    }
    return false;
}

void HeadlessSeat::giocaVerdetto(int slot, const risultatoAttacco& verdetto, bool nuova) {
    gioco* g = m_gioco.get();
    const ListaCarte carte = *verdetto.myarrayCarte;
    giocata record(nuova, slot, carte, g->fasegalmoro, 1);
    record.typeOfSlot = 1;
    record.jollyusato = verdetto.jollyusato;
    record.semejolly = verdetto.semejolly;
    record.numerojolly = verdetto.numerojolly;
    g->mossagiocata->lastfase = g->fasegalmoro;
    g->mossagiocata->addGiocata(record);
    m_slot[slot]->addCarte(carte);
    m_slot[slot]->risAttacco = verdetto;
    if (DizionarioCarte* mia = manoDi(m_config.seat)) {
        for (const carta* c : carte)
            mia->remove(c->nome);
    }
}

void HeadlessSeat::scarta() {
    gioco* g = m_gioco.get();
    carta* c = SeatStrategy::scarto(carteInMano(m_config.seat));
    if (!c) {
        traccia(QStringLiteral("nothing to discard"));
        fine(Esito::Punti);
        return;
    }
    g->fasegalmoro = 99;
    g->scartacarta(c, true);
    g->mossagiocata->scarto = c;
    g->eseguimossa();
    m_stato = Stato::AttesaScarto;
}

// ------------------------------------------------------- the others' moves

void HeadlessSeat::rigioca() {
    gioco* g = m_gioco.get();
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
                traccia(QStringLiteral("the covered deck has run out"));
        }
    } else if (fase >= 2 && fase <= 98) {
        const auto it = m->g.find(fase);
        if (it != m->g.end() && g->mazzopartita) {
            DizionarioCarte carte;
            for (carta* c : it->second.carte)
                carte.insert(c->nome, c);
            g->mazzopartita->rimuovicarte(carte, offsetDi(chi), m_config.seat, chi);
        }
    } else {
        if (quattro)
            g->scartacarta2v2(m->scarto, false, m_config.seat, chi);
        else
            g->scartacarta(m->scarto, false, 1);
        if (carteInMano(chi).isEmpty()) {
            fineMano(chi);
            return;
        }
    }
    g->fasegalmoro = fase == 99 ? 1 : g->fasegalmoro + 1;
}

// ---------------------------------------------------------------- hand end

void HeadlessSeat::fineMano(int chiusoDa) {
    gioco* g = m_gioco.get();
    const int n = m_config.numgiocatori;
    Mano mano;
    mano.matchidx = g->matchidx;
    mano.chiusoDa = chiusoDa;
    for (int s = 1; s <= n; ++s)
        mano.penalita.append(s == chiusoDa ? 0 : SeatStrategy::penalita(carteInMano(s)));
    bool finePartita = false;
    if (n == 4) {
        finePartita = g->getpartitaterminata2v2(
            mano.penalita[m_config.seat - 1], mano.penalita[postoDi(1) - 1],
            mano.penalita[postoDi(2) - 1], mano.penalita[postoDi(3) - 1]);
    } else {
        finePartita =
            g->getpartitaterminata(mano.penalita[m_config.seat - 1], mano.penalita[postoDi(1) - 1]);
    }
    mano.totali = totali();
    mano.fuori = fuori();
    mano.finePartita = finePartita;
    m_mani.append(mano);
    emit manoFinita(mano);
    if (finePartita) {
        fine(g->vincitorepartita == 5 ? Esito::Fuori : Esito::Punti);
        return;
    }
    if (chiusoDa == m_config.seat)
        g->nuovomatch();
    // The old session goes at once; its hand report travels on without it.
    nuovaSessione(g->matchidx + 1);
    m_stato = Stato::InfoSuccessiva;
}

void HeadlessSeat::fine(Esito esito) {
    m_esito = esito;
    stop();
    emit partitaFinita();
}

// ---------------------------------------------------------------- presence

void HeadlessSeat::keepAlive() {
    if (!m_config.keepAlive || finita() || !m_gioco)
        return;
    m_gioco->keepAlive();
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
        if (k == 0 || m_fuori->value(k, true) || s > g->giocatori.size() || !g->giocatori[s - 1])
            continue;
        const bool segnalato = g->giocatori[s - 1]->abbandonoimmediato;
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
    m_reclamato = true;
    m_gioco->vittoriaatavolino();
}

// ------------------------------------------------------------------- seats

int HeadlessSeat::offsetDi(int seat) const {
    return ((seat - m_config.seat) % 4 + 4) % 4;
}

int HeadlessSeat::postoDi(int offset) const {
    if (m_config.numgiocatori != 4)
        return m_config.seat == 1 ? 2 : 1;
    return (m_config.seat - 1 + offset) % 4 + 1;
}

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
