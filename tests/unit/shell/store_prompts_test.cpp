/*
 * Drives the rating prompt and the upgrade prompt through a real stage, with the clock, the
 * records and the URL opener replaced by test versions. Building a RateStoreMan makes its first
 * check and each activation makes another, while the upgrade check runs only when
 * checkOpenUpgradePage is called. Both managers read static settings, so a test sets platform and
 * versions before it builds them. Taps on the boxes' buttons then show what is opened, recorded
 * and hidden.
 */
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/RateStoreMan.h"
#include "Mobile/MobUtils/StoreManager.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/AppServices.h"
#include "Platform/Clock.h"
#include "Platform/Records.h"
#include "Platform/Stage.h"
#include "Platform/UrlOpener.h"
#include "Utils/PubSettings.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr qint64 kDay = 86400000;

class StorePrompts : public ::testing::Test {
protected:
    // The static settings outlive a single test, so they are set here and put back in TearDown; a
    // leftover platform or version would change the next test.
    void SetUp() override {
        Records::install(&records);
        UrlOpener::install(&opener);
        PubSettings::parentStage = stage.scene();
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        MobSettings::platform = "AND";
        MobSettings::gameRunning = false;
        MobSettings::remoteAppVer.clear();
        AppServices::instance().setAppVersion("1.2.3");
    }
    void TearDown() override {
        // The managers go first, while the scene, the records and the opener they work with are
        // still in place.
        store.reset();
        rate.reset();
        PubSettings::parentStage = nullptr;
        UrlOpener::install(nullptr);
        Records::install(nullptr);
        MobSettings::platform = "UNKNOWN";
        MobSettings::remoteAppVer.clear();
        MobSettings::gameRunning = false;
    }
    QVariantMap rateRecord() const { return records.read(RateStoreMan::recordName); }
    // The flag alone is not enough: the box must also be visible and belong to a scene, since an
    // item outside a scene can still call itself visible.
    bool rateShown() const {
        return rate->isVisible && rate->mylb->isVisible() && rate->mylb->scene();
    }
    void activate(int times = 1) {
        for (int i = 0; i < times; ++i) {
            AppServices::instance().notifyActivated();
        }
    }

    // Time moves only through advance, so day limits can be hit to the millisecond.
    ScopedManualClock time;
    MemoryRecordStore records;
    RecordingUrlOpener opener;
    Stage stage{720, 1280};
    std::unique_ptr<StoreManager> store;
    std::unique_ptr<RateStoreMan> rate;
};
} // namespace

TEST_F(StorePrompts, FirstCheckStoresTheStartAndShowsNothing) {
    rate = std::make_unique<RateStoreMan>();
    EXPECT_EQ(rateRecord().value("numOpens").toInt(), 0);
    EXPECT_EQ(rateRecord().value("DayInstallTime").toLongLong(),
              time.clock.now().toMSecsSinceEpoch());
    EXPECT_FALSE(rate->isVisible);
    EXPECT_EQ(rate->reviewUrl,
              "market://details?id=" + AppServices::instance().appId() + "&reviewId=0");
}

TEST_F(StorePrompts, RatingAtTheFiftySecondCheckThenYesEndsItForGood) {
    // The first check stores a count of 0, the second reads 0 and the third reads 1, so check n
    // reads n - 2. The limit of 50 is therefore met at check 52.
    rate = std::make_unique<RateStoreMan>(); // check 1
    activate(50);                            // checks 2..51
    EXPECT_FALSE(rateShown());
    activate(); // check 52 reads 50
    ASSERT_TRUE(rateShown());
    activate(); // on screen already: not put there twice
    EXPECT_TRUE(rateShown());

    Tap::on(stage, rate->mylb->btnConferma);
    EXPECT_FALSE(rateShown());
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toString(), rate->reviewUrl);
    EXPECT_EQ(rateRecord().value("dontShow").toInt(), 1);
    // 30 days and 100 checks pass both limits, so only the stored dontShow keeps the prompt away.
    time.clock.advance(30 * kDay);
    activate(100);
    EXPECT_FALSE(rateShown());
}

TEST_F(StorePrompts, NoStartsTheCountingAgain) {
    rate = std::make_unique<RateStoreMan>();
    // This is only the second check, so the days alone make the prompt due.
    time.clock.advance(7 * kDay);
    activate();
    ASSERT_TRUE(rateShown());
    Tap::on(stage, rate->mylb->btnCancel);
    EXPECT_FALSE(rateShown());
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_EQ(rateRecord().value("numOpens").toInt(), 0);
    EXPECT_EQ(rateRecord().value("DayInstallTime").toLongLong(),
              time.clock.now().toMSecsSinceEpoch());
    // One hour short of seven days since the "No". The hour added below completes the seventh day,
    // while the count of checks is still far below its limit.
    time.clock.advance(7 * kDay - 3600 * 1000);
    activate();
    EXPECT_FALSE(rateShown());
    time.clock.advance(3600 * 1000);
    activate();
    EXPECT_TRUE(rateShown());
}

