#include "Media/OmbraCarta.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHash>
#include <QIODevice>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDistanza = 5;
constexpr double kSfocatura = 10;
constexpr int kAlfa = 51; // 20 % black
// A few looks are in play at once (hand, melds, discard pile, outlines); a
// new card size after a rotation makes the old ones useless.
constexpr int kMassimo = 32;

QPointF scostamento() {
    return QPointF(kDistanza * std::cos(M_PI / 4), kDistanza * std::sin(M_PI / 4));
}

void imposta(QGraphicsDropShadowEffect& e) {
    e.setOffset(scostamento());
    e.setBlurRadius(kSfocatura);
    e.setColor(QColor(0, 0, 0, kAlfa));
}

// The shadow's extent for a source rectangle, as the effect it stands for
// reckons it.
QGraphicsDropShadowEffect*& modello() {
    static QGraphicsDropShadowEffect* e = nullptr;
    return e;
}

QRectF estensione(const QRectF& r) {
    QGraphicsDropShadowEffect*& e = modello();
    if (!e) {
        e = new QGraphicsDropShadowEffect;
        imposta(*e);
        // A QObject: it goes while the application still exists.
        qAddPostRoutine([] {
            delete modello();
            modello() = nullptr;
        });
    }
    return e->boundingRectFor(r);
}

struct Ombra {
    QImage immagine;
    QPointF origine;
};

QHash<QByteArray, Ombra>& ombre() {
    static QHash<QByteArray, Ombra> h;
    return h;
}

// What decides the shadow's pixels: the area the children cover, the strip
// the item clips them to, and for each child shown its place, its size and
// its pen.
QByteArray chiaveDi(const QGraphicsItem* item, const QRectF& sorgente) {
    QByteArray k;
    QDataStream s(&k, QIODevice::WriteOnly);
    s << sorgente << bool(item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
      << item->boundingRect();
    for (const QGraphicsItem* c : item->childItems()) {
        if (!c->isVisible())
            continue;
        s << c->zValue() << c->pos() << c->transform() << c->opacity() << c->boundingRect();
        if (const auto* p = dynamic_cast<const QGraphicsPathItem*>(c))
            s << p->pen().widthF() << p->path().boundingRect();
    }
    return k;
}

// The children's picture, as the effect would get it: at whole pixels of
// the area they cover, the item's clip applied.
QImage sorgenteDi(const QGraphicsItem* item, const QRect& area) {
    QImage img(area.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);
    p.translate(-area.topLeft());
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        p.setClipPath(item->shape());
    QList<QGraphicsItem*> figli = item->childItems();
    std::stable_sort(
        figli.begin(), figli.end(),
        [](const QGraphicsItem* a, const QGraphicsItem* b) { return a->zValue() < b->zValue(); });
    QStyleOptionGraphicsItem opzione;
    for (QGraphicsItem* c : figli) {
        if (!c->isVisible())
            continue;
        p.save();
        p.setTransform(c->itemTransform(item), true);
        p.setOpacity(c->opacity());
        opzione.rect = c->boundingRect().toAlignedRect();
        opzione.exposedRect = c->boundingRect();
        c->paint(&p, &opzione, nullptr);
        p.restore();
    }
    p.end();
    return img;
}

// The shadow alone: the source drawn with the effect itself, then the
// source taken out again where it covered its shadow.
Ombra faiOmbra(const QGraphicsItem* item, const QRectF& sorgente) {
    const QRect area = sorgente.toAlignedRect();
    const QImage pezzo = sorgenteDi(item, area);

    QGraphicsScene scena;
    auto* figura = new QGraphicsPixmapItem(QPixmap::fromImage(pezzo));
    figura->setPos(area.topLeft());
    auto* effetto = new QGraphicsDropShadowEffect;
    imposta(*effetto);
    figura->setGraphicsEffect(effetto);
    scena.addItem(figura);

    const QRect fuori = estensione(QRectF(area)).toAlignedRect();
    QImage tutto(fuori.size(), QImage::Format_ARGB32_Premultiplied);
    tutto.fill(Qt::transparent);
    {
        QPainter p(&tutto);
        scena.render(&p, QRectF(QPointF(0, 0), QSizeF(fuori.size())), QRectF(fuori));
    }

    // Over the shadow the source left a = s + (1 - s) * c of cover, c its
    // own: the shadow's cover s is (a - c) / (1 - c), black throughout.
    QImage ombra(fuori.size(), QImage::Format_ARGB32_Premultiplied);
    const QPoint d = area.topLeft() - fuori.topLeft();
    for (int y = 0; y < fuori.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(tutto.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(ombra.scanLine(y));
        const int py = y - d.y();
        const auto* c = py >= 0 && py < pezzo.height()
                            ? reinterpret_cast<const QRgb*>(pezzo.constScanLine(py))
                            : nullptr;
        for (int x = 0; x < fuori.width(); ++x) {
            const int px = x - d.x();
            const int ac = c && px >= 0 && px < pezzo.width() ? qAlpha(c[px]) : 0;
            int s = 0;
            if (ac < 255)
                s = std::clamp((qAlpha(a[x]) - ac) * 255 / (255 - ac), 0, 255);
            o[x] = qRgba(0, 0, 0, s);
        }
    }
    return {ombra, QPointF(fuori.topLeft())};
}

// The area the children cover, as the effect takes its source.
QRectF sorgenteDi(const QGraphicsItem* item) {
    return item->boundingRect() | item->childrenBoundingRect();
}

} // namespace

OmbraCarta::OmbraCarta(QGraphicsItem* item, QObject* parent)
    : QGraphicsEffect(parent), m_item(item) {}

QRectF OmbraCarta::boundingRectFor(const QRectF& sourceRect) const {
    return estensione(sourceRect);
}

QImage OmbraCarta::ombraDi(const QGraphicsItem* item, QPointF* origine) {
    const QRectF sorgente = sorgenteDi(item);
    bool mostra = false;
    for (const QGraphicsItem* c : item->childItems())
        mostra = mostra || c->isVisible();
    if (!mostra || sorgente.isEmpty())
        return QImage();
    const QByteArray k = chiaveDi(item, sorgente);
    auto& h = ombre();
    auto it = h.constFind(k);
    if (it == h.constEnd()) {
        if (h.size() >= kMassimo)
            h.clear();
        it = h.insert(k, faiOmbra(item, sorgente));
    }
    if (origine)
        *origine = it->origine;
    return it->immagine;
}

void OmbraCarta::dimentica() {
    ombre().clear();
}

void OmbraCarta::draw(QPainter* painter) {
    QPointF origine;
    const QImage ombra = ombraDi(m_item, &origine);
    if (!ombra.isNull())
        painter->drawImage(origine, ombra);
    drawSource(painter);
}
