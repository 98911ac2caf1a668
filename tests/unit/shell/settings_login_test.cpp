// Reading the login reply into the settings and the session state, the
// built-in configuration and the platform code.
#include "Mobile/Enum/E_Platform.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/AppServices.h"
#include "Utils/PubSettings.h"
#include "support/ReplyVars.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

QString text(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
// QString treats null and empty as equal, so null gets a text of its own. This lets the table tell
// a field that was never set from one set to empty text.
QString text(const QString& s) {
    return s.isNull() ? QStringLiteral("(null)") : s;
}

// Everything a sign-in writes, as text, so each case of the table names only
// the fields it is about.
QMap<QString, QString> state() {
    return {
        {"gdpr_counter", text(MobSettings::gdpr_counter)},
        {"adIsVisible", text(MobSettings::adIsVisible)},
        {"adIsIntersitialVisible", text(MobSettings::adIsIntersitialVisible)},
        {"isBannerMediation", text(MobSettings::isBannerMediation)},
        {"isIosAd", text(MobSettings::isIosAd)},
        {"numGamesInt", QString::number(MobSettings::numGamesInt)},
        {"isVideoAd", text(MobSettings::isVideoAd)},
        {"remoteAppVer", text(MobSettings::remoteAppVer)},
        {"adMobId", text(MobSettings::adMobId)},
        {"adMobIdIos", text(MobSettings::adMobIdIos)},
        {"adMobIdInt", text(MobSettings::adMobIdInt)},
        {"adMobIdIosInt", text(MobSettings::adMobIdIosInt)},
        {"timerper", QString::number(PubSettings::timerper)},
        {"numgloves", QString::number(PubSettings::numgloves)},
        {"tipomazzo", text(PubSettings::tipomazzo)},
        {"userIdName", text(PubSettings::userIdName)},
        {"userIdPic", text(PubSettings::userIdPic)},
        {"userIdUrl", text(PubSettings::userIdUrl)},
        {"sessionid", QString::number(PubSettings::sessionid)},
        {"mieiPunti", text(PubSettings::mieiPunti)},
        {"serveraddress", text(PubSettings::serveraddress)},
    };
}

// The values the app starts with.
void resetSettings() {
    // These are static and outlive each test, so every field that state() reports is put back
    // here. Several start values differ on purpose from what a sign-in falls back to, such as a
    // timerper of 0 against 700 or a sessionid of 0 against 1; a fallback in the results was
    // therefore really written.
    MobSettings::gdpr_counter = false;
    MobSettings::adIsVisible = true;
    MobSettings::adIsIntersitialVisible = true;
    MobSettings::isBannerMediation = true;
    MobSettings::isIosAd = true;
    MobSettings::numGamesInt = 0;
    MobSettings::isVideoAd = false;
    MobSettings::remoteAppVer = QString();
    MobSettings::adMobId = MobSettings::adMobIdIos = QString();
    MobSettings::adMobIdInt = MobSettings::adMobIdIosInt = QString();
    PubSettings::timerper = 0;
    PubSettings::numgloves = 0;
    PubSettings::tipomazzo = QString();
    PubSettings::userIdName = PubSettings::userIdPic = PubSettings::userIdUrl =
        QStringLiteral("Sconosciuto");
    PubSettings::sessionid = 0;
    PubSettings::mieiPunti = QString();
    PubSettings::serveraddress = QString();
}

// Keeps MARVINO_SERVER_ADDRESS as the test found it.
class ScopedServerEnv {
public:
    // Passing null removes the variable for the life of the object, while an empty string sets it
    // to empty text.
    explicit ScopedServerEnv(const char* value) {
        // qgetenv() gives an empty array both for an unset and for an empty variable, so the
        // destructor needs this flag to restore the right one.
        m_had = qEnvironmentVariableIsSet(kName);
        m_old = qgetenv(kName);
        if (value)
            qputenv(kName, value);
        else
            qunsetenv(kName);
    }
    ~ScopedServerEnv() {
        if (m_had)
            qputenv(kName, m_old);
        else
            qunsetenv(kName);
    }

private:
    static constexpr const char* kName = "MARVINO_SERVER_ADDRESS";
    bool m_had;
    QByteArray m_old;
};

// Resets on both sides of each test: before, so that earlier tests have no influence, and after,
// so that nothing leaks into tests without this fixture.
class LoginReply : public ::testing::Test {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override { resetSettings(); }
};

TEST_F(LoginReply, Table) {
    // Taken from serverAddress() and not from the default macro, so the last row also holds when
    // the environment overrides the address. The local keeps the bytes alive for the pointer
    // stored in the table.
    const QByteArray builtIn = MobSettingsConfig::serverAddress().toUtf8();
    // A row gives the reply variables and the fields expected after reading them; fields it does
    // not list are not checked.
    struct Case {
        const char* what;
        Pairs reply;
        Pairs expected;
    };
    // sys_prms is a list inside one variable, with commas between its name=value items and escapes
    // of its own: "ca-a%2F1" arrives as "ca-a/1". An item without "=" spoils the whole list, so a
    // banner switch of 1 beside it is lost as well. The banner switch is on only for "1"; "true"
    // leaves it off. For timerper the fraction is cut before the range check, so 450.9 gives 450,
    // but 0.5 becomes 0 and falls back to 700.
    const Case cases[] = {
        {"no sys_prms: identity read, switches take their absent values",
         {{"useridName", "Mario"},
          {"userIdPic", "https://p.example/m.png"},
          {"userIdProfileurl", "https://p.example/m"},
          {"mieiPunti", "1450"},
          {"numgloves", "3"},
          {"timerper", "500"},
          {"gamename", "77"}},
         {{"userIdName", "Mario"},
          {"userIdPic", "https://p.example/m.png"},
          {"userIdUrl", "https://p.example/m"},
          {"mieiPunti", "1450"},
          {"numgloves", "3"},
          {"timerper", "500"},
          {"sessionid", "77"},
          {"adIsVisible", "false"},
          {"adIsIntersitialVisible", "false"},
          {"isBannerMediation", "false"},
          {"isIosAd", "true"},
          {"numGamesInt", "0"},
          {"isVideoAd", "false"},
          {"adMobId", "(null)"},
          {"adMobIdIosInt", "(null)"},
          {"remoteAppVer", "(null)"}}},
        {"banner on, interstitial off, nothing else",
         {{"sys_prms", "MOB_ISADBANNER=1,MOB_ISADINTERSITIAL=0"}},
         {{"adIsVisible", "true"},
          {"adIsIntersitialVisible", "false"},
          {"isBannerMediation", "false"},
          {"isIosAd", "true"}}},
        {"every switch present",
         {{"sys_prms", "MOB_ADMOBANDRID=ca-a%2F1,MOB_ADMOBIOSID=ca-i,MOB_ADMOBANDRINTID=ca-ai,"
                       "MOB_ADMOBIOSINTID=ca-ii,MOB_ISVIDEOAD=1,MOB_APPID=2.1.0,"
                       "MOB_NUMGAMEINT=3,MOB_ISADIOS=0,MOB_ISBANNERMED=1,MOB_ISADBANNER=true"}},
         {{"adMobId", "ca-a/1"},
          {"adMobIdIos", "ca-i"},
          {"adMobIdInt", "ca-ai"},
          {"adMobIdIosInt", "ca-ii"},
          {"isVideoAd", "true"},
          {"remoteAppVer", "2.1.0"},
          {"numGamesInt", "3"},
          {"isIosAd", "false"},
          {"isBannerMediation", "true"},
          {"adIsVisible", "false"}}},
        {"empty iOS and mediation values count as absent",
         {{"sys_prms", "MOB_ISADIOS=,MOB_ISBANNERMED=,MOB_NUMGAMEINT=tre"}},
         {{"isIosAd", "true"}, {"isBannerMediation", "false"}, {"numGamesInt", "0"}}},
        {"an unreadable list is an empty list",
         {{"sys_prms", "MOB_ISADBANNER=1,MOB_ISADIOS"}, {"useridName", "Lia"}},
         {{"adIsVisible", "false"}, {"isIosAd", "true"}, {"userIdName", "Lia"}}},
        {"absent keys",
         {},
         {{"mieiPunti", "1300"},
          {"timerper", "700"},
          {"numgloves", "0"},
          {"tipomazzo", "F"},
          {"userIdName", "Sconosciuto"},
          {"userIdPic", "Sconosciuto"},
          {"userIdUrl", "Sconosciuto"},
          {"sessionid", "1"},
          {"gdpr_counter", "false"}}},
        {"present but empty keys keep their empty text",
         {{"mieiPunti", ""}, {"useridName", ""}},
         {{"mieiPunti", ""}, {"userIdName", ""}}},
        {"any deck letter gives F", {{"tipomazzo", "X"}}, {{"tipomazzo", "F"}}},
        {"terms popup only for 1", {{"msgcount", "1"}}, {{"gdpr_counter", "true"}}},
        {"terms popup not for 2", {{"msgcount", "2"}}, {{"gdpr_counter", "false"}}},
        {"poll period: fraction dropped", {{"timerper", "450.9"}}, {{"timerper", "450"}}},
        {"poll period: not a number", {{"timerper", "veloce"}}, {{"timerper", "700"}}},
        {"poll period: zero", {{"timerper", "0"}}, {{"timerper", "700"}}},
        {"poll period: below one after the cut", {{"timerper", "0.5"}}, {{"timerper", "700"}}},
        {"poll period: negative", {{"timerper", "-200"}}, {{"timerper", "700"}}},
        {"gloves: not a number", {{"numgloves", "due"}}, {{"numgloves", "0"}}},
        {"session: leading zeros dropped", {{"gamename", "00042"}}, {{"sessionid", "42"}}},
        {"session: beyond 32 bits",
         {{"gamename", "12345678901234"}},
         {{"sessionid", "12345678901234"}}},
        {"session: exponent form read as its value",
         {{"gamename", "1.5e3"}},
         {{"sessionid", "1500"}}},
        {"session: not a number counts as absent", {{"gamename", "tavolo"}}, {{"sessionid", "1"}}},
        {"session: empty counts as absent", {{"gamename", ""}}, {{"sessionid", "1"}}},
        {"identity escaped twice arrives in clear",
         {{"useridName", "Mario%20Rossi"},
          {"userIdPic", "https%3A%2F%2Fp.example%2Fa%20b.png"},
          {"userIdProfileurl", "Caf%C3%A8"}},
         {{"userIdName", "Mario Rossi"},
          {"userIdPic", "https://p.example/a b.png"},
          {"userIdUrl", "Cafè"}}},
        {"second decode is lenient and leaves + alone",
         {{"useridName", "100% a+b %zz%4"}},
         {{"userIdName", "100% a+b %zz%4"}}},
        {"one bad field does not stop the rest",
         {{"sys_prms", "garbage"},
          {"timerper", "x"},
          {"gamename", "y"},
          {"numgloves", "z"},
          {"useridName", "%%Ugo"},
          {"mieiPunti", "900"}},
         {{"timerper", "700"},
          {"sessionid", "1"},
          {"numgloves", "0"},
          {"userIdName", "%%Ugo"},
          {"mieiPunti", "900"},
          {"serveraddress", builtIn.constData()}}},
    };
    for (const auto& c : cases) {
        // Needed for every row, since a sign-in without MOB_ISADIOS leaves isIosAd untouched.
        // Without the reset, the false from "every switch present" would carry over into the next
        // row, which expects true.
        resetSettings();
        MobSettings::setupPubSettings(vars(c.reply), nullptr);
        const auto now = state();
        for (const auto& [field, value] : c.expected) {
            // Catches a misspelt field name in the table. value() would return a null string for
            // it, which compares equal to an expected empty text and would let the row pass.
            ASSERT_TRUE(now.contains(QString::fromUtf8(field))) << field;
            EXPECT_EQ(now.value(QString::fromUtf8(field)), QString::fromUtf8(value))
                << c.what << ": " << field;
        }
    }
}

// The iOS switch differs from the others when it is missing: it keeps its last value, while banner
// and interstitial fall back to off.
TEST_F(LoginReply, SecondSignInWithoutIosSwitchKeepsTheFirstValue) {
    MobSettings::setupPubSettings(vars({{"sys_prms", "MOB_ISADIOS=0,MOB_ISADBANNER=1"}}), nullptr);
    ASSERT_FALSE(MobSettings::isIosAd);
    ASSERT_TRUE(MobSettings::adIsVisible);
    // This list names neither the iOS nor the banner switch. The first stays false from the
    // earlier sign-in, and the second drops from true to false.
    MobSettings::setupPubSettings(vars({{"sys_prms", "MOB_ISADINTERSITIAL=1"}}), nullptr);
    EXPECT_FALSE(MobSettings::isIosAd);
    EXPECT_FALSE(MobSettings::adIsVisible) << "the other switches are read anew";
    EXPECT_TRUE(MobSettings::adIsIntersitialVisible);
}

TEST_F(LoginReply, LeavesFieldsOutsideTheReplyAlone) {
    // Both fields get values other than their usual ones, so an unwanted reset during the sign-in
    // would show.
    PubSettings::pid = QStringLiteral("p-1");
    MobSettings::guantoGiocato = true;
    MobSettings::setupPubSettings(vars({{"useridName", "Ada"}}), nullptr);
    EXPECT_EQ(PubSettings::pid, QStringLiteral("p-1"));
    EXPECT_TRUE(MobSettings::guantoGiocato);
    // resetSettings() does not cover these two fields, so they are put back by hand for the tests
    // that follow.
    PubSettings::pid = QString();
    MobSettings::guantoGiocato = false;
}

TEST(ServerAddress, EntryPointBeforeSignInIsTheBuiltInAddress) {
    // Removes any override set on the machine running the tests, which would otherwise replace the
    // built-in address.
    ScopedServerEnv env(nullptr);
    PubSettings::serveraddress = QString();
    EXPECT_EQ(MobSettingsConfig::serverAddress(), QStringLiteral(MARVINO_SERVER_ADDRESS_DEFAULT));
    // The entry point must be usable while serveraddress is still empty, because the sign-in that
    // fills it goes through this address.
    EXPECT_EQ(MobSettings::m_entry_point(),
              QStringLiteral(MARVINO_SERVER_ADDRESS_DEFAULT) + QStringLiteral("m_index.php"));
}

TEST(ServerAddress, EnvironmentOverrideIsCheckedLikeEveryAddress) {
    const QString builtIn = QStringLiteral(MARVINO_SERVER_ADDRESS_DEFAULT);
    struct Case {
        const char* env;
        QString expected;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/marvino/", "http://127.0.0.1:8080/marvino/"},
        {"http://localhost:9/marvino", "http://localhost:9/marvino/"},
        {"http://[::1]:9/marvino/", "http://[::1]:9/marvino/"},
        {"https://gioco.example.org/marvino/", "https://gioco.example.org/marvino/"},
        {"http://gioco.example.org/marvino/", builtIn},
        {"http://127.0.0.1.example.org/marvino/", builtIn},
        {"ftp://127.0.0.1/marvino/", builtIn},
        {"/marvino/", builtIn},
        {"", builtIn},
    };
    QStringList logged;
    // setLogSink() hands back the previous sink. It has to be reinstalled before this test ends,
    // because the lambda refers to the local list.
    const auto old = MobUtils::setLogSink([&](const QString& line) { logged << line; });
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each row starts from the environment the test found.
        ScopedServerEnv env(c.env);
        EXPECT_EQ(MobSettingsConfig::serverAddress(), c.expected) << c.env;
    }
    {
        ScopedServerEnv env("http://127.0.0.1:8080/marvino/");
        EXPECT_EQ(MobSettings::m_entry_point(),
                  QStringLiteral("http://127.0.0.1:8080/marvino/m_index.php"));
    }
    MobUtils::setLogSink(old);
    // A refusal must not go unnoticed: at least one error line has to name the rejected address.
    // Other lines may be logged as well, so the whole list is searched.
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("[ERROR] - [trackError] - /MobSettingsConfig/")) &&
               l.contains(QStringLiteral("http://gioco.example.org/marvino/"));
    })) << "a refused override is reported";
}

