#pragma once

#include <QGraphicsItem>
#include <QPixmap>
#include <QSizeF>

// The table cloth: one tile of the cloth repeated from the top-left corner
// over the whole stage. Only the tile is kept (a full-screen copy would hold
// megabytes for every stage size shown); the copies are laid down at paint
// time, exactly where a composed picture would have them.
class TappetoTavolo : public QGraphicsItem {
public:
    TappetoTavolo(const QPixmap& tassello, QGraphicsItem* parent = nullptr);

    void setMisura(const QSizeF& misura);
    QSizeF misura() const { return m_misura; }
    const QPixmap& tassello() const { return m_tassello; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap m_tassello;
    QSizeF m_misura;
};
