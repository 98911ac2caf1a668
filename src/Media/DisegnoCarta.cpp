/*
 * Paints one card face, joker or back into a transparent image and returns it as a pixmap. disegna
 * reads the asset name, works out the scale and wraps the painter in a Tela, through which the
 * drawing functions place things in card units. The body is painted first and covers the whole
 * card, so index, pips, figure or lattice must follow it. Suit images and fonts stay in static
 * caches between calls; the caches have no lock, so all drawing belongs on one thread.
 */
#include "Media/DisegnoCarta.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace {

// Everything is laid out on a 100 x 125 card and scaled to the asked size.
constexpr double kW = 100;
// At the stored 320 x 400 both scales come to 3.2 pixels a unit, the figure used in the examples
// below.
constexpr double kH = 125;

// figura compares the ink with kRed to pick its panel tint, so the red suits must keep using this
// very colour.
const QColor kRed(0xC8, 0x14, 0x1E);
const QColor kBlack(0x14, 0x14, 0x18);
const QColor kGold(0xE0, 0xB0, 0x30);
const QColor kSkin(0xF4, 0xCE, 0xA6);

// The order matters: the value is the index into the array in suitPath and part of the key in
// pipImage.
enum class Seme { Cuori, Quadri, Fiori, Picche };

// Suit shapes in a unit box, built once.
const QPainterPath& suitPath(Seme s) {
    // The lambda runs on the first call only, and the references handed out stay valid for the
    // rest of the run.
    static const std::array<QPainterPath, 4> paths = [] {
        std::array<QPainterPath, 4> p;
        QPainterPath& heart = p[0];
        // From the notch down the left side to the tip, then up the right side, mirrored about x =
        // 0.5.
        heart.moveTo(0.5, 0.28);
        heart.cubicTo(0.5, 0.04, 0.05, -0.02, 0.03, 0.33);
        heart.cubicTo(0.02, 0.6, 0.34, 0.74, 0.5, 0.98);
        heart.cubicTo(0.66, 0.74, 0.98, 0.6, 0.97, 0.33);
        heart.cubicTo(0.95, -0.02, 0.5, 0.04, 0.5, 0.28);
        heart.closeSubpath();

        QPainterPath& diamond = p[1];
        diamond.moveTo(0.5, 0.0);
        // The control points lie slightly inside the straight edges, which makes the sides curve
        // inward.
        diamond.quadTo(0.66, 0.28, 0.9, 0.5);
        diamond.quadTo(0.66, 0.72, 0.5, 1.0);
        diamond.quadTo(0.34, 0.72, 0.1, 0.5);
        diamond.quadTo(0.34, 0.28, 0.5, 0.0);
        diamond.closeSubpath();

        QPainterPath& club = p[2];
        // The circles overlap, and the default odd-even rule would leave the shared areas
        // unfilled.
        club.setFillRule(Qt::WindingFill);
        club.addEllipse(QPointF(0.5, 0.26), 0.22, 0.22);
        club.addEllipse(QPointF(0.25, 0.58), 0.22, 0.22);
        club.addEllipse(QPointF(0.75, 0.58), 0.22, 0.22);
        club.addEllipse(QPointF(0.5, 0.5), 0.14, 0.14);
        QPainterPath stem;
        stem.moveTo(0.47, 0.55);
        stem.quadTo(0.45, 0.85, 0.34, 0.99);
        stem.lineTo(0.66, 0.99);
        stem.quadTo(0.55, 0.85, 0.53, 0.55);
        stem.closeSubpath();
        club.addPath(stem);

        QPainterPath& spade = p[3];
        spade.setFillRule(Qt::WindingFill);
        // One closed outline: from the tip down the left lobe, round the foot and back up the
        // right lobe.
        spade.moveTo(0.5, 0.0);
        spade.cubicTo(0.36, 0.22, 0.03, 0.38, 0.03, 0.62);
        spade.cubicTo(0.03, 0.84, 0.33, 0.88, 0.46, 0.7);
        spade.quadTo(0.45, 0.88, 0.34, 0.99);
        spade.lineTo(0.66, 0.99);
        spade.quadTo(0.55, 0.88, 0.54, 0.7);
        spade.cubicTo(0.67, 0.88, 0.97, 0.84, 0.97, 0.62);
        spade.cubicTo(0.97, 0.38, 0.64, 0.22, 0.5, 0.0);
        spade.closeSubpath();
        return p;
    }();
    return paths[static_cast<int>(s)];
}

