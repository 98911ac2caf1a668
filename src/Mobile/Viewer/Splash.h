#pragma once

#include "Platform/UrlVars.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class AdMan;
class Bitmap;
class GifLoading;
class ImgButton;
class LightBox;
class MobMain;
class OrientationMan;
class QGraphicsItem;
class QGraphicsProxyWidget;
class QGraphicsScene;
class Quillfen_TextField;
class ServerChannel;
class SfondoSplash;
class SplashTextInput;
class Strato;
struct ServerError;

// The start screen and the account screens (sign-in home, guest sign-in,
// e-mail form, saved login, registration, password reset). One instance
// lives for the whole run; it owns the pieces every account screen shares
// (background, banner, status line, loading animation, message boxes), checks
// that the server answers, and hands every successful sign-in to the main
// menu, creating it the first time.
class Splash : public QObject {
    Q_OBJECT
public:
    explicit Splash(QGraphicsScene* st, QObject* parent = nullptr);
    ~Splash() override;

    static Splash* mySingleton;

    // Font size of the start screen by screen size.
    static int getFontSize();
    static void showLoading(bool show);

    // Every resize, with the new full-screen size.
    void OrientationChange(int newW, int newH);
    // The main menu covers the whole screen while it is up: the background is
    // hidden while it does, and comes back at the size of the moment.
    void sfondoCoperto(bool coperto);
    // Puts a progress text into the status line, on one line at the bottom.
    void setStatus(const QString& text);
    // The failure path of every request: the network box with "Riprova".
    void handleLoginError(const QString& msg);

    // Sign-in home and the common handling of every login reply.
    void drawLogin();
    static void showHome();
    static void hideHome();
    void setupServerInfoCallback(const QByteArray& body);

    // E-mail form and saved login.
    void showLoginNew(const QString& email = QString());
    void onBtnHome();
    bool isValidMail();
    void showPopupFirstSecondAccount();
    void emailLogin();

    // Registration and password reset.
    void showRegSpr();
    void onBtnResetPassword();
    void _showInsertNewPassw();

    // --- pieces (read by the main menu's hand-over and by the tests) ---
    QGraphicsScene* mainStage;
    SfondoSplash* splashBG = nullptr;
    Bitmap* _imgBanner = nullptr;
    Quillfen_TextField* txtStatus = nullptr;
    GifLoading* mygifLoading = nullptr;
    LightBox* lightBox = nullptr;
    QPointer<LightBox> lightBoxMoreInfoLogin;
    QPointer<LightBox> lightBoxValidation;
    Strato* sprLogin = nullptr;
    Strato* sprResetPassw = nullptr;
    Strato* sprNewLogin = nullptr;
    Strato* sprBtnRegConfirm = nullptr;
    AdMan* _adMan = nullptr;
    MobMain* _mainMob = nullptr;

    // Home
    ImgButton* btnLogin = nullptr;
    ImgButton* btnReg = nullptr;
    QGraphicsProxyWidget* btnMoreInfoLogin = nullptr;
    Quillfen_TextField* txtLoginGhost = nullptr;
    ImgButton* btnLoginGhost = nullptr;

    // E-mail form
    Quillfen_TextField* lblNewLoginMsg = nullptr;
    SplashTextInput* myTextInputEmail = nullptr;
    SplashTextInput* myTextInputPassword = nullptr;
    ImgButton* sprBtnNewLogin = nullptr;
    ImgButton* sprBtnResetPassw = nullptr;
    ImgButton* sprBtnResetPasswBackNew = nullptr;

    // Registration form
    Quillfen_TextField* lblRegMsg = nullptr;
    SplashTextInput* myTextName = nullptr;
    SplashTextInput* myTextMailReg = nullptr;
    ImgButton* sprBtnRegEv = nullptr;
    ImgButton* sprBtnRegBack = nullptr;

