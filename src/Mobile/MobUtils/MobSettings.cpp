/*
 * Spreads a sign-in reply over the static fields of MobSettings and PubSettings. The reply is a
 * map of keys to texts, and one of its values is itself a list, which is unpacked first and feeds
 * the switches. The remaining keys are read straight from the reply, through small helpers that
 * settle what a missing or unreadable value becomes.
 */
#include "Mobile/MobUtils/MobSettings.h"

#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Platform/FormCodec.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

namespace {

constexpr int kDefaultTimerPer = 700;

// The "sys_prms" list travels as one reply value with "," between its
// entries; an unreadable list counts as an empty one.
UrlVars sysParams(const UrlVars& vars) {
    const auto it = vars.constFind(QStringLiteral("sys_prms"));
    if (it == vars.constEnd())
        return {};
    QString list = it.value();
    // Commas become the separators of a form body, so "A=1,B=0" is decoded as "A=1&B=0". A literal
    // comma inside a value would split it.
    list.replace(QLatin1Char(','), QLatin1Char('&'));
    return FormCodec::decode(list.toUtf8()).value_or(UrlVars());
}

// Only the exact text "1" counts as on; a missing key reads as empty text and so as off.
bool isOne(const UrlVars& vars, const QString& key) {
    return vars.value(key) == QLatin1String("1");
}

// The three identity values may arrive escaped twice by the server.
QString identity(const UrlVars& vars, const QString& key) {
    // The placeholder stands for a missing key only; a key present with an empty value is still
    // decoded as it is.
    const auto it = vars.constFind(key);
    if (it == vars.constEnd())
        return QStringLiteral("Sconosciuto");
    return FormCodec::percentDecode(it.value());
}

// With an empty list the banner, interstitial and mediation switches all go off, although they
// start the run as on.
void readSwitches(const UrlVars& list) {
    MobSettings::adMobId = presentText(list, QStringLiteral("MOB_ADMOBANDRID"));
    MobSettings::adMobIdIos = presentText(list, QStringLiteral("MOB_ADMOBIOSID"));
    MobSettings::adIsVisible = isOne(list, QStringLiteral("MOB_ISADBANNER"));
    MobSettings::adIsIntersitialVisible = isOne(list, QStringLiteral("MOB_ISADINTERSITIAL"));
    MobSettings::adMobIdInt = presentText(list, QStringLiteral("MOB_ADMOBANDRINTID"));
    MobSettings::adMobIdIosInt = presentText(list, QStringLiteral("MOB_ADMOBIOSINTID"));
    MobSettings::isVideoAd = isOne(list, QStringLiteral("MOB_ISVIDEOAD"));
    MobSettings::remoteAppVer = presentText(list, QStringLiteral("MOB_APPID"));
    MobSettings::numGamesInt = Utils::intOf(list.value(QStringLiteral("MOB_NUMGAMEINT")));
    // Without a value the iOS switch keeps what an earlier sign-in set.
    const QString ios = list.value(QStringLiteral("MOB_ISADIOS"));
    if (!ios.isEmpty())
        MobSettings::isIosAd = ios == QLatin1String("1");
    MobSettings::isBannerMediation = isOne(list, QStringLiteral("MOB_ISBANNERMED"));
}

// Zero and negative periods end as 700, the same as a missing key.
int timerPerOf(const UrlVars& vars) {
    const auto it = vars.constFind(QStringLiteral("timerper"));
    if (it == vars.constEnd())
        return kDefaultTimerPer;
    const int period = Utils::intOf(it.value());
    // A period of nothing would poll the server flat out.
    return period > 0 ? period : kDefaultTimerPer;
}

// A missing "gamename" and one that is not a whole number both give session 1.
qint64 sessionOf(const UrlVars& vars) {
    const auto it = vars.constFind(QStringLiteral("gamename"));
    if (it == vars.constEnd())
        return 1;
    const std::optional<qint64> number = Utils::wholeNumberOf(it.value());
    return number ? *number : 1;
}

} // namespace

QString MobSettings::m_entry_point() {
    // The address already ends in "/", so the file name is joined directly; with no usable address
    // the result is the bare file name.
    return MobSettingsConfig::serverAddress() + QStringLiteral("m_index.php");
}

void MobSettings::setupPubSettings(const UrlVars& vars, QGraphicsScene* screen) {
    try {
        // Fields are assigned one after another, so an exception leaves the earlier ones new and
        // the later ones as they were.
        refreshUserInfo(vars);
    } catch (...) {
        // A sign-in must go on whatever the reply held.
    }
}

void MobSettings::refreshUserInfo(const UrlVars& vars) {
    readSwitches(sysParams(vars));

    gdpr_counter = isOne(vars, QStringLiteral("msgcount"));
    PubSettings::timerper = timerPerOf(vars);
    PubSettings::numgloves = Utils::intOf(vars.value(QStringLiteral("numgloves")));
    PubSettings::tipomazzo = QStringLiteral("F");
    PubSettings::userIdName = identity(vars, QStringLiteral("useridName"));
    PubSettings::userIdPic = identity(vars, QStringLiteral("userIdPic"));
    PubSettings::userIdUrl = identity(vars, QStringLiteral("userIdProfileurl"));
    PubSettings::sessionid = sessionOf(vars);
    PubSettings::serveraddress = MobSettingsConfig::serverAddress();
    const auto points = vars.constFind(QStringLiteral("mieiPunti"));
    PubSettings::mieiPunti = points == vars.constEnd() ? QStringLiteral("1300") : points.value();
}
