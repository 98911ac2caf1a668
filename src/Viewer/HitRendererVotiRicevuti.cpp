/*
 * Builds one cell in its constructor: picture and name for the u_name column, and for any other
 * column a coloured ground with the vote as a number followed by stars. The drawing helpers and
 * the star count are those of the ladder cells.
 */
#include "Viewer/HitRendererVotiRicevuti.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"
#include "Viewer/AdattaTesto.h"
#include "Viewer/MyRendererLadder.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>

HitRendererVotiRicevuti::HitRendererVotiRicevuti(const LadderDati::Riga& riga,
                                                 const QString& colonna, QSizeF misura,
                                                 int fontSize, uint colore, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_misura(misura) {
    setAcceptedMouseButtons(Qt::NoButton);
    if (colonna == LadderDati::u_name) {
        m_etichetta = fotoENome(this, riga.value(LadderDati::pic), riga.value(LadderDati::u_name),
                                misura, fontSize, colore, &m_icona);
        return;
    }
    auto* fondo = new QGraphicsRectItem(0, 0, misura.width(), 80, this);
    fondo->setBrush(QColor::fromRgb(PubSettings::colorVediVoti));
    fondo->setPen(Qt::NoPen);
    fondo->setAcceptedMouseButtons(Qt::NoButton);
    const QString voto = riga.value(LadderDati::vote);
    constexpr double x0 = 40;
    // The count is limited by the width: 200 pixels leave room for 8 stars from x 40, so a vote of
    // 10 shows 8 while the label keeps the full number.
    m_stelle = MyRendererLadder::stelleCheEntrano(Utils::numberOf(voto), misura.width(), x0);
    disegnaStelle(this, m_stelle, x0, 30);
    const int size = AdattaTesto::dimensione(voto, x0 - 4, 40, fontSize, 8);
    m_etichetta =
        new Quillfen_TextField(int(x0 - 4), 40, size, colore, QStringLiteral("left"), this);
    m_etichetta->setText(voto);
    // Centres the number on the 18-pixel star row that starts at y 30, less a 2-pixel lift. A
    // label 20 high lands at y 27.
    m_etichetta->setPos(2, 30 + (18 - m_etichetta->textHeight()) / 2 - 2);
}
