#include "signin_fixture.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/SavedLogin.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/SplashTexts.h"
#include "Mobile/Viewer/Strato.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace signin;

namespace {

const QString kOddPassword = QStringLiteral("a+b&c=d%e f");

class Flows : public SigninTest {
protected:
    // A first account of that e-mail, or its second when one exists.
    QString createAccount(const QString& email, const QString& password, const QString& name) {
        // The first word is the first name and the rest is the last name: "Mario Rossi" gives
        // "Mario" and "Rossi", while "Salvato" leaves the last name empty.
        const QString first = name.section(' ', 0, 0);
        const QString last = name.section(' ', 1);
        const QJsonValue id =
            standin
                .control(
                    "account",
                    {{"email", email}, {"password", password}, {"first", first}, {"last", last}})
                .object()
                .value("id");
        // A reply without a numeric id becomes an empty string, which a caller can test. The id is
        // returned as text so that it compares directly with PubSettings::pid.
        return id.isDouble() ? QString::number(id.toInt()) : QString();
    }
    // The last code mailed to that e-mail.
    QString codeFor(const QString& email) {
        // An address may have been mailed more than once, so the last entry is taken. Without a
        // mail the result is empty, and a caller that needs a code should check that before typing
        // it.
        const QJsonArray mails = standin.control("mails", {{"email", email}}).array();
        return mails.isEmpty() ? QString() : mails.last().toObject().value("code").toString();
    }

    // Records and secrets that the form is to find must be written before this call, because the
    // new run reads them on its way here. Spies and field pointers are taken after it, since
    // splash() then returns another object. It returns void because the ASSERT_ macros leave a
    // function without a value.
    void toEmailForm() {
        startRun();
        ASSERT_TRUE(waitForHome());
        tap(splash()->btnLogin);
        ASSERT_TRUE(splash()->sprNewLogin->isVisible());
    }
    // Waits for the hand-over to the main menu; true when it happened.
    bool waitSignedIn(QSignalSpy& spy) {
        // A spy that has already counted one signal makes this return at once, so a second sign-in
        // on the same spy has to wait for a count of 2 instead.
        return waitFor([&spy] { return spy.count() > 0; });
    }
    // The box may not exist before the first message, hence the null test. Comparing the text as
    // well keeps a box that is open for another reason from passing.
    bool validationShows(const QString& msg) const {
        return splash()->lightBoxValidation && splash()->lightBoxValidation->isVisible() &&
               splash()->lightBoxValidation->message() == msg;
    }
    // Call it after the sign-in, once the login has been saved. The log half covers every run of
    // the test so far, because the sink belongs to the fixture and not to the run.
    void expectNoPasswordWritten(const QString& password) {
        EXPECT_TRUE(SettingsCheck::secretsFound({password}).isEmpty())
            << "password in the settings";
        // Nor in the log.
        EXPECT_FALSE(logLines.join('\n').contains(password)) << "password in the log";
    }
    // With no login posted this returns an empty record instead of calling last() on an empty
    // list. An empty record also lacks "secondAccount", so a check that a variable is absent needs
    // a request count beside it.
    Standin::Record lastLogin() {
        const auto all = standin.requests("emailLogin");
        return all.isEmpty() ? Standin::Record{} : all.last();
    }
};

} // namespace

