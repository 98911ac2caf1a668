/*
 * Derives the platform code from the runtime's version string and stores it in MobSettings, where
 * AdMan compares it with "IOS".
 */
#include "Mobile/Enum/E_Platform.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Platform/AppServices.h"

QString E_Platform::platformOf(const QString& runtimeVersion) {
    const QString os = runtimeVersion.left(3);
    // The match is case-sensitive: "AND 1,0" gives "AND", but "and 1,0" gives "WEB".
    if (os == E_ANDROID)
        return E_ANDROID;
    if (os == E_IOS)
        return E_IOS;
    return E_WEB;
}

void E_Platform::setPlatform() {
    MobSettings::platform = platformOf(AppServices::instance().runtimeVersion());
}
