/*
 * Lays the deck's card objects into one slot of the table, outlines the slot and turns a press and
 * release on it into toccato. addCarte takes a new list and resizeCarte lays the held list out
 * again; both place the cards through mettiCarta and then refresh m_estensione, so that the
 * bounding rectangle follows the cards. Being a child of the slot marks a card as shown here: the
 * extent and the tap area skip a listed card whose parent is another item. After a change of stage
 * or card size, resizeCarte has to run before the stored extent is right again.
 */
#include "Mobile/Viewer/sprCombSeq.h"

#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/LayoutTavolo.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

// Gathers the slot's measures afresh at each call, so nothing here goes stale after a rotation. A
// square stage counts as landscape, and the height offered to the slot leaves out the ad banner.
LayoutTavolo::Slot misure(int tipopartita) {
    LayoutTavolo::Slot s;
    s.tipopartita = tipopartita;
    s.W = carta::_getWCarta();
    s.H = carta::_getHCarta();
    s.portrait = MobSettings::stageW < MobSettings::stageH;
    LayoutTavolo::Dimensioni d;
    d.h = s.H;
    d.bh = MobSettings::h_spriteGiocatore_oriz;
    d.hb = MobSettings::h_spriteGiocatore_costruito;
    s.altezzaMax = LayoutTavolo::altezzaMaxSlot(
        {MobSettings::stageW, MobSettings::stageH - AdMan::getBannerSize().height(), tipopartita},
        d);
    return s;
}

bool banner() {
    return AdMan::getBannerSize().height() > 0;
}

} // namespace

sprCombSeq::sprCombSeq(int myindexSeq, int tipopartita, int indicePosizioneAttaccoAvversario,
                       QGraphicsItem* parent)
    : QGraphicsObject(parent), indexSeq(myindexSeq),
      _indicePosizioneAttaccoAvversario(indicePosizioneAttaccoAvversario),
      m_tipopartita(tipopartita) {
    m_sfondo = new SpriteSfondo(getMyW(), getMyH(), 0.1, this);
    aggiornaEstensione();
}

sprCombSeq::~sprCombSeq() {
    // The cards belong to the deck: never delete them with the slot.
    rilasciaCarte();
}

double sprCombSeq::getMyW() const {
    return LayoutTavolo::larghezzaSlot(misure(m_tipopartita));
}

double sprCombSeq::getMyH() const {
    return LayoutTavolo::altezzaSlot(misure(m_tipopartita));
}

bool sprCombSeq::ventaglio() const {
    return m_tipopartita == 2 && misure(m_tipopartita).portrait;
}

// Goes by the slot's children, not by carteArray, so the background and the outline stay.
// childItems() returns a copy, which is why cards can be reparented inside the loop. A card
// without a parent would remain in the scene as a top-level item, hence the removeItem.
void sprCombSeq::togliCarteDalDisplay(const ListaCarte& tranne) {
    for (QGraphicsItem* figlio : childItems()) {
        if (auto* c = dynamic_cast<carta*>(figlio); c && !tranne.contains(c)) {
            c->setParentItem(nullptr);
            if (c->scene())
                c->scene()->removeItem(c);
        }
    }
}

// carteArray keeps its entries; aggiornaEstensione and shape pass over them once they are no
// longer children.
void sprCombSeq::rilasciaCarte() {
    togliCarteDalDisplay();
}

// Chooses the clip first, because the position depends on the clip's height. A fan shows whole
// cards whatever clip says; otherwise clip cuts the card to its strip, tocca alone removes a clip
// left from before, and with neither the card keeps the clip it has.
void sprCombSeq::mettiCarta(carta* c, int i, int n, bool clip, bool tocca) {
    const LayoutTavolo::Slot s = misure(m_tipopartita);
    if (ventaglio())
        c->setScrollRect(QRectF());
    else if (clip)
        c->setScrollRect(LayoutTavolo::strisciaSlot(s));
    else if (tocca)
        c->setScrollRect(QRectF());
    c->setPos(LayoutTavolo::posizioneCartaSlot(s, i, n, banner(), c->scrollRect().height()));
    c->setParentItem(this);
    // Later cards cover earlier ones. Card 0 shares z 0 with the background, which became a child
    // first and so stays beneath it.
    c->setZValue(i);
    c->setVisible(true);
}

void sprCombSeq::addCarte(const ListaCarte& tmpArr, bool haAperto) {
    togliCarteDalDisplay();
    carteArray = tmpArr;
    const int n = int(carteArray.size());
    for (int i = 0; i < n; ++i) {
        carta* c = carteArray.at(i);
        c->indicePosizioneInAttacco = i;
        c->ripristinaDaNome();
        c->setEvents(false);
        mettiCarta(c, i, n, haAperto, true);
    }
    aggiornaEstensione();
}

void sprCombSeq::resizeCarte(bool scrollo) {
    togliContorno();
    // The meld's own cards stay in the scene while they are laid out again:
    // taking each out of the scene and back costs a search of the scene's
    // items, for every card on the table at every rotation. Only cards that
    // have left the meld go.
    togliCarteDalDisplay(carteArray);
    m_sfondo->resize(carta::_getWCarta(), carta::_getHCarta());
    const int n = int(carteArray.size());
    for (int i = 0; i < n; ++i) {
        carta* c = carteArray.at(i);
        c->resizeCarta(carta::_getHCarta());
        mettiCarta(c, i, n, scrollo, false);
    }
    aggiornaEstensione();
}

