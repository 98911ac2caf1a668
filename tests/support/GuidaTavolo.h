#pragma once

// Plays one seat of a real table by taps on the table's own items (deck,
// pile, hand cards, meld slots, the joker buttons, the undo), chosen by a
// simple strategy, until the game is over. It takes the pile card to open
// with it or, once opened, to lay it at once; lays plain melds and melds
// with a joker, moves a joker whose place is asked once up and once down
// before confirming it, takes a joker back with the card it stands for and
// melds it again, and adds to its own and the others' melds. Every play is
// tried at most once a turn, so the turn always ends with a discard. It reports the whole table as
// this phone sees it after every move it has taken in, one line per closed hand and one at the end:
//
//   {"ev":"tavolo","matchidx":1,"moveidx":4,"mani":{"1":[...],"2":[...]},"monte":[...],
//    "coperte":80,"aree":{"1":[[...],...],...}}
//   {"ev":"mano","matchidx":1}
//   {"ev":"fine","vincitore":1}

#include "Controller/mazzo.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/RegoleTavolo.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Stage.h"
#include "Utils/BoxSprite.h"
#include "Viewer/Mossa.h"
#include "support/SeatStrategy.h"
#include "support/StrategiaTocchi.h"
#include "support/Tap.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <functional>

class GuidaTavolo : public QObject {
public:
    // report gets every line this seat would print (may be empty).
    GuidaTavolo(MarvinoMob* t, Stage* stage, std::function<void(const QJsonObject&)> report = {})
        : m_t(t), m_stage(stage), m_report(std::move(report)) {
        connect(&m_passo, &QTimer::timeout, this, [this] { passo(); });
        m_passo.start(40);
    }
    bool finita() const { return m_finita; }
    // Reports the table as it stands now, as a "tavolo" line.
    void riportaTavolo() { fotografia(); }

private:
    static QJsonArray nomi(const DizionarioCarte& d) {
        QStringList n = d.keys();
        n.sort();
        return QJsonArray::fromStringList(n);
    }

    using Stato = MarvinoMob::Stato;

    mazzo* carte() const { return m_t->sgioco ? m_t->sgioco->mazzopartita.get() : nullptr; }

    bool fermo() const {
        return !m_t->isPresaRunning && !m_t->giocataRunning && !m_t->isRunningScarto;
    }

    void tocca(const QGraphicsItem* item) {
        if (item && item->isVisible())
            Tap::on(*m_stage, item);
    }
    void toccaCarta(const carta* c) {
        if (c && c->isVisible())
            Tap::at(*m_stage, c->mapToScene(QPointF(4, c->boundingRect().height() / 2)));
    }

    // Every move counted is on the table: none received and not yet laid,
    // none of mine posted and not yet stored, no opening held on the phone.
    bool allaPari() const {
        if (!fermo() || m_t->_checkApertura || !m_t->_slotArmati())
            return false;
        if (m_t->statoPartita() == Stato::Nessuno)
            return true;
        if (m_t->statoPartita() != Stato::verificamioturno)
            return false;
        const auto& m = m_t->sgioco->mossagiocata;
        return !m || m->player <= 0 || m->player == m_t->miaposizione;
    }

    // The table as this phone sees it, by absolute seat.
    void fotografia() {
        mazzo* m = carte();
        if (!m || !m->isValido())
            return;
        const int n = m_t->numgiocatori;
        QJsonObject mani;
        QJsonObject aree;
        for (int s = 1; s <= n; ++s) {
            const DizionarioCarte* d = s == m_t->miaposizione ? &m->dmiecarte
                                       : n == 4 ? m->manoDelPosto(s, m_t->miaposizione)
                                                : &m->davvcarte;
            mani.insert(QString::number(s), d ? nomi(*d) : QJsonArray());
            QJsonArray slot;
            if (gestoreAttacchi* a = m_t->areaDelOffset(m_t->offsetDi(s))) {
                for (sprCombSeq* sc : a->arraySprCombSeq) {
                    QStringList c;
                    for (carta* x : sc->carteArray)
                        c << x->nome;
                    c.sort();
                    slot.append(QJsonArray::fromStringList(c));
                }
            }
            aree.insert(QString::number(s), slot);
        }
        QStringList monte = m->dmontedegliscarti.keys();
        riporta({{"ev", "tavolo"},
                 {"matchidx", m_t->matchidx},
                 {"moveidx", m_t->sgioco->moveidx},
                 {"mani", mani},
                 {"monte", QJsonArray::fromStringList(monte)},
                 {"coperte", m->getNumCarteCoperte()},
                 {"aree", aree}});
    }

