// Sizes and positions of everything on the table, and the relayout after a
// rotation. The arithmetic is LayoutTavolo's; this file applies it.
#include "Mobile/Viewer/MarvinoMob.h"

#include "Controller/mazzo.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/DimensioniTavolo.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPen>

// Places the table's items from the current stage size and the card sizes held in MobSettings.
// Most methods ask LayoutTavolo for a point using palco() and dimensioni(), then set it on an
// item; frames and the discard base are deleted and built again instead. onOrientationDelayed runs
// the whole sequence after a turn, and its order matters: sizes come first, and the joker's move
// buttons follow the confirm button they are measured from. Many items may not exist yet, so their
// methods check for null before placing.
LayoutTavolo::Palco MarvinoMob::palco() const {
    return LayoutTavolo::Palco{getStageW(), getStageH(), tipopartita};
}

// This reads the sizes standing in MobSettings and computes nothing. Called after a turn but
// before _calcolaDimensioniCarta, it would pair the new stage with the old card sizes.
LayoutTavolo::Dimensioni MarvinoMob::dimensioni() const {
    LayoutTavolo::Dimensioni d;
    d.w = MobSettings::realCartaW;
    d.h = MobSettings::realCartaH;
    d.b = MobSettings::dimMenuButton;
    d.bw = MobSettings::w_spriteGiocatore_oriz;
    d.bh = MobSettings::h_spriteGiocatore_oriz;
    d.ws = MobSettings::w_sprGiocatore;
    d.hb = MobSettings::h_spriteGiocatore_costruito;
    return d;
}

void MarvinoMob::_calcolaDimensioniCarta() {
    // The sizes are worked out from the stage here, not taken from the member dimensioni(), which
    // would only hand back the previous ones.
    const LayoutTavolo::Dimensioni d =
        LayoutTavolo::dimensioni(palco(), MobSettings::w_sprGiocatore);
    pubblicaDimensioniTavolo(d);
}

void MarvinoMob::_calcolaCoordinateScarti() {
    const LayoutTavolo::ZonaCentrale z = LayoutTavolo::zonaCentrale(palco(), dimensioni());
    // The fraction is dropped, so 123.7 becomes 123. The pile's cards, its sprite and its base all
    // use these two whole numbers and therefore line up.
    montescartix = int(z.monte.x());
    montescartiy = int(z.monte.y());
}

void MarvinoMob::_posizionaCartaMazzo() {
    // Without a deck this also skips the labels, which is why the relayout calls _posizionaLabels
    // once more by itself.
    if (!sgioco || !sgioco->mazzopartita || !sgioco->mazzopartita->mazzocartecop)
        return;
    carta* dorso = sgioco->mazzopartita->mazzocartecop;
    dorso->resizeCarta(MobSettings::realCartaH);
    dorso->setPos(LayoutTavolo::zonaCentrale(palco(), dimensioni()).mazzo);
    _posizionaLabels();
}

void MarvinoMob::_posizionaSprMonteScarti() {
    _calcolaCoordinateScarti();
    if (_sprMonteScarti)
        _sprMonteScarti->setPos(montescartix, montescartiy);
    if (!sgioco || !sgioco->mazzopartita)
        return;
    // Every card of the pile gets the same point, so the cards lie exactly on top of each other.
    for (const auto& e : sgioco->mazzopartita->dmontedegliscarti) {
        e.second->resizeCarta(MobSettings::realCartaH);
        e.second->setPos(montescartix, montescartiy);
    }
}

void MarvinoMob::_mettiBaseMonteScarti() {
    _calcolaCoordinateScarti();
    // The box is rebuilt to take a new card size, so its visibility is saved before the delete; a
    // first box starts visible.
    const bool visibile = _baseMonteScarti ? _baseMonteScarti->isVisible() : true;
    delete _baseMonteScarti;
    _baseMonteScarti = PubSettings::createBox(MobSettings::realCartaW, MobSettings::realCartaH, 0,
                                              0, 0xFFFFFF, 0xFFFFFF, 0.3, 0.3, 4);
    _baseMonteScarti->setParentItem(_secondoLev);
    _baseMonteScarti->setPos(montescartix, montescartiy);
    _baseMonteScarti->setVisible(visibile);
    _baseMonteScarti->setZValue(1);
    // The tap area is made anew with each base, at the same card size, so its click has to be
    // connected again every time.
    _tapBaseMonte = new AreaTap(MobSettings::realCartaW, MobSettings::realCartaH, _baseMonteScarti);
    connect(_tapBaseMonte, &AreaTap::clicked, this, [this] { _eseguiScarto(); });
}

