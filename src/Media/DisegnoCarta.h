#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Draws the card faces and backs of the game (our own art, drawn in code so
// that each size is sharp and cheap to make). Assets: "fc01gif" to "fc13gif"
// (hearts), "fq.." (diamonds), "ff.." (clubs), "fp.." (spades), the jokers
// "fj151gif" (pack 1) and "fj152gif" (pack 2), and the backs "dorsoBlugif"
// and "dorsoRossogif". An unknown asset draws the pack-1 joker.
class DisegnoCarta {
public:
    // Portrait 4:5.
    static QSize storedSize() { return QSize(320, 400); }
    static QPixmap disegna(const QString& asset, const QSize& size);
    // Drops the suit shapes kept between drawings (one per suit and size).
    static void dimenticaForme();
};