    // Code form (rebuilt at each opening)
    Quillfen_TextField* lblMsgTokenSent = nullptr;
    SplashTextInput* myTextInputPassreset = nullptr;
    SplashTextInput* myTextInputConfirmPassreset = nullptr;
    SplashTextInput* myTextInputTokereset = nullptr;
    ImgButton* sprBtnResetPasswCheck = nullptr;
    ImgButton* sprBtnResetPasswBack = nullptr;

    // The message box opened last on demand (account choice, questions,
    // "password set"); null when none is open.
    QPointer<LightBox> openBox;

    // Account-flow state
    bool loginNewInitialited = false;
    bool regInit = false;
    bool isMailReg = false;
    bool firstAccount = true;
    bool automaticLogin = false;

signals:
    // A sign-in reached the main menu (first: the menu was created).
    void signedIn(bool first);

private:
    void cbFirstOr();
    // The message boxes (network, more information, validation).
    void buildBoxes();
    void placeBoxes();
    void _mettiBanner();
    double bannerBottom() const;
    void placeStatus();
    void wireNetworkBox();
    void wireInfoBox();
    void checkNetwork();
    void onPingReply(const QByteArray& body);
    void _onRetryNetErr();
    void hendleGenericError(const QString& msg);
    void onInvoke(const QStringList& arguments);
    void showValidation(const QString& msg);
    void askYesNo(const QString& msg, std::function<void()> onYes);
    // Opens box on top, its yes (and no) button wired to the actions, again
    // after every relayout.
    void openOnDemand(LightBox* box, std::function<void()> onYes, std::function<void()> onNo = {});
    void wireOnDemand();
    void wireValidationBox();
    void closeOnDemand();
    void setFirstFocus(bool includeRegistration);

    void buildHome();
    void _posizionaBottoniLogin();
    void onBtnLoginClickGhost();
    void handOverToMenu();
    void menuOrientationChange();

    void buildLoginNew(const QString& email);
    void applySavedLogin(const QString& email, const QString& account,
                         const std::optional<QString>& password);
    void _posizionaLoginNew();
    void onBtnNewLoginClick();
    void showAccountForm(Strato* form);

    void buildRegistration();
    void _posizionaReg();
    void onBtnRegEvClick();
    void postForCode(const QString& storeprocedure, const FormVars& vars, const QString& refused);
    void _posizionaCodeForm();
    void onBtnResetPasswCheck();
    void onCodeAccepted(const QString& newPassword);
    QString flowEmail() const;
    SplashTextInput* flowEmailField() const;

    // Layout for the screen size of the moment (SplashLayout.cpp).
    void coverBackground();
    double formTop() const;
    double formBottom() const;
    double naturalButtonFactor(const ImgButton* button) const;
    void layoutForm(Quillfen_TextField* label, const QList<SplashTextInput*>& fields,
                    const QList<ImgButton*>& buttons);
    void layoutHome();

    int imageButtonBound() const;
    ImgButton* makeImgButton(Bitmap* picture, double factor, QGraphicsItem* parent);
    // Shrunk by its own factor to the bound of every image button.
    ImgButton* makeImgButton(Bitmap* picture, QGraphicsItem* parent);
    Quillfen_TextField* makeFormLabel(const QString& text, QGraphicsItem* parent);
    SplashTextInput* makeField(const QString& hint, int maxLength, bool masked,
                               QGraphicsItem* parent);

    std::function<void()> m_openYes;
    std::function<void()> m_openNo;
    OrientationMan* m_orientation = nullptr;
    ServerChannel* m_pingChannel;
    ServerChannel* m_guestChannel;
    ServerChannel* m_loginChannel;
    ServerChannel* m_accountChannel;
    double m_buttonFactor = 1; // the factor f of the login picture
    bool m_homeBuilt = false;
    bool m_sfondoCoperto = false;
    bool m_loginFormShown = false;
    // What the last e-mail login posted: the saved login records exactly
    // that, whatever the fields hold when the reply arrives.
    QString m_postedEmail;
    QString m_postedPassword;
    bool m_postedFirstAccount = true;
};
