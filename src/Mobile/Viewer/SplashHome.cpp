// The sign-in home, the guest sign-in and the handling every login reply
// shares.
#include "Mobile/Viewer/Splash.h"

#include "Media/Bitmap.h"
#include "Media/Img_Man.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/SavedLogin.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MettiSopra.h"
#include "Mobile/Viewer/SplashRules.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Mobile/Viewer/SplashTexts.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/ServerChannel.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QPushButton>

// Two thirds of the stage width, cut to a whole pixel: a stage 720 wide gives 480. It is worked
// out at each call, so a layout after a rotation gets the bound of the new width.
int Splash::imageButtonBound() const {
    return int(MobSettings::stageW * 2 / 3);
}

// Takes the factor as given. The home uses this form to draw the login and registration pictures
// at one common scale.
ImgButton* Splash::makeImgButton(Bitmap* picture, double factor, QGraphicsItem* parent) {
    return new ImgButton(picture->pixmap(), factor, parent);
}

// Works the factor out from the picture's own size instead, for buttons that do not have to match
// the scale of another.
ImgButton* Splash::makeImgButton(Bitmap* picture, QGraphicsItem* parent) {
    return makeImgButton(
        picture,
        Img_Man::getRatioResizeImg(imageButtonBound(), picture->width(), picture->height()),
        parent);
}

// Entry to the sign-in home: it is built at the first call only, but placed again at each one,
// since the screen may have changed size in between.
void Splash::drawLogin() {
    const QString storedEmail = SavedLogin::otherEmail();
    showLoading(false);
    if (!m_homeBuilt) {
        buildHome();
    }
    _posizionaBottoniLogin();
    // With an e-mail on record the login form opens straight away, filled from it; without one the
    // player stays at the home.
    if (!storedEmail.isEmpty()) {
        showLoginNew(storedEmail);
    }
}

void Splash::buildHome() {
    m_homeBuilt = true;
    Bitmap* login = Img_Man::get_fb_login(true);
    // Measured on the login picture and used for the registration button as well. layoutHome()
    // works it out again at each layout.
    m_buttonFactor =
        Img_Man::getRatioResizeImg(imageButtonBound(), login->width(), login->height());
    btnLogin = makeImgButton(login, m_buttonFactor, sprLogin);
    btnReg = makeImgButton(Img_Man::get_reg_btn(true), m_buttonFactor, sprLogin);

    // The login button has to exist by now: its scaled height sets the side of the square "?"
    // button and the height of the text field above the guest button.
    const int side = int(btnLogin->height());
    auto* info = new QPushButton(QStringLiteral("?"));
    QFont font = info->font();
    font.setPixelSize(Utils::getFontSizeMedium());
    info->setFont(font);
    info->setFixedSize(side, side);
    // A proxy can only embed a widget without a parent, which is why the button is created with
    // none. From setWidget() on, the proxy and the button are destroyed together.
    btnMoreInfoLogin = new QGraphicsProxyWidget(sprLogin);
    btnMoreInfoLogin->setWidget(info);

    txtLoginGhost = new Quillfen_TextField(200, side, getFontSize(), 0xFFFFFF,
                                           QStringLiteral("center"), sprLogin);
    txtLoginGhost->setText(MobLocalization::L_LOGIN_GHOST);

    btnLoginGhost = makeImgButton(Img_Man::get_fb_login_ghost(true), sprLogin);
    btnLoginGhost->setHoverOpacity(0.7);

    // showLoginNew() is also called with an address; the lambda picks the call without one.
    connect(btnLogin, &ImgButton::clicked, this, [this] { showLoginNew(); });
    connect(btnReg, &ImgButton::clicked, this, &Splash::showRegSpr);
    connect(info, &QPushButton::clicked, this, [this] {
        mettiSopra(mainStage, lightBoxMoreInfoLogin);
        lightBoxMoreInfoLogin->show();
    });
    connect(btnLoginGhost, &ImgButton::clicked, this, &Splash::onBtnLoginClickGhost);
}

void Splash::_posizionaBottoniLogin() {
    layoutHome();
}

