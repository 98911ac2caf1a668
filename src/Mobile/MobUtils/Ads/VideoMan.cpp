#include "Mobile/MobUtils/Ads/VideoMan.h"

#include "Mobile/MobUtils/MobUtils.h"

bool VideoMan::isAdAavailable() const {
    MobUtils::trackAction(QStringLiteral("VideoAds"), QStringLiteral("isAdAavailable"));
    // Off when the switch is off, off for a guest, and off otherwise too: the
    // app has no video network behind the facade.
    return false;
}
