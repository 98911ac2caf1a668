/*
 * Builds the start screen in a QGraphicsScene, pings the server and, on a good reply, opens the
 * sign-in home. The constructor only hooks up callbacks; cbFirstOr makes the items and, after the
 * first frame, the message boxes, then posts the ping. The reply goes through onPingReply to
 * drawLogin or to handleLoginError, after which the retry button can post the ping again.
 * MobSettings::stageW and stageH are the shared sizes behind the layout, so OrientationChange sets
 * them before it moves anything.
 */
#include "Mobile/Viewer/Splash.h"

#include "Media/Bitmap.h"
#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Media/SfondoSplash.h"
#include "Mobile/Enum/E_Platform.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/OrientationMan.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MettiSopra.h"
#include "Mobile/Viewer/SplashRules.h"
#include "Mobile/Viewer/SplashTexts.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/AppServices.h"
#include "Platform/ServerChannel.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <QGraphicsScene>

Splash* Splash::mySingleton = nullptr;

// The items are built when OrientationMan calls cbFirstOr, not here, so their pointers can still
// be null; showLoading and OrientationChange test for that.
Splash::Splash(QGraphicsScene* st, QObject* parent)
    : QObject(parent), mainStage(st), m_pingChannel(new ServerChannel(this)),
      m_guestChannel(new ServerChannel(this)), m_loginChannel(new ServerChannel(this)),
      m_accountChannel(new ServerChannel(this)) {
    mySingleton = this;
    PubSettings::parentStage = st;
    connect(&AppServices::instance(), &AppServices::invoked, this, &Splash::onInvoke);
    m_orientation = new OrientationMan([this] { cbFirstOr(); }, nullptr, this);
    OrientationMan::registerOrientationChange([this](int w, int h) { OrientationChange(w, h); });
}

Splash::~Splash() {
    // Boxes off the screen belong to nobody else; those on it go with it.
    for (LightBox* box :
         {lightBoxMoreInfoLogin.data(), lightBoxValidation.data(), openBox.data()}) {
        if (box && !box->scene()) {
            delete box;
        }
    }
    // The registered callback captured this; an empty one replaces it so that a later resize
    // cannot reach a destroyed object.
    OrientationMan::registerOrientationChange({});
    // Cleared only while it still points here, so a newer Splash that has taken it over keeps its
    // own.
    if (mySingleton == this) {
        mySingleton = nullptr;
    }
    if (PubSettings::parentStage == mainStage) {
        PubSettings::parentStage = nullptr;
    }
}

// The first match wins, and only the 320 step ignores the height. So 320x568 gives 15, but the
// same screen turned to 568x320 gives 16 through its height; 1024x600 gives 18.
int Splash::getFontSize() {
    const double w = MobSettings::stageW;
    const double h = MobSettings::stageH;
    if (w <= 320) {
        return 15;
    }
    if (w <= 480 || h <= 480) {
        return 16;
    }
    if (w <= 600 || h <= 600) {
        return 18;
    }
    if (w <= 800 || h <= 800) {
        return 22;
    }
    return 28;
}

void Splash::showLoading(bool show) {
    if (mySingleton && mySingleton->mygifLoading) {
        mySingleton->mygifLoading->setVisible(show);
    }
}

void Splash::cbFirstOr() {
    const double w = MobSettings::stageW;
    const double h = MobSettings::stageH;

    splashBG = Img_Man::sfondoSplash(QSize(int(w), int(h)));
    mainStage->addItem(splashBG);

    sprLogin = new Strato();
    sprResetPassw = new Strato();
    sprNewLogin = new Strato();
    sprBtnRegConfirm = new Strato();
    sprResetPassw->setVisible(false);
    sprNewLogin->setVisible(false);
    sprBtnRegConfirm->setVisible(false);
    for (Strato* form : {sprLogin, sprResetPassw, sprNewLogin, sprBtnRegConfirm}) {
        mainStage->addItem(form);
    }

    mygifLoading = Img_Man::get_gifloading();
    mygifLoading->setPos((w - mygifLoading->width()) / 2, (h - mygifLoading->height()) / 2);
    mygifLoading->setVisible(false);
    mainStage->addItem(mygifLoading);

    E_Platform::setPlatform();
    MobUtils::initTracker(mainStage);
    _adMan = new AdMan(this);
    showLoading(true);

    txtStatus = new Quillfen_TextField(int(w), 100, Utils::getFontSizeBig(), 0xFFFFFF,
                                       QStringLiteral("center"));
    txtStatus->setText(MobLocalization::L_CHECK_NET);
    placeStatus();
    mainStage->addItem(txtStatus);

    // Last, as its picture is drawn on a thread of its own until the first
    // paint (which the rest would keep waiting); it lies just above the
    // background.
    _mettiBanner();
    _imgBanner->stackBefore(sprLogin);

    // The first request sets the network up (its manager and TLS), which
    // takes about as long as the rest of this screen: the screen goes up
    // first, its status line saying what follows. The message boxes, hidden
    // until a reply or a tap asks for one, are built after that frame too.
    const auto dopoIlPrimoFotogramma = [this] {
        splashBG->lasciaAnticipo();
        // The boxes must exist before the ping goes out: a failed check ends in
        // hendleGenericError, which uses lightBox without a null test.
        buildBoxes();
        checkNetwork();
    };
    // With no Stage there is no frame to wait for, so the same steps run at once.
    if (Stage* stage = Stage::instance())
        stage->afterFirstFrame(this, dopoIlPrimoFotogramma);
    else
        dopoIlPrimoFotogramma();
}

