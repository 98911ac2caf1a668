/*
 * Builds the parts that the championship screens share: background, title bar, rules popup and
 * small helpers for logging and pictures. The bar's constructor makes its children with
 * provisional sizes, so posiziona must run before the bar is usable, and again when the stage
 * changes. Taps on its two end zones leave as the signals indietro and info, which the owning
 * screen connects. The popup keeps its two hours and rebuilds its box and text from them at each
 * riposiziona.
 */
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"

#include "Media/Img_Man.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
constexpr unsigned kVerdeChiaro = 0x3CA03C;
constexpr unsigned kVerdeScuro = 0x0B5D0B;
} // namespace

namespace CornicheCampionato {

void traccia(const QString& evento) {
    MobUtils::trackAction(QStringLiteral("CAMPIONATO"), evento);
}

double altezzaBanner() {
    return AdMan::getBannerSize().height();
}

void adatta(Bitmap* b, double lato) {
    // Only the item's scale changes, while width() and height() keep the picture's own size;
    // posiziona therefore multiplies them by scale() to get the drawn size.
    b->setScale(Img_Man::getRatioResizeImg(lato, b->width(), b->height()));
}

Bitmap* ridotta(Bitmap* b, double lato) {
    Bitmap* copia = Img_Man::resize(b, Img_Man::getRatioResizeImg(lato, b->width(), b->height()));
    // resize may return b itself, and deleting it then would hand the caller a dangling pointer.
    // Either way the caller must go on with the returned pointer, not with b.
    if (copia != b)
        delete b;
    return copia;
}

} // namespace CornicheCampionato

// --- SfondoCamp ---

SfondoCamp::SfondoCamp(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_colore(new QGraphicsRectItem(this)) {
    setAcceptedMouseButtons(Qt::AllButtons);
    // The default pen would draw an outline round the colour.
    m_colore->setPen(Qt::NoPen);
    m_colore->setBrush(QColor::fromRgb(colore));
    // Taps on the colour go to the background itself.
    m_colore->setAcceptedMouseButtons(Qt::NoButton);
}

void SfondoCamp::setSize(double w, double h) {
    // Must come before m_w and m_h change, because boundingRect reads them and the scene has to
    // learn of the old area first.
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    m_colore->setRect(0, 0, w, h);
}

void SfondoCamp::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // An ignored press would travel on to the item beneath; accepting it ends it here.
    event->accept();
}

// --- BarraTitoloCamp ---

BarraTitoloCamp::BarraTitoloCamp(const QString& titolo, QGraphicsItem* parent)
    : Strato(parent), m_testoTitolo(titolo) {
    m_box = PubSettings::createBox(1, 1, 0, 0, kVerdeChiaro, kVerdeScuro, 1, 1, 0);
    m_box->setParentItem(this);
    // Taps anywhere on the bar stop at the bar.
    m_fondo = new AreaTap(1, 1, this);
    m_titolo = new Quillfen_TextField(1, 1, 20, 0xFFFFFF, QStringLiteral("center"), this);
    m_titolo->setText(titolo);
    m_esci = Img_Man::get_exit();
    m_esci->setParentItem(this);
    m_info = Img_Man::get_info();
    m_info->setParentItem(this);
    m_zonaIndietro = new AreaTap(1, 1, this);
    m_zonaInfo = new AreaTap(1, 1, this);
    connect(m_zonaIndietro, &AreaTap::clicked, this, &BarraTitoloCamp::indietro);
    connect(m_zonaInfo, &AreaTap::clicked, this, &BarraTitoloCamp::info);
}