    void passo() {
        if (!m_t->sgioco)
            return;
        if (m_t->matchidx != m_mano) {
            if (m_mano > 0)
                riporta({{"ev", "mano"}, {"matchidx", m_mano}});
            m_mano = m_t->matchidx;
            m_ultima = -1;
            m_inTurno = false;
        }
        if (allaPari() && m_t->sgioco->moveidx != m_ultima) {
            m_ultima = m_t->sgioco->moveidx;
            fotografia();
        }
        if (m_t->_partitaFinita) {
            if (!m_finita) {
                m_finita = true;
                riporta({{"ev", "fine"}, {"vincitore", m_t->sgioco->vincitorepartita}});
            }
            return;
        }
        if (m_t->statoPartita() == Stato::verificamioturno)
            m_inTurno = false;
        if (m_t->statoPartita() != Stato::Nessuno || !fermo())
            return;
        const int fase = m_t->sgioco->fasegalmoro;
        mazzo* m = carte();
        if (!m)
            return;
        if (fase == 1) {
            pesca();
            return;
        }
        if (fase < 2 || fase >= 99)
            return;
        if (m_t->btnConfJolly && m_t->btnConfJolly->isVisible()) {
            domandaJolly();
            return;
        }
        m_passiJolly = 0;
        if (!m_t->_primoAttaccoAbilitato || m_t->_checkApertura) {
            if (apertura())
                return;
        } else if (calata()) {
            return;
        }
        scarta();
    }

    // A new turn starts with its first draw; an undone opening that took
    // the pile card brings the draw back, and then the deck is drawn.
    void pesca() {
        mazzo* m = carte();
        if (!m_inTurno) {
            m_inTurno = true;
            m_tentativi = 0;
            m_provati.clear();
            m_monteProvato = false;
            m_annullate = 0;
            m_riprese = 0;
            m_pianoFatto = false;
            m_aperturaPiano.clear();
        }
        carta* cima = m->dmontedegliscarti.value(m->keytopmonte, nullptr);
        if (!m_monteProvato && cima && cima->isVisible() && vuoleIlMonte(cima)) {
            m_monteProvato = true;
            tocca(cima);
            return;
        }
        tocca(m->mazzocartecop);
    }

    ListaCarte mano() const {
        ListaCarte out = carte()->dmiecarte.values();
        std::sort(out.begin(), out.end(),
                  [](const carta* a, const carta* b) { return a->nome < b->nome; });
        return out;
    }

    // The pile card is taken to open with it when the hand cannot open
    // without it, or, once opened, when it can be laid at once.
    bool vuoleIlMonte(carta* cima) {
        const ListaCarte hand = mano();
        if (!m_t->_primoAttaccoAbilitato) {
            const auto giudice = [this](const ListaCarte& meld) { return valore(meld); };
            return StrategiaTocchi::apertura(hand, nullptr, giudice).isEmpty() &&
                   !StrategiaTocchi::apertura(hand, cima, giudice).isEmpty();
        }
        const ListaCarte conCima = hand + ListaCarte{cima};
        for (const ListaCarte& meld : StrategiaTocchi::conCarta(hand, cima)) {
            if (StrategiaTocchi::restaScarto(conCima, meld))
                return true;
        }
        if (!StrategiaTocchi::restaScarto(conCima, {cima}))
            return false;
        for (const auto& [slot, meld] : meldSulTavolo()) {
            if (StrategiaTocchi::attacca(meld, cima))
                return true;
        }
        return false;
    }

    // What the table's validator makes of a new meld for the opening; -1
    // when it refuses it. The cards are put back as they were.
    int valore(const ListaCarte& meld) {
        sprCombSeq prova(0, m_t->tipopartita, 1);
        RegoleTavolo::preparaJollyInMano(carte()->dmiecarte);
        m_t->sgioco->cartegiocata = DizionarioCarte();
        for (carta* c : meld)
            m_t->sgioco->cartegiocata.insert(c->nome, c);
        const risultatoAttacco v = m_t->sgioco->verificaGiocataOK(prova, false);
        for (carta* c : meld)
            c->ripristinaDaNome();
        m_t->sgioco->cartegiocata = DizionarioCarte();
        m_t->_riallineaSelezione();
        return v.accettato() ? SeatStrategy::valoreApertura(v) : -1;
    }

    // The joker's place is asked: once up, once down, then confirmed.
    void domandaJolly() {
        const std::pair<ButtonOption*, ButtonOption*> coppie[] = {
            {m_t->btnSu, m_t->btnGiu},
            {m_t->btnSuAVV, m_t->btnGiuAVV},
            {m_t->btnSuAVV1, m_t->btnGiuAVV1},
            {m_t->btnSuAVV2, m_t->btnGiuAVV2},
            {m_t->btnSuAVV3, m_t->btnGiuAVV3}};
        for (const auto& [su, giu] : coppie) {
            if (!su || !su->isVisible())
                continue;
            if (m_passiJolly == 0) {
                ++m_passiJolly;
                tocca(su);
                return;
            }
            if (m_passiJolly == 1) {
                ++m_passiJolly;
                tocca(giu);
                return;
            }
        }
        tocca(m_t->btnConfJolly);
    }

