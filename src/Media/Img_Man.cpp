/*
 * Turns vector assets into pixmaps and hands them out as display items, keeping shared pixels in
 * one store that is made on first use and dropped with the application. Named pictures go through
 * picture(), which draws an asset once and then shares its pixels. Card faces and backs have a
 * cache of their own, keyed by asset and size, and the table cloth is composed again when the
 * stage changes size. The fitted banner and the start screen's first frame are drawn on other
 * threads, with a renderer of their own, and are not kept here.
 */
#include "Media/Img_Man.h"

#include "Media/BitmapInArrivo.h"
#include "Media/DisegnoCarta.h"
#include "Media/GifLoading.h"
#include "Media/Risorse.h"
#include "Media/SfondoSplash.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>

namespace {

// One asset's pixels and the item last remembered for them. The pixels outlive the item: when a
// screen deletes it the QPointer reads null, and picture() makes another without drawing again.
struct Slot {
    QPixmap pixels;
    QPointer<Bitmap> cached;
};

// The composed cloth with the stage size it was composed for, in whole pixels, by which
// get_table_bg() tells whether it is stale.
struct TableBg {
    QPixmap complete;
    QPointer<Bitmap> cached;
    int lastStageW = 0;
    int lastStageH = 0;
};

// Nothing here is locked. The drawing threads started below work on a QImage and a renderer of
// their own and must not reach for the store.
struct Store {
    QHash<QString, Slot> pics;
    TableBg table;
    QPixmap tassello;
    QHash<QString, QPixmap> carte; // asset + size
};

// The start screen's background.
const QString kSfondo = QStringLiteral("Default_Portrait_2x");

// Pictures that cover themselves whole (photographs, and backgrounds with
// their first shape): drawn without an alpha channel, so that nothing has to
// look for one later and they are copied rather than blended where laid down.
bool isOpaque(const QString& asset) {
    // A name listed here is drawn over white instead of transparency, so a picture with
    // see-through parts would show white there.
    return asset == QLatin1String("fb_login") || asset == QLatin1String("boxglove") ||
           asset == kSfondo || asset == QLatin1String("pool_table");
}

// Returns the pointer by reference, so that store() can fill it and dropStore() can clear it.
Store*& storePtr() {
    static Store* s = nullptr;
    return s;
}

// The pixels must go before the application does, so the store is dropped
// by a post routine rather than by static destruction.
void dropStore() {
    // A cached picture that no screen took is still the catalogue's own.
    for (Slot& slot : storePtr()->pics) {
        // An item with a scene or a parent belongs to that owner and is left to it.
        if (slot.cached && !slot.cached->scene() && !slot.cached->parentItem()) {
            delete slot.cached.data();
        }
    }
    TableBg& bg = storePtr()->table;
    if (bg.cached && !bg.cached->scene() && !bg.cached->parentItem()) {
        delete bg.cached.data();
    }
    delete storePtr();
    // Back to null, so that a later application object in the same process gets a new store and
    // registers the post routine again.
    storePtr() = nullptr;
}

// The first call also does the one-time preparations, before anything is drawn through the store.
// That is why get_game_banner_entro() calls it and ignores the result.
Store& store() {
    Store*& s = storePtr();
    if (!s) {
        initRisorse();
        // The labels drawn into the pictures name the app's font.
        Quillfen_TextField::caricaFont();
        s = new Store;
        qAddPostRoutine(dropStore);
    }
    return *s;
}

// A failed load is logged and returned as false, and the callers go on with an empty picture or
// without a renderer. It touches only its arguments, so the drawing threads can use it too.
bool apriSvg(QSvgRenderer& svg, const QString& asset) {
    if (!svg.load(QStringLiteral(":/img/%1.svg").arg(asset))) {
        qWarning("Img_Man: missing asset %s", qPrintable(asset));
        return false;
    }
    return true;
}

// The picture drawn into a size x size image, its whole self in the
// rectangle where (which may reach past the image: only what falls inside
// is drawn). An opaque picture is made without an alpha channel, so that
// nothing has to look for one later.
// As an image, which any thread may draw.
QImage disegnaImmagine(QSvgRenderer& svg, const QSize& size, const QRectF& where, bool opaque) {
    // A null image cannot be painted on, so an empty size ends here.
    if (size.width() <= 0 || size.height() <= 0) {
        return QImage();
    }
    QImage img(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is filled before painting. Under an opaque
    // picture the white also backs edges that antialiasing leaves partly covered.
    img.fill(opaque ? Qt::white : Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&p, where);
    p.end();
    return img;
}

// The pixmap form, for the GUI thread. The drawing threads stop at the image, because pixmaps are
// tied to the GUI thread.
QPixmap disegna(QSvgRenderer& svg, const QSize& size, const QRectF& where, bool opaque) {
    return QPixmap::fromImage(disegnaImmagine(svg, size, where, opaque));
}

// The size declared in the SVG becomes the picture's width and height, so changing it in an asset
// changes what screens lay out.
QPixmap renderAsset(const QString& asset) {
    QSvgRenderer svg;
    if (!apriSvg(svg, asset)) {
        return QPixmap();
    }
    const QSize size = svg.defaultSize();
    return disegna(svg, size, QRectF(QPointF(0, 0), QSizeF(size)), isOpaque(asset));
}

// With singleton false, the first call makes and remembers item 1, and the next two return items 2
// and 3 over the same pixels. If item 1 is then deleted, the following call makes item 4 and
// remembers that one.
Bitmap* picture(const QString& asset, bool singleton) {
    // Inserts an empty slot for a new asset. The reference stays good because nothing below
    // inserts into pics again.
    Slot& slot = store().pics[asset];
    // A null pixmap counts as not drawn yet, so an asset that failed to load is tried again, with
    // its warning, on the next call.
    if (slot.pixels.isNull()) {
        slot.pixels = renderAsset(asset);
    }
    if (!slot.cached) {
        slot.cached = new Bitmap(slot.pixels);
        return slot.cached;
    }
    // The remembered item may already be on a screen. A graphics item has one parent and one
    // scene, so adding it elsewhere moves it there.
    if (singleton) {
        return slot.cached;
    }
    return new Bitmap(slot.pixels);
}

// Each name is also the file name under :/img/. The list is separate from the getters, so an asset
// added to one has to be added to the other. Card assets are not in it.
const QStringList& assetNames() {
    static const QStringList names = {
        QStringLiteral("Default_Portrait_2x"),
        QStringLiteral("banner"),
        QStringLiteral("fb_login"),
        QStringLiteral("ghost_login"),
        QStringLiteral("regBtn"),
        QStringLiteral("reset_password"),
        QStringLiteral("backBtn"),
        QStringLiteral("Logout"),
        QStringLiteral("_1v1_new"),
        QStringLiteral("_2v2_new"),
        QStringLiteral("podium"),
        QStringLiteral("classifica"),
        QStringLiteral("boxe_glove"),
        QStringLiteral("boxglove"),
        QStringLiteral("exit"),
        QStringLiteral("info"),
        QStringLiteral("reload"),
        QStringLiteral("star"),
        QStringLiteral("coppa_gold"),
        QStringLiteral("coppa_silver"),
        QStringLiteral("coppa_bronze"),
        QStringLiteral("alloro"),
        QStringLiteral("secondo"),
        QStringLiteral("close"),
        QStringLiteral("sfida_amici"),
        QStringLiteral("annulla"),
        QStringLiteral("option"),
        QStringLiteral("numeri"),
        QStringLiteral("semi"),
        QStringLiteral("soundon"),
        QStringLiteral("soundoff"),
        QStringLiteral("pool_table"),
        QStringLiteral("loading"),
    };
    return names;
}

} // namespace

// clang-format off
Bitmap* Img_Man::get_splash_bg(bool s) { return picture(QStringLiteral("Default_Portrait_2x"), s); }
Bitmap* Img_Man::get_game_banner(bool s) { return picture(QStringLiteral("banner"), s); }
Bitmap* Img_Man::get_fb_login(bool s) { return picture(QStringLiteral("fb_login"), s); }
Bitmap* Img_Man::get_fb_login_ghost(bool s) { return picture(QStringLiteral("ghost_login"), s); }
Bitmap* Img_Man::get_reg_btn(bool s) { return picture(QStringLiteral("regBtn"), s); }
Bitmap* Img_Man::get_resetpassw(bool s) { return picture(QStringLiteral("reset_password"), s); }
Bitmap* Img_Man::get_backBtn(bool s) { return picture(QStringLiteral("backBtn"), s); }
// Takes the asset "Logout"; the one called "boxe_glove" is served by get_glove().
Bitmap* Img_Man::get_boxe_glove(bool s) { return picture(QStringLiteral("Logout"), s); }
Bitmap* Img_Man::get1v1(bool s) { return picture(QStringLiteral("_1v1_new"), s); }
Bitmap* Img_Man::get2v2(bool s) { return picture(QStringLiteral("_2v2_new"), s); }
Bitmap* Img_Man::get_podium(bool s) { return picture(QStringLiteral("podium"), s); }
Bitmap* Img_Man::get_classifica(bool s) { return picture(QStringLiteral("classifica"), s); }
Bitmap* Img_Man::get_glove(bool s) { return picture(QStringLiteral("boxe_glove"), s); }
Bitmap* Img_Man::get_boxglovejpg(bool s) { return picture(QStringLiteral("boxglove"), s); }
Bitmap* Img_Man::get_exit(bool s) { return picture(QStringLiteral("exit"), s); }
Bitmap* Img_Man::get_info(bool s) { return picture(QStringLiteral("info"), s); }
Bitmap* Img_Man::get_reload(bool s) { return picture(QStringLiteral("reload"), s); }
Bitmap* Img_Man::get_star(bool s) { return picture(QStringLiteral("star"), s); }
Bitmap* Img_Man::get_coppagold(bool s) { return picture(QStringLiteral("coppa_gold"), s); }
Bitmap* Img_Man::get_coppasilver(bool s) { return picture(QStringLiteral("coppa_silver"), s); }
Bitmap* Img_Man::get_coppabronze(bool s) { return picture(QStringLiteral("coppa_bronze"), s); }
Bitmap* Img_Man::get_alloro(bool s) { return picture(QStringLiteral("alloro"), s); }
Bitmap* Img_Man::get_secondo(bool s) { return picture(QStringLiteral("secondo"), s); }
Bitmap* Img_Man::get_chiudi(bool s) { return picture(QStringLiteral("close"), s); }
Bitmap* Img_Man::get_wait_users(bool s) { return picture(QStringLiteral("sfida_amici"), s); }
Bitmap* Img_Man::get_annulla_mossa(bool s) { return picture(QStringLiteral("annulla"), s); }
Bitmap* Img_Man::get_option(bool s) { return picture(QStringLiteral("option"), s); }
Bitmap* Img_Man::get_numeri(bool s) { return picture(QStringLiteral("numeri"), s); }
Bitmap* Img_Man::get_semi(bool s) { return picture(QStringLiteral("semi"), s); }
Bitmap* Img_Man::get_suonoOn(bool s) { return picture(QStringLiteral("soundon"), s); }
Bitmap* Img_Man::get_suonoOff(bool s) { return picture(QStringLiteral("soundoff"), s); }
// clang-format on

QStringList Img_Man::nomiAsset() {
    return assetNames();
}

// The name is not checked against nomiAsset(): an unknown one gets a slot, a warning and an empty
// picture.
Bitmap* Img_Man::getByAsset(const QString& asset, bool singleton) {
    return picture(asset, singleton);
}

QList<QRect> Img_Man::pianoTasselli(int w, int h, int tileW, int tileH) {
    QList<QRect> out;
    if (w <= 0 || h <= 0 || tileW <= 0 || tileH <= 0) {
        return out;
    }
    // Division rounded up. With w 1080 and tileW 512, (1080 + 511) / 512 gives 3 columns, at 0,
    // 512 and 1024, and the last is cut to 1080 - 1024 = 56 pixels.
    const int cols = (w + tileW - 1) / tileW;
    const int rows = (h + tileH - 1) / tileH;
    out.reserve(cols * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const int x = c * tileW;
            const int y = r * tileH;
            out.append(QRect(x, y, std::min(tileW, w - x), std::min(tileH, h - y)));
        }
    }
    return out;
}

