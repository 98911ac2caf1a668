/*
 * Computes relative seats, picks text sizes, and converts dates and numbers to and from text. The
 * size getters share one table lookup that reads the stage size afresh on each call. The number
 * readers share one C locale, so the phone's language has no effect; intOf() builds on numberOf(),
 * while wholeNumberOf() turns to it only when a direct integer reading fails.
 */
#include "Utils/Utils.h"

#include "Mobile/MobUtils/MobSettings.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

struct FontSizes {
    int medium;
    int big;
    int shortSize;
};

// Keyed on the shorter side, so turning the phone changes nothing.
FontSizes fontSizes() {
    const double side = std::min(MobSettings::stageW, MobSettings::stageH);
    // Limits are inclusive and tested in rising order: a side of 480 gets the second row, 481 the
    // third.
    if (side <= 320)
        return {16, 18, 15};
    if (side <= 480)
        return {22, 36, 15};
    if (side <= 600)
        return {28, 42, 18};
    if (side <= 800)
        return {32, 46, 22};
    return {44, 54, 28};
}

const QLocale& cLocale() {
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        // Group separators are rejected on reading, so "1,000" is no number, and left out on
        // writing.
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

// Largest magnitude up to which every whole number is held exactly.
constexpr double kExactWhole = 9007199254740992.0; // 2^53

} // namespace

int Utils::GetPosRelGiocatore(int posabs, int numgiocatori, int miaposizione) {
    if (numgiocatori <= 0)
        return 0;
    // 64-bit arithmetic keeps extreme seat numbers from overflowing.
    const long long n = numgiocatori;
    // Seat 0 of 4 seen from seat 2: (0 + 4 - 2) % 4 = 2, so the place is 3.
    long long r = (static_cast<long long>(posabs) + n - miaposizione) % n;
    // The remainder keeps the sign of a negative dividend: seat 0 of 4 seen from 9 gives -1, which
    // becomes 3 and so place 4.
    if (r < 0)
        r += n;
    return int(r) + 1;
}

int Utils::getFontSizeMedium() {
    return fontSizes().medium;
}

int Utils::getFontSizeBig() {
    return fontSizes().big;
}

int Utils::getFontSizeShort() {
    return fontSizes().shortSize;
}

std::optional<QDateTime> Utils::dateParser(const QString& s) {
    // The pattern is not anchored, so text around the date is allowed. It checks digits only; the
    // validity tests below turn away month 13 or hour 25.
    static const QRegularExpression pattern(
        QStringLiteral("([0-9]{4})-([0-9]{1,2})-([0-9]{1,2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})"));
    const QRegularExpressionMatch match = pattern.match(s);
    if (!match.hasMatch())
        return std::nullopt;
    const auto part = [&](int i) { return match.captured(i).toInt(); };
    const QDate date(part(1), part(2), part(3));
    const QTime time(part(4), part(5), part(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime moment(date, time, Qt::LocalTime);
    if (!moment.isValid())
        return std::nullopt;
    return moment;
}

double Utils::numberOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const double value = cLocale().toDouble(trimmed, &ok);
    // An infinity counts as no number too, so callers need to test only for NaN.
    if (!ok || !std::isfinite(value))
        return std::nan("");
    return value;
}

int Utils::intOf(const QString& text) {
    const double value = std::trunc(numberOf(text));
    // The range is checked after the cut and before the cast, since converting a double that does
    // not fit an int is undefined. "-3.9" gives -3.
    if (std::isnan(value) || value < -2147483648.0 || value > 2147483647.0)
        return 0;
    return int(value);
}

std::optional<qint64> Utils::wholeNumberOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Integers are read directly first, because a double would lose digits above 2^53:
    // 9007199254740993 would come back ending in 2.
    const qint64 whole = cLocale().toLongLong(trimmed, &ok);
    if (ok)
        return whole;
    // Texts such as "12.7" land here and give 12. Beyond 2^53 the double may already be rounded,
    // so no value is returned.
    const double value = std::trunc(numberOf(text));
    if (std::isnan(value) || std::fabs(value) > kExactWhole)
        return std::nullopt;
    return qint64(value);
}

QString Utils::numberText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    // The size test also keeps infinities and values too large for qint64 away from the cast.
    if (std::trunc(value) == value && std::fabs(value) <= kExactWhole)
        return QString::number(qint64(value));
    // The 'f' format avoids exponents, and the shortest precision writes 0.1 as "0.1", without a
    // tail of digits.
    return cLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}
