#pragma once

#include <QtGlobal>
#include <optional>

// The rating prompt's counting as a plain rule over the stored record.
namespace RateRules {

inline constexpr int numOpensRequired = 50;
inline constexpr int numDaysRequired = 7;
inline constexpr qint64 msPerDay = 86400000;

// The record "RateStoreManSaved" as the check sees it.
struct Record {
    std::optional<qint64> numOpens;
    std::optional<qint64> dayInstallTime; // ms since 1970-01-01 UTC
    bool dontShow = false;
};

struct Outcome {
    Record record;         // what to write back
    bool write = false;    // false: the check stops without touching the record
    bool mustShow = false; // the prompt is due
    qint64 numOpens = 0;   // counts as read by this check
    qint64 numDays = 0;
};

// One check at nowMs. previousOpens/previousDays are the counts of the last
// check: a missing key keeps them, as the first check of a run finds them at 0.
Outcome check(const Record& stored, qint64 nowMs, qint64 previousOpens, qint64 previousDays);

} // namespace RateRules
