/*
 * Lays out the title, a rule, the score line and a second rule, each placed from the one above it,
 * in a box centred on the stage. The constructor fixes every position; mostra() only refreshes the
 * texts and the box's style and makes the panel visible.
 */
#include "Viewer/sprMostraInfoGameMob.h"

#include "Controller/carta.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QGraphicsLineItem>
#include <QPen>

namespace {
// The margins of 10 are in the line's own coordinates, so callers place it with x 0 and choose
// only the height.
QGraphicsLineItem* regola(double w, QGraphicsItem* parent) {
    auto* l = new QGraphicsLineItem(10, 0, w - 10, 0, parent);
    l->setPen(QPen(QColor(255, 255, 255, 140), 1));
    return l;
}
} // namespace

sprMostraInfoGameMob::sprMostraInfoGameMob(QGraphicsItem* parent)
    : sprSopraPalco(0x000000, 0.3, parent) {

    const int bw = getMyW();
    const int bh = 110 + int(2 * carta::_getHCarta());
    _box = PubSettings::createBox(bw, bh, 0, 0, 0x007920, 0x007920, 0.9, 0.9, 0);
    _box->setParentItem(this);
    _box->setPos(int((m_w - bw) / 2), int((m_h - bh) / 2));

    const int size = Utils::getFontSizeMedium();
    m_titolo = new Quillfen_TextField(bw, 100, size, 0xFFFFFF, QStringLiteral("center"), _box);
    m_titolo->setText(MobLocalization::L_INFO_GAME);
    m_titolo->setPos(0, 2);
    // One line's height, so that the fields hold their text and no more.
    const int rigaH = int(m_titolo->textHeight()) + 6;
    // The same rigaH sizes both fields and spaces the rest. A text height of 24 gives rigaH 30:
    // the title sits at 2, the first rule at 34, the score line at 38 and the second rule at 70.
    m_titolo->setFieldSize(bw, rigaH);
    m_riga1 = regola(bw, _box);
    m_riga1->setPos(0, 2 + rigaH + 2);

    _lblPunteggioPartita =
        new Quillfen_TextField(bw - 20, rigaH, size, 0xFFFFFF, QStringLiteral("left"), _box);
    _lblPunteggioPartita->setPos(10, m_riga1->y() + 4);
    m_riga2 = regola(bw, _box);
    m_riga2->setPos(0, _lblPunteggioPartita->y() + rigaH + 2);
}

// Below 400 the panel takes nearly the whole width: a stage of 390 gives 380, while one of 400
// gives 266.
int sprMostraInfoGameMob::getMyW() {
    return MobSettings::stageW < 400 ? int(MobSettings::stageW - 10)
                                     : int(MobSettings::stageW * 2 / 3);
}

int sprMostraInfoGameMob::getMyH() {
    return int(MobSettings::stageH - 80);
}

void sprMostraInfoGameMob::mostra(int, int, int, const QString& stringaPunteggio) {
    m_titolo->setText(MobLocalization::L_INFO_GAME);
    _lblPunteggioPartita->setText(MobLocalization::L_TIPO_PARTITA + QStringLiteral(": ") +
                                  stringaPunteggio);
    // s is a copy, so the box changes only when setStyle() hands it back.
    BoxStyle s = _box->style();
    s.alpha = 1;
    s.corner = 20;
    s.colorLine = 0x04571A;
    s.lineStyle = 3;
    _box->setStyle(s);
    setVisible(true);
}
