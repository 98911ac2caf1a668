// Card pictures and the table scene: a table shows up to 108 cards and is
// redrawn on every move.
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// One application for the whole run, whichever benchmark needs it first.
void app() {
    if (QCoreApplication::instance()) {
        return;
    }
    static int argc = 1;
    static char name[] = "marvino-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    new QApplication(argc, argv); // lives for the whole run
}

QStringList allAssets() {
    QStringList out;
    for (QChar s : {QChar('c'), QChar('q'), QChar('f'), QChar('p')}) {
        for (int n = 1; n <= 13; ++n) {
            out << Img_Man::cartaAsset(
                QStringLiteral("F%1%2").arg(s).arg(n, 2, 10, QLatin1Char('0')));
        }
    }
    out << Img_Man::cartaAsset(QStringLiteral("Fj151"))
        << Img_Man::cartaAsset(QStringLiteral("Fj152")) << Img_Man::dorsoAsset(1)
        << Img_Man::dorsoAsset(2);
    return out;
}

// All 56 pictures drawn at 138 x 172 into an empty cache.
void BM_DrawFullCardSet(benchmark::State& state) {
    app();
    const QStringList assets = allAssets();
    const QSize size(138, 172);
    for (auto _ : state) {
        Img_Man::clearCarteCache();
        for (const QString& a : assets) {
            benchmark::DoNotOptimize(Img_Man::cartaPixmap(a, size));
        }
    }
    state.SetItemsProcessed(state.iterations() * assets.size());
}
BENCHMARK(BM_DrawFullCardSet)->Unit(benchmark::kMillisecond);

// One frame of a 720 x 1280 table: the tiled cloth and 60 cards.
void BM_PaintTableScene(benchmark::State& state) {
    app();
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    QGraphicsScene scene(0, 0, 720, 1280);
    scene.addItem(Img_Man::get_table_bg(false));
    const QStringList assets = allAssets();
    for (int i = 0; i < 60; ++i) {
        const QString key = assets.at(i % assets.size());
        Bitmap* card = new Bitmap(Img_Man::cartaPixmap(key, QSize(110, 138)));
        card->setPos(10 + (i % 12) * 55, 100 + (i / 12) * 200);
        scene.addItem(card);
    }
    QImage frame(720, 1280, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&frame);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        scene.render(&p, QRectF(0, 0, 720, 1280), QRectF(0, 0, 720, 1280));
        p.end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintTableScene)->Unit(benchmark::kMillisecond);

} // namespace