// Covers two guest sign-ins in one run, with a logout between them, to tell the building of the
// main menu from its reuse.
TEST_F(Flows, GuestSignIn) {
    startRun();
    ASSERT_TRUE(waitForHome());
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    // Holding the reply guarantees that the second tap falls while the first request is still out.
    // With a quick answer the home could be gone before that tap, and the count of 1 would prove
    // nothing.
    standin.injectFault("getUserGhost", Standin::Fault::Hold);
    tap(splash()->btnLoginGhost);
    ASSERT_TRUE(standin.waitForHeld(1));
    tap(splash()->btnLoginGhost); // ignored while the first is out
    standin.release();
    ASSERT_TRUE(waitSignedIn(signedIn));
    // The signal's argument is true when this sign-in built the main menu and false when an
    // existing one is shown again, as the second guest's sign-in checks below together with the
    // unchanged menu pointer.
    EXPECT_EQ(signedIn.first().first().toBool(), true);
    EXPECT_TRUE(MobSettings::isGhostUser);
    EXPECT_FALSE(PubSettings::pid.isEmpty());
    EXPECT_TRUE(splash()->_mainMob);
    EXPECT_EQ(requestsOf("getUserGhost"), 1);
    EXPECT_EQ(splash()->txtStatus->text(), MobLocalization::L_RET_INFO_USER_SERVER_DONE);
    EXPECT_FALSE(Records::store().exists(SavedLogin::recordName));

    // Logout, back to the home, a second guest: the same menu shows again.
    MobMain* menu = splash()->_mainMob;
    // A copy, because the second sign-in overwrites the static pid it is compared with.
    const QString firstGuest = PubSettings::pid;
    tap(menu->sprBtnLogout());
    ASSERT_TRUE(splash()->sprNewLogin->isVisible());
    EXPECT_TRUE(MobSettings::isGhostUser); // a logout leaves the flag
    tap(splash()->sprBtnResetPasswBackNew);
    ASSERT_TRUE(splash()->sprLogin->isVisible());
    tap(splash()->btnLoginGhost);
    // The spy still holds the first guest's signal, so waitSignedIn would return before the second
    // reply.
    ASSERT_TRUE(waitFor([&signedIn] { return signedIn.count() == 2; }));
    EXPECT_EQ(signedIn.last().first().toBool(), false);
    EXPECT_EQ(splash()->_mainMob, menu);
    EXPECT_NE(PubSettings::pid, firstGuest);
}

// Both halves follow one pattern: note where a button lies, press there twice with the screen
// change in between, then check that the second press did not act on whatever had moved under the
// finger.
TEST_F(Flows, ADoubleTapGoesNoFurtherThanTheScreenItWasMeantFor) {
    // Two taps 50 ms apart on a shown stage; the first one's answer comes
    // back and its next screen is up before the second press.
    startRun();
    run->stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(run->stage.view()));
    ASSERT_TRUE(waitForHome());
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    // Taken before the first press, as this point is needed again after the menu has replaced the
    // home.
    const QPointF ospite = splash()->btnLoginGhost->sceneBoundingRect().center();
    Tap::twice(run->stage, ospite, 50, [&] { ASSERT_TRUE(waitSignedIn(signedIn)); });
    MobMain* menu = splash()->_mainMob;
    ASSERT_NE(menu, nullptr);
    ButtonOption* sotto = nullptr;
    // itemAt returns the topmost item, which may be a child of the button, so the loop climbs the
    // parents until it meets a ButtonOption. Plain graphics items give a null toGraphicsObject and
    // are passed over.
    for (QGraphicsItem* i = run->stage.scene()->itemAt(ospite, QTransform()); i && !sotto;
         i = i->parentItem())
        sotto =
            i->toGraphicsObject() ? qobject_cast<ButtonOption*>(i->toGraphicsObject()) : nullptr;
    // Without a menu button at that point the next check would pass for no reason, as the second
    // press would have had nothing to hit.
    ASSERT_NE(sotto, nullptr) << "a menu button lies where the guest button was";
    // The form may not have been created yet, so null and hidden both count as not opened.
    EXPECT_FALSE(menu->formGameOption() && menu->formGameOption()->isVisible());
    EXPECT_EQ(requestsOf("getUserGhost"), 1);
    // A tap of its own there is the player's.
    Tap::on(run->stage, sotto);
    EXPECT_TRUE(menu->formGameOption() && menu->formGameOption()->isVisible());

    // Registration: "Si" to the question, the code form arrives under the
    // finger before the second press, which must not check the empty form.
    startRun();
    run->stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(run->stage.view()));
    ASSERT_TRUE(waitForHome());
    tap(splash()->btnReg);
    type(splash()->myTextName, "Nuovo Giocatore");
    type(splash()->myTextMailReg, "doppio@example.it");
    tap(splash()->sprBtnRegEv);
    ASSERT_TRUE(splash()->openBox);
    // Saved beforehand, because the box is gone by the time the second press comes.
    const QPointF si = splash()->openBox->btnConferma->sceneBoundingRect().center();
    Tap::twice(run->stage, si, 50, [&] {
        ASSERT_TRUE(waitFor([this] { return splash()->sprResetPassw->isVisible(); }));
    });
    // This is the message an empty code form gives when it is checked, so its absence shows that
    // the second press did not reach the check button.
    EXPECT_FALSE(validationShows(SplashTexts::codePasswordsDiffer));
    EXPECT_EQ(requestsOf("emailRegister"), 1);
}

