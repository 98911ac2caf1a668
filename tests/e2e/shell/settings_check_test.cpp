// The tests' check for secrets in the settings: it must see what the
// settings store holds, however the store encodes it on disk.

#include "Platform/Records.h"
#include "support/SettingsCheck.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

TEST(SettingsCheck, FindsAPasswordOrCodePlantedInsideARecord) {
    SettingsCheck::home();
    const QString password = QString::fromUtf8("P\xC3\xA0ss w\xC3\xB6rd+&=%");
    const QString code = QStringLiteral("482913");
    RecordStore& store = Records::store();
    store.write(QStringLiteral("plantedRecord"),
                {{QStringLiteral("user"), QStringLiteral("mario")},
                 {QStringLiteral("nested"),
                  QVariantMap{{QStringLiteral("list"), QVariantList{1, password}}}}});
    store.write(QStringLiteral("plantedKey"), {{code, true}});

    // On disk the records are encoded: a search of the file's bytes misses the password.
    QFile file(QSettingsRecordStore::settings().fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains(password.toUtf8()));

    EXPECT_EQ(SettingsCheck::secretsFound({password, code, QStringLiteral("absent-1"), {}}),
              (QStringList{password, code}));

    store.remove(QStringLiteral("plantedRecord"));
    store.remove(QStringLiteral("plantedKey"));
    EXPECT_TRUE(SettingsCheck::secretsFound({password, code}).isEmpty());
}

} // namespace
