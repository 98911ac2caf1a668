/*
 * Pure date and limit rules for guest play: texts are checked strictly on the way in and days are
 * counted in local time.
 */
#include "Mobile/MobUtils/GhostAbbRules.h"

#include <QDateTime>
#include <QTime>

namespace GhostAbbRules {

std::optional<QDate> parseDay(const QString& text) {
    if (text.size() != 8) {
        return std::nullopt;
    }
    // toInt() alone would accept a sign, as in "+123".
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    // "20230231" passes the digit test but names 31 February, which isValid() refuses.
    const QDate day(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    if (!day.isValid()) {
        return std::nullopt;
    }
    return day;
}

QString dayText(const QDate& day) {
    return QStringLiteral("%1%2%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

QDate today(const QDate& serverDate, qint64 elapsedMs) {
    const qint64 seconds = elapsedMs > 0 ? elapsedMs / 1000 : 0;
    return QDateTime(serverDate, QTime(0, 0), Qt::LocalTime).addSecs(seconds).date();
}

bool mayPlay(int abandonedToday, int timerDiscardsToday) {
    // Both limits are exclusive: five abandoned games still allow another, six do not.
    return abandonedToday < maxAbbDay && timerDiscardsToday < maxNumTimerGhostDay;
}

} // namespace GhostAbbRules