namespace {
// Deletes the old frame and returns its replacement, so the caller must store the result over the
// pointer it passed in. The new frame keeps the old one's visibility, and a first frame starts
// hidden.
QGraphicsPathItem* cornice(QGraphicsPathItem* vecchia, const QRectF& r, QGraphicsItem* parent) {
    const bool visibile = vecchia ? vecchia->isVisible() : false;
    delete vecchia;
    QPainterPath path;
    path.addRect(r);
    auto* item = new QGraphicsPathItem(path, parent);
    item->setPen(QPen(QColor(0xFF, 0xFF, 0x99), 3));
    item->setVisible(visibile);
    item->setZValue(2);
    // The frame accepts no mouse button, so presses go on to whatever lies beneath it.
    item->setAcceptedMouseButtons(Qt::NoButton);
    return item;
}
} // namespace

void MarvinoMob::_mettiRettangoloPescata() {
    rectPescata =
        cornice(rectPescata, LayoutTavolo::zonaCentrale(palco(), dimensioni()).rettangoloPescata,
                _secondoLev);
}

void MarvinoMob::_mettiRettangoloScartaSuMonte() {
    rectScartaSuMonte =
        cornice(rectScartaSuMonte,
                LayoutTavolo::zonaCentrale(palco(), dimensioni()).rettangoloScarta, _secondoLev);
}

void MarvinoMob::_posizionaMiaSingolaCarta(carta* c, int index) {
    c->resizeCarta(MobSettings::realCartaH);
    // The point depends on the number of cards in hand as well as the index, so a card's place
    // holds only until that number changes.
    c->setPos(LayoutTavolo::cartaMano(palco(), dimensioni(), index, _contaMieCarte()));
}

void MarvinoMob::_posizonaMieCarte() {
    setupmiecarte();
}

void MarvinoMob::_posizionaAttacchi1v1() {
    const QList<QPointF> pos = LayoutTavolo::areeAttacchi(palco(), dimensioni());
    // value() gives the point (0, 0) if the list is too short, where plain indexing would be out
    // of range. The own area is first in the list.
    gestoreAttacchiMIO->setPos(pos.value(0));
    gestoreAttacchiAVV->setPos(pos.value(1));
    // Own cards are sized according to whether the player has opened; the opponent's area takes
    // the default.
    gestoreAttacchiMIO->resizeCarte(_primoAttaccoAbilitato);
    gestoreAttacchiAVV->resizeCarte();
}

void MarvinoMob::_posizionaAttacchi2v2() {
    const QList<QPointF> pos = LayoutTavolo::areeAttacchi(palco(), dimensioni());
    gestoreAttacchiMIO->setPos(pos.value(0));
    gestoreAttacchiAVV1->setPos(pos.value(1));
    gestoreAttacchiAVV2->setPos(pos.value(2));
    gestoreAttacchiAVV3->setPos(pos.value(3));
    gestoreAttacchiMIO->resizeCarte(_primoAttaccoAbilitato);
    gestoreAttacchiAVV1->resizeCarte();
    gestoreAttacchiAVV2->resizeCarte();
    gestoreAttacchiAVV3->resizeCarte();
}

void MarvinoMob::_resizeCarteAttacchiLandscape() {
    // With two seats this applies in either orientation, with four only in landscape; a four-seat
    // table held upright is left as it is.
    if (tipopartita == 1 || palco().landscape())
        gestoreAttacchiMIO->resizeCarte(true);
}

