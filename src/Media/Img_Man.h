#pragma once

#include "Media/Bitmap.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

class GifLoading;
class SfondoSplash;

// The catalogue of the pictures the app carries with it. Each picture is made
// from its asset on first use and kept for the whole run.
//
// Getters: the first call returns the cached picture object; later calls
// return it again when singleton is true, or a new object over the same
// pixels when it is false. A cached object that a screen has deleted (its
// scene went away) is replaced by a new one on the next call, so a second
// screen never gets a dead picture.
class Img_Man {
public:
    // Start screen and sign-in
    static Bitmap* get_splash_bg(bool singleton = false);
    static Bitmap* get_game_banner(bool singleton = false);
    static Bitmap* get_fb_login(bool singleton = false); // e-mail sign-in button
    static Bitmap* get_fb_login_ghost(bool singleton = false);
    static Bitmap* get_reg_btn(bool singleton = false);
    static Bitmap* get_resetpassw(bool singleton = false);
    static Bitmap* get_backBtn(bool singleton = false);
    // Main menu, options, championship
    static Bitmap* get_boxe_glove(bool singleton = false); // the logout icon
    static Bitmap* get1v1(bool singleton = false);
    static Bitmap* get2v2(bool singleton = false);
    static Bitmap* get_podium(bool singleton = false);
    static Bitmap* get_classifica(bool singleton = false);
    static Bitmap* get_glove(bool singleton = false);
    static Bitmap* get_boxglovejpg(bool singleton = false); // boxed glove, same size as the glove
    static Bitmap* get_exit(bool singleton = false);
    static Bitmap* get_info(bool singleton = false);
    static Bitmap* get_reload(bool singleton = false);
    static Bitmap* get_star(bool singleton = false);
    static Bitmap* get_coppagold(bool singleton = false);
    static Bitmap* get_coppasilver(bool singleton = false);
    static Bitmap* get_coppabronze(bool singleton = false);
    // Table
    static Bitmap* get_alloro(bool singleton = false);
    static Bitmap* get_secondo(bool singleton = false);
    static Bitmap* get_chiudi(bool singleton = false);
    static Bitmap* get_wait_users(bool singleton = false);
    static Bitmap* get_annulla_mossa(bool singleton = false);
    static Bitmap* get_option(bool singleton = false);
    static Bitmap* get_numeri(bool singleton = false);
    static Bitmap* get_semi(bool singleton = false);
    static Bitmap* get_suonoOn(bool singleton = false);
    static Bitmap* get_suonoOff(bool singleton = false);

    // The table cloth tiled over the whole screen (MobSettings::stageW x
    // stageH). Made again when the width or the height changed; otherwise
    // every call returns the same object. The flag changes nothing.
    static Bitmap* get_table_bg(bool singleton = false);
    // One tile of the table cloth, opaque, at its own size: what the table
    // repeats over its stage (get_table_bg is that repetition composed).
    // Kept for the whole run.
    static QPixmap tasselloTavolo();

    // The start screen's background for a screen of that size (see
    // SfondoSplash): a new item, owned by the caller, drawn from the
    // picture's vectors wherever the screen is painted.
    static SfondoSplash* sfondoSplash(const QSize& schermo);
    // The whole background picture drawn at that size (the menu stretches it
    // over its screen), drawn on every call and not kept.
    static QPixmap sfondoIntero(const QSize& misura);
    // A new picture of the banner within maxdim on its longer side, drawn
    // from its vectors at that size: the picture resize(get_game_banner(),
    // getRatioResizeImg(maxdim, ...)) gives, without drawing it at full size
    // first. Nothing of it is kept. It is drawn on a thread of its own while
    // the caller goes on: the picture has its size at once and takes its
    // pixels when first painted (BitmapInArrivo).
    static Bitmap* get_game_banner_entro(double maxdim);

    // The loading animation: a new object on every call, owned by the caller.
    static GifLoading* get_gifloading();

    // b itself when ratio is exactly 1; otherwise a new picture of b scaled by
    // ratio (whole pixels, smoothed). A ratio that leaves no pixel gives an
    // empty picture.
    static Bitmap* resize(Bitmap* b, double ratio);
    // The factor that brings a myw x myh picture within maxdim on its longer
    // side, never above 1. No room at all (maxdim <= 0) gives 0.
    static double getRatioResizeImg(double maxdim, double myw, double myh);

    // --- Card pictures ---
    // Stored size of every face and back (portrait 4:5).
    static QSize cartaSize();
    // The face asset for a picture key such as "Fc01", "Ff13", "Fj152";
    // a key outside the deck gives the pack-1 joker "fj151gif".
    static QString cartaAsset(const QString& key);
    // The back asset of a pack: 2 is the red back, anything else the blue one.
    static QString dorsoAsset(int pack);
    // A new picture of the face / back at its stored size (shares pixels).
    static Bitmap* getCarta(const QString& key);
    static Bitmap* getDorso(int pack);
    // A new picture of the face / back fitted to height h by its longer side
    // (never enlarged): the same size resize(getCarta(key),
    // getRatioResizeImg(h, w, h)) gives, but drawn from the vectors at that
    // size, once per size, so it stays sharp and cheap on every relayout.
    static Bitmap* getCartaScalata(const QString& key, double h);
    static Bitmap* getDorsoScalato(int pack, double h);
    // The pixels of a face or back asset ("fc01gif", "dorsoBlugif") at an
    // exact size, from the per-size cache.
    static QPixmap cartaPixmap(const QString& asset, const QSize& size);
    static void clearCarteCache();

    // Where the copies of a tile go to cover a w x h area from the top-left
    // corner: columns and rows of tileW x tileH, the last ones cut at the edge.
    static QList<QRect> pianoTasselli(int w, int h, int tileW, int tileH);

    // Every asset of the catalogue, by name (for the contact sheet).
    static QStringList nomiAsset();
    static Bitmap* getByAsset(const QString& asset, bool singleton = false);
};
