#pragma once

#include <QRectF>
#include <QString>

// What the ad facade would hand its listeners. The facade of this app never
// builds one; the manager's handlers take it all the same.
struct AdProviderEvent {
    QString type; // one of the codes "0" to "6" of AdProvider
    bool bubbles = false;
    bool cancelable = false;
    bool isInterstitial = false;
    QString text;
    QRectF dimensions;
};
