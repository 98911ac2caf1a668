/*
 * Shows one player's card in two steps. The constructor builds the box, the picture, three empty
 * text fields and the close image for the current stage; show() fills the fields and stacks
 * everything from top to bottom, because the positions depend on the measured height of the texts.
 * The close image has no handler of its own here: the base class closes the popup on a tap.
 */
#include "Viewer/giocatoreSpritePopup.h"

#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FotoGiocatore.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QGraphicsDropShadowEffect>

namespace {
bool schermoBasso() {
    return MobSettings::stageH <= 320;
}
} // namespace

giocatoreSpritePopup::giocatoreSpritePopup(const QString& pic, const QString& predefinito,
                                           QGraphicsItem* parent)
    : sprSopraPalco(0x006600, 0.3, parent) {

    const int bw = int(m_w * 2 / 3);
    const int bh = int(m_h * 2 / 3);
    m_box = PubSettings::createBox(bw, bh, 0, 0, 0x007920, 0x006600, 0.9, 0.9, 10, 0x04571A, 3);
    m_box->setParentItem(this);
    m_box->setPos(int((m_w - bw) / 2), int((m_h - bh) / 2));

    const int lato = schermoBasso() ? 60 : 200;
    m_foto = new FotoGiocatore(lato, m_box);
    m_foto->carica(pic, predefinito);
    // With no offset the blurred white shadow spreads evenly and reads as a glow. The picture
    // takes ownership of the effect.
    auto* glow = new QGraphicsDropShadowEffect;
    glow->setColor(Qt::white);
    glow->setBlurRadius(10);
    glow->setOffset(0, 0);
    m_foto->setGraphicsEffect(glow);

    const int size = schermoBasso() ? Utils::getFontSizeMedium() : Utils::getFontSizeBig();
    auto riga = [&] {
        // As wide as the box, less the margin on each side, so no line runs
        // past the box's right edge.
        auto* f =
            new Quillfen_TextField(bw - 20, 100, size, 0xFFFFFF, QStringLiteral("left"), m_box);
        return f;
    };
    m_nome = riga();
    m_classe = riga();
    m_punti = riga();

    m_chiudi = Img_Man::get_chiudi(false);
    const double ratio = Img_Man::getRatioResizeImg(m_h / 8, m_chiudi->width(), m_chiudi->height());
    m_chiudi->setScale(ratio);
    m_chiudi->setSmoothing(true);
    m_chiudi->setOpacity(0.9);
    m_chiudi->setParentItem(m_box);
    // The limit on cx acts only when half the image is wider than the margin beside the box: a
    // stage 300 wide gives bw 200 and a margin of 50, so a cw up to 100 stays centred on the
    // corner.
    const double cw = m_chiudi->width() * ratio;
    const double ch = m_chiudi->height() * ratio;
    // Centred on the box's corner, but kept on the stage on a narrow screen.
    const double cx = std::min(bw - cw / 2, m_w - m_box->x() - cw);
    const double cy = std::max(-ch / 2, -m_box->y());
    m_chiudi->setPos(cx, cy);
}

// This overload hides QGraphicsItem::show(), which takes no arguments, so visibility is set
// through setVisible().
void giocatoreSpritePopup::show(const QString& linfo, const QString& lclass, const QString& lmiop) {
    setVisible(true);
    m_nome->setText(linfo);
    m_classe->setText(lclass);
    m_punti->setText(lmiop);
    const double s = schermoBasso() ? 5 : 10;
    const double bw = m_box->style().width;
    const double bh = m_box->style().height;
    m_nome->setPos(10, s);
    const double hNome = std::min<double>(m_nome->textHeight(), m_nome->height());
    double lato = m_foto->lato();
    // The box must hold the three lines under the picture; on a short stage
    // the picture gives way.
    const double hRighe = m_classe->textHeight() + m_punti->textHeight();
    // What is left for the picture after the texts, the gaps and 10 at the bottom. With bh 300, s
    // 10, hNome 30 and hRighe 60 it is 300 - 150 = 150, so a picture of 200 shrinks to 150. At 20
    // or less the picture keeps its size.
    const double spazio = bh - (s + hNome + s + 2 * s + hRighe + s + 10);
    if (lato > spazio && spazio > 20)
        m_foto->setLato(int(spazio));
    // Read again because setLato() may just have changed it; the centring and the lines below need
    // the final side.
    lato = m_foto->lato();
    m_foto->setPos((bw - lato) / 2, s + hNome + s);
    m_classe->setPos(10, m_foto->y() + lato + 2 * s);
    m_classe->setFieldSize(m_classe->width(), int(std::max(1.0, m_classe->textHeight() + 2)));
    m_punti->setPos(10, m_classe->y() + m_classe->textHeight() + s);
    m_punti->setFieldSize(m_punti->width(), int(std::max(1.0, m_punti->textHeight() + 2)));
    m_nome->setFieldSize(m_nome->width(), int(std::max(1.0, hNome + 2)));
}
