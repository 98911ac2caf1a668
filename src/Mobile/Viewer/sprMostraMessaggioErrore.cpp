/*
 * Shows a refusal's text in a rounded box sized from the stage. The constructor takes the size
 * once and builds the box and the text field as child items, which do all the drawing; mostra only
 * replaces the text.
 */
#include "Mobile/Viewer/sprMostraMessaggioErrore.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Utils/BoxSprite.h"

sprMostraMessaggioErrore::sprMostraMessaggioErrore(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(getMyW()), m_h(getMyH()) {
    // The size is fixed when the box is made: a rotation while it is on
    // show does not resize it.
    BoxStyle stile;
    stile.width = m_w;
    stile.height = m_h;
    stile.color1 = 0x007920;
    stile.color2 = 0x007920;
    stile.corner = 10;
    stile.colorLine = 0x04571A;
    stile.lineStyle = 3;
    m_box = new BoxSprite(stile, this);
    // Twenty narrower and set 10 in: on a stage 400 wide the box is 300 and the text runs from 10
    // to 290.
    m_testo = new Quillfen_TextField(int(m_w - 20), int(m_h), 25, 0xFF9933,
                                     QStringLiteral("center"), this);
    m_testo->setPos(10, 10);
}

double sprMostraMessaggioErrore::getMyW() {
    return MobSettings::stageW * 3 / 4;
}

double sprMostraMessaggioErrore::getMyH() {
    return MobSettings::stageH / 4;
}

void sprMostraMessaggioErrore::mostra(RegoleTavolo::Rifiuto rifiuto) {
    m_testo->setText(RegoleTavolo::testo(rifiuto));
}

QString sprMostraMessaggioErrore::testo() const {
    return m_testo->text();
}

QRectF sprMostraMessaggioErrore::boundingRect() const {
    // Uses the stored size, not getMyW(), so it still matches the box after a rotation.
    return QRectF(0, 0, m_w, m_h);
}