// Two accounts may share an e-mail, and the box after the login button decides between them: yes
// means the first, no the second. Each round follows that choice into the request, the saved
// record and the credential store.
TEST_F(Flows, EmailSignInWithTheFirstAndTheSecondAccount) {
    const QString first = createAccount("mario@example.it", "uno-Pass", "Mario Rossi");
    const QString second = createAccount("mario@example.it", "due-Pass", "Mario Bis");
    ASSERT_FALSE(first.isEmpty());
    ASSERT_NE(first, second);

    struct Case {
        bool firstAccount;
        QString password, pid;
    };
    for (const Case& c : {Case{true, "uno-Pass", first}, Case{false, "due-Pass", second}}) {
        // Typed by hand each time: no saved login from the run before.
        Records::store().remove(SavedLogin::recordName);
        // The record and the password are stored apart, so both have to go. If the first round's
        // pair were left, the form would sign in by itself before anything was typed.
        secrets.remove(SavedLogin::passwordKey, {});
        const int loginsBefore = requestsOf("emailLogin");
        toEmailForm();
        QSignalSpy signedIn(splash(), &Splash::signedIn);
        // The spaces and capitals are there to be removed. The field itself must show the cleaned
        // address as soon as the button is tapped, before the account question is answered, and
        // the request and the record must carry the same form.
        type(splash()->myTextInputEmail, "  Mario@Example.IT ");
        type(splash()->myTextInputPassword, c.password);
        tap(splash()->sprBtnNewLogin);
        EXPECT_EQ(splash()->myTextInputEmail->text(), "mario@example.it");
        answer(c.firstAccount);
        ASSERT_TRUE(waitSignedIn(signedIn));
        EXPECT_EQ(PubSettings::pid, c.pid);
        EXPECT_FALSE(MobSettings::isGhostUser);
        EXPECT_EQ(requestsOf("emailLogin"), loginsBefore + 1);
        const Standin::Record sent = lastLogin();
        EXPECT_EQ(sent.vars.value("email"), "mario@example.it");
        // The first account sends no "secondAccount" at all.
        EXPECT_EQ(sent.vars.contains("secondAccount"), !c.firstAccount);
        if (!c.firstAccount) {
            EXPECT_EQ(sent.vars.value("secondAccount"), "1");
        }
        const QVariantMap saved = Records::store().read(SavedLogin::recordName);
        EXPECT_EQ(saved.value("email"), "mario@example.it");
        EXPECT_EQ(saved.value("account"), c.firstAccount ? "primo" : "secondo");
        EXPECT_FALSE(saved.contains("password"));
        // The password goes to the credential store only; the record keeps the e-mail and which
        // account was chosen.
        EXPECT_EQ(secrets.secretFor(SavedLogin::passwordKey), c.password);
        expectNoPasswordWritten(c.password);
    }
}

// The e-mail is checked before the password: with both empty, the message is the one about the
// e-mail. "mario@example" fails too, having no dot after the "@".
TEST_F(Flows, FormChecksBeforeAnythingIsPosted) {
    toEmailForm();
    struct Case {
        const char* email;
        const char* password;
        QString message;
    };
    const Case cases[] = {
        {"", "", SplashTexts::badEmail},
        {"mario@example", "x", SplashTexts::badEmail},
        // The hint is no password: an untouched field is empty.
        {"mario@example.it", "", SplashTexts::missingEmailOrPassword},
    };
    for (const Case& c : cases) {
        splash()->myTextInputEmail->setText(c.email);
        splash()->myTextInputPassword->setText(c.password);
        tap(splash()->sprBtnNewLogin);
        EXPECT_TRUE(validationShows(c.message)) << c.email;
        // A null openBox shows that the account question was not reached, so the check stops the
        // flow before any choice is offered.
        EXPECT_FALSE(splash()->openBox) << c.email;
        // The box must be closed in each round. The first two cases share a message, so a box left
        // open would let the second pass without a check of its own.
        tap(splash()->lightBoxValidation->btnConferma);
        EXPECT_FALSE(splash()->lightBoxValidation->isVisible());
    }
    EXPECT_EQ(requestsOf("emailLogin"), 0);
}

