#pragma once

#include <QString>
#include <QVariantMap>

class QSettings;

// Named local records (key/value), written through at once.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual QVariantMap read(const QString& record) const = 0;
    virtual void write(const QString& record, const QVariantMap& values) = 0;
    virtual void remove(const QString& record) = 0;
    virtual bool exists(const QString& record) const = 0;
};

// The installed store: QSettings-backed unless a test installed another.
namespace Records {
RecordStore& store();
void install(RecordStore* store); // not owned; nullptr restores the default
} // namespace Records

class QSettingsRecordStore final : public RecordStore {
public:
    // The one settings object every record of this store lives in.
    static QSettings& settings();

    QVariantMap read(const QString& record) const override;
    void write(const QString& record, const QVariantMap& values) override;
    void remove(const QString& record) override;
    bool exists(const QString& record) const override;
};

class MemoryRecordStore final : public RecordStore {
public:
    QVariantMap read(const QString& record) const override {
        return m_records.value(record).toMap();
    }
    void write(const QString& record, const QVariantMap& values) override {
        m_records[record] = values;
    }
    void remove(const QString& record) override { m_records.remove(record); }
    bool exists(const QString& record) const override { return m_records.contains(record); }

private:
    QVariantMap m_records;
};
