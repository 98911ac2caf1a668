/*
 * Asks for a picture by its web address and, once it arrives, hangs it as a child bitmap centred
 * in a fixed square.
 */
#include "Viewer/CaricatoreImmagine.h"

#include "Media/Bitmap.h"
#include "Mobile/Viewer/LadderDati.h"
#include "Platform/PictureFetch.h"

CaricatoreImmagine::CaricatoreImmagine(double lato, const QString& indirizzo, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_lato(lato) {
    setAcceptedMouseButtons(Qt::NoButton);
    if (!LadderDati::indirizzoWeb(indirizzo))
        return;
    m_richiesta = true;
    PictureFetch::get(QUrl(indirizzo.trimmed()), this, [this](const QPixmap& p) {
        // Only a picture larger than the square is scaled, so a small one keeps its own size. With
        // a side of 75, a 150 x 100 picture becomes 75 x 50 and sits at (0, 12.5).
        const QPixmap adattata =
            p.width() > m_lato || p.height() > m_lato
                ? p.scaled(int(m_lato), int(m_lato), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                : p;
        delete m_foto;
        m_foto = new Bitmap(adattata, this);
        m_foto->setAcceptedMouseButtons(Qt::NoButton);
        m_foto->setPos((m_lato - adattata.width()) / 2, (m_lato - adattata.height()) / 2);
    });
}
