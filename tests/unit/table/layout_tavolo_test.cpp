// The table's layout arithmetic on the worked examples: two and four seats,
// both orientations, truncation only where the whole-number fields are.
#include "Mobile/Viewer/LayoutTavolo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using namespace LayoutTavolo;

namespace {

struct Esempio {
    const char* nome;
    double W, H;
    int tipo;
    double w, h;
    int b, bw, bh, ws;
    double yc; // Yc, or M at a four-seat landscape table
    QPointF mazzo, monte;
    double yMano;
    QList<int> xMano; // first, second, last of 13
};

const Esempio kEsempi[] = {
    {"due landscape",
     1280,
     720,
     1,
     137.2222,
     171.5278,
     137,
     274,
     137,
     70,
     205.7361,
     {497, 210},
     {645, 210},
     545,
     {1, 96, 1143}},
    {"due portrait",
     720,
     1280,
     1,
     138,
     172.5,
     138,
     274,
     137,
     138,
     485.25,
     {217, 490},
     {365, 490},
     1104,
     {1, 49, 583}},
    {"quattro landscape",
     1280,
     720,
     2,
     123,
     153.75,
     123,
     216,
     123,
     70,
     342.125,
     {578, 183},
     {578, 347},
     563,
     {1, 97, 1158}},
    {"quattro portrait",
     1080,
     1920,
     2,
     168.8889,
     211.1111,
     168,
     336,
     187,
     70,
     760.9444,
     {366, 765},
     {545, 765},
     1705,
     {1, 76, 912}},
};

} // namespace

TEST(LayoutTavolo, WorkedExamplesOfSizesCentreAndHand) {
    for (const Esempio& e : kEsempi) {
        SCOPED_TRACE(e.nome);
        const Palco p{e.W, e.H, e.tipo};
        const Dimensioni d = dimensioni(p, 70);
        EXPECT_NEAR(d.w, e.w, 1e-3);
        EXPECT_NEAR(d.h, e.h, 1e-3);
        EXPECT_EQ(d.b, e.b);
        EXPECT_EQ(d.bw, e.bw);
        EXPECT_EQ(d.bh, e.bh);
        EXPECT_EQ(d.ws, e.ws); // kept where the table does not recompute it
        const bool meta = e.tipo == 2 && p.landscape();
        EXPECT_NEAR(meta ? metaTavolo(p, d) : yZonaCentrale(p, d), e.yc, 1e-3);
        const ZonaCentrale z = zonaCentrale(p, d);
        EXPECT_EQ(z.mazzo, e.mazzo);
        EXPECT_EQ(z.monte, e.monte);
        EXPECT_EQ(z.labelCarteMazzo, QPointF(e.mazzo.x() - 60, e.mazzo.y()));
        EXPECT_EQ(cartaMano(p, d, 0, 13), QPointF(e.xMano[0], e.yMano));
        EXPECT_EQ(cartaMano(p, d, 1, 13).x(), e.xMano[1]);
        EXPECT_EQ(cartaMano(p, d, 12, 13).x(), e.xMano[2]);
    }
}

TEST(LayoutTavolo, TheSpreadOfAHand) {
    const Palco p{1280, 720, 1};
    const Dimensioni d = dimensioni(p, 70);
    EXPECT_NEAR(fattoreMano(p, d, 13), 0.694, 1e-3);
    // Eight cards fit at 1.01: x = 1, 139, ..., 971.
    EXPECT_DOUBLE_EQ(fattoreMano(p, d, 8), 1.01);
    EXPECT_EQ(cartaMano(p, d, 1, 8).x(), 139);
    EXPECT_EQ(cartaMano(p, d, 7, 8).x(), 971);
    // A full spread puts the last card's right edge at W + 1.
    const double f = fattoreMano(p, d, 13);
    EXPECT_NEAR(1 + 12 * d.w * f + d.w, 1281, 1e-6);
}

TEST(LayoutTavolo, ASquareStageIsPortraitForTheTable) {
    const Palco p{900, 900, 1};
    EXPECT_FALSE(p.landscape());
    const Dimensioni d = dimensioni(p, 70);
    EXPECT_DOUBLE_EQ(d.w, (900 - 30) / 5.0);
}

