#include "Main.h"

#include "Mobile/Localization/MobLoc_It.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Splash.h"
#include "Platform/AppServices.h"
#include "Platform/Stage.h"

#include <QGuiApplication>

Main::Main(Stage& stage, QObject* parent) : QObject(parent), m_stage(stage) {
    // The stage is on the screen from its construction: start at once.
    initApp();
    Init();
}

Main::~Main() {
    delete _splash;
}

void Main::initApp() {
    // The stage itself keeps content at the top-left corner, unscaled, full
    // screen with keyboard input.
    MobSettings::stageW = m_stage.fullScreenWidth();
    MobSettings::stageH = m_stage.fullScreenHeight();
    // Italian whatever the phone's language.
    [[maybe_unused]] static const MobLoc_It italiano;
}

void Main::Init() {
    _splash = new Splash(m_stage.scene());
}

std::unique_ptr<Main> avviaApp(QGuiApplication& app, Stage& stage, const QStringList& arguments) {
    AppServices& services = AppServices::instance();
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &services,
                     [&services](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             services.notifyActivated();
                         }
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &services,
                     [&services] { services.notifyExiting(); });

    auto entry = std::make_unique<Main>(stage);
    // The launch notification, once the start screen listens for it.
    services.setLaunchArguments(arguments);
    return entry;
}
