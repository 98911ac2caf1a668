#pragma once

// Plays one seat of a real table by taps on the table's own items (deck,
// pile, hand cards, meld slots, the joker confirmation), chosen by a simple
// strategy, until the game is over. It reports the whole table as this
// phone sees it after every move it has taken in, one line per closed hand
// and one at the end:
//
//   {"ev":"tavolo","matchidx":1,"moveidx":4,"mani":{"1":[...],"2":[...]},"monte":[...],
//    "coperte":80,"aree":{"1":[[...],...],...}}
//   {"ev":"mano","matchidx":1}
//   {"ev":"fine","vincitore":1}

#include "Controller/mazzo.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Stage.h"
#include "Viewer/Mossa.h"
#include "support/SeatStrategy.h"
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
        if (m_t->statoPartita() != Stato::Nessuno || !fermo())
            return;
        const int fase = m_t->sgioco->fasegalmoro;
        mazzo* m = carte();
        if (!m)
            return;
        if (fase == 1) {
            m_tentativi = 0;
            tocca(m->mazzocartecop);
            return;
        }
        if (fase < 2 || fase >= 99)
            return;
        if (m_t->btnConfJolly && m_t->btnConfJolly->isVisible()) {
            tocca(m_t->btnConfJolly);
            return;
        }
        if (!m_t->_primoAttaccoAbilitato || m_t->_checkApertura) {
            if (apertura())
                return;
        } else if (calata()) {
            return;
        }
        scarta();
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

    // Before the opening: melds whose verdicts reach 40 together, one per
    // step; an opening that cannot reach 40 is undone.
    bool apertura() {
        if (m_t->_checkApertura && m_aperturaPiano.isEmpty()) {
            tocca(m_t->_btnResetGioca);
            return true;
        }
        if (!m_t->_checkApertura) {
            m_aperturaPiano.clear();
            const QList<ListaCarte> melds = SeatStrategy::melds(carte()->dmiecarte.values(), 4);
            int somma = 0;
            for (const ListaCarte& meld : melds) {
                sprCombSeq prova(0, m_t->tipopartita, 1);
                m_t->sgioco->cartegiocata = DizionarioCarte();
                for (carta* c : meld)
                    m_t->sgioco->cartegiocata.insert(c->nome, c);
                const risultatoAttacco v = m_t->sgioco->verificaGiocataOK(prova, false);
                for (carta* c : meld)
                    c->ripristinaDaNome();
                m_t->sgioco->cartegiocata = DizionarioCarte();
                if (v.accettato()) {
                    somma += SeatStrategy::valoreApertura(v);
                    m_aperturaPiano.append(meld);
                }
            }
            m_t->_riallineaSelezione();
            if (somma < 40) {
                m_aperturaPiano.clear();
                return false;
            }
        }
        const ListaCarte meld = m_aperturaPiano.takeFirst();
        if (!metti(meld))
            m_aperturaPiano.clear();
        return true;
    }

    // Opened: one new meld at a time while there is one.
    bool calata() {
        if (++m_tentativi > 6)
            return false;
        const QList<ListaCarte> melds = SeatStrategy::melds(carte()->dmiecarte.values(), 1);
        return !melds.isEmpty() && metti(melds.first());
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
        tocca(m->dmontedegliscarti.value(m->keytopmonte));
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
    QList<ListaCarte> m_aperturaPiano;
    QSet<QString> m_rifiutati;
};
