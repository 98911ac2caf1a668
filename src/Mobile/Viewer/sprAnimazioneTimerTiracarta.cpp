/*
 * Draws a turn timer as a horizontal line that shortens from its right end. mostra sets the
 * starting length, and each animazione call adds one step to the running cut, picks a colour from
 * what is left and hands both to disegna, which stores them for paint. The two sound flags last
 * from tick to tick, so a warning is not repeated within its zone.
 */
#include "Mobile/Viewer/sprAnimazioneTimerTiracarta.h"

#include "Media/soundman.h"

#include <QPainter>

sprAnimazioneTimerTiracarta::sprAnimazioneTimerTiracarta(int len, soundman* mysman,
                                                         QGraphicsItem* parent)
    : QGraphicsObject(parent), m_len(len), m_sman(mysman) {}

void sprAnimazioneTimerTiracarta::mostra() {
    m_accorciato = 20;
    disegna(m_len - 20, kVerde);
}

// With m_len 110 the step is 10 and the limits are 44 and 22. After mostra the fifth tick leaves
// 40 (orange), the seventh 20 (red) and the ninth 0.
void sprAnimazioneTimerTiracarta::animazione() {
    // The step is cut to a whole number after it is added, so a width that
    // is no multiple of 11 loses a pixel here and there, as the turn goes.
    m_accorciato = int(m_accorciato + m_len / 11.0);
    const int r = m_len - m_accorciato;
    if (r <= 0) {
        disegna(0, m_colore);
        return;
    }
    uint colore = kVerde;
    if (r > m_len / 5.0 && r < m_len / 2.5) {
        colore = kArancio;
        if (!m_avvisoSuonato) {
            if (m_sman)
                m_sman->playtimer();
            m_avvisoSuonato = true;
        }
    } else if (r < m_len / 5.0) {
        colore = kRosso;
        if (!m_pericoloSuonato) {
            if (m_sman)
                m_sman->playtimer();
            m_pericoloSuonato = true;
        }
    } else {
        m_avvisoSuonato = false;
        m_pericoloSuonato = false;
    }
    disegna(r, colore);
}

void sprAnimazioneTimerTiracarta::disegna(int r, uint colore) {
    prepareGeometryChange();
    m_r = std::max(r, 0);
    m_colore = colore;
    update();
}

QRectF sprAnimazioneTimerTiracarta::boundingRect() const {
    // Covers the full length whatever m_r is, with half the pen's width around it.
    const double half = kSpessore / 2.0;
    return QRectF(-half, -half, std::max(m_len, 0) + kSpessore, kSpessore);
}

void sprAnimazioneTimerTiracarta::paint(QPainter* painter, const QStyleOptionGraphicsItem*,
                                        QWidget*) {
    if (m_r <= 0)
        return;
    QPen pen(QColor::fromRgb(m_colore));
    pen.setWidth(kSpessore);
    // A flat cap ends the line exactly at m_r; the other caps would add half the pen's width.
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    painter->drawLine(QPointF(0, 0), QPointF(m_r, 0));
}
