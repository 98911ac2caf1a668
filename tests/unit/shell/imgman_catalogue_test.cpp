/*
 * Calls the getters and size helpers of Img_Man directly and checks what they hand back: who owns
 * a picture, when its pixels are shared, and how sizes are worked out. A getter keeps one object
 * cached for the whole process, so tests in one run share that state, and a test that depends on a
 * first call has to empty the cache itself. The table background also depends on the stage size in
 * MobSettings, which a scope guard sets and puts back. The last test paints the splash background
 * twice, from its ready picture and from its vectors, and compares the pixels.
 */
#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Media/SfondoSplash.h"
#include "Mobile/MobUtils/MobSettings.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionGraphicsItem>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sets the stage size for one scope. The destructor also runs when a failed ASSERT leaves the test
// early, and it undoes direct writes to stageW and stageH made in between, so no size leaks into
// the next test.
struct StageSize {
    StageSize(double w, double h) : oldW(MobSettings::stageW), oldH(MobSettings::stageH) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
    }
    ~StageSize() {
        MobSettings::stageW = oldW;
        MobSettings::stageH = oldH;
    }
    double oldW, oldH;
};

// Drops the cached object of a getter so that the next call starts afresh:
// the same thing a screen does when its scene goes away.
void forget(Bitmap* (*getter)(bool)) {
    // With true the getter returns the cached object, or makes one if there is none, so there is
    // an object to delete either way.
    delete getter(true);
}

TEST(ImgManCatalogue, FirstCallIsCachedLaterCallsShareItsPixels) {
    // An earlier test in the same process may have left this picture cached; the first call below
    // would then return a copy and not the cached object.
    forget(&Img_Man::get_exit);
    Bitmap* first = Img_Man::get_exit(false);
    Bitmap* second = Img_Man::get_exit(false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Two separate items, one pixel buffer: equal cache keys mean that QPixmap's implicit sharing
    // is still in place.
    EXPECT_EQ(first->pixmap().cacheKey(), second->pixmap().cacheKey()) << "pixels are shared";
    EXPECT_EQ(Img_Man::get_exit(true), first);
    EXPECT_EQ(Img_Man::get_exit(true), first);
    // The copy belongs to the caller. The first object is the cached one and stays for later
    // calls.
    delete second;
}

TEST(ImgManCatalogue, PictureDeletedWithItsScreenIsMadeAgainAlive) {
    // A QPointer turns null when its object is deleted, so the deletion can be tested without
    // touching a dangling pointer.
    QPointer<Bitmap> taken;
    {
        QGraphicsScene firstTable;
        taken = Img_Man::get_chiudi(true);
        firstTable.addItem(taken);
    }
    EXPECT_TRUE(taken.isNull()) << "the scene owned and deleted it";
    // A second table gets a live picture, under both flags.
    QGraphicsScene secondTable;
    Bitmap* again = Img_Man::get_chiudi(true);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isEmpty());
    secondTable.addItem(again);
    EXPECT_EQ(Img_Man::get_chiudi(true), again);
    // The cached object now belongs to the second scene, so false gives a copy that the caller
    // must delete.
    std::unique_ptr<Bitmap> copy(Img_Man::get_chiudi(false));
    EXPECT_NE(copy.get(), again);
    EXPECT_EQ(copy->pixmap().cacheKey(), again->pixmap().cacheKey());
}

TEST(ImgManCatalogue, RatioShrinksByTheLongerSideOnly) {
    struct Case {
        double maxdim, w, h, expected;
    };
    // The ratio is the bound over the longer side, capped at 1: 100x300 under 100 gives 100/300,
    // while 10x10 is not enlarged. A bound of zero or less gives 0 even for a 0x0 picture; a 0x0
    // picture under a positive bound gives 1.
    const Case cases[] = {
        {100, 200, 50, 0.5}, {100, 80, 100, 1},  {100, 100, 300, 1.0 / 3}, {100, 150, 150, 2.0 / 3},
        {100, 10, 10, 1},    {100, 100, 100, 1}, {0, 200, 50, 0},          {-5, 200, 50, 0},
        {100, 0, 0, 1},      {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Img_Man::getRatioResizeImg(c.maxdim, c.w, c.h), c.expected)
            << c.maxdim << " " << c.w << "x" << c.h;
    }
}

