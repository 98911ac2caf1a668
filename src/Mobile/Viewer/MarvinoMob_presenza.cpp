// Keep-alive, forfeit claims, abandonment and the seat resync.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LayoutTavolo.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Model/giocatore.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <exception>

namespace {

const QString kTestoUscitoGiocatore = QStringLiteral(
    "Un giocatore ha abbandonato la partita, attendi l'arrivo di un altro giocatore");
const QString kTestoEntratoGiocatore = QStringLiteral("E' entrato un nuovo giocatore");

} // namespace

void MarvinoMob::_keepAlive() {
    if (!sgioco || _partitaFinita)
        return;
    try {
        sgioco->keepAlive();
    } catch (const std::exception& e) {
        MobUtils::log(QStringLiteral("On _keepAlive: ") + QString::fromUtf8(e.what()),
                      QStringLiteral("ERROR"), QStringLiteral("MarvinoMob"));
    }
    if (!timerKeepAlive)
        return;
    if (!timerKeepAlive->running())
        timerKeepAlive->start();
    // Longer once the first turns are past or from the second hand on, and
    // never back.
    if (timerKeepAlive->delay() != periodKANoResync &&
        (sgioco->mano > 2 * numgiocatori || matchidx > 1)) {
        // From this keep-alive on: the next one comes 15 s after it.
        timerKeepAlive->setDelay(periodKANoResync);
        timerKeepAlive->stop();
        timerKeepAlive->start();
    }
}

void MarvinoMob::_keepAliveComplete(gioco* g) {
    if (_partitaFinita || !g)
        return;
    for (int seat = 1; seat <= numgiocatori && seat <= g->giocatori.size(); ++seat) {
        if (_partitaFinita)
            return; // a claim answered at once ended the game
        const std::shared_ptr<giocatore>& gi = g->giocatori[seat - 1];
        if (!gi)
            continue;
        const bool a = gi->abbandonato;
        const bool imm = gi->abbandonoimmediato;
        if (seat == miaposizione) {
            if (mioSpr)
                mioSpr->setAbbandonato(a, imm);
            continue;
        }
        if (tipopartita != 2) {
            for (giocatoreSprMobOriz* b : badgeAvversari())
                b->setAbbandonato(a, imm);
            if (imm) {
                _togliSprVittoriaTavolino();
                g->vittoriaatavolino();
            } else if (a) {
                _mettiSprVittoriaTavolino();
            } else {
                _togliSprVittoriaTavolino();
            }
            continue;
        }
        if (fuori(seat))
            continue;
        if (g->CountGiocatoriINGioco() == 2) {
            for (giocatoreSprMobOriz* b : badgeDelPosto(seat))
                b->setAbbandonato(a, imm);
            if (imm)
                g->vittoriaatavolino();
            continue;
        }
        if (!imm)
            continue;
        // Out for the turn order and the counting alike; every phone puts
        // him out on its own keep-alive reply.
        (*dGiocatoriFuori)[offsetDi(seat)] = true;
        for (giocatoreSprMobOriz* b : badgeDelPosto(seat)) {
            b->setAbbandonato(true, true);
            b->setRossoFuoriDalGioco();
            b->stophighligth();
        }
    }
}

void MarvinoMob::_mettiSprVittoriaTavolino() {
    if (sprvitttav || !_secondoLev)
        return;
    auto* pannello = new sprVittoriaTavolinoMob(
        tipopartita, [this] { _vittoriaatavolino(); }, _secondoLev);
    pannello->setZValue(250);
    sprvitttav = pannello;
    _posizionaSprVittoriaTavolino();
}

void MarvinoMob::_posizionaSprVittoriaTavolino() {
    auto* pannello = qobject_cast<sprVittoriaTavolinoMob*>(sprvitttav);
    if (!pannello)
        return;
    const double banner = std::max(0.0, AdMan::getBannerSize().height());
    pannello->setPos((MobSettings::stageW - pannello->myw) / 2,
                     (MobSettings::stageH - banner - pannello->myh) / 2);
}

void MarvinoMob::_togliSprVittoriaTavolino() {
    if (!sprvitttav)
        return;
    sprvitttav->setVisible(false);
    sprvitttav->setParentItem(nullptr);
    // Its own button's tap may be the event being handled.
    sprvitttav->deleteLater();
    sprvitttav = nullptr;
}

void MarvinoMob::_vittoriaatavolino() {
    if (auto* pannello = qobject_cast<sprVittoriaTavolinoMob*>(sprvitttav)) {
        if (pannello->buttonvinci)
            pannello->buttonvinci->setEnabled(false);
    }
    if (sgioco && !_partitaFinita)
        sgioco->vittoriaatavolino();
}

void MarvinoMob::_VTCompleteEvent(gioco* g) {
    if (_partitaFinita || !g)
        return;
    const bool accettata = g->vitttavOK;
    // The winner's line on top: my claim accepted, or the session counts me
    // the winner (a championship claim is the win at once).
    partitaterminataTavolino(accettata || g->sonovincitore(), g);
    if (!accettata)
        return;
    PubSettings::mieiPunti = _getMieiPunti(true);
    if (sounds)
        sounds->playvittoria();
}

void MarvinoMob::_sconfittaDiscEvent() {
    if (_partitaFinita)
        return;
    partitaterminataDisconnessione();
}

void MarvinoMob::_resyncUsersEvent() {
    if (_partitaFinita || !sgioco)
        return;
    _resyncUsersfunc();
    if (!_secondoLev)
        return;
    // One line, at most 550 wide from x 130; on a narrow stage or with the
    // longer notice it shrinks to stay on one line. The table stays live
    // beneath it, so it sits just above the deck and pile rather than over
    // them.
    const QString testo = sgioco->partitacompleta ? kTestoEntratoGiocatore : kTestoUscitoGiocatore;
    const int w = int(std::min(550.0, MobSettings::stageW - 140));
    int size = Utils::getFontSizeMedium();
    for (; size > 8; --size) {
        QFont font(Quillfen_TextField::fontFamily());
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(testo) <= w - 6)
            break;
    }
    auto* label =
        new Quillfen_TextField(w, 200, size, 0xFFFFFF, QStringLiteral("left"), _secondoLev);
    label->setText(testo);
    label->setFieldSize(w, int(label->textHeight()) + 6);
    const QRectF pescata = LayoutTavolo::zonaCentrale(palco(), dimensioni()).rettangoloPescata;
    label->setPos(130, std::min(300.0, pescata.top() - label->height() - 4));
    label->setZValue(260);
    labelutentecambiato = label;
    // Each notice goes 2.5 s after it was shown, whatever follows it.
    QPointer<Quillfen_TextField> questa = label;
    singleShot(2500, this, [questa] {
        if (!questa)
            return;
        questa->setText(QString());
        questa->setVisible(false);
        questa->deleteLater();
    });
}

void MarvinoMob::_disarmaFinePartita() {
    setupEvents(false);
    for (QGraphicsItem* b :
         {static_cast<QGraphicsItem*>(_btnInfoGame), static_cast<QGraphicsItem*>(btnordina),
          static_cast<QGraphicsItem*>(_sprInfoGame)}) {
        if (b)
            b->setVisible(false);
    }
    // Nothing a session says changes a game that has ended here.
    for (gioco* g : findChildren<gioco*>(Qt::FindDirectChildrenOnly))
        g->removeAllEventListeners();
}
