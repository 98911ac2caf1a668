#pragma once

#include <QGraphicsObject>

class soundman;

// The own badge's turn-timer line: it loses an eleventh of the badge's width
// at each counted tick, turning orange under 40 % and red under 20 %, and
// sounds the timer warning once as it enters each of those two zones.
class sprAnimazioneTimerTiracarta : public QGraphicsObject {
    Q_OBJECT
public:
    // mysman may be null: the line then never sounds.
    sprAnimazioneTimerTiracarta(int len, soundman* mysman, QGraphicsItem* parent = nullptr);

    static constexpr uint kVerde = 0x00FF00;
    static constexpr uint kArancio = 0xFF9933;
    static constexpr uint kRosso = 0xFF0000;
    static constexpr int kSpessore = 5;

    // The start of a turn: the line at its full length, less 20.
    void mostra();
    // One counted tick.
    void animazione();

    // What is drawn: the line's length (0: nothing) and colour.
    int lunghezza() const { return m_r; }
    uint colore() const { return m_colore; }
    int accorciato() const { return m_accorciato; }
    void setCatalogo(soundman* sman) { m_sman = sman; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

private:
    void disegna(int r, uint colore);

    int m_len;
    soundman* m_sman;
    int m_accorciato = 20;
    int m_r = 0;
    uint m_colore = kVerde;
    bool m_avvisoSuonato = false;
    bool m_pericoloSuonato = false;
};
