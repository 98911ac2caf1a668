/*
 * Checks how card keys turn into pictures and what those pictures look like. A key goes through
 * cartaAsset, or a pack number through dorsoAsset, to an asset name, which cartaPixmap draws at a
 * requested size; getCarta, getDorso and their scaled variants return Bitmaps that the tests own
 * and delete. Two helpers measure the share of red and of dark pixels in a region, so colours are
 * judged by proportion and not by comparing with stored images.
 */
#include "Media/Img_Man.h"

#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds the 52 face keys as F, a suit letter and a number padded to two digits: suit c with 7
// gives "Fc07".
QStringList allFaceKeys() {
    QStringList keys;
    for (QChar s : {QChar('c'), QChar('q'), QChar('f'), QChar('p')}) {
        for (int n = 1; n <= 13; ++n) {
            keys << QStringLiteral("F%1%2").arg(s).arg(n, 2, 10, QLatin1Char('0'));
        }
    }
    return keys;
}

// Share of clearly red pixels in a region of the picture.
double redShare(const QImage& img, const QRect& r) {
    int red = 0;
    int all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            ++all;
            // Transparent pixels fail the alpha test yet still count in the total, so an empty
            // area lowers the share.
            if (c.alpha() > 200 && c.red() > 150 && c.green() < 90 && c.blue() < 90) {
                ++red;
            }
        }
    }
    // A region without pixels gives 0 instead of dividing by zero.
    return all ? double(red) / all : 0;
}

double darkShare(const QImage& img, const QRect& r) {
    int dark = 0;
    int all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            ++all;
            // A pixel counted here can't be counted by redShare, which wants red above 150.
            if (c.alpha() > 200 && c.red() < 70 && c.green() < 70 && c.blue() < 70) {
                ++dark;
            }
        }
    }
    return all ? double(dark) / all : 0;
}

TEST(ImgManCarte, KeysPickTheirPictures) {
    struct Case {
        const char* key;
        const char* asset;
    };
    // The malformed keys fall back to the fj151gif joker. "Fc1 ", "Fc 1" and "Fc+1" have the
    // length of a valid key, so checking the length alone would let them through.
    const Case cases[] = {
        {"Fc01", "fc01gif"},   {"Ff13", "ff13gif"},   {"Fq10", "fq10gif"},   {"Fp07", "fp07gif"},
        {"Fj151", "fj151gif"}, {"Fj161", "fj151gif"}, {"Fj152", "fj152gif"}, {"Fj162", "fj152gif"},
        {"Fc14", "fj151gif"},  {"Xc01", "fj151gif"},  {"Fx01", "fj151gif"},  {"", "fj151gif"},
        {"Fc1", "fj151gif"},   {"Fj15", "fj151gif"},  {"Fc1 ", "fj151gif"},  {"Fc 1", "fj151gif"},
        {"Fc+1", "fj151gif"},  {"Fq00", "fj151gif"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Img_Man::cartaAsset(QString::fromLatin1(c.key)), QString::fromLatin1(c.asset))
            << c.key;
    }
    EXPECT_EQ(Img_Man::dorsoAsset(1), QStringLiteral("dorsoBlugif"));
    EXPECT_EQ(Img_Man::dorsoAsset(2), QStringLiteral("dorsoRossogif"));
    EXPECT_EQ(Img_Man::dorsoAsset(0), QStringLiteral("dorsoBlugif"));
    EXPECT_EQ(Img_Man::dorsoAsset(3), QStringLiteral("dorsoBlugif"));
}