Bitmap* Img_Man::get_table_bg(bool) {
    TableBg& bg = store().table;
    const int w = static_cast<int>(MobSettings::stageW);
    const int h = static_cast<int>(MobSettings::stageH);
    // Compared after the cast to whole pixels, so a change within the same pixel does not compose
    // the cloth again.
    const bool stale = bg.complete.isNull() || w != bg.lastStageW || h != bg.lastStageH;
    if (stale) {
        // The old pixels go; a background still on the display goes blank.
        if (bg.cached) {
            bg.cached->setPixmap(QPixmap());
        }
        // Let go of but not deleted, since a screen may still hold it.
        bg.cached = nullptr;
        const QPixmap tile = tasselloTavolo();
        bg.lastStageW = w;
        bg.lastStageH = h;
        // A stage without width or height gives a null image. The cloth then stays null, so the
        // next call counts as stale and tries again.
        QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
        if (!img.isNull() && !tile.isNull()) {
            QPainter p(&img);
            for (const QRect& r : pianoTasselli(w, h, tile.width(), tile.height())) {
                // The source is cut to the size of the planned rectangle, so edge tiles are
                // cropped and not squeezed.
                p.drawPixmap(r.topLeft(), tile, QRect(QPoint(0, 0), r.size()));
            }
        }
        bg.complete = QPixmap::fromImage(std::move(img));
    }
    // Also reached when the pixels are still good but a screen deleted the item: only the item is
    // made again.
    if (!bg.cached) {
        bg.cached = new Bitmap(bg.complete);
    }
    return bg.cached;
}