void BarraTitoloCamp::posiziona(double w, int b, int size) {
    PubSettings::getBoxGrapchis(m_box, w, b, 0, 0, kVerdeChiaro, kVerdeScuro, 1, 1, 0);
    m_fondo->setSize(w, b);
    CornicheCampionato::adatta(m_esci, b - 10);
    // Centred in the height: with b = 60 a square picture is at most 50 high, which leaves 5 above
    // and below.
    m_esci->setPos(20, (b - m_esci->height() * m_esci->scale()) / 2);
    CornicheCampionato::adatta(m_info, b - 10);
    const double wInfo = m_info->width() * m_info->scale();
    m_info->setPos(w - 10 - wInfo, (b - m_info->height() * m_info->scale()) / 2);
    // The title keeps clear of both pictures, so a long one wraps instead of
    // running under them.
    const double margine = b + 20;
    // The new title becomes the last child and would cover the tap zones if they met. They do not:
    // with w = 400 and b = 60 it spans 80 to 320, while the zones span 0 to 80 and 330 to 400.
    delete m_titolo;
    m_titolo = new Quillfen_TextField(std::max(1, int(w - 2 * margine)), b, size, 0xFFFFFF,
                                      QStringLiteral("center"), this);
    m_titolo->setText(m_testoTitolo);
    // On a narrow bar a word of the title wider than the room between the
    // pictures would break: the font shrinks until it fits.
    m_titolo->fitText();
    // A title higher than the bar starts at the top edge instead of at a negative y.
    m_titolo->setPos(margine, std::max(0.0, (b - m_titolo->textHeight()) / 2));
    m_zonaIndietro->setSize(b + 20, b);
    m_zonaIndietro->setPos(0, 0);
    m_zonaInfo->setSize(b + 10, b);
    m_zonaInfo->setPos(w - b - 10, 0);
}

// --- PopupInfoCamp ---

PopupInfoCamp::PopupInfoCamp(int h1, int h2, QGraphicsItem* parent)
    : QGraphicsObject(parent), _h1(h1), _h2(h2), m_fondo(new AreaTap(1, 1, this)) {
    setAcceptedMouseButtons(Qt::AllButtons);
    // Also builds the box for the first time; m_box is still null then, so the delete inside does
    // nothing.
    riposiziona();
    setVisible(false);
}

void PopupInfoCamp::riposiziona() {
    prepareGeometryChange();
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    m_w = W;
    m_h = H;
    m_fondo->setSize(W, H);
    // The text and the button are children of the box and go with it, so m_testo and btnConferma
    // are made anew below. A pointer to either taken earlier is invalid after this call.
    delete m_box;
    const int bw = int(2 * W / 3);
    const int bh = int(2 * H / 3);
    m_box = PubSettings::createBox(bw, bh, 0, 0, kVerdeChiaro, kVerdeScuro, 1, 1, 30, 0xFFFFFF, 2);
    m_box->setParentItem(this);
    m_box->setPos((W - bw) / 2, (H - bh) / 2);
    const int medio = Utils::getFontSizeMedium();
    const int hBtn = bh / 5;
    // On a 300 by 600 stage the box is 200 by 400 and the button 70 by 80. The text then runs from
    // 10 to 295 and the button starts at 305, leaving 10 between them.
    const int wBtn = W > H ? bw / 2 : bw / 2 - 30;
    // The rules fill the box above the button.
    m_testo = new Quillfen_TextField(bw - 20, bh - 20 - hBtn - 15, medio, 0xFFFFFF,
                                     QStringLiteral("justify"), m_box);
    m_testo->setHtmlText(RegoleCampionato::testoRegole(_h1, _h2));
    m_testo->setPos(10, 10);
    btnConferma = new ButtonOption(wBtn, hBtn, QStringLiteral("Ok"), medio, m_box);
    btnConferma->setPos((bw - wBtn) / 2, bh - 15 - hBtn);
    connect(btnConferma, &ButtonOption::click, this, [this] { setVisible(false); });
}

// The veil is drawn before the children, so it tints the screen beneath but not the box.
void PopupInfoCamp::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QColor velo = QColor::fromRgb(0x004000);
    velo.setAlphaF(0.15);
    painter->fillRect(boundingRect(), velo);
}

void PopupInfoCamp::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}
