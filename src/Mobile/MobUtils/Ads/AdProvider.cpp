/*
 * Keeps one listener per event code in a process-wide table and tells from the platform text
 * whether ads apply.
 */
#include "Mobile/MobUtils/Ads/AdProvider.h"

#include "Mobile/MobUtils/MobSettings.h"

#include <QHash>

namespace {
QHash<QString, AdProvider::Listener>& listeners() {
    static QHash<QString, AdProvider::Listener> map;
    return map;
}

bool knownCode(const QString& type) {
    // The size test runs first, so an empty text never reaches type[0].
    return type.size() == 1 && type[0] >= QLatin1Char('0') && type[0] <= QLatin1Char('6');
}
} // namespace

void AdProvider::addEventListener(const QString& type, Listener listener) {
    if (knownCode(type)) {
        listeners().insert(type, std::move(listener));
    }
}

AdProvider::Listener AdProvider::listener(const QString& type) {
    // An unknown code yields an empty function, which must be tested before calling.
    return listeners().value(type);
}

void AdProvider::removeAllListeners() {
    listeners().clear();
}

bool AdProvider::isSupported() {
    return MobSettings::platform == QLatin1String("AND") ||
           MobSettings::platform == QLatin1String("IOS");
}