TEST(LayoutTavolo, MeldAreasBadgesAndControls) {
    {
        const Palco p{1280, 720, 1};
        const Dimensioni d = dimensioni(p, 70);
        const QList<QPointF> a = areeAttacchi(p, d);
        EXPECT_EQ(a[0], QPointF(5, 5));
        EXPECT_NEAR(a[1].x(), 6 * d.w + 30, 1e-9);
        EXPECT_EQ(badgeAvversari(p, d), QList<QPointF>{QPointF(497, 3)});
        const Controlli c = controlli(p, d);
        EXPECT_NEAR(c.info.x(), 1280 - 137 - 5, 1e-9);
        EXPECT_NEAR(c.info.y(), 720 - d.h - 25 - 137, 1e-9);
        EXPECT_NEAR(c.ordina.y(), c.info.y() - 137 - 5, 1e-9);
        EXPECT_EQ(c.tornaAGiocare, QPointF(490, 285));
        EXPECT_EQ(c.confermaJolly.size(), QSizeF(150, 177));
        EXPECT_NEAR(c.labelJolly.y(), c.confermaJolly.y() - 35, 1e-9);
    }
    {
        const Palco p{720, 1280, 1};
        const Dimensioni d = dimensioni(p, 70);
        EXPECT_EQ(badgeAvversari(p, d), QList<QPointF>{QPointF(720 - 138 - 5, 3)});
        EXPECT_EQ(areeAttacchi(p, d)[1], QPointF(5, 5));
        EXPECT_NEAR(areeAttacchi(p, d)[0].y(), 485.25 + 172.5 + 15, 1e-9);
        EXPECT_EQ(controlli(p, d).confermaJolly.topLeft(), QPointF(5, 485.25 - 25));
    }
    {
        const Palco p{1280, 720, 2};
        const Dimensioni d = dimensioni(p, 70);
        const QList<QPointF> a = areeAttacchi(p, d);
        EXPECT_EQ(a[0], QPointF(5, 342.125));
        EXPECT_EQ(a[1], QPointF(640 + 61.5 + 10, 128));
        EXPECT_EQ(a[2], QPointF(5, 128));
        EXPECT_EQ(a[3], QPointF(711.5, 342.125));
        EXPECT_EQ(badgeAvversari(p, d),
                  (QList<QPointF>{QPointF(1280 - 216 - 20, 1), QPointF(578, 1), QPointF(1, 1)}));
    }
    {
        const Palco p{1080, 1920, 2};
        const Dimensioni d = dimensioni(p, 70);
        EXPECT_EQ(badgeAvversari(p, d),
                  (QList<QPointF>{QPointF(1080 - 336, 1), QPointF(372, 1), QPointF(1, 1)}));
        EXPECT_EQ(areeAttacchi(p, d)[1], QPointF(545, 187 + 15));
    }
}

TEST(LayoutTavolo, SlotStacksAndStrips) {
    Slot s{1, 75, 100, false};
    // Divisors: 4 up to six cards, 5.5 from seven, 6.5 whenever a banner shows.
    EXPECT_EQ(divisorePila(6, false), 4);
    EXPECT_EQ(divisorePila(7, false), 5.5);
    EXPECT_EQ(divisorePila(3, true), 6.5);
    // A four-card meld after the opening: y = 0, 25, 50, 75, strips 26.3 high.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(posizioneCartaSlot(s, i, 4, false), QPointF(0, 25.0 * i));
    EXPECT_NEAR(strisciaSlot(s).height(), 100 / 3.8, 1e-9);
    EXPECT_GT(strisciaSlot(s).height(), 25); // neighbouring strips overlap by a sliver
    EXPECT_EQ(posizioneCartaSlot(s, 6, 7, false), QPointF(0, 6 * 100 / 5.5));

    // Four seats: a fan in portrait, 2W x H; W x 1.5H in landscape.
    Slot f{2, 75, 100, true};
    EXPECT_EQ(larghezzaSlot(f), 150);
    EXPECT_EQ(altezzaSlot(f), 100);
    EXPECT_EQ(posizioneCartaSlot(f, 4, 5, false), QPointF(100, 0));
    // n cards fan (n + 2) x W/3 wide: wider than the slot from the fifth on.
    EXPECT_GT(posizioneCartaSlot(f, 4, 5, false).x() + f.W, larghezzaSlot(f));
    f.portrait = false;
    EXPECT_EQ(larghezzaSlot(f), 75);
    EXPECT_EQ(altezzaSlot(f), 150);
}

