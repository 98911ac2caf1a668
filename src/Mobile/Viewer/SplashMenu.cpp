// The hand-over from the account screens to the main menu.
#include "Mobile/Viewer/Splash.h"

#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Strato.h"

#include <exception>

// If the MobMain constructor throws, _mainMob stays null and the next sign-in tries to create the
// menu again.
void Splash::handOverToMenu() {
    sfondoCoperto(true);
    try {
        if (!_mainMob) {
            _mainMob = new MobMain(QString(), mainStage, _adMan, this, this);
            emit signedIn(true);
        } else {
            _mainMob->showMobMain();
            _mainMob->updateLogin(true);
            emit signedIn(false);
        }
    } catch (const std::exception& e) {
        // Undoes the cover set above, so the player returns to the e-mail form over a visible
        // background.
        sfondoCoperto(false);
        sprNewLogin->setVisible(true);
        handleLoginError(QString::fromUtf8(e.what()));
    }
}

void Splash::menuOrientationChange() {
    if (_mainMob) {
        _mainMob->OrientationChange();
    }
}
