/*
 * Flattens the settings store into a list of plain strings and searches that list for secrets.
 * secretsFound takes the list from texts, which passes each stored value to walk, and walk goes
 * down through maps and lists to the leaves. home must run before the first settings object
 * exists, because it redirects the store through an environment variable.
 */
#include "support/SettingsCheck.h"

#include "Platform/Records.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>

namespace SettingsCheck {

namespace {

// Declared ahead because walkMap and walk call each other for nested values.
void walk(const QVariant& value, QStringList& out);

template <typename Map> void walkMap(const Map& map, QStringList& out) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        out << it.key();
        walk(it.value(), out);
    }
}

void walk(const QVariant& value, QStringList& out) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
        walkMap(value.toMap(), out);
        return;
    case QMetaType::QVariantHash:
        walkMap(value.toHash(), out);
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        // toList also converts a string list, so both types share this branch.
        for (const QVariant& item : value.toList())
            walk(item, out);
        return;
    case QMetaType::QByteArray:
        out << QString::fromUtf8(value.toByteArray());
        return;
    default:
        out << value.toString();
    }
}

} // namespace

QString home() {
    // Being static, the folder lasts until the process exits, and the variable is set on the first
    // call only.
    static QTemporaryDir dir;
    static const bool set = [] {
        qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
        return true;
    }();
    (void)set;
    return dir.path();
}

QStringList texts() {
    QSettings& settings = QSettingsRecordStore::settings();
    settings.sync();
    QStringList out;
    for (const QString& key : settings.allKeys()) {
        out << key;
        walk(settings.value(key), out);
    }
    return out;
}

QStringList secretsFound(const QStringList& secrets) {
    const QStringList all = texts();
    QStringList found;
    for (const QString& secret : secrets) {
        if (secret.isEmpty() || found.contains(secret))
            continue;
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
        // Both forms are tried, so a secret "a b" is also found as "a%20b".
        for (const QString& text : all) {
            if (text.contains(secret) || text.contains(encoded)) {
                found << secret;
                break;
            }
        }
    }
    return found;
}

} // namespace SettingsCheck
