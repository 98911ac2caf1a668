#include "Main.h"

#include "Platform/AppServices.h"
#include "Platform/Stage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);

    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() * screen->devicePixelRatio() : QSize(720, 1280);
    Stage stage(size.width(), size.height());
    stage.show();

    AppServices& services = AppServices::instance();
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &services,
                     [&services](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             services.notifyActivated();
                         }
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &services,
                     [&services] { services.notifyExiting(); });

    Main entry(stage);
    // The launch notification, once the start screen listens for it.
    services.setLaunchArguments(app.arguments().mid(1));

    return app.exec();
}
