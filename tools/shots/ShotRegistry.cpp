/*
 * Collects screens in one list as registrar objects are constructed, and gives their build
 * functions shared backdrops, captions and picture fitting. Backdrops go in at z -1000 and
 * captions at 1000, so items at ordinary depths lie between them.
 */
#include "ShotRegistry.h"

#include "Media/Img_Man.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Platform/Stage.h"

std::vector<Shot>& shotRegistry() {
    // Created on the first call, so static registrars in other files can add to it before main,
    // whatever their initialisation order.
    static std::vector<Shot> shots;
    return shots;
}

ShotRegistrar::ShotRegistrar(const char* name, std::function<void(Stage&)> build) {
    shotRegistry().push_back({QString::fromUtf8(name), std::move(build)});
}

namespace ShotKit {

void tableBackground(Stage& stage) {
    Bitmap* bg = Img_Man::get_table_bg(false);
    bg->setZValue(-1000);
    stage.scene()->addItem(bg);
}

void splashBackground(Stage& stage) {
    Bitmap* bg = Img_Man::get_splash_bg(false);
    const double sx = double(stage.fullScreenWidth()) / std::max(1, bg->width());
    const double sy = double(stage.fullScreenHeight()) / std::max(1, bg->height());
    // The larger ratio fills both sides and lets one overflow: 800x600 on 720x1280 takes max(0.9,
    // 2.13), about 1707 wide.
    bg->setScale(std::max(sx, sy));
    bg->setZValue(-1000);
    stage.scene()->addItem(bg);
}

Bitmap* fitted(Bitmap* b, double maxdim) {
    Bitmap* out = Img_Man::resize(b, Img_Man::getRatioResizeImg(maxdim, b->width(), b->height()));
    // When resize returns b itself, deleting it would leave out dangling.
    if (out != b) {
        delete b;
    }
    return out;
}

void caption(Stage& stage, const QString& text, double y) {
    auto* t = new Quillfen_TextField(stage.fullScreenWidth() - 16, 40, 22, 0xFFFFFF,
                                     QStringLiteral("left"));
    t->setText(text);
    t->fitText(1);
    t->setPos(8, y);
    t->setZValue(1000);
    stage.scene()->addItem(t);
}

} // namespace ShotKit