TEST_F(Flows, AWrongPasswordIsRefusedAndNothingIsSaved) {
    createAccount("mario@example.it", "giusta", "Mario Rossi");
    toEmailForm();
    type(splash()->myTextInputEmail, "mario@example.it");
    type(splash()->myTextInputPassword, "sbagliata");
    tap(splash()->sprBtnNewLogin);
    answer(true);
    // The refusal comes from the server after the account question, unlike the form's own checks,
    // so it has to be waited for.
    ASSERT_TRUE(waitFor([this] { return validationShows(SplashTexts::loginRefused); }));
    EXPECT_FALSE(splash()->_mainMob);
    EXPECT_TRUE(PubSettings::pid.isEmpty());
    EXPECT_FALSE(Records::store().exists(SavedLogin::recordName));
    // Both halves of a saved login must be missing; a stored password alone would already be a
    // trace of the failed attempt.
    EXPECT_FALSE(secrets.secretFor(SavedLogin::passwordKey).has_value());
}

TEST_F(Flows, TheSavedLoginSignsInByItselfExactlyOnceOnTheNextRun) {
    createAccount("mario@example.it", kOddPassword, "Mario Rossi");
    // A second account on the same e-mail gives the later check for "secondAccount" its meaning:
    // the saved choice of the first account has to be kept.
    createAccount("mario@example.it", "altra", "Mario Bis");
    {
        toEmailForm();
        QSignalSpy signedIn(splash(), &Splash::signedIn);
        type(splash()->myTextInputEmail, "mario@example.it");
        type(splash()->myTextInputPassword, kOddPassword);
        tap(splash()->sprBtnNewLogin);
        answer(true);
        ASSERT_TRUE(waitSignedIn(signedIn));
    }
    const int loginsBefore = requestsOf("emailLogin");
    // Copied because the next startRun clears the static pid.
    const QString pid = PubSettings::pid;

    // The next run: the home's login button opens the form, which signs in.
    toEmailForm();
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    EXPECT_EQ(splash()->myTextInputEmail->text(), "mario@example.it");
    EXPECT_FALSE(splash()->openBox); // no account-choice box
    ASSERT_TRUE(waitSignedIn(signedIn));
    EXPECT_EQ(PubSettings::pid, pid);
    // One more than before the second run: the saved login posted once. The same total is expected
    // again after the logout, which shows that reopening the form in the same run does not repeat
    // it.
    EXPECT_EQ(requestsOf("emailLogin"), loginsBefore + 1);
    EXPECT_FALSE(lastLogin().vars.contains("secondAccount"));

    // The menu's logout opens the form again in the same run: nothing posted.
    ASSERT_TRUE(splash()->_mainMob->sprBtnLogout());
    tap(splash()->_mainMob->sprBtnLogout());
    ASSERT_TRUE(splash()->sprNewLogin->isVisible());
    QTest::qWait(300);
    EXPECT_EQ(requestsOf("emailLogin"), loginsBefore + 1);
    expectNoPasswordWritten(kOddPassword);
}

TEST_F(Flows, ASavedSecondAccountSignsInAsTheSecond) {
    createAccount("mario@example.it", "uno", "Mario Rossi");
    const QString second = createAccount("mario@example.it", "due", "Mario Bis");
    // Writes by hand what an earlier sign-in with the second account would have left: e-mail and
    // choice in the record, password in the credential store. The choice "secondo" must come out
    // as "secondAccount" equal to "1" in the request.
    Records::store().write(SavedLogin::recordName,
                           {{"email", "mario@example.it"}, {"account", "secondo"}});
    secrets.write(SavedLogin::passwordKey, "due", {});
    toEmailForm();
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    ASSERT_TRUE(waitSignedIn(signedIn));
    EXPECT_EQ(PubSettings::pid, second);
    EXPECT_EQ(lastLogin().vars.value("secondAccount"), "1");
}