QColor suitColor(Seme s) {
    return (s == Seme::Cuori || s == Seme::Quadri) ? kRed : kBlack;
}

// A card repeats the same suit shape up to eleven times at one size, so each
// shape is filled once per size and then copied.
QHash<quint64, QImage>& pipCache() {
    // Entries pile up, one for each suit, size and direction drawn, until dimenticaForme clears
    // them.
    static QHash<quint64, QImage> cache;
    return cache;
}

// Returns a reference into the cache, good only until the next insertion or clearing, so the
// caller must draw it at once and not keep it.
const QImage& pipImage(Seme s, int w, int h, bool flipped) {
    // Height takes bits 0 to 19, width 20 to 38, the flip bit 39 and the suit the bits from 40 up.
    // Two shapes can't share a key as long as the width stays below 524288 and the height below
    // 1048576.
    const quint64 key = (quint64(static_cast<int>(s)) << 40) | (quint64(flipped) << 39) |
                        (quint64(w) << 20) | quint64(h);
    auto& cache = pipCache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QTransform t;
        // QTransform applies the last call first: the unit box is scaled, turned to negative
        // coordinates, then moved back into the image. The corner (0, 0) lands on (w, h).
        if (flipped) {
            t.translate(w, h);
            t.rotate(180);
        }
        t.scale(w, h);
        // The outline is scaled before it is filled, so its edges are antialiased at the final
        // size.
        p.fillPath(t.map(suitPath(s)), suitColor(s));
        // The painter has to finish first: copying a QImage that is still being painted on makes a
        // deep copy instead of sharing the pixels.
        p.end();
        it = cache.insert(key, img);
    }
    return *it;
}

// Fonts are looked up once per size: the lookup costs more than the drawing.
QHash<int, QFont>& fontCache() {
    static QHash<int, QFont> fonts;
    // A static initialiser, so the routine is registered once however often the cache is asked
    // for.
    static const bool dropped = [] {
        // Fonts must go while the application and its font database still exist.
        qAddPostRoutine([] { fontCache().clear(); });
        return true;
    }();
    Q_UNUSED(dropped);
    return fonts;
}

// The size must be above zero, as setPixelSize requires; text() sees to that with its minimum of
// 1.
const QFont& cardFont(int pixelSize, bool bold) {
    QHash<int, QFont>& fonts = fontCache();
    // Doubling leaves the lowest bit free for the weight: 80 pixels gives 160 for plain and 161
    // for bold.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        // The family is read when a size is first needed, so fonts already kept would not follow a
        // later change of family.
        QFont f(Quillfen_TextField::fontFamily());
        f.setPixelSize(pixelSize);
        f.setBold(bold);
        it = fonts.insert(key, f);
    }
    return *it;
}

// A painter that speaks card units.
struct Tela {
    // Borrowed from disegna, which keeps the painter alive for as long as the Tela is used.
    QPainter& p;
    // Pixels per card unit in each direction. They differ when the asked size is not 4:5, and
    // shapes then stretch with the card.
    double sx;
    double sy;

    QPointF pt(double x, double y) const { return QPointF(x * sx, y * sy); }
    QRectF rect(double x, double y, double w, double h) const {
        return QRectF(x * sx, y * sy, w * sx, h * sy);
    }

    // A suit shape centred on (cx, cy), size w x h units, optionally upside down.
    void pip(Seme s, double cx, double cy, double w, double h, bool flipped = false) {
        // Rounded to whole pixels and never below 1, so a tiny card still gets a real image. The
        // corner pip, 17 x 18 units, becomes 54 x 58 pixels at scale 3.2.
        const QImage& img = pipImage(s, std::max(1, static_cast<int>(w * sx + 0.5)),
                                     std::max(1, static_cast<int>(h * sy + 0.5)), flipped);
        // Landing on whole pixels lets the cached image be copied without resampling, which would
        // blur it. For the corner pip, 13.5 * 3.2 - 27 = 16.2 becomes 16.
        p.drawImage(QPointF(std::round(cx * sx - img.width() / 2.0),
                            std::round(cy * sy - img.height() / 2.0)),
                    img);
    }

