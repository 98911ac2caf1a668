/*
 * Provides a bare grouping layer, a tap area and a simple full-screen page made from the two. The
 * page starts without a size, so posiziona() must run before it can be seen or tapped, and again
 * whenever the screen size changes.
 */
#include "Mobile/Viewer/Strato.h"

#include "Mobile/MobUtils/MobSettings.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <algorithm>

Strato::Strato(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemHasNoContents);
}

AreaTap::AreaTap(double w, double h, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(w), m_h(h) {
    setAcceptedMouseButtons(Qt::LeftButton);
}

// The scene must hear of the change before the bounds move, or it would go on using the old area.
void AreaTap::setSize(double w, double h) {
    prepareGeometryChange();
    m_w = w;
    m_h = h;
}

void AreaTap::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Without accepting the press, the item would not receive the release.
    event->accept();
}

void AreaTap::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A finger that slides off before lifting does not count as a tap.
    if (boundingRect().contains(event->pos()))
        emit clicked();
}

SchermoProvvisorio::SchermoProvvisorio(unsigned colore, const QString& titolo,
                                       const QString& controllo, QGraphicsItem* parent)
    : Strato(parent) {
    // Created first, so it lies beneath the title and the control.
    m_sfondo = new QGraphicsRectItem(this);
    m_sfondo->setBrush(QColor(QRgb(colore)));
    m_sfondo->setPen(Qt::NoPen);
    // Plain text items: nothing shown here is read as markup.
    m_titolo = new QGraphicsSimpleTextItem(titolo, this);
    m_titolo->setBrush(Qt::white);
    m_controllo = new AreaTap(0, 0, this);
    m_testoControllo = new QGraphicsSimpleTextItem(controllo, m_controllo);
    m_testoControllo->setBrush(Qt::white);
}

void SchermoProvvisorio::setTitolo(const QString& titolo) {
    m_titolo->setText(titolo);
}

QString SchermoProvvisorio::titolo() const {
    return m_titolo->text();
}

void SchermoProvvisorio::posiziona(double yTitolo) {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    m_sfondo->setRect(0, 0, W, H);
    QFont f = m_titolo->font();
    // A height of 960 gives 32 pixels; below 510 it stays at 16.
    f.setPixelSize(std::max(16, int(H / 30)));
    m_titolo->setFont(f);
    m_testoControllo->setFont(f);
    const QRectF r = m_testoControllo->boundingRect();
    // Twenty pixels of margin on each side, matching the text's offset below.
    m_controllo->setSize(r.width() + 40, r.height() + 40);
    // The title, centred, stays clear of the control on either side: a long
    // one is drawn smaller.
    const double spazio = W - 2 * (r.width() + 40 + 10);
    // With a stage of 400 and a control text 60 wide, 180 remain. The title shrinks pixel by
    // pixel, but not below 8, even if it is still too wide.
    while (f.pixelSize() > 8 && m_titolo->boundingRect().width() > spazio) {
        f.setPixelSize(f.pixelSize() - 1);
        m_titolo->setFont(f);
    }
    m_titolo->setPos((W - m_titolo->boundingRect().width()) / 2, yTitolo);
    m_testoControllo->setPos(20, 20);
    m_controllo->setPos(0, 0);
}
