/*
 * Supplies the addresses and identifiers fixed when the app is built. Only the server address
 * involves a choice: the environment override is tried first, then the built-in value, and each
 * gets its final slash before being checked. The choice is made again at every call, with nothing
 * cached.
 */
#include "Mobile/MobUtils/MobSettingsConfig.h"

#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/ServerChannel.h"

#include <QUrl>

namespace {

// Empty text stays empty instead of turning into "/", so callers can still tell that there is no
// address.
QString withSlash(QString address) {
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address;
}

bool usable(const QString& address) {
    // StrictMode makes QUrl reject a malformed address rather than repair it.
    return ServerNetwork::addressAllowed(QUrl(address, QUrl::StrictMode));
}

// Each refused address is reported once, not at every request built on it.
void reportRefused(const QString& origin, const QString& address) {
    static QString lastRefused;
    if (lastRefused == address)
        return;
    lastRefused = address;
    MobUtils::trackError(QStringLiteral("MobSettingsConfig"),
                         origin + QStringLiteral(" server address refused: ") + address);
}

} // namespace

QString MobSettingsConfig::serverAddress() {
    // After trimming, a variable holding only blanks counts as not set.
    const QString override = qEnvironmentVariable("MARVINO_SERVER_ADDRESS").trimmed();
    if (!override.isEmpty()) {
        // The slash goes on before the check, so the text checked is exactly the text returned.
        const QString address = withSlash(override);
        if (usable(address))
            return address;
        reportRefused(QStringLiteral("MARVINO_SERVER_ADDRESS"), address);
    }
    const QString builtIn = withSlash(QStringLiteral(MARVINO_SERVER_ADDRESS_DEFAULT));
    if (usable(builtIn))
        return builtIn;
    reportRefused(QStringLiteral("built-in"), builtIn);
    return QString();
}

QString MobSettingsConfig::appstoreUrl() {
    return QStringLiteral(MARVINO_STORE_IOS_DEFAULT);
}

QString MobSettingsConfig::androidPackageId() {
    return QStringLiteral(MARVINO_STORE_ANDROID_ID_DEFAULT);
}

QString MobSettingsConfig::clientTag() {
    return QStringLiteral(MARVINO_CLIENT_TAG_DEFAULT);
}

QString MobSettingsConfig::supportAddress() {
    return QStringLiteral(MARVINO_SUPPORT_ADDRESS_DEFAULT);
}

QString MobSettingsConfig::websiteAddress() {
    return withSlash(QStringLiteral(MARVINO_WEBSITE_ADDRESS_DEFAULT));
}

QString MobSettingsConfig::pictureServiceAddress() {
    return withSlash(QStringLiteral(MARVINO_PICTURE_SERVICE_DEFAULT));
}