TEST_F(Flows, AClearPasswordOfAnOldRecordMovesAndStillSignsIn) {
    const QString pid = createAccount("mario@example.it", "vecchia", "Mario Rossi");
    // A record that still carries the password itself, with nothing in the credential store.
    // Opening the form has to sign in from it, and afterwards the password must be in the
    // credential store and no longer in the record.
    Records::store().write(
        SavedLogin::recordName,
        {{"email", "mario@example.it"}, {"account", "primo"}, {"password", "vecchia"}});
    toEmailForm();
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    ASSERT_TRUE(waitSignedIn(signedIn));
    EXPECT_EQ(PubSettings::pid, pid);
    EXPECT_FALSE(Records::store().read(SavedLogin::recordName).contains("password"));
    EXPECT_EQ(secrets.secretFor(SavedLogin::passwordKey), "vecchia");
    expectNoPasswordWritten("vecchia");
}

TEST_F(Flows, AnEmailWithoutItsPasswordIsFilledInAndNothingIsPosted) {
    createAccount("mario@example.it", "pw", "Mario Rossi");
    Records::store().write(SavedLogin::recordName,
                           {{"email", "mario@example.it"}, {"account", "primo"}});
    toEmailForm();
    EXPECT_EQ(splash()->myTextInputEmail->text(), "mario@example.it");
    EXPECT_TRUE(splash()->myTextInputPassword->text().isEmpty());
    // Gives a wrongly started login time to show up in the count; checking at once could miss it.
    QTest::qWait(300);
    EXPECT_EQ(requestsOf("emailLogin"), 0);
}

TEST_F(Flows, MyGalmoroOpensTheFormAtOnceAndTheSavedLoginWins) {
    // No password is stored for this account, so the form stays open with the address filled in
    // and can be inspected, instead of signing in.
    createAccount("saved@example.it", "pw", "Salvato");
    Records::store().write("myGalmoro", {{"email", "other@example.it"}});
    Records::store().write(SavedLogin::recordName,
                           {{"email", "saved@example.it"}, {"account", "primo"}});
    startRun();
    // Nothing is tapped here: the "myGalmoro" record alone makes the run start at the form. SetUp
    // removes that record, which is why the other tests can wait for the home.
    ASSERT_TRUE(waitFor([this] { return splash()->sprNewLogin->isVisible(); }));
    EXPECT_FALSE(splash()->sprLogin->isVisible());
    EXPECT_EQ(splash()->myTextInputEmail->text(), "saved@example.it");
}

TEST_F(Flows, RegistrationThenSignInWithTheNewPassword) {
    startRun();
    ASSERT_TRUE(waitForHome());
    // The e-mail form already holds another e-mail.
    tap(splash()->btnLogin);
    // An address that must not survive: after the registration the form has to show the registered
    // one, or the sign-in would go out for the wrong account.
    type(splash()->myTextInputEmail, "someone@example.it");
    tap(splash()->sprBtnResetPasswBackNew);
    ASSERT_TRUE(splash()->sprLogin->isVisible());

    tap(splash()->btnReg);
    ASSERT_TRUE(splash()->sprBtnRegConfirm->isVisible());
    type(splash()->myTextName, "Nuovo Giocatore");
    type(splash()->myTextMailReg, "Nuovo@Example.it");
    tap(splash()->sprBtnRegEv);
    ASSERT_TRUE(splash()->openBox);
    EXPECT_TRUE(splash()->openBox->message().contains("nuovo@example.it"));
    answer(true);
    ASSERT_TRUE(waitFor([this] { return splash()->sprResetPassw->isVisible(); }));
    const QString code = codeFor("nuovo@example.it");
    ASSERT_FALSE(code.isEmpty());
    // The code may reach the player by mail only. If the reply carried it, registering would not
    // prove that the address belongs to the player.
    EXPECT_FALSE(standin.requests("emailRegister").last().reply.contains(code));

    type(splash()->myTextInputPassreset, kOddPassword);
    type(splash()->myTextInputConfirmPassreset, kOddPassword);
    type(splash()->myTextInputTokereset, code);
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    tap(splash()->sprBtnResetPasswCheck);
    // Both parts are needed, since the message box and the prefilled e-mail form behind it are
    // checked next.
    ASSERT_TRUE(
        waitFor([this] { return splash()->openBox && splash()->sprNewLogin->isVisible(); }));
    EXPECT_EQ(splash()->openBox->message(), SplashTexts::passwordSet);
    EXPECT_EQ(splash()->myTextInputEmail->text(), "nuovo@example.it");
    EXPECT_EQ(splash()->myTextInputPassword->text(), kOddPassword);
    // Each call looks up openBox again: the first closes the message, and the second finds the
    // account question that followed it. The login button is not tapped, as the sign-in goes on
    // from the boxes with the prefilled e-mail and password.
    answer(true); // "Ok"
    answer(true); // "Primo"
    ASSERT_TRUE(waitSignedIn(signedIn));
    EXPECT_EQ(lastLogin().vars.value("email"), "nuovo@example.it");
    EXPECT_FALSE(splash()->isMailReg);
    expectNoPasswordWritten(kOddPassword);
    EXPECT_FALSE(logLines.join('\n').contains(code)) << "reset code in the log";
    EXPECT_TRUE(SettingsCheck::secretsFound({code}).isEmpty()) << "reset code in the settings";
}

