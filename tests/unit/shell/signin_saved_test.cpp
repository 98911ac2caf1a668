/*
 * Checks how the saved sign-in data is split between a plain record and the credential store,
 * using in-memory versions of both. Saving puts the email and account in the record and the
 * password in the store; loading joins them again through a callback. Each test gets a new
 * fixture, so it starts with empty stores.
 */
#include "Mobile/MobUtils/SavedLogin.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"

#include <QObject>
#include <gtest/gtest.h>

namespace {
class SavedLoginTest : public ::testing::Test {
protected:
    // The installed pointers refer to members of this fixture, so TearDown has to take them out
    // before the members are destroyed.
    void SetUp() override {
        Records::install(&records);
        CredentialStore::install(&secrets);
    }
    void TearDown() override {
        CredentialStore::install(nullptr);
        Records::install(nullptr);
    }
    // The callback writes to a local variable, so it has to run before load returns. An empty
    // result means it was not called in time.
    std::optional<SavedLogin::Data> load() {
        std::optional<SavedLogin::Data> got;
        SavedLogin::load(&context, [&got](const SavedLogin::Data& d) { got = d; });
        return got;
    }

    MemoryRecordStore records;
    MemoryCredentialStore secrets;
    QObject context;
};
} // namespace

TEST_F(SavedLoginTest, SaveKeepsThePasswordOutOfTheRecord) {
    SavedLogin::save("mario@example.it", "secondo", "a+b&c=d%e f");
    // Comparing the whole map also catches an extra key, such as a password left in the record.
    EXPECT_EQ(records.read("galmoro"),
              (QVariantMap{{"email", "mario@example.it"}, {"account", "secondo"}}));
    EXPECT_EQ(secrets.secretFor(SavedLogin::passwordKey), "a+b&c=d%e f");

    const auto data = load();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->email, "mario@example.it");
    EXPECT_EQ(data->account, "secondo");
    EXPECT_EQ(data->password, "a+b&c=d%e f");
}

TEST_F(SavedLoginTest, AClearPasswordMovesToTheStore) {
    for (bool storeFails : {false, true}) {
        secrets.failing = storeFails;
        records.write("galmoro",
                      {{"email", "old@example.it"}, {"account", "primo"}, {"password", "s3cret"}});
        const auto data = load();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->password, "s3cret") << storeFails;
        // Gone from the record whether or not the store took it.
        EXPECT_EQ(records.read("galmoro"),
                  (QVariantMap{{"email", "old@example.it"}, {"account", "primo"}}));
        // The store works again before the secret is read and removed.
        secrets.failing = false;
        if (!storeFails) {
            EXPECT_EQ(secrets.secretFor(SavedLogin::passwordKey), "s3cret");
        }
        // Without this removal the second pass could find the password of the first in the store,
        // instead of taking it from the record.
        secrets.remove(SavedLogin::passwordKey, {});
    }
}

TEST_F(SavedLoginTest, AnEmailWithoutAPasswordInTheStore) {
    records.write("galmoro", {{"email", "mario@example.it"}, {"account", "primo"}});
    const auto data = load();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->email, "mario@example.it");
    // A missing password is reported as no value, and the email is still delivered.
    EXPECT_FALSE(data->password.has_value());
}

TEST_F(SavedLoginTest, OtherEmailIsOnlyRead) {
    records.write("myGalmoro", {{"email", "x@y.it"}});
    EXPECT_EQ(SavedLogin::otherEmail(), "x@y.it");
    EXPECT_EQ(records.read("myGalmoro"), (QVariantMap{{"email", "x@y.it"}}));
}
