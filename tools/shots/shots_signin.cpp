// The start screen and the account screens, and the upgrade and rating
// prompts, as a player first meets them.
#include "ShotRegistry.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/RateStoreMan.h"
#include "Mobile/MobUtils/StoreManager.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Platform/AppServices.h"
#include "Platform/Clock.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

namespace {

// Nothing drawn here may reach a server or touch the phone's own records.
const QByteArray nessunServer = "http://127.0.0.1:9/marvino/";

// A function-local static is created on first use and lives until the program ends, so the pointer
// given to Records stays valid after a shot is over. One store serves every shot, which means that
// what prompt() writes is still there for later ones.
MemoryRecordStore& records() {
    static MemoryRecordStore store;
    return store;
}

MemoryCredentialStore& secrets() {
    static MemoryCredentialStore store;
    return store;
}

// The in-memory stores are installed before the Splash is constructed, so whatever it reads or
// saves from its first moment goes to them. The stage is its parent.
Splash* avvio(Stage& stage) {
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer);
    Records::install(&records());
    CredentialStore::install(&secrets());
    return new Splash(stage.scene(), &stage);
}

// The sign-in home is the start screen with the login drawn on it; modulo() goes one step further
// and opens the e-mail form. Each helper builds on the one before, and the shots stop at the step
// they need.
Splash* home(Stage& stage) {
    Splash* splash = avvio(stage);
    splash->drawLogin();
    splash->setStatus(MobLocalization::L_USER_LOGIN);
    return splash;
}

Splash* modulo(Stage& stage) {
    Splash* splash = home(stage);
    splash->showLoginNew(QStringLiteral("mario.rossi@example.it"));
    return splash;
}

// A prompt of the store over the sign-in home, on a phone.
void prompt(Stage& stage, bool upgrade) {
    home(stage);
    // Set after home() has been drawn, so only the prompt is created with the phone platform in
    // force.
    MobSettings::platform = QStringLiteral("AND");
    if (upgrade) {
        // The installed version has to be lower than the remote one for an upgrade to be on offer:
        // 1.0.0 against 1.1.0.
        AppServices::instance().setAppVersion(QStringLiteral("1.0.0"));
        MobSettings::remoteAppVer = QStringLiteral("1.1.0");
        // A first opening with the install time set to now. The time is taken from the
        // application's current clock and not from the system, so it agrees with any code that
        // compares against that clock.
        records().write(
            RateStoreMan::recordName,
            {{"numOpens", 1}, {"DayInstallTime", Clock::current().now().toMSecsSinceEpoch()}});
        (new StoreManager(&stage))->checkOpenUpgradePage();
    } else {
        // Fifty openings instead of one, written before the RateStoreMan is constructed because
        // nothing further is called on it here.
        records().write(RateStoreMan::recordName, {{"numOpens", 50}});
        new RateStoreMan(&stage);
    }
    // The platform is a static, so it is put back to a fixed value; left at "AND", it would make
    // every later shot run as on a phone.
    MobSettings::platform = QStringLiteral("UNKNOWN");
}

const ShotRegistrar avvioShot("signin_avvio", [](Stage& stage) { avvio(stage); });
const ShotRegistrar reteShot("signin_box_rete", [](Stage& stage) {
    avvio(stage)->handleLoginError(QStringLiteral("shot"));
});
const ShotRegistrar homeShot("signin_home", [](Stage& stage) { home(stage); });
const ShotRegistrar moduloShot("signin_email", [](Stage& stage) { modulo(stage); });
const ShotRegistrar sceltaShot("signin_scelta_account",
                               [](Stage& stage) { modulo(stage)->showPopupFirstSecondAccount(); });
const ShotRegistrar registrazioneShot("signin_registrazione",
                                      [](Stage& stage) { home(stage)->showRegSpr(); });
const ShotRegistrar codiceShot("signin_codice", [](Stage& stage) {
    Splash* splash = modulo(stage);
    splash->_showInsertNewPassw();
    // Set last, to replace the login status that home() wrote on the way here.
    splash->setStatus(QStringLiteral("Registrazione"));
});
const ShotRegistrar upgradeShot("signin_box_aggiornamento",
                                [](Stage& stage) { prompt(stage, true); });
const ShotRegistrar ratingShot("signin_box_recensione", [](Stage& stage) { prompt(stage, false); });

} // namespace
