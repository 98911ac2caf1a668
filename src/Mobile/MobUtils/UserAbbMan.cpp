/*
 * Counts a guest's abandoned games and timer discards per server day and answers whether another
 * game may start. Each object exists for one request: it asks for the server's date, hands the
 * reply to takeServerDate() and deletes itself. Everything else is static state, so the date and
 * counts outlive the object. Until a date has arrived nothing is counted and play is allowed.
 */
#include "Mobile/MobUtils/UserAbbMan.h"

#include "Mobile/MobUtils/GhostAbbRules.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/AppServices.h"
#include "Platform/Clock.h"
#include "Platform/FormCodec.h"
#include "Platform/Records.h"
#include "Platform/ServerChannel.h"
#include "Utils/ServerRequest.h"

namespace {
const QString kNumDayAbb = QStringLiteral("numDayAbb");
const QString kLatestDateAbb = QStringLiteral("latestDateAbb");
const QString kNumTimerGhost = QStringLiteral("numTimerGhost");

bool exitHandlerRegistered = false;

// The day comes from the server's date plus the time elapsed since it arrived, not from the
// phone's calendar date.
std::optional<QDate> todayNow() {
    if (!UserAbbMan::serverDateSet) {
        return std::nullopt;
    }
    const qint64 elapsed = Clock::current().monotonicMs() - UserAbbMan::serverDateSetTime;
    return GhostAbbRules::today(UserAbbMan::serverDate, elapsed);
}

// A stored count: 0 when missing, nullopt when present but unreadable.
std::optional<int> storedCount(const QVariantMap& record, const QString& key) {
    if (!record.contains(key)) {
        return 0;
    }
    bool ok = false;
    const int value = record.value(key).toInt(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}
} // namespace

UserAbbMan::UserAbbMan(QObject* parent) : QObject(parent), m_channel(new ServerChannel(this)) {
    // A second connection would count one exit as two abandoned games. AppServices itself is the
    // context object, so the connection outlives this short-lived instance.
    if (!exitHandlerRegistered) {
        exitHandlerRegistered = true;
        QObject::connect(&AppServices::instance(), &AppServices::exiting, &AppServices::instance(),
                         [] { _applicationExitHandler(); });
    }
    ServerRequest::postEntry(
        *m_channel, QStringLiteral("getServerDate"), FormVars{},
        [this](const QByteArray& body) {
            const auto vars = FormCodec::decode(body);
            if (vars) {
                takeServerDate(vars->value(QStringLiteral("sdate")));
            }
            // The object ends itself on success and on failure alike, so it must be created with
            // new and not used after the reply.
            deleteLater();
        },
        [this](const ServerError&) {
            // The date stays as it was; the next ping asks again.
            deleteLater();
        });
}

UserAbbMan::~UserAbbMan() = default;

void UserAbbMan::takeServerDate(const QString& sdate) {
    const auto day = GhostAbbRules::parseDay(sdate);
    if (!day) {
        return;
    }
    // The day and the moment it arrived are set together because todayNow() measures from this
    // pair. The check that follows starts a new day in the record if needed.
    serverDate = *day;
    serverDateSet = true;
    serverDateSetTime = Clock::current().monotonicMs();
    checkGhostAbb();
}

bool UserAbbMan::loadRecord() {
    const QVariantMap record = Records::store().read(soGhostAbbName);
    const auto abandons = storedCount(record, kNumDayAbb);
    const auto timer = storedCount(record, kNumTimerGhost);
    // Nothing is assigned until both counts are readable, so a failed load leaves the values in
    // memory as they were.
    if (!abandons || !timer) {
        return false;
    }
    numGamesGhostAbb = *abandons;
    numTimerGhost = *timer;
    // A record without a readable day counts as a day long past.
    latestDayGamesGhostAbb =
        GhostAbbRules::parseDay(record.value(kLatestDateAbb).toString()).value_or(QDate());
    return true;
}

void UserAbbMan::save() {
    Records::store().write(
        soGhostAbbName,
        QVariantMap{{kNumDayAbb, numGamesGhostAbb},
                    {kLatestDateAbb, GhostAbbRules::dayText(latestDayGamesGhostAbb)},
                    {kNumTimerGhost, numTimerGhost}});
}

// Answers true when the server's day is unknown or the stored counts cannot be read; an unreadable
// record is left untouched.
bool UserAbbMan::checkGhostAbb() {
    const auto today = todayNow();
    if (!today) {
        return true;
    }
    if (!loadRecord()) {
        return true;
    }
    // Any different day restarts both counts, and so does the null day of a new record. With 3
    // abandoned games stored for 4 March, a check on 5 March saves 0.
    if (latestDayGamesGhostAbb != *today) {
        numGamesGhostAbb = 0;
        numTimerGhost = 0;
        latestDayGamesGhostAbb = *today;
        save();
    }
    return GhostAbbRules::mayPlay(numGamesGhostAbb, numTimerGhost);
}

// counter refers to one of the two static counts, so the load and the reset below act on it before
// it is incremented.
void UserAbbMan::countToday(int& counter) {
    const auto today = todayNow();
    if (!today) {
        return;
    }
    // An invalid day means that no record has been taken into memory yet. If it still cannot be
    // read, nothing is counted and the record is not overwritten.
    if (!latestDayGamesGhostAbb.isValid() && !loadRecord()) {
        return;
    }
    // The counts in memory belong to their own day: a game abandoned after
    // the day changed is counted on the new day, not added to yesterday's.
    if (latestDayGamesGhostAbb != *today) {
        numGamesGhostAbb = 0;
        numTimerGhost = 0;
        latestDayGamesGhostAbb = *today;
    }
    ++counter;
    save();
}

void UserAbbMan::updateGhostAbb() {
    countToday(numGamesGhostAbb);
}

void UserAbbMan::updateGhostTimer() {
    countToday(numTimerGhost);
}

void UserAbbMan::_applicationExitHandler() {
    // The guest test belongs here because updateGhostAbb() counts without asking who is playing.
    if (MobSettings::isGhostUser && MobSettings::gameRunning) {
        updateGhostAbb();
    }
}

// exitHandlerRegistered is left alone: the connection lasts as long as AppServices, and clearing
// the flag would add a second one.
void UserAbbMan::resetForRun() {
    numGamesGhostAbb = 0;
    numTimerGhost = 0;
    latestDayGamesGhostAbb = QDate();
    serverDate = QDate();
    serverDateSet = false;
    serverDateSetTime = 0;
}