    // The font size follows the vertical scale alone: 25 units at 3.2 give 80 pixels. stretchX
    // narrows or widens the glyphs without changing their height.
    void text(const QString& s, const QRectF& unitRect, double unitSize, const QColor& c,
              bool bold = true, double stretchX = 1.0, int flags = Qt::AlignCenter) {
        p.setFont(cardFont(std::max(1, static_cast<int>(unitSize * sy + 0.5)), bold));
        p.setPen(c);
        const QRectF r = rect(unitRect.x(), unitRect.y(), unitRect.width(), unitRect.height());
        if (stretchX == 1.0) {
            p.drawText(r, flags, s);
            return;
        }
        // The scaling is done about the box's centre, and the box is widened by the inverse so
        // that it covers the same area afterwards. With 0.72, a box 80 pixels wide is laid out at
        // about 111 and squeezed back to 80. The restore keeps later drawing unsqueezed.
        p.save();
        p.translate(r.center());
        p.scale(stretchX, 1.0);
        p.drawText(
            QRectF(-r.width() / (2 * stretchX), -r.height() / 2, r.width() / stretchX, r.height()),
            flags, s);
        p.restore();
    }
};

// A rounded box with a border, drawn as two fills: stroking a curved outline
// with antialiasing costs several times as much, on every card.
void framedRect(QPainter& p, const QRectF& r, double radius, double border, const QColor& line,
                const QBrush& fill) {
    QPainterPath outer;
    outer.addRoundedRect(r, radius, radius);
    p.fillPath(outer, line);
    QPainterPath inner;
    // The inner corners are rounder by less, which keeps the band equally wide around them; a
    // border thicker than the radius gives square inner corners.
    const double in = std::max(0.0, radius - border);
    inner.addRoundedRect(r.adjusted(border, border, -border, -border), in, in);
    p.fillPath(inner, fill);
}

void cardBody(Tela& t, const QColor& top, const QColor& bottom) {
    const QRectF r(0, 0, kW * t.sx, kH * t.sy);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    // The border never gets thinner than a pixel: a card 80 pixels wide would have 0.96 and gets
    // 1.
    framedRect(t.p, r, 7 * t.sx, std::max(1.0, 1.2 * t.sx), QColor(0x80, 0x80, 0x80), g);
}

QString rankText(int n) {
    switch (n) {
    case 1:
        return QStringLiteral("A");
    case 11:
        return QStringLiteral("J");
    case 12:
        return QStringLiteral("Q");
    case 13:
        return QStringLiteral("K");
    default:
        return QString::number(n);
    }
}

// Rank and suit in the top-left corner: cards in a hand overlap and only this
// strip shows, so it is large.
void cornerIndex(Tela& t, Seme s, int n) {
    const QString r = rankText(n);
    // Ten is the only rank with two characters, so it alone is narrowed to fit the strip.
    t.text(r, QRectF(1, 2, 25, 26), 25, suitColor(s), true, n == 10 ? 0.72 : 1.0);
    t.pip(s, 13.5, 37, 17, 18);
}

// Lays out the number cards from 2 to 10; with any other number nothing is drawn. The leftmost
// pips begin at unit 35.5, clear of the corner index, which ends at 26.
void pips(Tela& t, Seme s, int n) {
    constexpr double L = 44, M = 63, R = 82;
    constexpr double top = 20, bottom = 106;
    struct P {
        double x;
        // Height as a fraction of the pip area: 0 is the top row at unit 20, 1 the bottom row at
        // 106, and 0.25 gives 41.5.
        double f;
    };
    std::vector<P> ps;
    const auto pairRow = [&](double f) {
        ps.push_back({L, f});
        ps.push_back({R, f});
    };
    switch (n) {
    case 2:
        ps = {{M, 0}, {M, 1}};
        break;
    case 3:
        ps = {{M, 0}, {M, 0.5}, {M, 1}};
        break;
    case 4:
        pairRow(0);
        pairRow(1);
        break;
    case 5:
        pairRow(0);
        pairRow(1);
        ps.push_back({M, 0.5});
        break;
    case 6:
        pairRow(0);
        pairRow(0.5);
        pairRow(1);
        break;
    case 7:
        pairRow(0);
        pairRow(0.5);
        pairRow(1);
        ps.push_back({M, 0.25});
        break;
    case 8:
        pairRow(0);
        pairRow(0.5);
        pairRow(1);
        ps.push_back({M, 0.25});
        ps.push_back({M, 0.75});
        break;
    case 9:
        pairRow(0);
        pairRow(1.0 / 3);
        pairRow(2.0 / 3);
        pairRow(1);
        ps.push_back({M, 0.5});
        break;
    case 10:
        pairRow(0);
        pairRow(1.0 / 3);
        pairRow(2.0 / 3);
        pairRow(1);
        // Midway between the first two rows, at 0 and 1/3; the next one mirrors it between the
        // last two.
        ps.push_back({M, 1.0 / 6});
        ps.push_back({M, 5.0 / 6});
        break;
    default:
        break;
    }
    for (const P& p : ps) {
        // Pips below the middle are drawn upside down. A pip exactly at 0.5 stays upright, so a 3
        // has only its lowest one turned.
        t.pip(s, p.x, top + p.f * (bottom - top), 17, 19, p.f > 0.5);
    }
}