// Kept apart from the "pool_table" slot that getByAsset() would fill.
QPixmap Img_Man::tasselloTavolo() {
    QPixmap& tassello = store().tassello;
    if (tassello.isNull()) {
        tassello = renderAsset(QStringLiteral("pool_table"));
    }
    return tassello;
}

SfondoSplash* Img_Man::sfondoSplash(const QSize& schermo) {
    auto svg = std::make_unique<QSvgRenderer>();
    if (!apriSvg(*svg, kSfondo)) {
        // Without the asset the item is still made and returned, with no renderer and no drawing
        // ahead.
        svg.reset();
    }
    // Read before the renderer is moved into the item. The default QSizeF is invalid and counts as
    // empty, which skips the drawing ahead below.
    const QSizeF proprio = svg ? QSizeF(svg->defaultSize()) : QSizeF();
    auto* out = new SfondoSplash(std::move(svg));
    out->setSize(schermo);
    // The first frame's picture, drawn ahead on a thread of its own while the
    // screen is built.
    if (!proprio.isEmpty() && !schermo.isEmpty()) {
        const QRectF where = SfondoSplash::taglio(proprio, schermo);
        // The thread loads a renderer of its own, as the item's one may be painting meanwhile;
        // inside the lambda proprio is that renderer, not the size. The captures are copies
        // because this function can return before the drawing ends. The async policy starts the
        // work now, where the default one could put it off until the result is asked for.
        out->setAnticipo(schermo, std::async(std::launch::async, [schermo, where] {
                                      QSvgRenderer proprio;
                                      return apriSvg(proprio, kSfondo)
                                                 ? disegnaImmagine(proprio, schermo, where, true)
                                                 : QImage();
                                  }).share());
    }
    return out;
}

