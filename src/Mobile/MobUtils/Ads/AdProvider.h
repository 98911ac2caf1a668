#pragma once

#include "Mobile/MobUtils/Ads/AdProviderEvent.h"

#include <QRectF>
#include <QString>
#include <functional>

// The ad-mediation facade. The app shows no ads: every operation returns at
// once, doing nothing or answering a constant, and no listener is ever called.
class AdProvider {
public:
    using Listener = std::function<void(const AdProviderEvent& event)>;

    static inline const QString FAILED_TO_RECEIVE_AD = QStringLiteral("0");
    static inline const QString SCREEN_PRESENTED = QStringLiteral("1");
    static inline const QString SCREEN_DISMISSED = QStringLiteral("2");
    static inline const QString RECEIVED_AD = QStringLiteral("3");
    static inline const QString LEAVE_APPLICATION = QStringLiteral("4");
    static inline const QString FAILED_TO_RECEIVE_INT = QStringLiteral("5");
    static inline const QString RECEIVED_INT = QStringLiteral("6");
    static inline const QString VERSION = QStringLiteral("1.0.0");

    static void init() {}
    // One listener per code "0" to "6"; a later one replaces the earlier.
    static void addEventListener(const QString& type, Listener listener);
    // The listener kept for a code (empty when none): how a test plays the
    // part of an ad network the facade does not have.
    static Listener listener(const QString& type);
    static void removeAllListeners();

    static bool isSupported();
    static void showAd() {}
    static void hideAd() {}
    static void destroyAd() {}
    static void loadInterstitial(const QString& adUnitID, bool autoShow = true,
                                 const QString& secondAdUnitID = QString()) {}
    static void showPendingInterstitial() {}
    static QRectF getAdDimensions() { return QRectF(0, 0, 0, 0); }
    static bool isInterstitialReady() { return true; }
};
