#pragma once

#include "Mobile/MobUtils/Ads/AdProviderEvent.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <functional>

// Decides about ads: the room kept for a banner, no banner while a game runs,
// an interstitial due every so many game ends. The ad network is reached only
// through AdProvider, which does nothing, so the banner is always 0 by 0 and
// an interstitial attempt only makes the caller wait four seconds.
// One per run; it is never shown.
class AdMan : public QObject {
    Q_OBJECT
public:
    explicit AdMan(QObject* parent = nullptr);
    ~AdMan() override;

    void setCBAdAv(std::function<void()> isAdAvCB);
    void refreshInfo();
    void checkIntersitialAvail(std::function<void(bool)> callBack, int timeOut = 4);

    static void orientation_change();
    static void showAdBottomCenter();
    static void showAdBottomCenterInit();
    static QRectF getBannerSize();

    // Back to the start-of-run state (tests run many "runs" in one process).
    static void resetForRun();

    static inline bool _adIsVisible = false;
    static inline bool _adIsIntersVisible = false;
    static inline bool isAdAvailable = false;
    static inline QRectF _adSmartSize = QRectF(0, 0, 0, 0);
    static inline QString _adMobId;
    static inline QString _adMobIdIos;
    static inline QString _adIntMobId;
    static inline QString _adIntMobIdIos;

    static constexpr int interstitialWaitMs = 4000;

    int numGamesFreqInt = 0;

private:
    void onFailedReceiveAd(const AdProviderEvent& event);
    void onReceiveAd(const AdProviderEvent& event);
    void onScreenDismissed(const AdProviderEvent& event);
    void checkAdInt();

    std::function<void()> _isAdAvCB;
    std::function<void(bool)> checkIntCB;
};