TEST_F(StorePrompts, ADueCheckDuringAGameWaitsForTheNextActivation) {
    rate = std::make_unique<RateStoreMan>();
    // Past the seven days, so the running game is the only thing that holds the prompt back.
    time.clock.advance(8 * kDay);
    MobSettings::gameRunning = true;
    activate();
    EXPECT_FALSE(rateShown());
    MobSettings::gameRunning = false;
    EXPECT_FALSE(rateShown()); // not at the end of the game
    activate();
    EXPECT_TRUE(rateShown());
}

TEST_F(StorePrompts, OffThePhonesNeitherPromptNorRecord) {
    MobSettings::platform = "WEB";
    // A version far above the installed one and 60 activations would make both prompts due on a
    // phone, so the platform alone must stop them. The rating manager exists even here, only
    // inactive.
    MobSettings::remoteAppVer = "9.9.9";
    store = std::make_unique<StoreManager>();
    store->checkOpenUpgradePage();
    activate(60);
    EXPECT_FALSE(store->isVisible);
    EXPECT_FALSE(store->rateStoreMan()->isVisible);
    EXPECT_FALSE(records.exists(RateStoreMan::recordName));
}

TEST_F(StorePrompts, UpgradeByVersion) {
    struct Case {
        const char* installed;
        const char* remote;
        bool shown;
    };
    // Parts compare as numbers, not as text: 1.9.12 gives 1009012 and 1.10.3 gives 1010003, so the
    // second is newer although "9" sorts after "1". A remote text without three parts never brings
    // up the prompt.
    const Case cases[] = {{"1.2.3", "1.2.3", false},  {"1.2.3", "1.2.4", true},
                          {"1.3.0", "1.2.9", false},  {"1.9.12", "1.10.3", true},
                          {"1.2.3", "", false},       {"1.2.3", "1.2", false},
                          {"1.2.3", "4295.0.0", true}};
    for (const Case& c : cases) {
        store.reset();
        // The installed version is set before the manager is built, and localAppVer must hold it
        // afterwards.
        AppServices::instance().setAppVersion(c.installed);
        MobSettings::remoteAppVer = c.remote;
        store = std::make_unique<StoreManager>();
        EXPECT_EQ(MobSettings::localAppVer, c.installed);
        store->checkOpenUpgradePage();
        EXPECT_EQ(store->isVisible, c.shown) << c.installed << " " << c.remote;
        EXPECT_EQ(store->mylb->isVisible() && store->mylb->scene() != nullptr, c.shown);
    }
}

TEST_F(StorePrompts, UpgradeYesOpensTheStorePage) {
    struct Case {
        const char* platform;
        QString url;
    };
    // The Android address has no reviewId part, unlike the one used for a rating.
    const Case cases[] = {
        {"AND", "market://details?id=" + AppServices::instance().appId()},
        {"IOS", MobSettingsConfig::appstoreUrl()},
    };
    for (const Case& c : cases) {
        store.reset();
        // Emptied on each pass, so the size of 1 below counts only this pass's tap.
        opener.opened.clear();
        MobSettings::platform = c.platform;
        MobSettings::remoteAppVer = "2.0.0";
        store = std::make_unique<StoreManager>();
        store->checkOpenUpgradePage();
        ASSERT_TRUE(store->isVisible);
        Tap::on(stage, store->mylb->btnConferma);
        EXPECT_FALSE(store->isVisible);
        ASSERT_EQ(opener.opened.size(), 1) << c.platform;
        EXPECT_EQ(opener.opened.first().toString(), c.url);
    }
}

TEST_F(StorePrompts, BothDueAtSignInTheUpgradeLiesAbove) {
    // Counting started 8 days ago.
    records.write(
        RateStoreMan::recordName,
        {{"numOpens", 3}, {"DayInstallTime", time.clock.now().toMSecsSinceEpoch() - 8 * kDay}});
    MobSettings::remoteAppVer = "1.2.4";
    store = std::make_unique<StoreManager>();
    store->checkOpenUpgradePage();
    // The rating manager belongs to the store manager, so this pointer is good only while the
    // store manager lives.
    RateStoreMan* rating = store->rateStoreMan();
    ASSERT_TRUE(rating->isVisible);
    ASSERT_TRUE(store->isVisible);
    EXPECT_GT(store->mylb->zValue(), rating->mylb->zValue());
    // Each is answered on its own.
    Tap::on(stage, store->mylb->btnCancel);
    EXPECT_FALSE(store->isVisible);
    EXPECT_TRUE(rating->isVisible);
    Tap::on(stage, rating->mylb->btnCancel);
    EXPECT_FALSE(rating->isVisible);
}

TEST_F(StorePrompts, ARotationRebuildsTheBoxAndItsButtonsStillWork) {
    MobSettings::remoteAppVer = "1.2.4";
    store = std::make_unique<StoreManager>();
    store->checkOpenUpgradePage();
    // Kept only to compare addresses. The rebuild replaces the button, so this pointer must not be
    // followed afterwards.
    ButtonOption* before = store->mylb->btnCancel;
    stage.resize(1280, 720);
    // The new size has to be in the settings before orientation_change is called, as the box is
    // rebuilt there.
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    store->orientation_change();
    EXPECT_NE(store->mylb->btnCancel, before);
    Tap::on(stage, store->mylb->btnCancel);
    EXPECT_FALSE(store->isVisible);
}