TEST_F(Flows, ResetThenSignInWithTheNewPassword) {
    const QString pid = createAccount("mario@example.it", "dimenticata", "Mario Rossi");
    // A guest who logs out and resets is an account holder afterwards.
    MobSettings::isGhostUser = true;
    toEmailForm();
    type(splash()->myTextInputEmail, "mario@example.it");
    tap(splash()->sprBtnResetPassw);
    answer(true);
    ASSERT_TRUE(waitFor([this] { return splash()->sprResetPassw->isVisible(); }));
    const QString code = codeFor("mario@example.it");
    ASSERT_FALSE(code.isEmpty());

    // The checks of the code form, in order.
    struct Case {
        QString password, confirm, code, message;
    };
    // The passwords are judged before the code. Two empty ones are equal yet still refused with
    // the "differ" message, and only a matching pair such as "nuova" and "nuova" gets as far as
    // the missing code.
    const Case cases[] = {
        {"", "", "123", SplashTexts::codePasswordsDiffer},
        {"uno", "due", "123", SplashTexts::codePasswordsDiffer},
        {"nuova", "nuova", "", SplashTexts::codeMissing},
    };
    for (const Case& c : cases) {
        splash()->myTextInputPassreset->setText(c.password);
        splash()->myTextInputConfirmPassreset->setText(c.confirm);
        splash()->myTextInputTokereset->setText(c.code);
        tap(splash()->sprBtnResetPasswCheck);
        EXPECT_TRUE(validationShows(c.message)) << c.message.toStdString();
        tap(splash()->lightBoxValidation->btnConferma);
    }
    EXPECT_EQ(requestsOf("checkResetPassword"), 0);

    // A wrong code is refused by the server.
    splash()->myTextInputTokereset->setText(code + "9");
    // Both password fields still hold "nuova" from the last case, so the form's own checks pass
    // and the request really goes out. The added digit makes the code wrong whatever it was:
    // 123456 would become 1234569.
    tap(splash()->sprBtnResetPasswCheck);
    ASSERT_TRUE(waitFor([this] { return validationShows(SplashTexts::codeRefused); }));
    tap(splash()->lightBoxValidation->btnConferma);

    splash()->myTextInputPassreset->setText(kOddPassword);
    splash()->myTextInputConfirmPassreset->setText(kOddPassword);
    splash()->myTextInputTokereset->setText(code);
    QSignalSpy signedIn(splash(), &Splash::signedIn);
    tap(splash()->sprBtnResetPasswCheck);
    ASSERT_TRUE(waitFor([this] { return bool(splash()->openBox); }));
    answer(true); // "Ok"
    answer(true); // "Primo"
    ASSERT_TRUE(waitSignedIn(signedIn));
    EXPECT_EQ(PubSettings::pid, pid);
    EXPECT_FALSE(MobSettings::isGhostUser);
    expectNoPasswordWritten(kOddPassword);
}

TEST_F(Flows, AccountRequestFailuresShowTheNetworkBox) {
    toEmailForm();
    standin.injectFault("resetPassword", Standin::Fault::Http500);
    type(splash()->myTextInputEmail, "mario@example.it");
    tap(splash()->sprBtnResetPassw);
    answer(true);
    ASSERT_TRUE(waitFor([this] { return networkBoxShown(); }));
    // "Riprova" runs the server check, not the request.
    tap(splash()->lightBox->btnConferma);
    ASSERT_TRUE(waitFor([this] { return !networkBoxShown(); }));
    // Still one: the failed reset is not sent again, and the player has to ask for it once more.
    EXPECT_EQ(requestsOf("resetPassword"), 1);
    // One ping besides the one "Riprova" sends.
    EXPECT_EQ(requestsOf("ping"), 2);
}