TEST(ServerAddress, SignInCopiesTheOverriddenAddress) {
    ScopedServerEnv env("http://127.0.0.1:4567/marvino/");
    // Even an empty reply copies the address, so it comes from the configuration and not from the
    // server.
    MobSettings::setupPubSettings({}, nullptr);
    EXPECT_EQ(PubSettings::serveraddress, QStringLiteral("http://127.0.0.1:4567/marvino/"));
    // This test does not use the LoginReply fixture, so it has to clear what the sign-in wrote.
    resetSettings();
}

TEST(Config, BuildSettings) {
    EXPECT_EQ(MobSettingsConfig::clientTag().size(), 2);
    EXPECT_EQ(MobSettingsConfig::appstoreUrl(), QStringLiteral(MARVINO_STORE_IOS_DEFAULT));
    // File names are appended to addresses without a separator, as the entry point does with
    // "m_index.php", so the final slash matters.
    EXPECT_TRUE(MobSettingsConfig::websiteAddress().endsWith(QLatin1Char('/')));
}

// The code depends on the leading letters of the version, in exact case: "AND" and "IOS" stand for
// themselves, and the rest, including "and 14", the cut-off "AN" and empty text, becomes "WEB".
TEST(Platform, CodeFromTheRuntimeVersion) {
    struct Case {
        const char* version;
        const char* code;
    };
    const Case cases[] = {
        {"AND 14,0,0,0", "AND"}, {"IOS 17,2", "IOS"}, {"LNX 6,1", "WEB"}, {"WIN 10", "WEB"},
        {"and 14", "WEB"},       {"AN", "WEB"},       {"", "WEB"},
    };
    // AppServices is one shared instance, so its version is saved here and restored after the
    // loop.
    const QString before = AppServices::instance().runtimeVersion();
    for (const auto& c : cases) {
        AppServices::instance().setRuntimeVersion(QString::fromUtf8(c.version));
        // Set anew for each row, so a code left by the row before cannot pass for the result of
        // setPlatform().
        MobSettings::platform = QStringLiteral("UNKNOWN");
        E_Platform::setPlatform();
        EXPECT_EQ(MobSettings::platform, QString::fromUtf8(c.code)) << c.version;
    }
    AppServices::instance().setRuntimeVersion(before);
    MobSettings::platform = QStringLiteral("UNKNOWN");
}

} // namespace
