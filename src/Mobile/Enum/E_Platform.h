#pragma once

#include <QString>

// The platform codes kept in MobSettings::platform.
class E_Platform {
public:
    static inline const QString E_WEB = QStringLiteral("WEB");
    static inline const QString E_ANDROID = QStringLiteral("AND");
    static inline const QString E_IOS = QStringLiteral("IOS");
    static inline const QString E_UNKNOWN = QStringLiteral("UNKNOWN");

    // Sets MobSettings::platform from the runtime's version string.
    static void setPlatform();
    // The code for a version string: its first three characters name the
    // operating system; anything but "AND" or "IOS" is the web.
    static QString platformOf(const QString& runtimeVersion);
};