TEST_F(Flows, ALoginReplyWithoutAPlayerTakesTheFailurePath) {
    // Three ways to lack a player: no "fbid" although the error is 0, an "fbid" that is empty, and
    // text that holds no fields at all. A zero error alone must not count as a sign-in.
    for (const char* body : {"error=0&useridName=X", "fbid=&error=0", "not a reply"}) {
        standin.reset();
        startRun();
        ASSERT_TRUE(waitForHome());
        standin.injectFault("getUserGhost", Standin::Fault::Body, 1, QString::fromLatin1(body));
        tap(splash()->btnLoginGhost);
        ASSERT_TRUE(waitFor([this] { return networkBoxShown(); })) << body;
        EXPECT_FALSE(splash()->_mainMob) << body;
        // A failed guest login leaves the player on the e-mail form, under the network box, and
        // not on the home.
        EXPECT_TRUE(splash()->sprNewLogin->isVisible()) << body;
        EXPECT_TRUE(PubSettings::pid.isEmpty()) << body;
    }
}

TEST_F(Flows, TheEmailInAQuestionIsEscaped) {
    toEmailForm();
    // The tags sit before an otherwise acceptable address, so it passes the e-mail check and
    // reaches the question, where the escaping matters.
    splash()->myTextInputEmail->setText("<b>x</b>@a.it");
    tap(splash()->sprBtnResetPassw);
    ASSERT_TRUE(splash()->openBox);
    EXPECT_TRUE(splash()->openBox->message().contains("&lt;b&gt;x&lt;/b&gt;@a.it"));
    EXPECT_FALSE(splash()->openBox->message().contains("<b>"));
    // Refusing the question must close the box and send nothing.
    answer(false);
    EXPECT_FALSE(splash()->openBox);
    EXPECT_EQ(requestsOf("resetPassword"), 0);
}

TEST_F(Flows, RegistrationAndResetRefusals) {
    createAccount("gia@example.it", "pw", "Gia Registrato");
    startRun();
    ASSERT_TRUE(waitForHome());
    tap(splash()->btnReg);

    // A bad address: no question, no request, and the flow is off again.
    type(splash()->myTextMailReg, "gia.example.it");
    tap(splash()->sprBtnRegEv);
    EXPECT_TRUE(validationShows(SplashTexts::badRegistrationEmail));
    EXPECT_FALSE(splash()->openBox);
    EXPECT_FALSE(splash()->isMailReg);
    tap(splash()->lightBoxValidation->btnConferma);

    // An address the server already knows.
    splash()->myTextMailReg->setText("Gia@Example.it");
    tap(splash()->sprBtnRegEv);
    answer(true);
    ASSERT_TRUE(waitFor([this] { return validationShows(SplashTexts::registrationRefused); }));
    // A refusal by the server leaves the registration form open with its flow still on, so the
    // player can correct the address. A malformed address, above, switches the flow off.
    EXPECT_TRUE(splash()->sprBtnRegConfirm->isVisible());
    EXPECT_TRUE(splash()->isMailReg);
    tap(splash()->lightBoxValidation->btnConferma);
    tap(splash()->sprBtnRegBack);
    tap(splash()->btnLogin);

    struct Case {
        const char* email;
        QString message;
        bool asked; // the e-mail passed its check: the question comes first
    };
    const Case cases[] = {
        {"nessuno", SplashTexts::badResetEmail, false},
        {"nessuno@example.it",
         SplashTexts::resetRefusedStart + MobSettingsConfig::supportAddress() +
             SplashTexts::resetRefusedEnd,
         true},
    };
    for (const Case& c : cases) {
        splash()->myTextInputEmail->setText(c.email);
        tap(splash()->sprBtnResetPassw);
        // Checked right after the tap, before any answer: a reset must not run as a registration,
        // even when its address is about to be refused.
        EXPECT_FALSE(splash()->isMailReg) << c.email;
        // answer() asserts that a box is open, so it may be called only for the address that
        // passes the form's check.
        if (c.asked) {
            answer(true);
        }
        ASSERT_TRUE(waitFor([&] { return validationShows(c.message); })) << c.email;
        tap(splash()->lightBoxValidation->btnConferma);
    }
    // Only the well-formed address got as far as the server.
    EXPECT_EQ(requestsOf("resetPassword"), 1);

    // After the registration attempt, a reset sends the e-mail form's address
    // all the way to the code check.
    splash()->myTextInputEmail->setText("gia@example.it");
    tap(splash()->sprBtnResetPassw);
    answer(true);
    ASSERT_TRUE(waitFor([this] { return splash()->sprResetPassw->isVisible(); }));
    splash()->myTextInputPassreset->setText("nuova");
    splash()->myTextInputConfirmPassreset->setText("nuova");
    splash()->myTextInputTokereset->setText(codeFor("gia@example.it"));
    tap(splash()->sprBtnResetPasswCheck);
    // Waiting for the success message guarantees that the request has been received before its
    // variables are read.
    ASSERT_TRUE(waitFor([this] { return bool(splash()->openBox); }));
    EXPECT_EQ(standin.requests("checkResetPassword").last().vars.value("email"), "gia@example.it");
}

