#include "Main.h"

#include "MainFirstFrame.h"
#include "Platform/Memoria.h"
#include "Platform/Stage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

// "--window-size WxH" (or "--window-size=WxH"): the desktop window's size in
// the screen's pixels, for trying the screens at a phone's size. The option
// is taken out of the arguments, so the launch notification sees only the
// app's own.
QSize takeWindowSize(QStringList& arguments) {
    static const QString option = QStringLiteral("--window-size");
    QSize size;
    for (int i = 0; i < arguments.size();) {
        const QString& a = arguments[i];
        if (a == option && i + 1 < arguments.size()) {
            size = Stage::parseSize(arguments[i + 1]);
            arguments.remove(i, 2);
        } else if (a.startsWith(option + QLatin1Char('='))) {
            size = Stage::parseSize(a.mid(option.size() + 1));
            arguments.remove(i);
        } else {
            ++i;
        }
    }
    return size;
}

} // namespace

int main(int argc, char** argv) {
    Memoria::configura();
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const QSize asked = takeWindowSize(arguments);

    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpr = screen ? screen->devicePixelRatio() : 1.0;
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    Q_UNUSED(asked);
    const QSize window = screen ? screen->size() : QSize(720, 1280);
#else
    // A phone-shaped window on the desktop, unless a size was asked for.
    const QSize window = asked.isValid() ? asked
                                         : Stage::desktopWindowSize(screen ? screen->availableSize()
                                                                           : QSize(720, 1280));
#endif
    Stage stage(int(std::lround(window.width() * dpr)), int(std::lround(window.height() * dpr)));
    stage.show();

    const std::unique_ptr<Main> entry = avviaApp(app, stage, arguments);
    // The start-up benchmark's probe: off unless its variable is set.
    MainFirstFrame::arm(stage.view()->viewport());
    return app.exec();
}
