#include "Platform/Records.h"

#include <QSettings>

namespace {

RecordStore* g_installed = nullptr;

} // namespace

// Each record is one value (a map) under its own name, so a record written
// with no entries still exists.
QSettings& QSettingsRecordStore::settings() {
    static QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Marvino"),
                           QStringLiteral("Marvino"));
    return store;
}

namespace Records {

RecordStore& store() {
    if (g_installed)
        return *g_installed;
    static QSettingsRecordStore production;
    return production;
}

void install(RecordStore* store) {
    g_installed = store;
}

} // namespace Records

QVariantMap QSettingsRecordStore::read(const QString& record) const {
    return settings().value(record).toMap();
}

void QSettingsRecordStore::write(const QString& record, const QVariantMap& values) {
    settings().setValue(record, values);
    settings().sync();
}

void QSettingsRecordStore::remove(const QString& record) {
    settings().remove(record);
    settings().sync();
}

bool QSettingsRecordStore::exists(const QString& record) const {
    return settings().contains(record);
}
