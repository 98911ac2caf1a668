/*
 * Decides from the stored counts whether the rating prompt is due and builds the record to write
 * back.
 */
#include "Mobile/MobUtils/RateRules.h"

namespace RateRules {

Outcome check(const Record& stored, qint64 nowMs, qint64 previousOpens, qint64 previousDays) {
    Outcome out;
    out.numOpens = previousOpens;
    out.numDays = previousDays;
    if (stored.dontShow) {
        return out;
    }
    out.record = stored;
    if (stored.dayInstallTime) {
        const qint64 elapsed = nowMs - *stored.dayInstallTime;
        out.numDays = elapsed > 0 ? elapsed / msPerDay : 0;
    } else {
        out.record.dayInstallTime = nowMs;
    }
    if (stored.numOpens) {
        out.numOpens = *stored.numOpens;
        out.record.numOpens = *stored.numOpens + 1;
    } else {
        out.record.numOpens = 0;
    }
    out.write = true;
    // The counts as read decide, not the incremented one: a stored 49 is written back as 50 and
    // reaches the limit at the next check.
    out.mustShow = out.numOpens >= numOpensRequired || out.numDays >= numDaysRequired;
    return out;
}

} // namespace RateRules