// Only the network box joins the scene here. The other two start without a scene, and so without
// an owner, which is the case the destructor handles.
void Splash::buildBoxes() {
    lightBox = new LightBox(true, false, nullptr, MobLocalization::L_RIPROVA, QString(), 26, false);
    lightBox->hide();
    wireNetworkBox();
    mainStage->addItem(lightBox);
    // Beneath the loading animation and the status line, as when it was
    // added before them.
    lightBox->stackBefore(mygifLoading);

    lightBoxMoreInfoLogin = new LightBox(true, false, nullptr, SplashTexts::ok,
                                         MobLocalization::L_GIOCO_INFO_GIOCATORE, 26, true);
    wireInfoBox();
    lightBoxValidation = new LightBox(true, false, nullptr, SplashTexts::ok, QString(), 26, true);
    wireValidationBox();
}

// Creates the banner once, sized from the stage height of that moment; later calls only centre it
// again. With a stage 800 wide and a banner of 500, x becomes 150.
void Splash::_mettiBanner() {
    if (!_imgBanner) {
        _imgBanner = Img_Man::get_game_banner_entro(MobSettings::stageH / 4);
        _imgBanner->setPos(0, 10);
        mainStage->addItem(_imgBanner);
    }
    _imgBanner->setX((MobSettings::stageW - _imgBanner->width()) / 2);
}

double Splash::bannerBottom() const {
    return _imgBanner->y() + _imgBanner->height();
}

// The text is fitted before its height is read, as fitting can change it. A stage 800 high with
// text 30 high puts the field at y 765; formBottom takes that y as the lower limit of the forms.
void Splash::placeStatus() {
    txtStatus->fitText(1);
    txtStatus->setPos(0, MobSettings::stageH - txtStatus->textHeight() - 5);
}

void Splash::setStatus(const QString& text) {
    txtStatus->setText(text);
    placeStatus();
}

// To be called once for each new button: a rebuilt box has a button without this connection.
void Splash::wireNetworkBox() {
    connect(lightBox->btnConferma, &ButtonOption::click, this, &Splash::_onRetryNetErr);
}

void Splash::wireInfoBox() {
    connect(lightBoxMoreInfoLogin->btnConferma, &ButtonOption::click, this,
            [this] { togliDaSopra(lightBoxMoreInfoLogin); });
}

void Splash::checkNetwork() {
    ServerRequest::postEntry(
        *m_pingChannel, QStringLiteral("ping"), FormVars{},
        [this](const QByteArray& body) { onPingReply(body); },
        [this](const ServerError& error) { handleLoginError(error.message); });
}

void Splash::onPingReply(const QByteArray& body) {
    const SplashRules::PingOutcome outcome = SplashRules::ping(body);
    if (outcome == SplashRules::PingOutcome::Unreadable) {
        handleLoginError(QStringLiteral("ping reply unreadable"));
        return;
    }
    // The status line moves on for any readable reply, even a refused one; an unreadable reply has
    // already returned and leaves it as it was.
    setStatus(MobLocalization::L_USER_LOGIN);
    new UserAbbMan(this);
    if (outcome == SplashRules::PingOutcome::Home) {
        lightBox->hide();
        drawLogin();
    } else {
        handleLoginError(QStringLiteral("ping refused"));
    }
}

void Splash::handleLoginError(const QString& msg) {
    hendleGenericError(msg);
}

// The player sees the fixed network text, while msg goes only to the tracker. Enabling the button
// undoes what _onRetryNetErr did; without it a second retry would be ignored.
void Splash::hendleGenericError(const QString& msg) {
    lightBox->btnConferma->setEnabled(true);
    showLoading(false);
    lightBox->updateMsg(MobLocalization::L_NETWORK_MISSING);
    MobUtils::trackError(QStringLiteral("handleLoginError: ") + msg, QStringLiteral("Splash"));
}

