// The e-mail form, the account choice, the e-mail login and the saved login.
#include "Mobile/Viewer/Splash.h"

#include "Media/Img_Man.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/SavedLogin.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/SplashRules.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Mobile/Viewer/SplashTexts.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/ServerChannel.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

Quillfen_TextField* Splash::makeFormLabel(const QString& text, QGraphicsItem* parent) {
    auto* label =
        new Quillfen_TextField(int(MobSettings::stageW - 20), 500, Utils::getFontSizeMedium(),
                               0xFFFFFF, QStringLiteral("left"), parent);
    label->setText(text);
    return label;
}

// Needs the banner, as the height is a ninth of the room below it. On a stage of 480 x 800 with
// the banner ending at 210, the field is 384 wide and (800 - 230) / 9 = 63 high.
SplashTextInput* Splash::makeField(const QString& hint, int maxLength, bool masked,
                                   QGraphicsItem* parent) {
    const int width = int(MobSettings::stageW * 0.8);
    const int height = int((MobSettings::stageH - (bannerBottom() + 20)) / 9);
    return new SplashTextInput(hint, width, height, Utils::getFontSizeMedium(), maxLength, masked,
                               parent);
}

// The email argument counts only the first time, when the form is built; later calls keep what the
// fields hold.
void Splash::showLoginNew(const QString& email) {
    if (!loginNewInitialited) {
        buildLoginNew(email);
    }
    _posizionaLoginNew();
    showAccountForm(sprNewLogin);
    m_loginFormShown = true;
    // Set when the saved login arrived before the form was on screen. The flag is cleared before
    // the login starts, so opening the form again does not repeat it.
    if (automaticLogin) {
        automaticLogin = false;
        emailLogin();
    }
}

void Splash::buildLoginNew(const QString& email) {
    loginNewInitialited = true;
    lblNewLoginMsg = makeFormLabel(SplashTexts::loginFormInfo, sprNewLogin);
    myTextInputEmail = makeField(SplashTexts::hintEmail, 0, false, sprNewLogin);
    myTextInputEmail->setText(email);
    myTextInputPassword = makeField(SplashTexts::hintPassword, 20, true, sprNewLogin);

    // The login and reset buttons share the factor m_buttonFactor; the back button is shrunk by
    // its own.
    sprBtnNewLogin = makeImgButton(Img_Man::get_fb_login(true), m_buttonFactor, sprNewLogin);
    sprBtnResetPassw = makeImgButton(Img_Man::get_resetpassw(true), m_buttonFactor, sprNewLogin);
    sprBtnResetPasswBackNew = makeImgButton(Img_Man::get_backBtn(true), sprNewLogin);
    connect(sprBtnNewLogin, &ImgButton::clicked, this, &Splash::onBtnNewLoginClick);
    connect(sprBtnResetPassw, &ImgButton::clicked, this, &Splash::onBtnResetPassword);
    connect(sprBtnResetPasswBackNew, &ImgButton::clicked, this, &Splash::onBtnHome);

    // Read once a run: the automatic login happens at most once.
    SavedLogin::load(this, [this](const SavedLogin::Data& saved) {
        applySavedLogin(saved.email, saved.account, saved.password);
    });
}

// The saved login can arrive before or after the form is shown. Either way the fields are filled
// first; then showLoginNew starts the login when it finds automaticLogin set, or this method does
// so itself if the form is already up.
void Splash::applySavedLogin(const QString& email, const QString& account,
                             const std::optional<QString>& password) {
    // "primo" means the first account, any other text the second; an empty one leaves the choice
    // as it was. This applies even when the e-mail is not used below.
    if (!account.isEmpty()) {
        firstAccount = account == QLatin1String("primo");
    }
    // During a registration the flow's e-mail is in myTextMailReg, so the saved login is kept out.
    if (email.isEmpty() || isMailReg) {
        return;
    }
    myTextInputEmail->setText(email);
    // An e-mail without its password (the store was cleared, or refused
    // us) only fills the field: the player types the password himself.
    if (!password || password->isEmpty()) {
        return;
    }
    myTextInputPassword->setText(*password);
    automaticLogin = true;
    // The store may answer after the form is already on screen.
    if (m_loginFormShown && sprNewLogin->isVisible()) {
        automaticLogin = false;
        emailLogin();
    }
}

