// Registration and password reset: the e-mail gets a code, the code form sets
// the password, and the e-mail login follows.
#include "Mobile/Viewer/Splash.h"

#include "Media/Img_Man.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/SplashRules.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Mobile/Viewer/SplashTexts.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/ServerChannel.h"
#include "Utils/ServerRequest.h"

// Built at the first opening and kept, so what was typed is still there later; placed at each
// opening for the screen size of the moment.
void Splash::showRegSpr() {
    if (!regInit) {
        buildRegistration();
    }
    _posizionaReg();
    showAccountForm(sprBtnRegConfirm);
}

void Splash::buildRegistration() {
    regInit = true;
    lblRegMsg = makeFormLabel(SplashTexts::registrationInfo, sprBtnRegConfirm);
    myTextName = makeField(SplashTexts::hintName, 30, false, sprBtnRegConfirm);
    myTextMailReg = makeField(SplashTexts::hintEmail, 100, false, sprBtnRegConfirm);
    sprBtnRegEv = makeImgButton(Img_Man::get_reg_btn(true), sprBtnRegConfirm);
    sprBtnRegBack = makeImgButton(Img_Man::get_backBtn(true), sprBtnRegConfirm);
    connect(sprBtnRegEv, &ImgButton::clicked, this, &Splash::onBtnRegEvClick);
    connect(sprBtnRegBack, &ImgButton::clicked, this, &Splash::onBtnHome);
}

// Needs the form built: layoutForm() uses the label, fields and buttons without null tests.
void Splash::_posizionaReg() {
    layoutForm(lblRegMsg, {myTextName, myTextMailReg}, {sprBtnRegEv, sprBtnRegBack});
}

void Splash::onBtnRegEvClick() {
    // The mode is set before isValidMail() runs and taken back when the check fails, so a refused
    // address does not leave the screens in registration mode.
    isMailReg = true;
    if (!isValidMail()) {
        isMailReg = false;
        showValidation(SplashTexts::badRegistrationEmail);
        return;
    }
    const QString email = myTextMailReg->text();
    // The box reads its text as HTML, so the typed address is escaped: a less-than sign in it is
    // shown as a character and does not open a tag. The request leaves from the callback, not from
    // the tap on the button.
    askYesNo(SplashTexts::registrationAskStart + SplashRules::htmlEscaped(email) +
                 SplashTexts::registrationAskEnd,
             [this, email] {
                 setStatus(SplashTexts::registrationStatus);
                 showLoading(true);
                 FormVars vars;
                 // The address was copied when the question was asked, so the one sent is the one
                 // the player read. The name is read from its field only now.
                 vars.add(QStringLiteral("email"), email);
                 vars.add(QStringLiteral("name"), myTextName->text());
                 postForCode(QStringLiteral("emailRegister"), vars,
                             SplashTexts::registrationRefused);
             });
}

// Works on the e-mail field of the login form, which must therefore be built. The mode is cleared
// before the check, since an earlier registration may have left it set.
void Splash::onBtnResetPassword() {
    isMailReg = false;
    if (!isValidMail()) {
        showValidation(SplashTexts::badResetEmail);
        return;
    }
    const QString email = myTextInputEmail->text();
    askYesNo(SplashTexts::resetAskStart + SplashRules::htmlEscaped(email) +
                 SplashTexts::resetAskEnd,
             [this, email] {
                 setStatus(MobLocalization::L_RET_INFO_USER_SERVER);
                 MobUtils::trackAction(QStringLiteral("resetPassword"), QStringLiteral("start"));
                 showLoading(true);
                 FormVars vars;
                 vars.add(QStringLiteral("email"), email);
                 // The refusal text is put together here, with the support address between its two
                 // halves, because postForCode() shows it as it stands.
                 postForCode(QStringLiteral("resetPassword"), vars,
                             SplashTexts::resetRefusedStart + MobSettingsConfig::supportAddress() +
                                 SplashTexts::resetRefusedEnd);
             });
}

// Registration and reset alike: the server mails a code and answers "1",
// and the code form opens; anything else is the caller's refusal.
void Splash::postForCode(const QString& storeprocedure, const FormVars& vars,
                         const QString& refused) {
    // The refusal text is captured by value: the reply arrives after the caller has returned, when
    // a reference to its string would no longer hold.
    ServerRequest::postEntry(
        *m_accountChannel, storeprocedure, vars,
        [this, refused](const QByteArray& body) {
            // Comes before either branch, so the loading sign is gone both for the code form and
            // for the refusal box.
            showLoading(false);
            if (ServerRequest::isBareOne(body)) {
                _showInsertNewPassw();
            } else {
                showValidation(refused);
            }
        },
        [this](const ServerError& error) { handleLoginError(error.message); });
}