// Resets the verdict alone: carteArray and the cards on display are left as they are.
void sprCombSeq::resetSpriteAttacco() {
    risAttacco = risultatoAttacco(std::nullopt, risultatoAttacco::Rifiutato);
}

bool sprCombSeq::setselected() {
    if (selected) {
        clearSelection();
        return false;
    }
    const double w = getMyW();
    const double h = getMyH();
    QPainterPath path;
    // The outline stands out by 5 % of the width and 2.5 % of the height on each side: a slot of
    // 100 by 200 gets a rectangle from (-5, -5), 110 wide and 210 high.
    path.addRoundedRect(QRectF(-0.05 * w, -0.025 * h, 1.1 * w, 1.05 * h), 5, 5);
    m_contorno = new QGraphicsPathItem(path, this);
    QPen pen(QColor(0x0F, 0xFF, 0xFF), 4);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_contorno->setPen(pen);
    // Above the cards, whose z is their index in the slot.
    m_contorno->setZValue(1000);
    selected = true;
    return true;
}

void sprCombSeq::togliContorno() {
    delete m_contorno;
    m_contorno = nullptr;
}

void sprCombSeq::clearSelection() {
    selected = false;
    togliContorno();
}

// The scene must hear of the change before boundingRect() returns something new, so
// prepareGeometryChange comes first. The extent is the slot's place joined with its cards: if the
// place is 100 wide and the last card of a fan ends at 140, the extent is 140 wide.
void sprCombSeq::aggiornaEstensione() {
    prepareGeometryChange();
    QRectF r(0, 0, getMyW(), getMyH());
    for (const carta* c : carteArray) {
        if (c->parentItem() == this)
            r = r.united(c->mapRectToParent(c->boundingRect()));
    }
    m_estensione = r;
}

// Returns the stored extent, not a fresh one: stage and card size can change without the scene
// being told.
QRectF sprCombSeq::boundingRect() const {
    return m_estensione;
}

QPainterPath sprCombSeq::shape() const {
    // The backgrounds are see-through and slots overlap (the compact
    // four-seat column lays each slot over the lower part of the one before,
    // a long fan reaches past its own place): a finger on a card means the
    // slot that card lies on, whichever slot is stacked higher.
    // Cards overlap: winding fill, or where two overlap would count as out.
    QPainterPath carte;
    carte.setFillRule(Qt::WindingFill);
    for (const carta* c : carteArray) {
        if (c->parentItem() == this && c->isVisible())
            carte.addRect(c->mapRectToParent(c->boundingRect()));
    }
    QPainterPath posto;
    posto.addRect(QRectF(0, 0, getMyW(), getMyH()));
    // Without a scene there are no other slots to look for, and the whole place counts.
    if (scene()) {
        QPainterPath altre;
        altre.setFillRule(Qt::WindingFill);
        // By bounding rectangle: asking for shapes would ask the other slots.
        const QList<QGraphicsItem*> sotto =
            scene()->items(mapRectToScene(posto.boundingRect()), Qt::IntersectsItemBoundingRect);
        for (const QGraphicsItem* item : sotto) {
            const auto* c = dynamic_cast<const carta*>(item);
            if (!c || !c->isVisible())
                continue;
            // Cards that lie on no slot take nothing away from the place.
            const auto* suo = dynamic_cast<const sprCombSeq*>(c->parentItem());
            if (suo && suo != this)
                altre.addRect(mapRectFromScene(c->sceneBoundingRect()));
        }
        // If another slot's card covers the place from y 120 down to its end at 200, only 0 to 120
        // is left of it.
        posto = posto.subtracted(altre);
    }
    // The slot's own cards are joined after the subtraction, so an overlapping card of another
    // slot cuts nothing out of them.
    return carte.united(posto);
}

// Nothing to draw here: the background, the cards and the outline are child items that paint
// themselves.
void sprCombSeq::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

// toccabile decides the dimming only; the release emits toccato either way. Accepting the press is
// what brings the later move and release events to this slot.
void sprCombSeq::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_premuto = true;
    if (!toccabile || toccabile(this))
        setOpacity(0.5);
    event->accept();
}

void sprCombSeq::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (m_premuto && !boundingRect().contains(event->pos()))
        setOpacity(1); // rolled out
}

// The press is forgotten and the opacity restored before the signal, so a handler finds the slot
// at rest. A finger that rolled out and came back still counts as a tap.
void sprCombSeq::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool tap = m_premuto && boundingRect().contains(event->pos());
    m_premuto = false;
    setOpacity(1);
    if (tap)
        emit toccato(this);
}

SpriteSfondo::SpriteSfondo(double w, double h, double, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(int(w)), m_h(int(h)) {
    // Takes no buttons, so a press on the background reaches the slot under it.
    setAcceptedMouseButtons(Qt::NoButton);
}

void SpriteSfondo::resize(double w, double h) {
    prepareGeometryChange();
    m_w = int(w);
    m_h = int(h);
    update();
}

void SpriteSfondo::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    QColor bianco(0xFF, 0xFF, 0xFF);
    bianco.setAlphaF(0.5);
    painter->setBrush(bianco);
    painter->drawRoundedRect(boundingRect(), 2.5, 2.5);
}