    sprCombSeq* slotLibero() const {
        for (sprCombSeq* s : m_t->gestoreAttacchiMIO->arraySprCombSeq) {
            if (s->risAttacco.myenumTipo == risultatoAttacco::Rifiutato && s->isVisible())
                return s;
        }
        return nullptr;
    }

    // Taps the cards of one meld and an empty own slot.
    bool metti(const ListaCarte& meld) {
        sprCombSeq* s = slotLibero();
        if (!s || meld.size() < 3)
            return false;
        deseleziona();
        for (carta* c : meld)
            toccaCarta(c);
        tocca(s);
        return true;
    }

    void deseleziona() {
        for (const auto& e : carte()->dmiecarte) {
            if (e.second->selected)
                toccaCarta(e.second);
        }
    }

    // Before the opening: the plan of melds worth 40 together (holding the
    // card taken from the pile, if one was), one meld per step; an opening
    // that the table does not send is undone, once a turn.
    bool apertura() {
        if (!m_pianoFatto) {
            if (m_annullate > 0)
                return false;
            carta* obbligata = m_t->sgioco->hoPescatoDalMontePrimoAttacco
                                   ? m_t->sgioco->cartaPescataPrimoAttacco
                                   : nullptr;
            m_aperturaPiano = StrategiaTocchi::apertura(
                mano(), obbligata, [this](const ListaCarte& meld) { return valore(meld); });
            m_pianoFatto = true;
        }
        if (m_aperturaPiano.isEmpty()) {
            if (!m_t->_checkApertura)
                return false;
            ++m_annullate;
            m_pianoFatto = false;
            tocca(m_t->_btnResetGioca);
            return true;
        }
        const ListaCarte meld = m_aperturaPiano.takeFirst();
        if (!metti(meld))
            m_aperturaPiano.clear();
        return true;
    }

    // Every meld on the table this seat may touch, own area first, then
    // the others' by area index.
    QList<std::pair<sprCombSeq*, StrategiaTocchi::MeldSulTavolo>> meldSulTavolo() const {
        QList<std::pair<sprCombSeq*, StrategiaTocchi::MeldSulTavolo>> out;
        const int aree = m_t->numgiocatori == 4 ? 4 : 2;
        for (int i = 1; i <= aree; ++i) {
            gestoreAttacchi* a = m_t->areaDellIndice(i);
            if (!a)
                continue;
            for (sprCombSeq* s : a->arraySprCombSeq) {
                if (s->risAttacco.accettato() && !s->carteArray.isEmpty() && s->isVisible())
                    out.append({s, StrategiaTocchi::daVerdetto(s->risAttacco, s->carteArray)});
            }
        }
        return out;
    }

    // One play tried at most once a turn: cards selected, then a slot
    // (an empty own one for a new meld).
    bool prova(const ListaCarte& carteGioco, sprCombSeq* slot) {
        QStringList chiave;
        for (const carta* c : carteGioco)
            chiave << c->nome;
        chiave << (slot ? QStringLiteral("%1.%2")
                              .arg(slot->_indicePosizioneAttaccoAvversario)
                              .arg(slot->indexSeq)
                        : QStringLiteral("nuova"));
        const QString k = chiave.join(' ');
        if (m_provati.contains(k))
            return false;
        m_provati.insert(k);
        if (!slot)
            return metti(carteGioco);
        deseleziona();
        for (carta* c : carteGioco)
            toccaCarta(c);
        tocca(slot);
        return true;
    }

    bool prendeIlJolly(const StrategiaTocchi::MeldSulTavolo& meld, sprCombSeq* slot, carta* c) {
        DizionarioCarte sel;
        sel.insert(c->nome, c);
        return meld.jolly && RegoleTavolo::prendeJollyIndietro(slot->risAttacco, sel);
    }

