// The picture catalogue: every picture on one sheet, the cards, the cloth.
#include "ShotRegistry.h"

#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Platform/Stage.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>
#include <cmath>

namespace {

// Lays the pictures out row by row in equal cells that together fill the stage, each with its name
// in a strip at the foot of the cell.
const ShotRegistrar sheet("catalogo", [](Stage& stage) {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    BoxSprite* bg = PubSettings::createBox(W, H, 0, 0, 0x2F4F6F, 0x10202F, 1, 1, 0);
    stage.scene()->addItem(bg);
    const QStringList names = Img_Man::nomiAsset();
    const int cols = W > H ? 9 : 5;
    // Integer division rounded up, so a last row that is only partly filled still gets its space:
    // 100 names in 9 columns give 108 / 9 = 12 rows.
    const int rows = (names.size() + cols - 1) / cols;
    const double cw = W / cols;
    const double ch = H / rows;
    for (int i = 0; i < names.size(); ++i) {
        const double x = (i % cols) * cw;
        const double y = (i / cols) * ch;
        // The 26 taken from the cell height keeps the picture clear of the 24 high name strip, and
        // the 8 leaves a margin of 4 on each side. A cell 100 wide and 90 high asks for min(100,
        // 64) - 8 = 56.
        Bitmap* shown =
            ShotKit::fitted(Img_Man::getByAsset(names[i], false), std::min(cw, ch - 26) - 8);
        shown->setPos(x + (cw - shown->width()) / 2, y + 4);
        stage.scene()->addItem(shown);
        auto* label = new Quillfen_TextField(static_cast<int>(cw), 24, 14);
        label->setText(names[i]);
        // Asset names vary in length, so the text is fitted to the cell's width after it is set.
        label->fitText(1);
        label->setPos(x, y + ch - 24);
        stage.scene()->addItem(label);
    }
});

// The frame is in the card's own coordinates and reaches past its edges by 5% of the width and
// 2.5% of the height on each side. A card of 80 by 100 is framed from -4 to 84 across and from
// -2.5 to 102.5 down. No brush is set, so the card shows through.
QGraphicsPathItem* outline(double w, double h, uint color, double thickness) {
    QPainterPath path;
    path.addRoundedRect(QRectF(-0.05 * w, -0.025 * h, 1.1 * w, 1.05 * h), 5, 5);
    auto* item = new QGraphicsPathItem(path);
    QPen pen(QColor::fromRgb(color), thickness);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    item->setPen(pen);
    return item;
}

const ShotRegistrar cards("carte", [](Stage& stage) {
    ShotKit::tableBackground(stage);
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    QStringList keys;
    for (const QString& s :
         {QStringLiteral("c"), QStringLiteral("q"), QStringLiteral("f"), QStringLiteral("p")}) {
        for (int n = 1; n <= 13; ++n) {
            // The number is padded to two digits, so the keys run from Fc01 to Fp13.
            keys << QStringLiteral("F%1%2").arg(s).arg(n, 2, 10, QLatin1Char('0'));
        }
    }
    keys << QStringLiteral("Fj151") << QStringLiteral("Fj152");
    const int cols = W > H ? 14 : 8;
    // The 2 added to the 54 keys are the card backs drawn at the end. The 56 cells fill 4 rows of
    // 14 or 7 rows of 8 exactly.
    const int rows = (keys.size() + 2 + cols - 1) / cols;
    // The card height the table uses: 200 wide to 250 high, fitted to a cell.
    const double cellW = (W - 20) / cols;
    const double cellH = (H - 60) / rows;
    // The smaller limit wins: with cells 90 wide and 200 high it is min(176, 80 * 1.25) = 100. The
    // 24 taken off the height covers the 22 that each card is set down from the top of its cell.
    const double h = std::floor(std::min(cellH - 24, (cellW - 10) * 1.25));
    for (int i = 0; i < keys.size() + 2; ++i) {
        // Past the end of the keys the index selects a back, counted from 1: i = 54 gives back 1
        // and i = 55 gives back 2.
        Bitmap* card = i < keys.size() ? Img_Man::getCartaScalata(keys[i], h)
                                       : Img_Man::getDorsoScalato(i - keys.size() + 1, h);
        const double x = 10 + (i % cols) * cellW + (cellW - card->width()) / 2;
        double y = 50 + (i / cols) * cellH + 22;
        if (i == 0) {
            // The 22 of free space above each card is what lets this one rise by 20 without
            // leaving its cell.
            y -= 20; // selected: raised, orange outline
            QGraphicsPathItem* o = outline(card->width(), card->height(), 0xFF9933, 8);
            // As a child of the card the outline follows it, so the setPos below places both.
            o->setParentItem(card);
        } else if (i == 1) {
            QGraphicsPathItem* o = outline(card->width(), card->height(), 0xCFCFCF, 3);
            o->setParentItem(card);
        }
        card->setPos(x, y);
        stage.scene()->addItem(card);
    }
    ShotKit::caption(stage, QStringLiteral("Carte: la prima selezionata, la seconda evidenziata"));
});

const ShotRegistrar cloth("table_bg", [](Stage& stage) { ShotKit::tableBackground(stage); });

} // namespace
