/*
 * Runs AdMan on a hand-driven clock to pin down which game ends lead to an interstitial and when
 * the callback is answered, then the banner size, the provider facade and the video switch.
 * Settings and part of the manager's state are static, so they outlive a test and have to be put
 * back around each one. A test writes its switches, builds the manager, refreshes it, and then
 * reports game ends or feeds it provider events. An answer still owed arrives only when the clock
 * is advanced.
 */
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/Ads/AdProvider.h"
#include "Mobile/MobUtils/Ads/VideoMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Platform/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Without dimensions the event carries an empty rectangle, as the failure and late-event tests use
// it.
AdProviderEvent bannerEvent(const QString& type, QRectF dimensions = QRectF()) {
    AdProviderEvent event;
    event.type = type;
    event.dimensions = dimensions;
    return event;
}

// Defaults describe Android with everything on and no game ends between attempts, so a test names
// only what differs. Designated initialisers must follow the order of these fields.
struct Switches {
    const char* platform = "AND";
    bool banner = true;
    bool inters = true;
    bool iosAd = true;
    int numGamesInt = 0;
};

class Ads : public ::testing::Test {
protected:
    void SetUp() override { AdMan::resetForRun(); }
    // The manager goes first, while the settings it ran with still stand; the statics are reset
    // after it.
    void TearDown() override {
        man.reset();
        AdMan::resetForRun();
        MobSettings::platform = "UNKNOWN";
        MobSettings::adIsVisible = true;
        MobSettings::adIsIntersitialVisible = true;
        MobSettings::isIosAd = true;
        MobSettings::numGamesInt = 0;
        MobSettings::isBannerMediation = true;
        MobSettings::gameRunning = false;
    }
    // Settings are written before the manager exists and refreshed into it afterwards. When called
    // again, the new manager is built before the assignment destroys the old one.
    void start(const Switches& s) {
        MobSettings::platform = s.platform;
        MobSettings::adIsVisible = s.banner;
        MobSettings::adIsIntersitialVisible = s.inters;
        MobSettings::isIosAd = s.iosAd;
        MobSettings::numGamesInt = s.numGamesInt;
        man = std::make_unique<AdMan>();
        man->refreshInfo();
    }
    // One game end: what the callback answered (-1: not yet) after waitMs.
    int gameEnd(qint64 waitMs) {
        // Shared with the callback, which may still be waiting when this method returns because
        // waitMs was too short.
        auto answer = std::make_shared<int>(-1);
        man->checkIntersitialAvail([answer](bool shown) { *answer = shown ? 1 : 0; });
        time.clock.advance(waitMs);
        return *answer;
    }

    ScopedManualClock time;
    std::unique_ptr<AdMan> man;
};
} // namespace

// With 2 set as the number between, ends one and two are refused at once; the third stays
// unanswered (-1) until the wait is over, then gives 1. Six ends show that the count starts again
// after an attempt.
TEST_F(Ads, InterstitialDueAtEveryThirdGameEndWithTwoBetween) {
    start({.numGamesInt = 2});
    std::vector<int> atOnce;
    std::vector<int> afterWait;
    for (int game = 0; game < 6; ++game) {
        auto answer = std::make_shared<int>(-1);
        man->checkIntersitialAvail([answer](bool shown) { *answer = shown ? 1 : 0; });
        // Read before the clock moves, to tell an immediate refusal from an answer still owed.
        atOnce.push_back(*answer);
        time.clock.advance(AdMan::interstitialWaitMs);
        afterWait.push_back(*answer);
    }
    EXPECT_EQ(atOnce, (std::vector<int>{0, 0, -1, 0, 0, -1}));
    EXPECT_EQ(afterWait, (std::vector<int>{0, 0, 1, 0, 0, 1}));
}

TEST_F(Ads, AnAttemptAnswersTrueAfterFourSeconds) {
    start({}); // "MOB_NUMGAMEINT" missing: 0
    for (int game = 0; game < 3; ++game) {
        // A plain local is enough here, since the clock passes the full wait before the loop's
        // turn ends.
        int answer = -1;
        man->checkIntersitialAvail([&answer](bool shown) { answer = shown ? 1 : 0; });
        time.clock.advance(AdMan::interstitialWaitMs - 1);
        EXPECT_EQ(answer, -1);
        time.clock.advance(1);
        EXPECT_EQ(answer, 1);
    }
}