QPixmap Img_Man::sfondoIntero(const QSize& misura) {
    QSvgRenderer svg;
    if (!apriSvg(svg, kSfondo)) {
        return QPixmap();
    }
    // The target is the full rectangle, so a misura of other proportions stretches the picture.
    return disegna(svg, misura, QRectF(QPointF(0, 0), QSizeF(misura)), true);
}

Bitmap* Img_Man::get_game_banner_entro(double maxdim) {
    QSvgRenderer svg;
    store(); // the font the labels name
    if (!apriSvg(svg, QStringLiteral("banner"))) {
        return new Bitmap();
    }
    const QSizeF proprio(svg.defaultSize());
    const double ratio = getRatioResizeImg(maxdim, proprio.width(), proprio.height());
    // Written as a negation so that NaN is refused along with 0. Every failure here returns an
    // empty picture, never null.
    if (!(ratio > 0)) {
        return new Bitmap();
    }
    // A banner of 800 x 300 within 500 has ratio 0.625 and size 500 x 187.5. The image gets 500 x
    // 187 pixels, and the last half row falls outside it.
    const QSizeF size = proprio * ratio;
    // Whole pixels as resize() makes them, the picture drawn at its exact size.
    const QSize pixels(static_cast<int>(size.width()), static_cast<int>(size.height()));
    if (pixels.isEmpty()) {
        return new Bitmap();
    }
    // Drawn on a thread of its own (its text and its outline take as long as
    // the rest of a screen's building): the picture waits for it when first
    // painted.
    auto disegno = std::async(std::launch::async, [pixels, size] {
        // The svg above is local to the call and may be gone while the thread still draws, so the
        // asset is opened again. If that fails, the picture takes a null image and loses its size
        // when painted.
        QSvgRenderer propria;
        return apriSvg(propria, QStringLiteral("banner"))
                   ? disegnaImmagine(propria, pixels, QRectF(QPointF(0, 0), size), false)
                   : QImage();
    });
    auto* out = new BitmapInArrivo(pixels, std::move(disegno));
    out->setSmoothing(true);
    return out;
}

