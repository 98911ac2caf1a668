#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The guest's daily limits as plain rules: the day is the server's day carried
// forward by the time elapsed since its reply, never the phone's calendar.
namespace GhostAbbRules {

inline constexpr int maxAbbDay = 6;
inline constexpr int maxNumTimerGhostDay = 101;

// Eight ASCII digits YYYYMMDD naming a real calendar day; anything else is
// no date at all (a reply we cannot trust must not move the counters).
std::optional<QDate> parseDay(const QString& text);

// The stored form of a day: four-digit year, two-digit month and day.
QString dayText(const QDate& day);

// The app's today: the server's day at 00:00 local time plus the whole
// seconds elapsed since its reply was read. A negative elapsed time (a clock
// that went back) counts as none.
QDate today(const QDate& serverDate, qint64 elapsedMs);

// May a guest with these counts for today start another quick game?
bool mayPlay(int abandonedToday, int timerDiscardsToday);

} // namespace GhostAbbRules
