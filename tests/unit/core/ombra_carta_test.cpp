#include "Controller/carta.h"
#include "Media/OmbraCarta.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "core_fixture.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Cards of the size a four-seat table gives them in portrait.
struct MisuraCarta {
    MisuraCarta() {
        MobSettings::realCartaW = 96;
        MobSettings::realCartaH = 120;
    }
    ~MisuraCarta() {
        MobSettings::realCartaW = w;
        MobSettings::realCartaH = h;
    }
    double w = MobSettings::realCartaW, h = MobSettings::realCartaH;
};

// The card drawn on a cloth-coloured ground at whole pixels, with the
// effect it has, or with the Qt effect its shadow stands for.
QImage disegna(carta* c, bool conQt) {
    if (conQt) {
        auto* e = new QGraphicsDropShadowEffect;
        e->setOffset(5 * std::cos(M_PI / 4), 5 * std::sin(M_PI / 4));
        e->setBlurRadius(10);
        e->setColor(QColor(0, 0, 0, 51));
        c->setGraphicsEffect(e);
    }
    QGraphicsScene scena(QRectF(0, 0, 260, 260));
    scena.setBackgroundBrush(QColor(0x1D, 0x6B, 0x36));
    scena.addItem(c);
    c->setPos(40, 50);
    QImage img(260, 260, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                     QPainter::TextAntialiasing);
    scena.render(&p, QRectF(0, 0, 260, 260), QRectF(0, 0, 260, 260));
    p.end();
    scena.removeItem(c);
    return img;
}

int scartoMassimo(const QImage& a, const QImage& b) {
    int m = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            m = std::max({m, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
        }
    return m;
}

} // namespace

TEST(OmbraCarta, TheShadowIsTheOneQtsDropShadowCasts) {
    struct Caso {
        const char* nome;
        std::function<void(carta*)> prepara;
    };
    const Caso casi[] = {
        {"face", [](carta*) {}},
        {"back", [](carta* c) { c->setcartadorsofrancese(2); }},
        {"selected, outlined", [](carta* c) { c->setselected(); }},
        {"hover outline", [](carta* c) { c->sethighlightsize(); }},
        {"the top strip of a meld",
         [](carta* c) { c->setScrollRect(QRectF(0, 0, c->dimensioneMostrata().width(), 30)); }},
    };
    MisuraCarta misura;
    Carte carte;
    for (const Caso& caso : casi) {
        carta* nostra = carte(QStringLiteral("q121"));
        carta* loro = carte(QStringLiteral("q121"));
        caso.prepara(nostra);
        caso.prepara(loro);
        ASSERT_NE(qobject_cast<OmbraCarta*>(nostra->graphicsEffect()), nullptr);
        const QImage a = disegna(nostra, false);
        const QImage b = disegna(loro, true);
        // The same pixels, but for rounding along the card's own antialiased rim.
        EXPECT_LE(scartoMassimo(a, b), 2) << caso.nome;
        // And there is a shadow: darker cloth just right of the card (and of
        // any outline), along its middle.
        const QRectF r = nostra->mapRectToScene(nostra->boundingRect());
        int scure = 0;
        for (int x = int(r.right()) + 1; x < int(r.right()) + 20; ++x)
            scure += qGreen(a.pixel(x, int(r.center().y()))) < 0x6B - 4;
        EXPECT_GE(scure, 3) << caso.nome;
    }
}