// The court cards: a framed bust, told apart by its headwear and robe.
void figura(Tela& t, Seme s, int n) {
    const QColor ink = suitColor(s);
    QPainter& p = t.p;
    // Starts at unit 30, to the right of the corner index, which therefore stays readable.
    const QRectF panel = t.rect(30, 8, 64, 108);
    QLinearGradient bg(panel.topLeft(), panel.bottomLeft());
    const QColor tint = ink == kRed ? QColor(0xFC, 0xE6, 0xE2) : QColor(0xE4, 0xE8, 0xF2);
    bg.setColorAt(0, tint);
    bg.setColorAt(1, QColor(0xFF, 0xF8, 0xE6));
    framedRect(p, panel, 4 * t.sx, std::max(1.0, 1.0 * t.sx), ink, bg);

    // The king wears the suit's own colour, the queen and the jack a fixed one. Here and below, an
    // n that is neither 13 nor 12 is drawn as the jack.
    const QColor robe =
        n == 13 ? ink : (n == 12 ? QColor(0x7A, 0x2E, 0x8C) : QColor(0x1E, 0x6E, 0x5A));
    // Robe
    QPainterPath body;
    body.moveTo(t.pt(36, 114));
    body.cubicTo(t.pt(36, 84), t.pt(46, 72), t.pt(62, 72));
    body.cubicTo(t.pt(78, 72), t.pt(88, 84), t.pt(88, 114));
    body.closeSubpath();
    p.fillPath(body, robe);
    QPen trim(kGold);
    trim.setWidthF(std::max(1.0, 2.2 * t.sx));
    p.setPen(trim);
    p.drawLine(t.pt(62, 74), t.pt(62, 114));
    // Neck and head
    p.setPen(Qt::NoPen);
    // The pen is off from here to the eyes, or each shape would get the gold trim as an outline;
    // those parts change only the brush.
    p.setBrush(kSkin);
    p.drawEllipse(t.rect(50, 44, 24, 28));
    // Hair or beard
    p.setBrush(n == 12 ? QColor(0x8A, 0x4B, 0x1C) : QColor(0x5A, 0x3A, 0x22));
    // The jack has neither beard nor long hair. The beard is a crescent between two curves that
    // share their end points.
    if (n == 13) {
        QPainterPath beard;
        beard.moveTo(t.pt(51, 60));
        beard.quadTo(t.pt(62, 82), t.pt(73, 60));
        beard.quadTo(t.pt(62, 68), t.pt(51, 60));
        p.drawPath(beard);
    } else if (n == 12) {
        p.drawRect(t.rect(47, 50, 4, 22));
        p.drawRect(t.rect(73, 50, 4, 22));
    }
    // Eyes
    p.setBrush(kBlack);
    p.drawEllipse(t.rect(56, 54, 3, 3));
    p.drawEllipse(t.rect(65, 54, 3, 3));
    // Headwear
    QPainterPath hat;
    if (n == 13) { // crown
        hat.moveTo(t.pt(48, 46));
        hat.lineTo(t.pt(48, 30));
        hat.lineTo(t.pt(55, 38));
        hat.lineTo(t.pt(62, 26));
        hat.lineTo(t.pt(69, 38));
        hat.lineTo(t.pt(76, 30));
        hat.lineTo(t.pt(76, 46));
        hat.closeSubpath();
        p.fillPath(hat, kGold);
    } else if (n == 12) { // tiara
        hat.moveTo(t.pt(50, 47));
        hat.quadTo(t.pt(52, 36), t.pt(56, 40));
        hat.quadTo(t.pt(62, 28), t.pt(68, 40));
        hat.quadTo(t.pt(72, 36), t.pt(74, 47));
        hat.closeSubpath();
        p.fillPath(hat, kGold);
    } else { // cap with a feather
        hat.moveTo(t.pt(47, 48));
        hat.quadTo(t.pt(50, 34), t.pt(64, 35));
        hat.quadTo(t.pt(78, 36), t.pt(78, 48));
        hat.closeSubpath();
        p.fillPath(hat, robe.darker(130));
        QPainterPath feather;
        feather.moveTo(t.pt(72, 38));
        feather.quadTo(t.pt(86, 22), t.pt(90, 14));
        feather.quadTo(t.pt(80, 30), t.pt(74, 42));
        feather.closeSubpath();
        p.fillPath(feather, kGold);
    }
    // The suit on the chest.
    t.pip(s, 62, 96, 16, 17);
    // The rank large in the frame's top-left, for the larger sizes.
    t.text(rankText(n), QRectF(31, 9, 16, 16), 14, ink);
}

