// marvino-shots --out DIR [--only NAME] [--list]
// Renders every registered screen at 720x1280 and 1280x720 into PNG files
// for a person to look at.
#include "ShotRegistry.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Platform/Stage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

bool renderShot(const Shot& shot, int w, int h, const QDir& out) {
    MobSettings::stageW = w;
    MobSettings::stageH = h;
    Stage stage(w, h);
    shot.build(stage);
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    stage.scene()->render(&p, QRectF(0, 0, w, h), QRectF(0, 0, w, h));
    p.end();
    const QString file = out.filePath(QStringLiteral("%1_%2x%3.png").arg(shot.name).arg(w).arg(h));
    if (!img.save(file, "PNG")) {
        std::fprintf(stderr, "marvino-shots: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("Output folder."),
                              QStringLiteral("DIR"));
    QCommandLineOption onlyOpt(QStringLiteral("only"), QStringLiteral("Render only this shot."),
                               QStringLiteral("NAME"));
    QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("List the file names."));
    parser.addOptions({outOpt, onlyOpt, listOpt});
    parser.process(app);

    static const QSize sizes[] = {QSize(720, 1280), QSize(1280, 720)};
    // Registration order follows the link order; sort for a stable listing.
    std::vector<Shot>& shots = shotRegistry();
    std::sort(shots.begin(), shots.end(),
              [](const Shot& a, const Shot& b) { return a.name < b.name; });
    if (parser.isSet(listOpt)) {
        for (const Shot& shot : shotRegistry()) {
            for (const QSize& s : sizes) {
                std::printf("%s_%dx%d.png\n", qPrintable(shot.name), s.width(), s.height());
            }
        }
        return 0;
    }
    if (!parser.isSet(outOpt)) {
        std::fprintf(stderr, "marvino-shots: --out DIR is required\n");
        return 2;
    }
    QDir out(parser.value(outOpt));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "marvino-shots: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    bool ok = true;
    int written = 0;
    for (const Shot& shot : shotRegistry()) {
        if (parser.isSet(onlyOpt) && shot.name != parser.value(onlyOpt)) {
            continue;
        }
        for (const QSize& s : sizes) {
            if (renderShot(shot, s.width(), s.height(), out)) {
                ++written;
            } else {
                ok = false;
            }
        }
    }
    std::printf("marvino-shots: %d files in %s\n", written, qPrintable(out.path()));
    return ok ? 0 : 1;
}
