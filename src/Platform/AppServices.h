#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What the app asks of the operating system: the runtime's version string
// (its first three characters name the platform), the app's version and id,
// the launch arguments, and the activation and exit notifications.
class AppServices : public QObject {
    Q_OBJECT
public:
    static AppServices& instance();

    QString runtimeVersion() const { return m_runtimeVersion; }
    QString appVersion() const { return m_appVersion; }
    QString appId() const { return m_appId; }
    QStringList launchArguments() const { return m_arguments; }

    // Tests (and Main) set these.
    void setRuntimeVersion(const QString& v) { m_runtimeVersion = v; }
    void setAppVersion(const QString& v) { m_appVersion = v; }
    void setLaunchArguments(const QStringList& args);

    // Raised by Main from the platform's notifications; tests call them too.
    void notifyActivated() { emit activated(); }
    void notifyExiting() { emit exiting(); }

signals:
    void invoked(const QStringList& arguments);
    void activated();
    void exiting();

private:
    AppServices();
    QString m_runtimeVersion;
    QString m_appVersion;
    QString m_appId;
    QStringList m_arguments;
};