void MarvinoMob::_riposizionaGiocatoriSprite() {
    const QList<QPointF> pos = LayoutTavolo::badgeAvversari(palco(), dimensioni());
    if (tipopartita == 1) {
        // The single opponent has one badge per orientation. Both are moved to the same point and
        // only the one that fits is shown.
        const bool orizz = palco().landscape();
        avvSpr1v1Landscape->setVisible(orizz);
        avvSpr1v1Portrait->setVisible(!orizz);
        avvSpr1v1Landscape->setPos(pos.value(0));
        avvSpr1v1Portrait->setPos(pos.value(0));
    } else {
        avvSpravv12v2->setPos(pos.value(0));
        avvSpravv22v2->setPos(pos.value(1));
        avvSpravv32v2->setPos(pos.value(2));
    }
    for (giocatoreSprMobOriz* b : badgeAvversari())
        b->orientationChange();
    if (mioSpr)
        mioSpr->orientationChange();
}

void MarvinoMob::_posizionaSprInfoGame() {
    const LayoutTavolo::Controlli c = LayoutTavolo::controlli(palco(), dimensioni());
    if (_btnInfoGame) {
        _btnInfoGame->setPos(c.info);
        _btnInfoGame->setZValue(40);
    }
    if (!_sprInfoGame)
        return;
    _sprInfoGame->setPos(0, 0);
    const int b = MobSettings::dimMenuButton;
    const double w = _sprInfoGame->getMyW();
    Quillfen_TextField* riga = _sprInfoGame->_lblPunteggioPartita;
    // The buttons hang below the score text by its measured height. With the text at y 100 and 20
    // high, sound sits at 130; with b 40, exit sits at 175. In a panel 300 wide all of them start
    // at x 255.
    const double ySuono = riga->y() + riga->textHeight() + 10;
    if (mioSpr)
        mioSpr->setPos(10, 120);
    if (_soundOnBtn)
        _soundOnBtn->setPos(w - b - 5, ySuono);
    if (_soundOffBtn)
        _soundOffBtn->setPos(w - b - 5, ySuono);
    if (_exitb)
        _exitb->setPos(w - b - 5, ySuono + b + 5);
}

void MarvinoMob::_posizionaOrdinaCarte() {
    if (btnordina) {
        btnordina->setPos(LayoutTavolo::controlli(palco(), dimensioni()).ordina);
        btnordina->setZValue(40);
    }
}

void MarvinoMob::_posizionaAnnullaMossa() {
    if (_btnResetGioca) {
        _btnResetGioca->setPos(LayoutTavolo::controlli(palco(), dimensioni()).annulla);
        _btnResetGioca->setZValue(60);
    }
}

void MarvinoMob::_posizionaConfermaJolly() {
    if (btnConfJolly) {
        // Placed by the height it was built with, which a rotation keeps.
        btnConfJolly->setPos(
            LayoutTavolo::controlli(palco(), dimensioni(), btnConfJolly->getheight())
                .confermaJolly.topLeft());
        btnConfJolly->setZValue(60);
    }
}

void MarvinoMob::_posizionaSpostaJolly() {
    // The confirm button's position is read here, so _posizionaConfermaJolly must have run first.
    if (!btnConfJolly || !btnSu)
        return;
    const double x = btnConfJolly->x() + btnConfJolly->getwidth() + 10;
    const double y = btnConfJolly->y();
    // Each keeps the size it was built with: stacked by that height.
    const double meta = btnSu->getheight();
    btnSu->setPos(x, y);
    btnGiu->setPos(x, y + meta + 1);
    for (auto [su, giu] : {std::pair{btnSuAVV, btnGiuAVV}, std::pair{btnSuAVV1, btnGiuAVV1},
                           std::pair{btnSuAVV2, btnGiuAVV2}, std::pair{btnSuAVV3, btnGiuAVV3}}) {
        // The other areas' up buttons sit 10 higher than the own one. With the confirm button at y
        // 200 and a height of 30, own up is at 200, theirs at 190, and every down button at 231.
        su->setPos(x, y - 10);
        giu->setPos(x, y + meta + 1);
    }
    for (ButtonOption* b : {btnSu, btnGiu, btnSuAVV, btnGiuAVV, btnSuAVV1, btnGiuAVV1, btnSuAVV2,
                            btnGiuAVV2, btnSuAVV3, btnGiuAVV3})
        b->setZValue(60);
}