// A pack other than 2 gets the first pack's colours. The pieces overlap on purpose, so their order
// decides what stays visible.
void jolly(Tela& t, int pack) {
    // Pack 1: red, yellow and blue; pack 2: green, violet and orange.
    const QColor a = pack == 2 ? QColor(0x1E, 0x8C, 0x3A) : QColor(0xC8, 0x14, 0x1E);
    const QColor b = pack == 2 ? QColor(0x7A, 0x2E, 0x8C) : QColor(0x1F, 0x4F, 0xA8);
    const QColor c = pack == 2 ? QColor(0xF0, 0x8A, 0x10) : QColor(0xF2, 0xC4, 0x1A);
    QPainter& p = t.p;
    cardBody(t, QColor(0xFF, 0xFF, 0xFF),
             pack == 2 ? QColor(0xF3, 0xEC, 0xFA) : QColor(0xFF, 0xF4, 0xD8));
    // Corner: a star and the letters, big enough to read in a fanned hand.
    t.text(QStringLiteral("\u2605"), QRectF(1, 2, 25, 26), 26, a, false);
    // The line breaks stack the letters into a column, aligned to the top so that it starts right
    // below the star.
    t.text(QStringLiteral("J\nO\nL\nL\nY"), QRectF(2, 28, 23, 70), 12, b, true, 1.0,
           Qt::AlignHCenter | Qt::AlignTop);
    // The jester's hat: three tips with bells.
    QPainterPath left, mid, right;
    left.moveTo(t.pt(40, 70));
    left.quadTo(t.pt(30, 40), t.pt(34, 24));
    left.quadTo(t.pt(50, 44), t.pt(56, 66));
    left.closeSubpath();
    mid.moveTo(t.pt(52, 66));
    mid.quadTo(t.pt(58, 30), t.pt(64, 14));
    mid.quadTo(t.pt(70, 30), t.pt(76, 66));
    mid.closeSubpath();
    right.moveTo(t.pt(72, 66));
    right.quadTo(t.pt(78, 44), t.pt(94, 26));
    right.quadTo(t.pt(96, 42), t.pt(88, 70));
    right.closeSubpath();
    p.fillPath(left, a);
    p.fillPath(mid, b);
    p.fillPath(right, a);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Each bell is centred on the point where the two curves of its tip meet; moving a tip means
    // moving its bell.
    p.drawEllipse(t.pt(34, 24), 4 * t.sx, 4 * t.sy);
    p.drawEllipse(t.pt(64, 14), 4 * t.sx, 4 * t.sy);
    p.drawEllipse(t.pt(94, 26), 4 * t.sx, 4 * t.sy);
    // Band and face
    p.setBrush(c);
    // Painted after the tips, so that it hides their lower edges, which end between units 66 and
    // 70.
    p.drawRoundedRect(t.rect(38, 64, 52, 9), 3 * t.sx, 3 * t.sy);
    p.setBrush(kSkin);
    p.drawEllipse(t.rect(50, 72, 28, 26));
    p.setBrush(kBlack);
    p.drawEllipse(t.rect(57, 80, 3, 3));
    p.drawEllipse(t.rect(68, 80, 3, 3));
    QPen smile(a);
    smile.setWidthF(std::max(1.0, 1.6 * t.sx));
    p.setPen(smile);
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock: from 200 to 340
    // degrees is the lower part of the oval, a smile.
    p.drawArc(t.rect(56, 82, 16, 10), 200 * 16, 140 * 16);
    t.text(QStringLiteral("JOLLY"), QRectF(30, 100, 68, 18), 15, b);
}