void Splash::onBtnLoginClickGhost() {
    // One guest request at a time: a second tap while one is out would make
    // the server create a second guest for nothing.
    if (m_guestChannel->pending()) {
        return;
    }
    // Set before the request because the reply handler reads it: while it is true, no e-mail or
    // password goes to SavedLogin.
    MobSettings::isGhostUser = true;
    showLoading(true);
    MobUtils::trackAction(QStringLiteral("login"), QStringLiteral("ghost"));
    ServerRequest::postEntry(
        *m_guestChannel, QStringLiteral("getUserGhost"), FormVars{},
        [this](const QByteArray& body) { setupServerInfoCallback(body); },
        [this](const ServerError& error) { handleLoginError(error.message); });
}

// Where a login reply ends up, the guest's included. SplashRules::login() sorts the body and the
// switch acts on the result. Each way out empties m_postedPassword, so the typed password is not
// kept in this member after the reply.
void Splash::setupServerInfoCallback(const QByteArray& body) {
    setStatus(MobLocalization::L_RET_INFO_USER_SERVER_DONE);
    const SplashRules::LoginReply reply = SplashRules::login(body);
    showLoading(false);

    switch (reply.outcome) {
    case SplashRules::LoginOutcome::Refused:
        m_postedPassword.clear();
        showValidation(SplashTexts::loginRefused);
        return;
    case SplashRules::LoginOutcome::Unreadable:
    case SplashRules::LoginOutcome::NoPlayer:
        m_postedPassword.clear();
        // Both failures bring the login form back into view and differ only in the message passed
        // on.
        sprNewLogin->setVisible(true);
        handleLoginError(reply.outcome == SplashRules::LoginOutcome::NoPlayer
                             ? QStringLiteral("login reply without a player")
                             : QStringLiteral("login reply unreadable"));
        return;
    case SplashRules::LoginOutcome::SignedIn:
        break;
    }

    // The player id must be in place before handOverToMenu(), which builds or refreshes the menu
    // for this player.
    PubSettings::pid = reply.vars.value(QStringLiteral("fbid"));
    // A guest typed neither e-mail nor password, so there is nothing to save. For the others,
    // "primo" or "secondo" records which of the accounts sharing the e-mail was used.
    if (!MobSettings::isGhostUser) {
        SavedLogin::save(m_postedEmail,
                         m_postedFirstAccount ? QStringLiteral("primo") : QStringLiteral("secondo"),
                         m_postedPassword);
    }
    // Only now, because the save above still needs it.
    m_postedPassword.clear();
    isMailReg = false;
    MobSettings::setupPubSettings(reply.vars, mainStage);
    handOverToMenu();
}

// Arms the fields so that the next focus empties them. The null tests are for forms that have not
// been built yet. The name and e-mail of the registration are armed only on request.
void Splash::setFirstFocus(bool includeRegistration) {
    for (SplashTextInput* field : {myTextInputEmail, myTextInputPassword, myTextInputPassreset,
                                   myTextInputConfirmPassreset, myTextInputTokereset}) {
        if (field) {
            field->setFirstFocus(true);
        }
    }
    if (includeRegistration) {
        for (SplashTextInput* field : {myTextName, myTextMailReg}) {
            if (field) {
                field->setFirstFocus(true);
            }
        }
    }
}

// Shows one of the four forms and hides the other three in the same pass. All four layers must
// exist; a form outside the list would leave every one of them hidden.
void Splash::showAccountForm(Strato* form) {
    for (Strato* each : {sprLogin, sprResetPassw, sprNewLogin, sprBtnRegConfirm}) {
        each->setVisible(each == form);
    }
}

// Goes through mySingleton, so a caller needs no Splash at hand; with none alive the call does
// nothing.
void Splash::showHome() {
    if (!mySingleton) {
        return;
    }
    mySingleton->showAccountForm(mySingleton->sprLogin);
    mySingleton->setFirstFocus(true);
}

// Leaves the sign-in home as the visible form, just as showHome() does. The difference is in the
// registration fields: they are not armed again here, so this call does not cause their text to be
// lost.
void Splash::hideHome() {
    if (!mySingleton) {
        return;
    }
    mySingleton->showAccountForm(mySingleton->sprLogin);
    mySingleton->setFirstFocus(false);
}

void Splash::onBtnHome() {
    showHome();
}