TEST_F(Flows, FirstFocusEmptiesAFieldUntilTheHomeArmsItAgain) {
    startRun();
    ASSERT_TRUE(waitForHome());
    // The "?" opens the info box; its "Ok" closes it.
    static_cast<QPushButton*>(splash()->btnMoreInfoLogin->widget())->click();
    ASSERT_TRUE(splash()->lightBoxMoreInfoLogin->isVisible());
    EXPECT_EQ(splash()->lightBoxMoreInfoLogin->message(), MobLocalization::L_GIOCO_INFO_GIOCATORE);
    tap(splash()->lightBoxMoreInfoLogin->btnConferma);
    EXPECT_FALSE(splash()->lightBoxMoreInfoLogin->isVisible());

    tap(splash()->btnLogin);
    SplashTextInput* email = splash()->myTextInputEmail;
    // type() reports a focus and then sends the keys. The first focus on an armed field empties
    // and disarms it; the next one leaves the text, so "primo" and "secondo" join up.
    type(email, "primo");
    type(email, "secondo"); // the second focus keeps what is there
    EXPECT_EQ(email->text(), "primosecondo");
    tap(splash()->sprBtnResetPasswBackNew);
    tap(splash()->btnReg);
    type(splash()->myTextName, "Nome");
    EXPECT_FALSE(splash()->myTextName->firstFocus());

    // The main menu's return (hideHome) arms every field but the
    // registration form's two; the home's own (showHome) arms all of them.
    Splash::hideHome();
    EXPECT_TRUE(splash()->sprLogin->isVisible());
    EXPECT_TRUE(email->firstFocus());
    EXPECT_TRUE(splash()->myTextInputPassword->firstFocus());
    EXPECT_FALSE(splash()->myTextName->firstFocus());
    EXPECT_EQ(splash()->myTextName->text(), "Nome");
    // Focus without keys, to see the emptying by itself.
    email->focusArrived();
    EXPECT_TRUE(email->text().isEmpty());
    Splash::showHome();
    EXPECT_TRUE(splash()->myTextName->firstFocus());
    EXPECT_TRUE(splash()->myTextMailReg->firstFocus());

    // Every opening of the code form builds fresh fields, each armed.
    splash()->_showInsertNewPassw();
    // A QPointer turns null when its object is destroyed, so the check after the second opening
    // proves that the old field was deleted and not just hidden. For the same reason, pointers to
    // these three fields must be read again after each opening.
    QPointer<SplashTextInput> code = splash()->myTextInputTokereset;
    type(code, "123");
    splash()->_showInsertNewPassw();
    EXPECT_TRUE(code.isNull());
    for (SplashTextInput* field :
         {splash()->myTextInputPassreset, splash()->myTextInputConfirmPassreset,
          splash()->myTextInputTokereset}) {
        EXPECT_TRUE(field->text().isEmpty());
        EXPECT_TRUE(field->firstFocus());
    }
    // The hint is kept apart from the text, so an untouched field shows it while text() stays
    // empty.
    EXPECT_EQ(splash()->myTextInputTokereset->hint(), SplashTexts::hintCode);
}
