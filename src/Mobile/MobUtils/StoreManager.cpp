/*
 * Offers the app's store page when the server's version calls for an upgrade, through a yes/no box
 * laid over the stage. Construction builds the rating prompt and the box and fills in the version
 * and store address that the later steps read from MobSettings.
 */
#include "Mobile/MobUtils/StoreManager.h"

#include "Mobile/Enum/E_Platform.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/AppVersion.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/RateStoreMan.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MettiSopra.h"
#include "Platform/AppServices.h"
#include "Platform/UrlOpener.h"
#include "Utils/PubSettings.h"

#include <QGraphicsScene>
#include <QUrl>

// The rating prompt is built in the initializer list, so its first check runs before the upgrade
// box exists. It is a child of this object and is deleted with it.
StoreManager::StoreManager(QObject* parent) : QObject(parent), m_rate(new RateStoreMan(this)) {
    MobSettings::localAppVer = AppServices::instance().appVersion();
    MobSettings::googlePlayUrl =
        QStringLiteral("market://details?id=") + AppServices::instance().appId();
    mylb = new LightBox(true, true, nullptr, QString(), MobLocalization::L_UPGRADE_APP);
    mylb->hide();
    wire();
}

// mylb is a QPointer and reads null if the box has already been destroyed, so it is not deleted
// twice.
StoreManager::~StoreManager() {
    // A box still on a screen goes with that screen.
    if (mylb && !mylb->scene()) {
        delete mylb.data();
    }
}

void StoreManager::wire() {
    connect(mylb->btnConferma, &ButtonOption::click, this, &StoreManager::onYes);
    connect(mylb->btnCancel, &ButtonOption::click, this, &StoreManager::close);
}

void StoreManager::checkOpenUpgradePage() {
    if (!RateStoreMan::onPhone()) {
        return;
    }
    // A missing or unreadable server version is no reason to prompt.
    if (!AppVersion::upgradeDue(MobSettings::localAppVer, MobSettings::remoteAppVer)) {
        return;
    }
    // A further check while the box is up must not lay it over the stage again.
    if (isVisible) {
        return;
    }
    isVisible = true;
    mettiSopra(PubSettings::parentStage, mylb);
    mylb->show();
}

void StoreManager::onYes() {
    if (MobSettings::platform == E_Platform::E_ANDROID) {
        UrlOpener::current().open(QUrl(MobSettings::googlePlayUrl));
    } else if (MobSettings::platform == E_Platform::E_IOS) {
        UrlOpener::current().open(QUrl(MobSettingsConfig::appstoreUrl()));
    } else {
        return;
    }
    MobUtils::trackAction(QStringLiteral("Upgrade"), QStringLiteral("Show"));
    close();
}

void StoreManager::close() {
    // Clearing the flag lets a later check offer the upgrade again; a refusal is not stored.
    isVisible = false;
    togliDaSopra(mylb);
}

void StoreManager::orientation_change() {
    if (isVisible) {
        mylb->riposiziona();
        wire();
    }
    // Passed on even when the upgrade box is hidden, because the rating box keeps its own
    // visibility flag.
    RateStoreMan::orientation_change();
}