    // Opened: one play a step, in this order: the joker taken back melded
    // again, the card taken from the pile laid, a joker taken back (once a
    // turn), a new plain meld, a new meld with a joker, a joker added, a
    // card added. Every play keeps a card for the discard.
    bool calata() {
        if (++m_tentativi > 40)
            return false;
        const ListaCarte hand = mano();
        const auto tavolo = meldSulTavolo();
        const QString bloccata = m_t->solounacartasulmonte;
        carta* jolly = nullptr;
        for (carta* c : hand) {
            if (c->isJolly()) {
                jolly = c;
                break;
            }
        }
        auto nuova = [&](const ListaCarte& meld) {
            return StrategiaTocchi::restaScarto(hand, meld, bloccata) && prova(meld, nullptr);
        };
        auto aggiunta = [&](carta* c, bool soloJolly) {
            if (!StrategiaTocchi::restaScarto(hand, {c}, bloccata))
                return false;
            for (const auto& [slot, meld] : tavolo) {
                const bool va =
                    soloJolly ? StrategiaTocchi::accoglieJolly(meld)
                              : StrategiaTocchi::attacca(meld, c) && !prendeIlJolly(meld, slot, c);
                if (va && prova({c}, slot))
                    return true;
            }
            return false;
        };

        if (carta* ripreso = carte()->dmiecarte.value(m_t->_ChiaveJollyRipreso, nullptr)) {
            for (const ListaCarte& meld : StrategiaTocchi::conJolly(hand)) {
                if (meld.contains(ripreso) && nuova(meld))
                    return true;
            }
            if (aggiunta(ripreso, true))
                return true;
            // Owed to the table: any meld without a joker is worth a try.
            for (const auto& [slot, meld] : tavolo) {
                if (!meld.jolly && prova({ripreso}, slot))
                    return true;
            }
        }
        if (carta* presa = carte()->dmiecarte.value(bloccata, nullptr)) {
            for (const ListaCarte& meld : StrategiaTocchi::conCarta(hand, presa)) {
                if (StrategiaTocchi::restaScarto(hand, meld) && prova(meld, nullptr))
                    return true;
            }
            if (StrategiaTocchi::restaScarto(hand, {presa})) {
                for (const auto& [slot, meld] : tavolo) {
                    if (StrategiaTocchi::attacca(meld, presa) && prova({presa}, slot))
                        return true;
                }
            }
        }
        if (m_riprese == 0 && hand.size() >= 3) {
            for (const auto& [slot, meld] : tavolo) {
                // Only a joker that can be laid again this turn is taken back.
                QList<StrategiaTocchi::MeldSulTavolo> altri;
                for (const auto& [altro, m] : tavolo) {
                    if (altro != slot)
                        altri.append(m);
                }
                for (carta* c : hand) {
                    if (prendeIlJolly(meld, slot, c) && c->nome != bloccata &&
                        StrategiaTocchi::rigiocaJolly(hand, c, meld, altri, slotLibero() != nullptr,
                                                      bloccata) &&
                        prova({c}, slot)) {
                        ++m_riprese;
                        return true;
                    }
                }
            }
        }
        for (const ListaCarte& meld : SeatStrategy::melds(hand, 1)) {
            if (nuova(meld))
                return true;
        }
        for (const ListaCarte& meld : StrategiaTocchi::conJolly(hand)) {
            if (nuova(meld))
                return true;
        }
        if (jolly && aggiunta(jolly, true))
            return true;
        for (carta* c : hand) {
            if (!c->isJolly() && aggiunta(c, false))
                return true;
        }
        return false;
    }

    // The discard: the strategy's card first, then any other, until the
    // table takes one.
    void scarta() {
        mazzo* m = carte();
        ListaCarte mano = m->dmiecarte.values();
        std::sort(mano.begin(), mano.end(),
                  [](const carta* a, const carta* b) { return a->nome < b->nome; });
        carta* scelta = SeatStrategy::scarto(mano);
        if (m_rifiutati.contains(scelta ? scelta->nome : QString())) {
            scelta = nullptr;
            for (carta* c : mano) {
                if (!m_rifiutati.contains(c->nome) && !c->isJolly()) {
                    scelta = c;
                    break;
                }
            }
        }
        if (!scelta) {
            m_rifiutati.clear();
            return;
        }
        m_rifiutati.insert(scelta->nome);
        deseleziona();
        toccaCarta(scelta);
        // An empty pile (its only card taken) takes the discard on its base.
        carta* cima = m->dmontedegliscarti.value(m->keytopmonte, nullptr);
        if (cima)
            tocca(cima);
        else
            tocca(m_t->_baseMonteScarti);
        if (m->keytopmonte == scelta->nome)
            m_rifiutati.clear();
    }

    void riporta(const QJsonObject& o) {
        if (m_report)
            m_report(o);
    }

    MarvinoMob* m_t;
    Stage* m_stage;
    std::function<void(const QJsonObject&)> m_report;
    QTimer m_passo;
    int m_mano = 0;
    int m_ultima = -1;
    int m_tentativi = 0;
    bool m_finita = false;
    bool m_inTurno = false;
    bool m_monteProvato = false;
    bool m_pianoFatto = false;
    int m_annullate = 0;
    int m_riprese = 0;
    int m_passiJolly = 0;
    QSet<QString> m_provati;
    QList<ListaCarte> m_aperturaPiano;
    QSet<QString> m_rifiutati;
};