void Splash::_showInsertNewPassw() {
    showAccountForm(sprResetPassw);
    // Built afresh at each opening: fresh fields, each with its hint.
    for (QGraphicsItem* child : sprResetPassw->childItems()) {
        // childItems() returns a copy of the list, so deleting a child does not disturb the loop.
        // From here until they are assigned again below, the members for this form point to
        // deleted items; nothing that reads them, such as setFirstFocus(), may run in between.
        delete child;
    }
    lblMsgTokenSent = makeFormLabel(SplashTexts::codeSentInfo, sprResetPassw);
    myTextInputPassreset = makeField(SplashTexts::hintNewPassword, 20, true, sprResetPassw);
    myTextInputConfirmPassreset =
        makeField(SplashTexts::hintConfirmPassword, 20, true, sprResetPassw);
    myTextInputTokereset = makeField(SplashTexts::hintCode, 20, false, sprResetPassw);
    sprBtnResetPasswCheck = makeImgButton(Img_Man::get_resetpassw(true), sprResetPassw);
    sprBtnResetPasswBack = makeImgButton(Img_Man::get_backBtn(true), sprResetPassw);
    connect(sprBtnResetPasswCheck, &ImgButton::clicked, this, &Splash::onBtnResetPasswCheck);
    connect(sprBtnResetPasswBack, &ImgButton::clicked, this, &Splash::onBtnHome);
    _posizionaCodeForm();
}

// To be called only once _showInsertNewPassw() has created the pieces.
void Splash::_posizionaCodeForm() {
    layoutForm(lblMsgTokenSent,
               {myTextInputPassreset, myTextInputConfirmPassreset, myTextInputTokereset},
               {sprBtnResetPasswCheck, sprBtnResetPasswBack});
}

// Checks the e-mail, then the two passwords, then the code. The first check that fails shows its
// own message and nothing is sent.
void Splash::onBtnResetPasswCheck() {
    // Read once and captured below, so the password placed in the login form is the one the server
    // accepted, even if the field is edited or rebuilt before the reply.
    const QString password = myTextInputPassreset->text();
    if (!isValidMail()) {
        showValidation(SplashTexts::codeBadEmail);
        return;
    }
    // An empty new password is refused like a mismatch: both fields left
    // untouched must not set an empty password on the account.
    if (password.isEmpty() || password != myTextInputConfirmPassreset->text()) {
        showValidation(SplashTexts::codePasswordsDiffer);
        return;
    }
    // Only an empty code is caught here. Whether it is the right one is for the server to say.
    if (myTextInputTokereset->text().isEmpty()) {
        showValidation(SplashTexts::codeMissing);
        return;
    }
    setStatus(SplashTexts::codeStatus);
    showLoading(true);
    FormVars vars;
    vars.add(QStringLiteral("email"), flowEmail());
    vars.add(QStringLiteral("reset_token"), myTextInputTokereset->text());
    vars.add(QStringLiteral("password"), password);
    ServerRequest::postEntry(
        *m_accountChannel, QStringLiteral("checkResetPassword"), vars,
        [this, password](const QByteArray& body) {
            showLoading(false);
            if (ServerRequest::isBareOne(body)) {
                onCodeAccepted(password);
            } else {
                showValidation(SplashTexts::codeRefused);
            }
        },
        [this](const ServerError& error) { handleLoginError(error.message); });
}

// Leads from an accepted code to a login form filled with the new password. After a registration
// the address comes from the registration form; after a reset the login form already holds it.
void Splash::onCodeAccepted(const QString& newPassword) {
    showAccountForm(sprNewLogin);
    if (isMailReg) {
        // Cleared on both sides of showLoginNew(), so the flag is off while the form opens and
        // also afterwards, whatever that call does to it. The new password is not in the form yet
        // at this point.
        automaticLogin = false;
        const QString email = myTextMailReg->text();
        showLoginNew(email);
        automaticLogin = false;
        // A form built earlier keeps its first e-mail: the new account's
        // e-mail is the one to sign in with.
        myTextInputEmail->setText(email);
    } else if (!loginNewInitialited) {
        showLoginNew();
    }
    // Must follow the branches above, which make sure the field exists.
    myTextInputPassword->setText(newPassword);

    // The box is closed before the choice between first and second account opens, so the two do
    // not overlap.
    openOnDemand(new LightBox(true, false, nullptr, SplashTexts::ok, SplashTexts::passwordSet),
                 [this] {
                     closeOnDemand();
                     showPopupFirstSecondAccount();
                 });
}
