// marvino-shots [--out DIR] [--check] [--only NAME] [--list]
// Renders every registered screen at 720x1280 and 1280x720 into PNG files
// for a person to look at. --check checks the layout of every screen at the
// six sizes of LayoutCheck::sizes() instead (and renders those sizes when
// --out is given too): each screen is built once per size, in this one
// process, checked as built and again one second later (once the relayouts
// timed after a build have run), and every fault is printed; the exit code
// is 1 when there is any.
#include "LayoutCheck.h"
#include "ShotRegistry.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>

namespace {

// What a screen does after it is built (a relayout, a timed step) runs on
// this clock; the check moves it on by hand.
constexpr qint64 settleMs = 1000;

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool render(Stage& stage, const QString& name, int w, int h, const QDir& out) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    stage.scene()->render(&p, QRectF(0, 0, w, h), QRectF(0, 0, w, h));
    p.end();
    const QString file = out.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(w).arg(h));
    if (!img.save(file, "PNG")) {
        std::fprintf(stderr, "marvino-shots: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// Builds the shot at one size; renders it when out is given, checks it when
// asked. Returns false when a file could not be written; faults go to found.
bool runShot(ManualClock& clock, const Shot& shot, const QSize& size, const QDir* out, bool check,
             QStringList& found) {
    const int w = size.width();
    const int h = size.height();
    MobSettings::stageW = w;
    MobSettings::stageH = h;
    bool ok = true;
    {
        Stage stage(w, h);
        shot.build(stage);
        flushDeletes();
        if (out) {
            ok = render(stage, shot.name, w, h, *out);
        }
        if (check) {
            auto note = [&](const char* when) {
                std::vector<LayoutCheck::Breach> all = LayoutCheck::check(stage.scene(), size);
                for (LayoutCheck::Breach& b : LayoutCheck::checkCovered(stage.scene(), size)) {
                    all.push_back(std::move(b));
                }
                for (const LayoutCheck::Breach& b : all) {
                    const QString line = LayoutCheck::format(shot.name, size, b);
                    if (!found.contains(line) && !found.contains(line + QLatin1String(when))) {
                        found << line + QLatin1String(when);
                    }
                }
            };
            note("");
            clock.advance(settleMs);
            flushDeletes();
            note(" (after 1 s)");
        }
    }
    flushDeletes();
    return ok;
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
    QCommandLineOption checkOpt(QStringLiteral("check"),
                                QStringLiteral("Check every screen's layout at six sizes."));
    parser.addOptions({outOpt, onlyOpt, listOpt, checkOpt});
    parser.process(app);

    const bool check = parser.isSet(checkOpt);
    const std::vector<QSize> sizes =
        check ? LayoutCheck::sizes() : std::vector<QSize>{QSize(720, 1280), QSize(1280, 720)};
    ScopedManualClock time;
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
    if (!parser.isSet(outOpt) && !check) {
        std::fprintf(stderr, "marvino-shots: --out DIR or --check is required\n");
        return 2;
    }
    QDir out(parser.isSet(outOpt) ? parser.value(outOpt) : QString());
    if (parser.isSet(outOpt) && !out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "marvino-shots: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    bool ok = true;
    int written = 0;
    int screens = 0;
    QStringList found;
    for (const Shot& shot : shotRegistry()) {
        if (parser.isSet(onlyOpt) && shot.name != parser.value(onlyOpt)) {
            continue;
        }
        ++screens;
        for (const QSize& s : sizes) {
            if (runShot(time.clock, shot, s, parser.isSet(outOpt) ? &out : nullptr, check, found)) {
                written += parser.isSet(outOpt) ? 1 : 0;
            } else {
                ok = false;
            }
        }
    }
    if (parser.isSet(outOpt)) {
        std::printf("marvino-shots: %d files in %s\n", written, qPrintable(out.path()));
    }
    if (check) {
        for (const QString& line : found) {
            std::printf("%s\n", qPrintable(line));
        }
        std::printf("marvino-shots: layout of %d screens at %zu sizes: %lld faults\n", screens,
                    sizes.size(), static_cast<long long>(found.size()));
        if (!found.isEmpty()) {
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