TEST(LayoutTavolo, SlotPlacesInAnArea) {
    Area a;
    a.slot = Slot{1, 75, 100, false};
    a.stageW = 1280;
    a.landscapeStretto = true;
    // Two seats, landscape: a row of three and the fourth under the first.
    EXPECT_EQ(posizioniSlot(a),
              (QList<QPointF>{QPointF(0, 0), QPointF(77, 0), QPointF(154, 0), QPointF(0, 108)}));
    // A square stage keeps one row of four.
    a.landscapeStretto = false;
    EXPECT_EQ(posizioniSlot(a).last(), QPointF(231, 0));

    // Four seats, portrait: a column, compacted as soon as slot 2 shows
    // (slot 1 used), so the column stays above the deck and the pile.
    Area c;
    c.slot = Slot{2, 75, 100, true};
    EXPECT_EQ(posizioniSlot(c)[3], QPointF(0, 306));
    for (int usato : {1, 2}) {
        c.piuAltoUsato = usato;
        EXPECT_EQ(posizioniSlot(c)[3], QPointF(0, 165));
    }

    // An upper area's column keeps those steps on a freshly built table, and
    // steps closer when badges built taller push the area down: it still
    // ends above the deck and the pile.
    for (const Palco& p : {Palco{720, 1280, 2}, Palco{1080, 1920, 2}, Palco{480, 800, 2}}) {
        Dimensioni d = dimensioni(p, 0);
        Area u;
        u.slot = Slot{2, d.w, d.h, true};
        u.piuAltoUsato = 3;
        const double libero = posizioniSlot(u)[3].y();
        for (int indice : {2, 3}) {
            u.altezzaMax = altezzaMaxColonna(p, d, indice);
            EXPECT_DOUBLE_EQ(posizioniSlot(u)[3].y(), libero) << p.W;
        }
        d.hb = d.bh + 60;
        u.altezzaMax = altezzaMaxColonna(p, d, 2);
        EXPECT_LT(posizioniSlot(u)[3].y(), libero) << p.W;
        EXPECT_LE(d.hb + 15 + posizioniSlot(u)[3].y() + d.h, yZonaCentrale(p, d) + 5) << p.W;
    }
    EXPECT_DOUBLE_EQ(altezzaMaxColonna(Palco{720, 1280, 2}, dimensioni(Palco{720, 1280, 2}, 0), 4),
                     0);
    EXPECT_DOUBLE_EQ(altezzaMaxColonna(Palco{1280, 720, 2}, dimensioni(Palco{1280, 720, 2}, 0), 2),
                     0);

    // Four seats, landscape, 800 wide with W = 75 and buttons of 75: room
    // 227.5 against a need of 325, so areas 2 and 4 overlap their slots.
    Area o;
    o.slot = Slot{2, 75, 100, false};
    o.stageW = 800;
    o.dimMenuButton = 75;
    for (int indice : {2, 4}) {
        o.indice = indice;
        const QList<QPointF> p = posizioniSlot(o);
        EXPECT_DOUBLE_EQ(p[1].x(), 50.625);
        EXPECT_DOUBLE_EQ(p[2].x(), 101.25);
        EXPECT_DOUBLE_EQ(p[3].x(), 151.875);
    }
    for (int indice : {1, 3}) {
        o.indice = indice;
        EXPECT_DOUBLE_EQ(posizioniSlot(o)[3].x(), 3 * 77.0);
    }
}

// Four seats, landscape: a slot of 1.5 card heights would reach from an
// upper area into the lower ones and from a lower one into the hand; it is
// cut to the room, and nothing changes where it fits.
TEST(LayoutTavolo, FourSeatLandscapeSlotsKeepToTheirRow) {
    for (const auto& [W, H] : {std::pair{1280.0, 720.0}, {1920.0, 1080.0}, {800.0, 480.0}}) {
        const Palco p{W, H, 2};
        const Dimensioni d = dimensioni(p, 0);
        Slot s{2, d.w, d.h, false};
        s.altezzaMax = altezzaMaxSlot(p, d);
        const double alto = altezzaSlot(s);
        const QList<QPointF> aree = areeAttacchi(p, d);
        EXPECT_LE(aree[1].y() + alto, aree[3].y() - 2) << W;
        EXPECT_LE(aree[0].y() + alto, cartaMano(p, d, 0, 13).y() - 2) << W;
        EXPECT_DOUBLE_EQ(alto, std::min(1.5 * d.h, s.altezzaMax)) << W;
    }
    // A stack steps closer only where its last card would pass the room:
    // whole cards (an opening still on the phone) more than strips.
    Slot s{2, 100, 125, false, 200};
    EXPECT_DOUBLE_EQ(posizioneCartaSlot(s, 2, 3, false).y(), 2 * 31.25);
    EXPECT_DOUBLE_EQ(posizioneCartaSlot(s, 4, 5, false).y(), 75.0);
    EXPECT_DOUBLE_EQ(posizioneCartaSlot(s, 4, 5, false, 125 / 3.8).y(), 4 * 31.25);
    EXPECT_DOUBLE_EQ(posizioneCartaSlot(s, 12, 13, false, 125 / 3.8).y(), 200 - 125 / 3.8);
    EXPECT_DOUBLE_EQ(altezzaMaxSlot(Palco{720, 1280, 2}, dimensioni(Palco{720, 1280, 2}, 0)), 0);
    EXPECT_DOUBLE_EQ(altezzaSlot(Slot{2, 100, 125, false}), 187.5);
}