void Splash::_posizionaLoginNew() {
    layoutForm(lblNewLoginMsg, {myTextInputEmail, myTextInputPassword},
               {sprBtnNewLogin, sprBtnResetPassw, sprBtnResetPasswBackNew});
}

// Registration and login share the checks and the code form, and isMailReg decides whose e-mail
// field they read. The result is null while that form has not been built.
SplashTextInput* Splash::flowEmailField() const {
    return isMailReg ? myTextMailReg : myTextInputEmail;
}

QString Splash::flowEmail() const {
    SplashTextInput* field = flowEmailField();
    return field ? field->text() : QString();
}

// Also changes the field: the cleaned address is written back, so whoever reads the field
// afterwards, such as emailLogin, gets that one. Without a field the answer is false.
bool Splash::isValidMail() {
    SplashTextInput* field = flowEmailField();
    if (!field) {
        return false;
    }
    const auto cleaned = SplashRules::cleanEmail(field->text());
    if (!cleaned) {
        return false;
    }
    field->setText(*cleaned);
    return true;
}

void Splash::onBtnNewLoginClick() {
    MobSettings::isGhostUser = false;
    // Must come before isValidMail, which would otherwise check the registration field after a
    // registration was started.
    isMailReg = false;
    if (!isValidMail()) {
        showValidation(SplashTexts::badEmail);
    } else if (myTextInputEmail->text().isEmpty() || myTextInputPassword->text().isEmpty()) {
        showValidation(SplashTexts::missingEmailOrPassword);
    } else {
        showPopupFirstSecondAccount();
    }
}

// Asks which of the two accounts to use; both answers go on to emailLogin. The saved login skips
// this question and uses the account recorded with it.
void Splash::showPopupFirstSecondAccount() {
    auto* box = new LightBox(true, true, nullptr, SplashTexts::accountFirst,
                             SplashTexts::accountChoice, 26, false, SplashTexts::accountSecond);
    // Held by value in both actions, since this local is gone by the time a button is clicked.
    // firstAccount is set before emailLogin, which reads it to build the request.
    auto choose = [this](bool first) {
        firstAccount = first;
        closeOnDemand();
        emailLogin();
    };
    openOnDemand(
        box, [choose] { choose(true); }, [choose] { choose(false); });
}

// Both the button and the automatic login end here. No check of the fields is made at this point:
// the button path has done it already, and the saved path has made sure that neither value is
// empty.
void Splash::emailLogin() {
    MobSettings::isGhostUser = false;
    setStatus(MobLocalization::L_RET_INFO_USER_SERVER);
    MobUtils::trackAction(QString(), QStringLiteral("start"));
    showLoading(true);

    // Copied before posting, as the player can still edit the fields or change the account while
    // the request is out.
    m_postedEmail = myTextInputEmail->text();
    m_postedPassword = myTextInputPassword->text();
    m_postedFirstAccount = firstAccount;
    FormVars vars;
    vars.add(QStringLiteral("email"), m_postedEmail);
    vars.add(QStringLiteral("password"), m_postedPassword);
    // The field is sent for the second account alone; a request without it means the first.
    if (!firstAccount) {
        vars.add(QStringLiteral("secondAccount"), QStringLiteral("1"));
    }
    ServerRequest::postEntry(
        *m_loginChannel, QStringLiteral("emailLogin"), vars,
        [this](const QByteArray& body) { setupServerInfoCallback(body); },
        [this](const ServerError& error) {
            // A failed request leaves no password behind in memberside state; the e-mail and the
            // account choice stay.
            m_postedPassword.clear();
            handleLoginError(error.message);
        });
}
