/*
 * Keeps the rating prompt's counters in a stored record and lays a yes/no box over the stage when
 * they say it is due. Each check reads the record, lets RateRules::check() decide, writes the
 * result back and only then may show the box. Both answers rewrite the same record: yes sets the
 * flag that stops later checks, no restarts the counting.
 */
#include "Mobile/MobUtils/RateStoreMan.h"

#include "Mobile/Enum/E_Platform.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/RateRules.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MettiSopra.h"
#include "Platform/AppServices.h"
#include "Platform/Clock.h"
#include "Platform/Records.h"
#include "Platform/UrlOpener.h"
#include "Utils/PubSettings.h"

#include <QGraphicsScene>
#include <QUrl>

namespace {
const QString kNumOpens = QStringLiteral("numOpens");
const QString kDayInstallTime = QStringLiteral("DayInstallTime");
const QString kDontShow = QStringLiteral("dontShow");

// An absent key and a value that is no number both give nullopt, so the rules treat an unreadable
// count as one not yet started.
std::optional<qint64> storedNumber(const QVariantMap& record, const QString& key) {
    if (!record.contains(key)) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = record.value(key).toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qint64 nowMs() {
    return Clock::current().now().toMSecsSinceEpoch();
}
} // namespace

RateStoreMan::RateStoreMan(QObject* parent) : QObject(parent) {
    current = this;
    if (MobSettings::platform == E_Platform::E_ANDROID) {
        reviewUrl = QStringLiteral("market://details?id=") + AppServices::instance().appId() +
                    QStringLiteral("&reviewId=0");
    } else {
        reviewUrl = MobSettingsConfig::appstoreUrl();
    }
    // The box must exist and be wired before the check at the end of the constructor, which may
    // already show it.
    mylb = new LightBox(true, true, nullptr, QString(), MobLocalization::L_REVIEW_APP);
    mylb->hide();
    wire();
    connect(&AppServices::instance(), &AppServices::activated, this,
            &RateStoreMan::checkOpenReviewPage);
    checkOpenReviewPage();
}

RateStoreMan::~RateStoreMan() {
    // Cleared only while it still points here, so that destroying an older instance does not
    // unhook a newer one.
    if (current == this) {
        current = nullptr;
    }
    // A box still on a screen goes with that screen.
    if (mylb && !mylb->scene()) {
        delete mylb.data();
    }
}

void RateStoreMan::wire() {
    connect(mylb->btnConferma, &ButtonOption::click, this, &RateStoreMan::onYes);
    connect(mylb->btnCancel, &ButtonOption::click, this, &RateStoreMan::onNo);
}

bool RateStoreMan::onPhone() {
    return MobSettings::platform == E_Platform::E_ANDROID ||
           MobSettings::platform == E_Platform::E_IOS;
}

void RateStoreMan::checkOpenReviewPage() {
    if (!onPhone()) {
        return;
    }
    QVariantMap record = Records::store().read(recordName);
    RateRules::Record stored;
    stored.numOpens = storedNumber(record, kNumOpens);
    stored.dayInstallTime = storedNumber(record, kDayInstallTime);
    // Only a stored 1 switches the prompt off; a missing or unreadable flag counts as 0.
    stored.dontShow = storedNumber(record, kDontShow).value_or(0) == 1;

    const RateRules::Outcome out = RateRules::check(stored, nowMs(), numOpens, numDays);
    if (!out.write) {
        return;
    }
    // Inserting into the map that was read keeps its other keys. Both optionals hold a value
    // whenever write is true.
    record.insert(kNumOpens, *out.record.numOpens);
    record.insert(kDayInstallTime, *out.record.dayInstallTime);
    Records::store().write(recordName, record);
    numOpens = out.numOpens;
    numDays = out.numDays;
    mustShow = out.mustShow;
    // During a game the box is held back although the opening has been counted; a later check
    // decides afresh. isVisible keeps a box already up from being added twice.
    if (mustShow && !isVisible && !MobSettings::gameRunning) {
        isVisible = true;
        mettiSopra(PubSettings::parentStage, mylb);
        mylb->show();
    }
}

void RateStoreMan::onYes() {
    MobUtils::trackAction(QStringLiteral("Review"), QStringLiteral("Show"));
    UrlOpener::current().open(QUrl(reviewUrl));
    close();
    // Read again rather than built anew, so that the counters written by the check survive beside
    // the flag.
    QVariantMap record = Records::store().read(recordName);
    record.insert(kDontShow, 1);
    Records::store().write(recordName, record);
}

void RateStoreMan::onNo() {
    close();
    QVariantMap record = Records::store().read(recordName);
    // Both counts restart together; resetting just one would leave the other over its limit and
    // bring the box back at the next check.
    record.insert(kNumOpens, 0);
    record.insert(kDayInstallTime, nowMs());
    Records::store().write(recordName, record);
}

void RateStoreMan::close() {
    isVisible = false;
    togliDaSopra(mylb);
}

void RateStoreMan::orientation_change() {
    if (current && current->isVisible) {
        current->mylb->riposiziona();
        current->wire();
    }
}