TEST_F(Ads, EitherKindOffAnswersFalseAtOnce) {
    const Switches cases[] = {
        {.banner = false},   {.inters = false},       {.platform = "IOS", .iosAd = false},
        {.platform = "WEB"}, {.platform = "UNKNOWN"},
    };
    for (const Switches& s : cases) {
        // Clears the static count, so the 3 checked below comes from this case's own ends.
        AdMan::resetForRun();
        start(s);
        for (int game = 0; game < 3; ++game) {
            EXPECT_EQ(gameEnd(0), 0) << s.platform << s.banner << s.inters << s.iosAd;
        }
        // Refused game ends are counted as well.
        EXPECT_EQ(man->numGamesFreqInt, 3);
    }
    AdMan::resetForRun();
    start({.platform = "IOS", .iosAd = true});
    EXPECT_EQ(gameEnd(AdMan::interstitialWaitMs), 1);
}

TEST_F(Ads, BannerSizeIsAlwaysEmptyWithTheFacade) {
    start({});
    EXPECT_EQ(AdMan::getBannerSize(), QRectF(0, 0, 0, 0));
    // A banner arriving through the facade's event still measures nothing
    // with mediation on; without it, the event's size is kept.
    int relayouts = 0;
    // Both a received and a failed banner must ask for a new layout, hence 1 and then 2 below.
    man->setCBAdAv([&relayouts] { ++relayouts; });
    const AdProviderEvent received = bannerEvent(AdProvider::RECEIVED_AD, QRectF(0, 0, 320, 50));
    AdProvider::listener(AdProvider::RECEIVED_AD)(received);
    EXPECT_EQ(relayouts, 1);
    EXPECT_EQ(AdMan::getBannerSize(), QRectF(0, 0, 0, 0));
    // The 320x50 was stored when the event came; turning mediation off uncovers it without a
    // second event.
    MobSettings::isBannerMediation = false;
    EXPECT_EQ(AdMan::getBannerSize(), QRectF(0, 0, 320, 50));
    AdProvider::listener(AdProvider::FAILED_TO_RECEIVE_AD)(
        bannerEvent(AdProvider::FAILED_TO_RECEIVE_AD));
    EXPECT_EQ(relayouts, 2);
    EXPECT_EQ(AdMan::getBannerSize(), QRectF(0, 0, 0, 0));
}

TEST_F(Ads, ListenersOfAGoneManagerDoNothing) {
    start({});
    man.reset();
    // The listener can still be called after its manager is gone, and it must leave the static
    // flag alone.
    AdProvider::listener(AdProvider::RECEIVED_AD)(bannerEvent(AdProvider::RECEIVED_AD));
    EXPECT_FALSE(AdMan::isAdAvailable);
}

TEST_F(Ads, FacadeConstants) {
    EXPECT_EQ(AdProvider::getAdDimensions(), QRectF(0, 0, 0, 0));
    EXPECT_TRUE(AdProvider::isInterstitialReady());
    for (const char* p : {"AND", "IOS"}) {
        MobSettings::platform = p;
        EXPECT_TRUE(AdProvider::isSupported());
    }
    MobSettings::platform = "WEB";
    EXPECT_FALSE(AdProvider::isSupported());
}

TEST_F(Ads, VideoIsNeverAvailable) {
    VideoMan video([] {}, [] {});
    for (bool switchOn : {false, true}) {
        for (bool guest : {false, true}) {
            MobSettings::isVideoAd = switchOn;
            MobSettings::isGhostUser = guest;
            EXPECT_FALSE(video.isAdAavailable());
        }
    }
    // Put back by hand, because TearDown does not restore these two settings.
    MobSettings::isVideoAd = false;
    MobSettings::isGhostUser = false;
    EXPECT_FALSE(video.isInitComplete);
}
