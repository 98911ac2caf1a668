/*
 * Finds the picture for an address and paints it in a square. carica picks the first address,
 * prova takes it from a cache shared by all instances or starts a download, and mostra stores the
 * outcome and emits cambiata. Until mostra runs, the previous picture stays on show.
 */
#include "Mobile/Viewer/FotoGiocatore.h"

#include "Platform/PictureFetch.h"
#include "Utils/PubSettings.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

QHash<QString, QPixmap>& cache() {
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

// Head and shoulders in grey on a dark square: reads as "someone" at any
// size. Drawn once per size.
QPixmap silhouette(int lato) {
    const int s = std::max(lato, 1);
    static QHash<int, QPixmap> disegnate;
    if (const auto it = disegnate.constFind(s); it != disegnate.constEnd())
        return *it;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4A, 0x55, 0x60));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);
    p.setBrush(QColor(0xC8, 0xCF, 0xD6));
    p.drawEllipse(QPointF(s * 0.5, s * 0.38), s * 0.19, s * 0.19);
    QPainterPath shoulders;
    shoulders.addEllipse(QPointF(s * 0.5, s * 1.02), s * 0.36, s * 0.4);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);
    // The shoulders run past the square and are cut to its rounded outline: at side 100 their
    // ellipse spans y 62 to 142, while the head ends at 57.
    p.drawPath(shoulders.intersected(clip));
    p.end();
    disegnate.insert(s, pm);
    return pm;
}

} // namespace

FotoGiocatore::FotoGiocatore(int lato, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_lato(lato) {}

QString FotoGiocatore::indirizzoPredefinito(const QString& serveraddress) {
    return serveraddress + PubSettings::picmisterx;
}

bool FotoGiocatore::haFoto(const QString& imgurl) {
    return !imgurl.isEmpty() && imgurl != QLatin1String("Sconosciuto") &&
           imgurl != QLatin1String("null");
}

void FotoGiocatore::setLato(int lato) {
    // Must come before m_lato changes, because boundingRect is computed from it.
    prepareGeometryChange();
    m_lato = lato;
    update();
}

void FotoGiocatore::svuotaCache() {
    // Pictures already on show stay, since each item holds its own QPixmap.
    cache().clear();
}

void FotoGiocatore::carica(const QString& indirizzo, const QString& predefinito) {
    // With no picture named, both arguments are the default address, and prova then does not try
    // it twice.
    prova(haFoto(indirizzo) ? indirizzo : predefinito, predefinito);
}

void FotoGiocatore::prova(const QString& indirizzo, const QString& poi) {
    // Each attempt takes a new number, even one answered from the cache, so a slow reply to an
    // earlier request cannot replace the newer picture.
    const quint64 richiesta = ++m_richiesta;
    if (const auto it = cache().constFind(indirizzo); it != cache().constEnd()) {
        mostra(*it, indirizzo);
        return;
    }
    auto fallisce = [this, richiesta, indirizzo, poi] {
        if (richiesta != m_richiesta)
            return;
        // The second attempt gets an empty fallback, so the chain ends there, with the silhouette
        // if it fails too.
        if (!poi.isEmpty() && poi != indirizzo)
            prova(poi, QString());
        else
            mostra(QPixmap(), QString());
    };
    PictureFetch::get(
        QUrl(indirizzo), this,
        [this, richiesta, indirizzo](const QPixmap& picture) {
            // Stored even when the reply is out of date, so the next request for this address
            // finds it.
            cache().insert(indirizzo, picture);
            if (richiesta == m_richiesta)
                mostra(picture, indirizzo);
        },
        fallisce);
}

void FotoGiocatore::mostra(const QPixmap& picture, const QString& indirizzo) {
    m_pixmap = picture;
    m_mostrato = picture.isNull() ? QString() : indirizzo;
    update();
    emit cambiata();
}

QRectF FotoGiocatore::boundingRect() const {
    return QRectF(0, 0, m_lato, m_lato);
}

void FotoGiocatore::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_lato <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(0, 0, m_lato, m_lato);
    if (m_pixmap.isNull()) {
        painter->drawPixmap(r, silhouette(m_lato), QRectF(0, 0, m_lato, m_lato));
        return;
    }
    painter->drawPixmap(r, m_pixmap, QRectF(m_pixmap.rect()));
}