TEST(ImgManCarte, EveryCardHasADistinctPortraitPicture) {
    const QSize stored = Img_Man::cartaSize();
    // Multiplying crosswise compares the ratio in whole numbers, with no rounding.
    EXPECT_EQ(stored.width() * 5, stored.height() * 4) << "portrait 4:5";
    QStringList keys = allFaceKeys();
    keys << QStringLiteral("Fj151") << QStringLiteral("Fj152");
    QSet<QByteArray> seen;
    for (const QString& k : keys) {
        std::unique_ptr<Bitmap> b(Img_Man::getCarta(k));
        ASSERT_FALSE(b->isEmpty()) << qPrintable(k);
        EXPECT_EQ(b->pixmap().size(), stored);
        const QImage img = b->pixmap().toImage();
        // The bytes are copied, so the set entries outlive the image they came from.
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    for (int pack : {1, 2}) {
        std::unique_ptr<Bitmap> back(Img_Man::getDorso(pack));
        const QImage img = back->pixmap().toImage();
        seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
    }
    // Equal pictures would collapse into one set entry and bring the count below 52 + 2 + 2.
    EXPECT_EQ(seen.size(), 56) << "52 faces, two jokers and two backs, all different";
}

TEST(ImgManCarte, SuitColoursShowInTheCornerAtTableSize) {
    // The corner strip is what a fanned hand shows: red for hearts and
    // diamonds, black for clubs and spades, at a small table size.
    const QSize size(55, 69);
    // 55 / 4 by 69 * 2 / 5 gives 13 by 27, or 351 pixels: above 0.08 means at least 29 of them,
    // below 0.02 at most 7.
    const QRect corner(0, 0, size.width() / 4, size.height() * 2 / 5);
    for (const QString& k : allFaceKeys()) {
        const QImage img = Img_Man::cartaPixmap(Img_Man::cartaAsset(k), size).toImage();
        const bool red = k.at(1) == 'c' || k.at(1) == 'q';
        if (red) {
            EXPECT_GT(redShare(img, corner), 0.08) << qPrintable(k);
            EXPECT_LT(darkShare(img, corner), 0.02) << qPrintable(k);
        } else {
            EXPECT_GT(darkShare(img, corner), 0.08) << qPrintable(k);
            EXPECT_LT(redShare(img, corner), 0.02) << qPrintable(k);
        }
    }
}

TEST(ImgManCarte, BacksAreBlueAndRed) {
    const QSize size(80, 100);
    const QImage blue = Img_Man::cartaPixmap(Img_Man::dorsoAsset(1), size).toImage();
    const QImage red = Img_Man::cartaPixmap(Img_Man::dorsoAsset(2), size).toImage();
    const QColor b = blue.pixelColor(15, 20);
    const QColor r = red.pixelColor(15, 20);
    // The margin of 60 keeps out white or grey, whose channels are equal.
    EXPECT_GT(b.blue(), b.red() + 60);
    EXPECT_GT(r.red(), r.blue() + 60);
}

TEST(ImgManCarte, ScaledPicturesFitTheHeightAndAreNeverEnlarged) {
    std::unique_ptr<Bitmap> small(Img_Man::getCartaScalata(QStringLiteral("Fc05"), 172));
    // At 4:5 a height of 172 gives a width of 137.6, cut down to 137.
    EXPECT_EQ(small->pixmap().size(), QSize(137, 172));
    std::unique_ptr<Bitmap> stored(Img_Man::getCarta(QStringLiteral("Fc05")));
    std::unique_ptr<Bitmap> viaResize(Img_Man::resize(
        stored.get(), Img_Man::getRatioResizeImg(172, stored->width(), stored->height())));
    EXPECT_EQ(viaResize->pixmap().size(), small->pixmap().size());

    std::unique_ptr<Bitmap> huge(Img_Man::getDorsoScalato(2, 5000));
    EXPECT_EQ(huge->pixmap().size(), Img_Man::cartaSize());
    std::unique_ptr<Bitmap> none(Img_Man::getCartaScalata(QStringLiteral("Fc05"), 0));
    EXPECT_TRUE(none->isEmpty());

    // One drawing per size: a second card of the same face and size shares it.
    std::unique_ptr<Bitmap> again(Img_Man::getCartaScalata(QStringLiteral("Fc05"), 172));
    // Equal cache keys mean the same pixel data; two separate drawings would differ here even if
    // they looked alike.
    EXPECT_EQ(again->pixmap().cacheKey(), small->pixmap().cacheKey());
}

} // namespace