void MarvinoMob::_posizionaBottoneTornaAgiocare() {
    if (_btnTornaAGiocare)
        _btnTornaAGiocare->setPos(LayoutTavolo::controlli(palco(), dimensioni()).tornaAGiocare);
    // The button keeps the size it was built with; the backdrop, drawn and
    // taking the taps, follows the stage, or a turned phone would leave part
    // of the table uncovered.
    if (_sfondoTornaAGiocare) {
        // The style is copied and only its width and height are changed, so the backdrop's other
        // settings survive the turn.
        BoxStyle tinta = _sfondoTornaAGiocare->style();
        tinta.width = MobSettings::stageW;
        tinta.height = MobSettings::stageH;
        _sfondoTornaAGiocare->setStyle(tinta);
    }
    if (_tapTornaAGiocare)
        _tapTornaAGiocare->setSize(MobSettings::stageW, MobSettings::stageH);
}

void MarvinoMob::_posizionaLabels() {
    // Before the confirm button exists the label is placed with a height of 0.
    if (lblJolly)
        lblJolly->setPos(LayoutTavolo::controlli(palco(), dimensioni(),
                                                 btnConfJolly ? btnConfJolly->getheight() : 0)
                             .labelJolly);
    if (lblnumcarteMazzo && sgioco && sgioco->mazzopartita) {
        lblnumcarteMazzo->setPos(LayoutTavolo::zonaCentrale(palco(), dimensioni()).labelCarteMazzo);
        lblnumcarteMazzo->setZValue(6);
    }
}

void MarvinoMob::_visibilityControlliMazzoeScarti(bool visibile) {
    if (sgioco && sgioco->mazzopartita) {
        // All cards of the pile are switched together, not just the top one. The discard base is
        // left alone, and so is the own area, which stays in view while a joker's place is being
        // asked.
        for (const auto& e : sgioco->mazzopartita->dmontedegliscarti)
            e.second->setVisible(visibile);
        if (sgioco->mazzopartita->mazzocartecop)
            sgioco->mazzopartita->mazzocartecop->setVisible(visibile);
    }
    if (lblnumcarteMazzo)
        lblnumcarteMazzo->setVisible(visibile);
    for (gestoreAttacchi* a : aree()) {
        if (a != gestoreAttacchiMIO)
            a->setVisible(visibile);
    }
}

void MarvinoMob::onStage_OrientationChange() {
    // The relayout waits half a second after the turn. Each turn schedules its own run, so two
    // quick ones lay the table out twice.
    singleShot(500, this, [this] { onOrientationDelayed(); });
}

void MarvinoMob::onOrientationDelayed() {
    // The table may have been torn down during the wait.
    if (m_distrutto)
        return;
    // Everything below reads the card sizes, so they are renewed first.
    _calcolaDimensioniCarta();
    _mettiSfondo();
    if (_isAttendiUserOpen) {
        // The rebuilt waiting box is the way out again: the question goes,
        // so that the relayout of the boxes below cannot show it again and
        // the waiting box's button can ask afresh.
        _removeSprConferma();
        _mettiAttendiUser();
    }
    _posizionaBottoneTornaAgiocare();
    _mettiBottoneInfoGame();
    _riposizionaGiocatoriSprite();
    _posizionaAnnullaMossa();
    _posizionaConfermaJolly();
    // This must follow the confirm button's placing, since the move buttons are set beside it.
    _posizionaSpostaJolly();
    _mettiRettangoloPescata();
    _mettiRettangoloScartaSuMonte();
    _mettiBottoneOrdinaCarte();
    if (tipopartita == 1)
        _posizionaAttacchi1v1();
    else
        _posizionaAttacchi2v2();
    // The pile's corner is computed here from the new sizes; _mettiBaseMonteScarti computes it
    // again for itself, so it does not depend on this call.
    _posizionaSprMonteScarti();
    _posizonaMieCarte();
    _posizionaCartaMazzo();
    _mettiBaseMonteScarti();
    _posizionaLabels();
    _riposizionaPannelloFine();
    _posizionaSprVittoriaTavolino();
    _riposizionaBoxUscita();
}