TEST(ImgManCatalogue, ResizeOneIsItselfOtherwiseASmoothedCopy) {
    QPixmap px(101, 51);
    px.fill(Qt::red);
    Bitmap b(px);
    // At ratio 1 the very same pointer comes back, so a caller may delete the result only when it
    // differs from its argument.
    EXPECT_EQ(Img_Man::resize(&b, 1), &b);

    std::unique_ptr<Bitmap> half(Img_Man::resize(&b, 0.5));
    ASSERT_NE(half.get(), &b);
    // Fractions are dropped: 101 * 0.5 = 50.5 becomes 50, and 51 * 0.5 = 25.5 becomes 25.
    EXPECT_EQ(half->width(), 50);
    EXPECT_EQ(half->height(), 25);
    EXPECT_EQ(half->transformationMode(), Qt::SmoothTransformation);
    EXPECT_EQ(half->pixmap().toImage().pixelColor(25, 12), QColor(Qt::red));
    EXPECT_EQ(b.width(), 101) << "the original is left as it was";
    EXPECT_EQ(b.height(), 51);

    // No size left: an empty picture, never a crash.
    for (double r : {0.0, -1.0, 0.001}) {
        // The ratio 0.001 is positive, yet 101 * 0.001 = 0.101 drops to a width of 0.
        std::unique_ptr<Bitmap> none(Img_Man::resize(&b, r));
        ASSERT_NE(none.get(), nullptr) << r;
        EXPECT_TRUE(none->isEmpty()) << r;
    }
    // Fitting through a zero or negative bound ends in an empty picture too.
    std::unique_ptr<Bitmap> fitted(
        Img_Man::resize(&b, Img_Man::getRatioResizeImg(0, b.width(), b.height())));
    EXPECT_TRUE(fitted->isEmpty());
}

TEST(ImgManCatalogue, TilingCountsAndLastTileSizes) {
    struct Case {
        int w, h, cols, rows, lastW, lastH;
    };
    // 720 is 2 * 256 + 208 and 960 is 3 * 256 + 192, hence 3 columns by 4 rows with a last tile of
    // 208x192. An exact multiple such as 512 gets two full tiles and no empty third.
    const Case cases[] = {
        {720, 960, 3, 4, 208, 192},
        {960, 720, 4, 3, 192, 208},
        {512, 256, 2, 1, 256, 256},
        {1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const QList<QRect> tiles = Img_Man::pianoTasselli(c.w, c.h, 256, 256);
        ASSERT_EQ(tiles.size(), c.cols * c.rows) << c.w << "x" << c.h;
        EXPECT_EQ(tiles.first(), QRect(0, 0, std::min(256, c.w), std::min(256, c.h)));
        EXPECT_EQ(tiles.last().width(), c.lastW);
        EXPECT_EQ(tiles.last().height(), c.lastH);
        // QRect::right() is left + width - 1, so the last column of a 720 wide area is 719.
        EXPECT_EQ(tiles.last().right(), c.w - 1);
        EXPECT_EQ(tiles.last().bottom(), c.h - 1);
    }
    EXPECT_TRUE(Img_Man::pianoTasselli(0, 960, 256, 256).isEmpty());
    EXPECT_TRUE(Img_Man::pianoTasselli(720, 960, 0, 256).isEmpty());
}

TEST(ImgManCatalogue, TableBackgroundIsTheTileRepeatedAndRebuiltOnResize) {
    StageSize portrait(720, 960);
    std::unique_ptr<Bitmap> tile(Img_Man::getByAsset(QStringLiteral("pool_table"), false));
    ASSERT_EQ(tile->width(), 256);
    ASSERT_EQ(tile->height(), 256);

    QPointer<Bitmap> bg = Img_Man::get_table_bg(false);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->width(), 720);
    EXPECT_EQ(bg->height(), 960);
    EXPECT_EQ(Img_Man::get_table_bg(true), bg.data()) << "same size: same object";

    const QImage t = tile->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage img = bg->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // Each point maps back into the tile by its remainder: (600, 800) is (88, 32), and the far
    // corner (719, 959) is (207, 191), inside a cut tile.
    for (QPoint p : {QPoint(0, 0), QPoint(300, 100), QPoint(719, 959), QPoint(600, 800)}) {
        EXPECT_EQ(img.pixel(p), t.pixel(p.x() % 256, p.y() % 256)) << p.x() << "," << p.y();
    }

    // Rotation: a new background of the new size; the old one goes blank.
    MobSettings::stageW = 960;
    MobSettings::stageH = 720;
    Bitmap* turned = Img_Man::get_table_bg(false);
    EXPECT_NE(turned, bg.data());
    EXPECT_EQ(turned->width(), 960);
    EXPECT_EQ(turned->height(), 720);
    // The replaced background loses its pixels but remains a live object, which its holder still
    // has to delete.
    EXPECT_TRUE(bg->isEmpty());
    delete bg.data();

    // A change of height alone rebuilds it too.
    MobSettings::stageH = 600;
    QPointer<Bitmap> shorter = Img_Man::get_table_bg(false);
    EXPECT_EQ(shorter->height(), 600);
    delete turned;

    // A background deleted by its screen is not handed out again.
    delete shorter.data();
    // The stage size has not changed since the deleted one was made, so comparing sizes alone
    // would not reveal that it is gone.
    Bitmap* fresh = Img_Man::get_table_bg(false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->width(), 960);
    EXPECT_EQ(fresh->height(), 600);
    delete fresh;
}

