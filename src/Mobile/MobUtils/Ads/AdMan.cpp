/*
 * Drives the banner and the interstitial through AdProvider. The constructor starts the provider,
 * subscribes to its events and asks for the first banner; after that, banner events update the
 * availability and size that getBannerSize reports and run the callback given to setCBAdAv. The
 * interstitial check and the preload work on copies of the settings, so refreshInfo has to run
 * before them and again after the settings change.
 */
#include "Mobile/MobUtils/Ads/AdMan.h"

#include "Mobile/MobUtils/Ads/AdProvider.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/Timer.h"

#include <QPointer>

namespace {
const QString kCategory = QStringLiteral("ADMAN");

void logStep(const char* step) {
    MobUtils::trackAction(kCategory, QString::fromLatin1(step));
}
} // namespace

AdMan::AdMan(QObject* parent) : QObject(parent) {
    logStep("Setup");
    AdProvider::init();
    // An event may arrive after this object is gone. The QPointer is null by then, and the handler
    // drops the event instead of calling into a destroyed object.
    QPointer<AdMan> self(this);
    auto handler = [self](void (AdMan::*method)(const AdProviderEvent&)) {
        return [self, method](const AdProviderEvent& event) {
            if (self) {
                (self.data()->*method)(event);
            }
        };
    };
    // For events that change no state here and only leave a trace in the log.
    auto logOnly = [](const char* step) {
        return [step](const AdProviderEvent&) { logStep(step); };
    };
    AdProvider::addEventListener(AdProvider::FAILED_TO_RECEIVE_AD,
                                 handler(&AdMan::onFailedReceiveAd));
    AdProvider::addEventListener(AdProvider::RECEIVED_AD, handler(&AdMan::onReceiveAd));
    AdProvider::addEventListener(AdProvider::FAILED_TO_RECEIVE_INT, logOnly("onFailedReceiveInt"));
    AdProvider::addEventListener(AdProvider::RECEIVED_INT, logOnly("onReceiveInt"));
    AdProvider::addEventListener(AdProvider::SCREEN_PRESENTED, logOnly("onScreenPresented"));
    AdProvider::addEventListener(AdProvider::SCREEN_DISMISSED, handler(&AdMan::onScreenDismissed));
    AdProvider::addEventListener(AdProvider::LEAVE_APPLICATION, logOnly("onLeaveApplication"));
    // Comes after the subscriptions, so the answer to this first request finds its listeners in
    // place.
    showAdBottomCenterInit();
}

AdMan::~AdMan() = default;

void AdMan::setCBAdAv(std::function<void()> isAdAvCB) {
    _isAdAvCB = std::move(isAdAvCB);
    _adMobId = MobSettings::adMobId;
    _adMobIdIos = MobSettings::adMobIdIos;
}

void AdMan::refreshInfo() {
    logStep("refreshInfo");
    _adIsIntersVisible = MobSettings::adIsIntersitialVisible;
    _adIsVisible = MobSettings::adIsVisible;
    _adMobId = MobSettings::adMobId;
    _adMobIdIos = MobSettings::adMobIdIos;
    _adIntMobId = MobSettings::adMobIdInt;
    _adIntMobIdIos = MobSettings::adMobIdIosInt;
    // Overrides the copy taken above, so it must stay after it: on IOS ads also need isIosAd, and
    // on every platform the provider has to support them. MobSettings itself keeps its value.
    if ((MobSettings::platform == QLatin1String("IOS") && !MobSettings::isIosAd) ||
        !AdProvider::isSupported()) {
        _adIsVisible = false;
    }
    if (!_adIsVisible) {
        AdProvider::hideAd();
    }
}

void AdMan::checkIntersitialAvail(std::function<void(bool)> callBack, int timeOut) {
    logStep("checkIntersitialAvail");
    // Spaces the interstitials out. With numGamesInt at 3 and the counter at 0, three calls answer
    // false and raise it to 3; the fourth goes on and sets it back to 0. Calls made while ads are
    // off count too.
    if (!_adIsVisible || !_adIsIntersVisible || numGamesFreqInt < MobSettings::numGamesInt) {
        ++numGamesFreqInt;
        if (callBack) {
            callBack(false);
        }
        return;
    }
    numGamesFreqInt = 0;
    checkIntCB = callBack;
    // Each attempt answers its own caller, so a second attempt inside the
    // wait cannot leave the first caller without an answer.
    singleShot(interstitialWaitMs, this, [callBack] {
        // The caller hears true when the wait ends, whether or not an interstitial was ready.
        logStep("onShowIntTimeOut");
        if (callBack) {
            callBack(true);
        }
    });
    checkAdInt();
}

void AdMan::checkAdInt() {
    logStep("checkAdInt");
    // Shows only what is already loaded. If nothing is ready, this attempt shows nothing and does
    // not try again.
    if (AdProvider::isInterstitialReady()) {
        logStep("checkAdIntReady");
        logStep("showAdInt");
        AdProvider::showPendingInterstitial();
    } else {
        logStep("checkAdIntNotReady");
    }
}

void AdMan::orientation_change() {
    showAdBottomCenter();
}

void AdMan::showAdBottomCenter() {
    logStep("showAdBottomCenter");
    if (!MobSettings::isBannerMediation) {
        return;
    }
    // The old banner goes even while a game is running, but a new one is asked for only outside a
    // game.
    AdProvider::destroyAd();
    if (!MobSettings::gameRunning) {
        AdProvider::showAd();
    }
}

void AdMan::showAdBottomCenterInit() {
    logStep("showAdBottomCenterInit");
    if (!MobSettings::gameRunning) {
        AdProvider::showAd();
    }
}

QRectF AdMan::getBannerSize() {
    if (!isAdAvailable) {
        return QRectF(0, 0, 0, 0);
    }
    // With mediation the provider is asked for the size at each call; otherwise the size from the
    // last banner event is used.
    return MobSettings::isBannerMediation ? AdProvider::getAdDimensions() : _adSmartSize;
}

void AdMan::onFailedReceiveAd(const AdProviderEvent& event) {
    logStep("onFailedReceiveAd");
    // Interstitial events reach this listener too and must not touch the banner's state.
    if (event.isInterstitial) {
        return;
    }
    isAdAvailable = false;
    _adSmartSize = QRectF(0, 0, 0, 0);
    if (_isAdAvCB) {
        _isAdAvCB();
    }
}

void AdMan::onReceiveAd(const AdProviderEvent& event) {
    logStep("onReceiveAd");
    if (event.isInterstitial) {
        return;
    }
    // Availability and size are set before the callback runs, so it can call getBannerSize and get
    // the new values.
    isAdAvailable = true;
    _adSmartSize = QRectF(0, 0, event.dimensions.width(), event.dimensions.height());
    if (_isAdAvCB) {
        _isAdAvCB();
    }
}

void AdMan::onScreenDismissed(const AdProviderEvent&) {
    logStep("onScreenDismissed");
    logStep("preloadInterstitialAd");
    // Loads the next interstitial as soon as a screen closes, which gives it time to be ready for
    // a later checkAdInt.
    AdProvider::loadInterstitial(_adIntMobId, false, _adIntMobIdIos);
}

void AdMan::resetForRun() {
    _adIsVisible = false;
    _adIsIntersVisible = false;
    isAdAvailable = false;
    _adSmartSize = QRectF(0, 0, 0, 0);
    _adMobId.clear();
    _adMobIdIos.clear();
    _adIntMobId.clear();
    _adIntMobIdIos.clear();
    // The listeners are added only in the constructor, so after this a new AdMan is needed to
    // receive events again.
    AdProvider::removeAllListeners();
}