// Shares the pixels of the "loading" slot but leaves its cached item alone, since that holds a
// Bitmap and this is another type.
GifLoading* Img_Man::get_gifloading() {
    Slot& slot = store().pics[QStringLiteral("loading")];
    if (slot.pixels.isNull()) {
        slot.pixels = renderAsset(QStringLiteral("loading"));
    }
    return new GifLoading(slot.pixels);
}

// A card of 320 x 400 within 100 gives 100 / 400 = 0.25; within 500 it gives 1. The negated test
// also turns a NaN maxdim into 0.
double Img_Man::getRatioResizeImg(double maxdim, double myw, double myh) {
    if (!(maxdim > 0)) {
        return 0;
    }
    const double longer = std::max(myw, myh);
    if (longer > maxdim) {
        return maxdim / longer;
    }
    return 1;
}

Bitmap* Img_Man::resize(Bitmap* b, double ratio) {
    // The exact comparison works because getRatioResizeImg() returns a plain 1 when nothing needs
    // shrinking. It comes before the null test, so a null b with ratio 1 comes back null. In the
    // other cases b is neither changed nor deleted, and the caller then has two pictures to look
    // after.
    if (ratio == 1) {
        return b;
    }
    if (!b || !(ratio > 0)) {
        return new Bitmap();
    }
    const int w = static_cast<int>(b->width() * ratio);
    const int h = static_cast<int>(b->height() * ratio);
    if (w <= 0 || h <= 0) {
        return new Bitmap();
    }
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // The target keeps its fractions so that the scale is exact: 75 x 41 at 0.5 is drawn over 37.5
    // x 20.5 in an image of 37 x 20, and the excess is cut.
    p.drawPixmap(QRectF(0, 0, b->width() * ratio, b->height() * ratio), b->pixmap(),
                 QRectF(b->pixmap().rect()));
    // The painter has to let go of the image before its pixels are moved out.
    p.end();
    auto* out = new Bitmap(QPixmap::fromImage(std::move(img)));
    out->setSmoothing(true);
    return out;
}