TEST(ImgManCatalogue, EveryGetterGivesAPicture) {
    using Getter = Bitmap* (*)(bool);
    const Getter getters[] = {
        &Img_Man::get_splash_bg,   &Img_Man::get_game_banner,
        &Img_Man::get_fb_login,    &Img_Man::get_fb_login_ghost,
        &Img_Man::get_reg_btn,     &Img_Man::get_resetpassw,
        &Img_Man::get_backBtn,     &Img_Man::get_boxe_glove,
        &Img_Man::get1v1,          &Img_Man::get2v2,
        &Img_Man::get_podium,      &Img_Man::get_classifica,
        &Img_Man::get_glove,       &Img_Man::get_boxglovejpg,
        &Img_Man::get_exit,        &Img_Man::get_info,
        &Img_Man::get_reload,      &Img_Man::get_star,
        &Img_Man::get_coppagold,   &Img_Man::get_coppasilver,
        &Img_Man::get_coppabronze, &Img_Man::get_alloro,
        &Img_Man::get_secondo,     &Img_Man::get_chiudi,
        &Img_Man::get_wait_users,  &Img_Man::get_annulla_mossa,
        &Img_Man::get_option,      &Img_Man::get_numeri,
        &Img_Man::get_semi,        &Img_Man::get_suonoOn,
        &Img_Man::get_suonoOff,    &Img_Man::get_table_bg,
    };
    // Must be in force before the loop, because get_table_bg takes its size from the stage.
    StageSize size(720, 1280);
    QGraphicsScene owner; // takes every picture so nothing is left over
    int i = 0;
    for (Getter g : getters) {
        Bitmap* b = g(false);
        ASSERT_NE(b, nullptr) << "getter #" << i;
        EXPECT_FALSE(b->isEmpty()) << "getter #" << i;
        // A picture that already sits in a scene stays there; the others go to the owner scene,
        // which deletes them at the end.
        if (!b->scene()) {
            owner.addItem(b);
        }
        ++i;
    }
    for (const QString& name : Img_Man::nomiAsset()) {
        Bitmap* b = Img_Man::getByAsset(name, false);
        EXPECT_FALSE(b->isEmpty()) << qPrintable(name);
        if (!b->scene()) {
            owner.addItem(b);
        }
    }
    std::unique_ptr<GifLoading> spin(Img_Man::get_gifloading());
    EXPECT_GT(spin->width(), 0);
    EXPECT_GT(spin->height(), 0);
    // The boxed glove fits the glove's box exactly, so its ratio is the glove's.
    std::unique_ptr<Bitmap> glove(Img_Man::get_glove(false));
    // The loop left the cached pictures in the owner scene, so these calls return copies that the
    // unique_ptr may delete.
    std::unique_ptr<Bitmap> boxed(Img_Man::get_boxglovejpg(false));
    EXPECT_EQ(glove->pixmap().size(), boxed->pixmap().size());
    EXPECT_FALSE(boxed->pixmap().hasAlphaChannel()) << "drawn opaque, like a photograph";
}

} // namespace

// The start screen's background: the picture drawn ahead for the first frame
// is the one the vectors draw, on a screen the picture covers as it stands
// and on one wider than it (scaled up).
TEST(ImgManCatalogue, SplashBackgroundDrawnAheadIsTheOneItsVectorsDraw) {
    for (const QSize schermo : {QSize(720, 1280), QSize(1280, 720), QSize(1200, 2100)}) {
        // Paints a new background into an image, with no scene or view. With false, the picture
        // drawn ahead is dropped first, so the vectors have to draw.
        const auto dipinto = [&](bool anticipo) {
            std::unique_ptr<SfondoSplash> sfondo(Img_Man::sfondoSplash(schermo));
            if (!anticipo)
                sfondo->lasciaAnticipo();
            // Starting from black lets the centre pixel check below tell a painted image from an
            // untouched one; two untouched images would also compare equal.
            QImage img(schermo, QImage::Format_RGB32);
            img.fill(Qt::black);
            QPainter p(&img);
            QStyleOptionGraphicsItem option;
            sfondo->paint(&p, &option, nullptr);
            return img;
        };
        const QImage avanti = dipinto(true);
        const QImage vettori = dipinto(false);
        ASSERT_EQ(avanti.size(), vettori.size());
        int diversi = 0;
        for (int y = 0; y < avanti.height(); ++y) {
            for (int x = 0; x < avanti.width(); ++x) {
                const QRgb a = avanti.pixel(x, y);
                const QRgb b = vettori.pixel(x, y);
                // A pixel counts once however many channels differ, and a difference of up to 2
                // per channel is accepted: 100 against 102 passes, 100 against 103 counts.
                diversi += std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2 ||
                           std::abs(qBlue(a) - qBlue(b)) > 2;
            }
        }
        EXPECT_EQ(diversi, 0) << schermo.width() << "x" << schermo.height();
        // Not black: the picture itself was drawn.
        EXPECT_NE(vettori.pixel(schermo.width() / 2, schermo.height() / 2), qRgb(0, 0, 0));
    }
}
