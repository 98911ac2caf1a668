#include "Platform/AppServices.h"

#include <QSysInfo>

namespace {

// The first three characters name the platform, the rest is the system's
// version, the way the phones' runtimes report themselves.
QString platformVersion() {
#if defined(Q_OS_ANDROID)
    const QString tag = QStringLiteral("AND");
#elif defined(Q_OS_IOS)
    const QString tag = QStringLiteral("IOS");
#elif defined(Q_OS_WIN)
    const QString tag = QStringLiteral("WIN");
#elif defined(Q_OS_MACOS)
    const QString tag = QStringLiteral("MAC");
#else
    const QString tag = QStringLiteral("LNX");
#endif
    return tag + QLatin1Char(' ') + QSysInfo::productVersion();
}

} // namespace

AppServices& AppServices::instance() {
    static AppServices services;
    return services;
}

AppServices::AppServices()
    : m_runtimeVersion(platformVersion()), m_appVersion(QStringLiteral(MARVINO_APP_VERSION)),
      m_appId(QStringLiteral(MARVINO_STORE_ANDROID_ID_DEFAULT)) {}

void AppServices::setLaunchArguments(const QStringList& args) {
    m_arguments = args;
    emit invoked(args);
}