void Splash::_onRetryNetErr() {
    // Shown disabled while a check is out: a second tap would only post
    // another ping over the first.
    if (!lightBox->btnConferma->enabled()) {
        return;
    }
    lightBox->btnConferma->setEnabled(false);
    showLoading(true);
    checkNetwork();
}

// Worked out afresh at each invocation, so one without the exact first argument switches debug
// mode off again.
void Splash::onInvoke(const QStringList& arguments) {
    PubSettings::debugmode =
        !arguments.isEmpty() && arguments.first() == QLatin1String("quillfen_debug=1");
}

void Splash::showValidation(const QString& msg) {
    lightBoxValidation->updateMsg(msg);
    mettiSopra(mainStage, lightBoxValidation);
    lightBoxValidation->show();
}

// Takes over the box, which closeOnDemand later deletes. The previous box is closed first, while
// openBox still points to it, so at most one is open. The actions are kept in members so that a
// relayout can wire them to new buttons.
void Splash::openOnDemand(LightBox* box, std::function<void()> onYes, std::function<void()> onNo) {
    closeOnDemand();
    openBox = box;
    m_openYes = std::move(onYes);
    m_openNo = std::move(onNo);
    wireOnDemand();
    mettiSopra(mainStage, box);
    box->show();
}

// Needs openBox to be set. A missing button or an empty action is skipped, so a box opened without
// onNo gets no handler on its cancel button.
void Splash::wireOnDemand() {
    // A copy runs: the handler may open the next box, which replaces them.
    auto wire = [this](ButtonOption* button, const std::function<void()>& action) {
        if (button && action) {
            connect(button, &ButtonOption::click, this, [action] { action(); });
        }
    };
    wire(openBox->btnConferma, m_openYes);
    wire(openBox->btnCancel, m_openNo);
}

void Splash::wireValidationBox() {
    connect(lightBoxValidation->btnConferma, &ButtonOption::click, this,
            [this] { togliDaSopra(lightBoxValidation); });
}

// Often runs inside a click of the box's own button, so deletion waits for the event loop;
// deleting at once would destroy the sender during its signal.
void Splash::closeOnDemand() {
    if (openBox) {
        LightBox* box = openBox;
        openBox = nullptr;
        box->hide();
        box->deleteLater();
    }
}

void Splash::askYesNo(const QString& msg, std::function<void()> onYes) {
    openOnDemand(
        new LightBox(true, true, nullptr, QString(), msg),
        [this, onYes] {
            // Closed before onYes runs: if onYes opens another box, closing afterwards would
            // remove that new one instead.
            closeOnDemand();
            onYes();
        },
        [this] { closeOnDemand(); });
}

void Splash::OrientationChange(int newW, int newH) {
    MobSettings::stageW = newW;
    MobSettings::stageH = newH;
    AdMan::orientation_change();
    // The banner is the last item cbFirstOr makes, so once it is set the background, animation and
    // status line exist too. A resize before that still stores the sizes for the first build.
    if (!_imgBanner) {
        return; // nothing built yet
    }
    coverBackground();
    _mettiBanner();
    mygifLoading->setPos((newW - mygifLoading->width()) / 2.0,
                         (newH - mygifLoading->height()) / 2.0);
    txtStatus->setFieldSize(newW, txtStatus->height());
    // Comes before the forms are placed, because their room ends just above the status line.
    placeStatus();

    if (m_homeBuilt) {
        _posizionaBottoniLogin();
    }
    if (myTextInputPassreset) {
        _posizionaCodeForm();
    }
    if (regInit) {
        _posizionaReg();
    }
    if (loginNewInitialited) {
        _posizionaLoginNew();
    }

    // The boxes are made only after the first frame, so a resize can arrive while the screen is up
    // and lightBox is still null.
    if (lightBox) {
        placeBoxes();
    }

    menuOrientationChange();
}

// Each riposiziona is followed by its wiring, since the connections made earlier belong to the
// replaced buttons.
void Splash::placeBoxes() {
    lightBoxMoreInfoLogin->riposiziona();
    wireInfoBox();
    // The validation box and a box opened on demand would keep the old
    // screen's size: laid out again too, their buttons wired again.
    lightBoxValidation->riposiziona();
    wireValidationBox();
    if (openBox) {
        openBox->riposiziona();
        wireOnDemand();
    }
    // The rebuild makes a new, enabled button: keep a check in flight shown
    // as such.
    const bool retryEnabled = lightBox->btnConferma->enabled();
    lightBox->riposiziona();
    lightBox->btnConferma->setEnabled(retryEnabled);
    wireNetworkBox();
}