// --- Card pictures ---

QSize Img_Man::cartaSize() {
    return DisegnoCarta::storedSize();
}

// "Fc01" gives suit c and number 1, hence "fc01gif"; "Fq14" is out of range and falls through to
// the pack-1 joker. Joker keys have five characters, so they skip the first branch.
QString Img_Man::cartaAsset(const QString& key) {
    // "F" + suit letter + two-digit number; jokers add the pack digit.
    if (key.size() == 4 && key.startsWith(QLatin1Char('F'))) {
        const QChar suit = key.at(1);
        // Both characters must be digits: toInt() alone would take " 1" or "1 ".
        const bool digits = key.at(2).isDigit() && key.at(3).isDigit();
        const int n = digits ? QStringView(key).mid(2, 2).toInt() : 0;
        if (n >= 1 && n <= 13 && (suit == 'c' || suit == 'q' || suit == 'f' || suit == 'p')) {
            return QStringLiteral("f%1%2gif").arg(suit).arg(n, 2, 10, QLatin1Char('0'));
        }
    }
    if (key == QLatin1String("Fj152") || key == QLatin1String("Fj162")) {
        return QStringLiteral("fj152gif");
    }
    return QStringLiteral("fj151gif");
}

QString Img_Man::dorsoAsset(int pack) {
    return pack == 2 ? QStringLiteral("dorsoRossogif") : QStringLiteral("dorsoBlugif");
}

QPixmap Img_Man::cartaPixmap(const QString& asset, const QSize& size) {
    if (size.width() <= 0 || size.height() <= 0) {
        return QPixmap();
    }
    // The size is part of the key, as in "fc01gif@80x100", so one face has an entry for each size
    // asked for. Entries stay until clearCarteCache() or the end of the store.
    const QString key = asset + QLatin1Char('@') + QString::number(size.width()) +
                        QLatin1Char('x') + QString::number(size.height());
    auto& cache = store().carte;
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) {
        return *it;
    }
    QPixmap px = DisegnoCarta::disegna(asset, size);
    cache.insert(key, px);
    return px;
}

// Pictures already made keep their pixels, which are reference counted. The suit shapes go too, as
// they are also kept by size.
void Img_Man::clearCarteCache() {
    store().carte.clear();
    DisegnoCarta::dimenticaForme();
}

// For h 200 the factor is 200 / 400 = 0.5 and the size 160 x 200; from 400 up it stays 320 x 400.
// With h at 0 or below the size is empty, and cartaPixmap() then gives a null pixmap.
static QSize fitted(double h) {
    const QSize s = Img_Man::cartaSize();
    const double r = Img_Man::getRatioResizeImg(h, s.width(), s.height());
    return QSize(static_cast<int>(s.width() * r), static_cast<int>(s.height() * r));
}

Bitmap* Img_Man::getCarta(const QString& key) {
    return new Bitmap(cartaPixmap(cartaAsset(key), cartaSize()));
}

Bitmap* Img_Man::getDorso(int pack) {
    return new Bitmap(cartaPixmap(dorsoAsset(pack), cartaSize()));
}

// Sizes are cut to whole pixels before the cache is asked, so heights of 200 and 200.5 both find
// the 160 x 200 entry.
Bitmap* Img_Man::getCartaScalata(const QString& key, double h) {
    return new Bitmap(cartaPixmap(cartaAsset(key), fitted(h)));
}

Bitmap* Img_Man::getDorsoScalato(int pack, double h) {
    return new Bitmap(cartaPixmap(dorsoAsset(pack), fitted(h)));
}