void dorso(Tela& t, bool red) {
    const QColor base = red ? QColor(0xB0, 0x1E, 0x28) : QColor(0x1C, 0x4A, 0xA0);
    const QColor light = red ? QColor(0xE0, 0x60, 0x60) : QColor(0x6A, 0x98, 0xE0);
    QPainter& p = t.p;
    cardBody(t, QColor(0xFF, 0xFF, 0xFF), QColor(0xF4, 0xF4, 0xF4));
    const QRectF inner = t.rect(6, 6, kW - 12, kH - 12);
    QPainterPath in;
    in.addRoundedRect(inner, 4 * t.sx, 4 * t.sy);
    p.fillPath(in, base);
    // The lattice: plain lines inside a rectangular clip. Antialiased lines
    // or a clip along the rounded corners cost ten times as much.
    p.save();
    // The save and restore around the lattice bring antialiasing back and lift the clip before the
    // emblem is drawn.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(inner.adjusted(2 * t.sx, 2 * t.sy, -2 * t.sx, -2 * t.sy));
    p.setPen(QPen(light, std::max(1, static_cast<int>(t.sx + 0.5))));
    // Each line crosses 125 units sideways on its way down, so the starts must begin at -125 to
    // reach the lower left corner. Those that miss the card are cut off by the clip.
    for (double d = -kH; d < kW + kH; d += 9) {
        p.drawLine(t.pt(d, 0), t.pt(d + kH, kH));
        p.drawLine(t.pt(d, kH), t.pt(d + kH, 0));
    }
    p.restore();
    // The emblem: an oval with the game's initial.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(t.rect(28, 40, 44, 45));
    p.setBrush(base);
    // Inset by 1.6 units on every side, which leaves the white oval showing as a ring.
    p.drawEllipse(t.rect(29.6, 41.6, 40.8, 41.8));
    t.text(QStringLiteral("M"), QRectF(28, 40, 44, 45), 30, Qt::white);
}

} // namespace

// Only the suit images go; the unit outlines and the fonts stay. The next drawing fills again
// whatever shapes it needs.
void DisegnoCarta::dimenticaForme() {
    pipCache().clear();
}

QPixmap DisegnoCarta::disegna(const QString& asset, const QSize& size) {
    if (size.width() <= 0 || size.height() <= 0) {
        return QPixmap();
    }
    // A new QImage holds undefined pixels, so it is cleared first; what lies outside the rounded
    // corners then stays transparent.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Tela t{painter, size.width() / kW, size.height() / kH};

    if (asset == QLatin1String("dorsoBlugif") || asset == QLatin1String("dorsoRossogif")) {
        dorso(t, asset == QLatin1String("dorsoRossogif"));
    } else {
        // Faces have exactly seven characters, as in "fc10gif": suit letter at 1, number at 2 and
        // 3. The jokers have eight and fall through to jolly.
        const bool face = asset.size() == 7 && asset.startsWith(QLatin1Char('f')) &&
                          asset.endsWith(QLatin1String("gif"));
        const QChar sl = face ? asset.at(1) : QChar();
        // toInt gives 0 when the two characters are not a number, and the range check below turns
        // that away.
        const int n = face ? QStringView(asset).mid(2, 2).toInt() : 0;
        const bool suit = sl == 'c' || sl == 'q' || sl == 'f' || sl == 'p';
        if (suit && n >= 1 && n <= 13) {
            // The last case can only be spades, since suit has already limited the letter to four.
            const Seme s = sl == 'c'   ? Seme::Cuori
                           : sl == 'q' ? Seme::Quadri
                           : sl == 'f' ? Seme::Fiori
                                       : Seme::Picche;
            cardBody(t, QColor(0xFF, 0xFF, 0xFF), QColor(0xF4, 0xF1, 0xE8));
            cornerIndex(t, s, n);
            if (n == 1) {
                t.pip(s, 62, 66, 44, 48);
            } else if (n >= 11) {
                figura(t, s, n);
            } else {
                pips(t, s, n);
            }
        } else {
            jolly(t, asset == QLatin1String("fj152gif") ? 2 : 1);
        }
    }
    // The painter must let go of the image before its pixels are moved into the pixmap.
    painter.end();
    return QPixmap::fromImage(std::move(img));
}
