/*
 * Builds the main menu on two scene layers, wires its buttons and lays everything out again
 * whenever the screen changes. A tap first switches the controls off, then opens a screen or sends
 * a request; closing that screen, a failure, or the button of a message box switches them on again
 * through abilitaControlli. Quick games run from the options form to giocaSubito, then to a server
 * reply that either creates a table, joins one or refuses. Championship entry works alike, with a
 * wait box shown until the reply picks the screen. Screens are built at first use and afterwards
 * only hidden and refreshed, while MobSettings::tab_selected records which one is in front.
 */
#include "Mobile/Viewer/MobMain.h"

#include "Events/Tabevents.h"
#include "Locale/localization.h"
#include "Media/Img_Man.h"
#include "Mobile/Enum/E_TAB.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/Ads/VideoMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/OrientationMan.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/StoreManager.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MobMainRegole.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/formCreateGameMob.h"
#include "Mobile/Viewer/mainsitoMob.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <QGraphicsScene>
#include <algorithm>
#include <cmath>

namespace {
// One minute between two polls of the online players.
constexpr int periodoOnlineMs = 60000;
// How long OrientationChange waits before it lays the menu out.
constexpr int attesaRelayoutMs = 500;
constexpr int attesaAvvioMs = 300;

QString testoPunti() {
    return PubSettings::mieiPunti + QLatin1Char(' ') + localization::L_Punti;
}
} // namespace

// The order matters: _mettiElementi ends in a full layout, which already uses the error box, the
// hub and the store manager without null checks, so these three are made before it.
MobMain::MobMain(const QString& loaderInfo, QGraphicsScene* root, AdMan* adMan, Splash* splash,
                 QObject* parent)
    : QObject(parent), m_loaderInfo(loaderInfo), m_root(root), m_adMan(adMan), m_splash(splash) {
    // The title bar is created from this height in _mettiElementi; each layout then works it out
    // afresh.
    m_altezzaTitolo = MobSettings::stageH / 7;
    MobUtils::trackAction(QStringLiteral("login"), QStringLiteral("completed_splash"));

    storeMan = new StoreManager(this);

    _strato1 = new Strato();
    m_root->addItem(_strato1);
    _strato2 = new Strato();
    m_root->addItem(_strato2);
    // This box goes on the scene itself, not into a layer, so hiding the two layers at logout does
    // not hide it.
    _mettiErrorLev();

    mymainsitoMob = new mainsitoMob(m_root, m_loaderInfo, this);
    mymainsitoMob->addEventListener<Tabevents>(Tabevents::EXIT_GAME_MOB, this,
                                               [this](const Tabevents& e) { ExitGame(e); });
    mymainsitoMob->addEventListener<Tabevents>(Tabevents::EXIT_LADDER_MOB, this,
                                               [this](const Tabevents& e) { ExitLadder(e); });
    // Under a table the background is covered: its pixels go until the
    // table does.
    connect(mymainsitoMob, &mainsitoMob::tavoloAperto, this, [this](bool aperto) {
        // The flag has to change before _mettiSfondo runs, because that method returns at once
        // while the flag is set.
        m_sfondoCoperto = aperto;
        _sfondo->setVisible(!aperto);
        if (aperto)
            _sfondo->setPixmap(QPixmap());
        else
            _mettiSfondo();
    });

    m_canaleCampionato = new ServerChannel(this);
    m_canaleEntrata = new ServerChannel(this);

    _mettiElementi();
    _mostraGdprSeDovuto();
    // A second layout, 500 ms after the one _mettiElementi has just made.
    OrientationChange();

    _timerGiocatoriOnline = new Timer(periodoOnlineMs, 0, this);
    connect(_timerGiocatoriOnline, &Timer::tick, this, &MobMain::_aggiornaGiocatoriOnline);
    _timerGiocatoriOnline->start();
    // The timer's first tick is a minute away, so the first figure is asked for directly.
    _aggiornaGiocatoriOnline();

    // Besides showing the buttons this creates the first _frmCreateGame, which the entry reply
    // later uses without a null check.
    abilitaControlli(true);

    // Whatever the upgrade check meets, the menu is built.
    storeMan->checkOpenUpgradePage();

    singleShot(attesaAvvioMs, this, [this] {
        if (m_adMan) {
            // The callback holds a guarded pointer because the ad manager is not owned by the menu
            // and may call after the menu is gone.
            m_adMan->setCBAdAv([self = QPointer<MobMain>(this)] {
                if (self)
                    self->OrientationChange();
            });
            m_adMan->refreshInfo();
        }
        VideoMan video([] {}, [] {});
        Q_UNUSED(video);
    });
}

MobMain::~MobMain() = default;

// --- Showing, hiding, enabling ---

void MobMain::showMobMain() {
    if (m_splash)
        m_splash->hideHome();
    // Undoes what _logout did: the layers were only hidden, so the menu returns with all its
    // items.
    _strato1->setVisible(true);
    _strato2->setVisible(true);
}

// The controls come back whether the sign-in worked or not. On success the name and points are
// rewritten; on failure the message goes to the error box and the old texts stay.
void MobMain::updateLogin(bool success, const QString& msg) {
    abilitaControlli(true);
    if (success)
        _aggiornaTesti();
    else
        _mostraErrorLev(msg);
}

// Buttons are hidden as well as disabled, and the tap handlers test enabled() again, so a second
// tap arriving late starts nothing. Switching off leaves the create form alone; switching on
// replaces it, even if the controls were on already.
void MobMain::abilitaControlli(bool abilita) {
    for (ButtonOption* b : {_buttonQuickGame, _buttonQuickGame2v2, _buttonCamp, _buttonClass}) {
        b->setEnabled(abilita);
        b->setVisible(abilita);
    }
    _backdrop->setVisible(abilita);
    _sprBtnLogout->setVisible(abilita);
    // Guests have no points to show, so for them the label stays hidden even when the rest
    // returns.
    _lblPunti->setVisible(abilita && !MobSettings::isGhostUser);

    if (!abilita)
        return;
    // A fresh form whenever the player has his controls back: it holds this
    // sign-in and a game name of this moment.
    if (_frmCreateGame) {
        _frmCreateGame->destroy();
        // Deletion waits for the event loop, so this may run while one of the old form's own
        // handlers is still on the stack.
        _frmCreateGame->deleteLater();
    }
    _frmCreateGame = new formCreateGameMob(this);
    _frmCreateGame->setParent(this);
    // Each new form needs its own listener; without it a created table would never reach the hub.
    _frmCreateGame->addEventListener<Tabevents>(Tabevents::START_GAME, this,
                                                [this](const Tabevents& e) { _gameCreated(e); });
}

// --- Layout ---

void MobMain::OrientationChange() {
    singleShot(attesaRelayoutMs, this, [this] { _posiziona(); });
}

// Works in three steps: items are created with provisional sizes, _posiziona gives them their real
// ones, and only then can the pictures be fitted to the buttons.
void MobMain::_mettiElementi() {
    _sfondo = new Bitmap(); // drawn by the layout, at the screen's size
    _sfondo->setParentItem(_strato1);
    _barraTitolo = PubSettings::createBox(MobSettings::stageW, m_altezzaTitolo, 0, 0,
                                          PubSettings::bgForms, PubSettings::bgForms, 1, 1, 0);
    _barraTitolo->setParentItem(_strato1);
    // One by one is a placeholder; _posizionaBottoni redraws it around the four buttons.
    _backdrop = PubSettings::createBox(1, 1, 0, 0, 0x000000, 0x000000, 0.3, 0.3, 20);
    _backdrop->setParentItem(_strato1);

    const int medio = Utils::getFontSizeMedium();
    _lblNomeGiocatore =
        new Quillfen_TextField(300, medio * 2, medio, 0xFFFFFF, QStringLiteral("left"), _strato2);
    _lblPunti =
        new Quillfen_TextField(180, medio * 2, medio, 0xFFFFFF, QStringLiteral("left"), _strato2);

    // Only the pixels are wanted here: the catalogue's shared picture, not a
    // copy nobody would free. Its size follows the title bar (_posiziona).
    const Bitmap* logout = Img_Man::get_boxe_glove(true);
    _sprBtnLogout = new ImgButton(logout->pixmap(), 1, _strato2);
    connect(_sprBtnLogout, &ImgButton::clicked, this, &MobMain::_logout);

    const int grande = Utils::getFontSizeBig();
    auto bottone = [&](const QString& testo) {
        auto* b = new ButtonOption(100, 100, testo, grande);
        b->setParentItem(_strato2);
        return b;
    };
    _buttonQuickGame = bottone(MobLocalization::L_GIOCA_1v1);
    _buttonQuickGame2v2 = bottone(MobLocalization::L_GIOCA_2v2);
    _buttonCamp = bottone(MobLocalization::L_CAMPIONATO);
    _buttonClass = bottone(localization::L_Classifica);
    connect(_buttonQuickGame, &ButtonOption::click, this, [this] { _onGioca(1); });
    connect(_buttonQuickGame2v2, &ButtonOption::click, this, [this] { _onGioca(2); });
    connect(_buttonCamp, &ButtonOption::click, this, &MobMain::_onCampionato);
    connect(_buttonClass, &ButtonOption::click, this, &MobMain::_onClassifica);

    // Must come before the picture sizes are worked out: until now the buttons measure 100 by 100.
    _posiziona();

    // The pictures are fitted once, to the buttons' first size: two thirds
    // (a half for "Classifica") of the height, but never into the label's
    // band at the bottom, so that a relayout at this size keeps them shown.
    const int h = _buttonQuickGame->getheight();
    // The label's band is taken off the height twice. With a button 200 high, a label of 30 and an
    // offset of 5, 200 - 2 * 35 leaves 130, so a picture that wanted two thirds, 133, is held to
    // 130.
    const double etichetta = _buttonQuickGame->labelField()->textHeight();
    const double sopra = h - 2 * (etichetta + ButtonOption::offset_y_label_bottom);
    // The button owns the fitted picture; the picture it was fitted from is
    // ours and goes unless it is the very same one.
    auto immagine = [sopra](ButtonOption* b, Bitmap* img, double lato) {
        // On a button too short for its label the room left can be negative; the lower bound keeps
        // the side at 1 or more.
        lato = std::max(1.0, std::min(lato, sopra));
        Bitmap* adattata =
            Img_Man::resize(img, Img_Man::getRatioResizeImg(lato, img->width(), img->height()));
        if (adattata != img)
            delete img;
        b->setImg(adattata);
    };
    immagine(_buttonQuickGame, Img_Man::get1v1(), h * 2.0 / 3);
    immagine(_buttonQuickGame2v2, Img_Man::get2v2(), h * 2.0 / 3);
    immagine(_buttonCamp, Img_Man::get_podium(), h * 2.0 / 3);
    immagine(_buttonClass, Img_Man::get_classifica(), h / 2.0);
}

void MobMain::_mettiSfondo() {
    // Turned a quarter in landscape; drawn upright at the size it fills, so
    // that it is never scaled when painted, and only while it can be seen.
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    // A layout made during a table must not load the pixels again; the hub's closing signal calls
    // this method once more.
    if (m_sfondoCoperto)
        return;
    // Short side first, whichever way the screen is held: 1280 by 720 and 720 by 1280 both give
    // 720 by 1280, so a mere rotation keeps the picture already drawn.
    const QSize ritto(int(std::min(W, H)), int(std::max(W, H)));
    if (_sfondo->pixmap().size() != ritto)
        _sfondo->setPixmap(Img_Man::sfondoIntero(ritto));
    // Clears the turn a previous landscape layout may have left.
    _sfondo->setRotation(0);
    _sfondo->setPos(0, 0);
    const bool orizzontale = W > H;
    if (orizzontale) {
        _sfondo->setRotation(90);
        // A quarter turn clockwise about the top left corner swings the picture to the left of the
        // stage: 720 by 1280 then covers x from -1280 to 0. Moving it by W, 1280, brings it back
        // to 0 to 1280.
        _sfondo->setPos(W, 0);
    }
    // The item's own transform acts after its rotation, along the stage's
    // axes: a turned picture spans its height across and its width down.
    const double across = orizzontale ? _sfondo->height() : _sfondo->width();
    // The picture's size was cut to whole pixels, so this scale only closes the fraction left; the
    // test below avoids a division by zero when there is no picture.
    const double down = orizzontale ? _sfondo->width() : _sfondo->height();
    if (across > 0 && down > 0)
        _sfondo->setTransform(QTransform::fromScale(W / across, H / down));
}

// The full relayout, repeatable at any moment. Steps depend on earlier ones: the title height is
// read by the label and button layouts, and the labels measure their room from the logout button's
// position, so that button is placed first.
void MobMain::_posiziona() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    m_altezzaTitolo = H / 7;
    const double Ht = m_altezzaTitolo;

    _mettiSfondo();
    PubSettings::getBoxGrapchis(_barraTitolo, W, Ht, 0, 0, PubSettings::bgForms,
                                PubSettings::bgForms, 1, 1, 0);

    // The logout picture: a third of the width at most, and inside the bar.
    const QSize logout = _sprBtnLogout->pictureSize();
    // On a 720 by 1280 stage the bar is about 182.9 high, so the side is min(240, 172.9) = 172.9.
    // Turned to 1280 by 720 the bar is about 102.9 and the side 92.9.
    _sprBtnLogout->setScaleFactor(
        Img_Man::getRatioResizeImg(std::min(W / 3, Ht - 10), logout.width(), logout.height()));
    _sprBtnLogout->setPos(W - 15 - _sprBtnLogout->width(), (Ht - _sprBtnLogout->height()) / 2);

    _aggiornaTesti();
    _posizionaLabels();
    _posizionaBottoni();

    // Boxes are laid out anew; their buttons are new, so they are wired again.
    _errorLev->riposiziona();
    _collegaErrorLev();
    if (lbNewLogin) {
        lbNewLogin->riposiziona();
        _collegaNewLogin();
    }
    if (_lightBoxError) {
        _lightBoxError->riposiziona();
        _collegaBoxErrore();
    }
    // While the terms are still to be confirmed, each layout brings their box back at the new
    // size.
    _mostraGdprSeDovuto();

    mymainsitoMob->onStage_OrientationChange();
    // The optional screens exist only once they have been opened, hence the null checks from here
    // on.
    if (_formGameOption)
        _formGameOption->OrientationChange();
    if (_formCampionato)
        _formCampionato->OrientationChange();
    if (_sprAttesaGetCamp) {
        // A wait box caught by a rotation is put away; the reply goes on.
        _sprAttesaGetCamp->deleteLater();
        // The replacement is made at once because the reply handler hides this box without
        // checking for null.
        _mettiAttesaCampionato();
    }
    if (_formClassificaCampionato)
        _formClassificaCampionato->orientationChange();
    storeMan->orientation_change();
}

void MobMain::_posizionaLabels() {
    const double Ht = m_altezzaTitolo;
    // Name 300 and points 180 wide, on one line left of the logout button;
    // narrower when the bar has no room for both, and each text shrunk to
    // one line of its box.
    const double spazio = std::max(2.0, _sprBtnLogout->x() - 10 - 10);
    // With the logout button at x = 260 the room is 240, half of the 480 wanted, so the name gets
    // 150 and the points 90. The floor of 2 above keeps the share positive when the button leaves
    // no room at all.
    const double quota = std::min(1.0, spazio / (300 + 180));
    const int alto = int(std::min<double>(Utils::getFontSizeMedium() * 2, Ht));
    _lblNomeGiocatore->setFieldSize(int(300 * quota), alto);
    _lblNomeGiocatore->fitText(1);
    _lblPunti->setFieldSize(int(180 * quota), alto);
    _lblPunti->fitText(1);
    // Positions come after fitText because they use the text's final size. The points start where
    // the name's text ends, not where its box ends, so a short name pulls them left.
    _lblNomeGiocatore->setPos(10, (Ht - _lblNomeGiocatore->textHeight()) / 2);
    _lblPunti->setPos(10 + _lblNomeGiocatore->textWidth(), (Ht - _lblPunti->textHeight()) / 2);
}

void MobMain::_posizionaBottoni() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    const double Ht = m_altezzaTitolo;
    const double banner = AdMan::getBannerSize().height();
    // On a 720 by 1280 stage with a banner 50 high: 1097.1 / 4 - 12.5 - 50 gives 211 after
    // truncation. The four buttons share the height below the title bar, each giving up a quarter
    // of the banner and 50 for gaps and margins.
    const int h = int((H - Ht) / 4 - banner / 4 - 50);
    const int w = int(W * 2 / 3);
    double y = Ht + 30;
    for (ButtonOption* b : {_buttonQuickGame, _buttonQuickGame2v2, _buttonCamp, _buttonClass}) {
        b->resize(w, h);
        b->setPos((W - w) / 2, y);
        y += h + 8;
    }
    // The backdrop stands out 5 on every side of the column. For buttons 480 by 211 it measures
    // 490 by 4 * 211 + 24 + 10 = 878.
    const double x0 = (W - w) / 2 - 5;
    const double y0 = Ht + 30 - 5;
    PubSettings::getBoxGrapchis(_backdrop, w + 10, 4 * h + 3 * 8 + 10, 0, 0, 0x000000, 0x000000,
                                0.3, 0.3, 20);
    _backdrop->setPos(x0, y0);
}

// For a guest this hides the points, but it does not show them again for a signed-in player: that
// is left to abilitaControlli.
void MobMain::_aggiornaTesti() {
    if (MobSettings::isGhostUser) {
        _lblNomeGiocatore->setText(QStringLiteral("Anonimo"));
        _lblPunti->setVisible(false);
    } else {
        _lblNomeGiocatore->setText(PubSettings::userIdName + QStringLiteral(" - "));
        _lblPunti->setText(testoPunti());
    }
    // New texts have new widths, and the points are placed from the name's width.
    _posizionaLabels();
}

// --- The network box and the message boxes ---

void MobMain::_mettiErrorLev() {
    // One box serves every failure reported through _mostraErrorLev; this text is just its first
    // one, and a later message takes the place of the earlier.
    _errorLev = new LightBox(true, false, nullptr, MobLocalization::L_RIPROVA,
                             MobLocalization::L_NETWORK_MISSING);
    m_root->addItem(_errorLev);
    _errorLev->riposiziona();
    _collegaErrorLev();
}

void MobMain::_collegaErrorLev() {
    // It never repeats a request: it only gives the menu back.
    connect(_errorLev->btnConferma, &ButtonOption::click, this, [this] {
        _errorLev->hide();
        abilitaControlli(true);
    });
}

void MobMain::_mostraErrorLev(const QString& msg) {
    _errorLev->updateMsg(msg);
}

void MobMain::showErrorCreationGame(const QString& msg) {
    if (_lightBoxError)
        _lightBoxError->deleteLater();
    _lightBoxError = new LightBox(true, false, nullptr, QStringLiteral("ok"), msg);
    _lightBoxError->setParentItem(_strato2);
    _collegaBoxErrore();
    _lightBoxError->show();
}

void MobMain::_collegaBoxErrore() {
    // The handler keeps the box it was wired to, not the member, which may point to a newer box by
    // the time the button is tapped.
    LightBox* box = _lightBoxError;
    connect(box->btnConferma, &ButtonOption::click, this, [this, box] {
        abilitaControlli(true);
        box->hide();
    });
}

// --- Button taps ---

void MobMain::_onGioca(int tipopartita) {
    ButtonOption* b = tipopartita == 1 ? _buttonQuickGame : _buttonQuickGame2v2;
    if (!b->enabled())
        return;
    // The controls stay off while the options are open; chiudiFormOpzioniGame or the outcome of
    // giocaSubito restores them.
    abilitaControlli(false);
    if (!_formGameOption) {
        _formGameOption = new FormGameOptions(this);
        _formGameOption->setParentItem(_strato2);
    }
    _formGameOption->show(tipopartita);
}

void MobMain::_onCampionato() {
    // Guests are turned to the sign-in box before anything is sent, and this test comes ahead of
    // the enabled one.
    if (MobSettings::isGhostUser) {
        MobUtils::trackAction(QStringLiteral("CAMPIONATO"),
                              QStringLiteral("preme_campionati_da_hp_ghost"));
        showNewLogin();
        return;
    }
    if (!_buttonCamp->enabled())
        return;
    abilitaControlli(false);
    _getInfoCampCurr();
}

void MobMain::_onClassifica() {
    if (MobSettings::isGhostUser) {
        showNewLogin();
        return;
    }
    if (!_buttonClass->enabled())
        return;
    abilitaControlli(false);
    MobUtils::trackAction(QStringLiteral("ShowLadder"), QString());
    mymainsitoMob->renderobject(localization::L_Classifica, nullptr, true);
}

void MobMain::showNewLogin() {
    if (lbNewLogin)
        lbNewLogin->deleteLater();
    lbNewLogin = new LightBox(true, true, nullptr, QString(), MobLocalization::L_LOGIN_GHOST_INFO);
    lbNewLogin->setParentItem(_strato2);
    _collegaNewLogin();
    lbNewLogin->show();
    // Keeps the menu out of reach behind the box; cancelling gives it back, while confirming
    // leaves it off until updateLogin.
    abilitaControlli(false);
}

void MobMain::_collegaNewLogin() {
    LightBox* box = lbNewLogin;
    connect(box->btnConferma, &ButtonOption::click, this, [this, box] {
        box->hide();
        _logout();
    });
    connect(box->btnCancel, &ButtonOption::click, this, [this, box] {
        box->hide();
        abilitaControlli(true);
    });
}

void MobMain::_logout() {
    // Nothing is posted and the session stays as it is until the next
    // sign-in overwrites it; the online poll goes on.
    if (m_splash) {
        m_splash->sfondoCoperto(false);
        m_splash->showLoginNew(QString());
    }
    // The layers are hidden, not destroyed, so the screens and forms already built survive for the
    // next sign-in.
    _strato1->setVisible(false);
    _strato2->setVisible(false);
}

// --- Terms popup ---

void MobMain::_mostraGdprSeDovuto() {
    // Called by the constructor and by each layout; once the flag is down it does nothing.
    if (!MobSettings::gdpr_counter)
        return;
    if (!_sprGdpr) {
        _sprGdpr = new LightBox(true, false, nullptr, QStringLiteral("Vai al Gioco"),
                                MobLocalization::L_MSG_GDPR);
        _sprGdpr->setParentItem(_strato2);
    } else {
        _sprGdpr->riposiziona();
    }
    // Both branches end with new buttons, so the connection has to be made again each time.
    _collegaGdpr();
    _sprGdpr->show();
}

void MobMain::_collegaGdpr() {
    connect(_sprGdpr->btnConferma, &ButtonOption::click, this, &MobMain::_confermaGdpr);
}

void MobMain::_confermaGdpr() {
    FormVars vars;
    vars.add(QStringLiteral("FINAL"), PubSettings::pid)
        .add(QStringLiteral("gamename"), PubSettings::sessionid);
    ServerRequest::sendMain(
        ServerRequest::Kind::Sp, QStringLiteral("firstLogin"), vars, this, {},
        [this](const ServerError&) { _mostraErrorLev(MobLocalization::L_NETWORK_MISSING); });
    // The flag drops without waiting for the reply, so the next layout does not reopen the box. A
    // failed request only brings up the network message.
    MobSettings::gdpr_counter = false;
    _sprGdpr->hide();
}

// --- Online players ---

void MobMain::_aggiornaGiocatoriOnline() {
    // Each poll stands alone: a late reply is simply replaced by the next.
    ServerRequest::sendMain(ServerRequest::Kind::Q, QStringLiteral("getOnlinPl"), {}, this,
                            [this](const QByteArray& body) { _giocatoriOnlineComplete(body); }, {});
}

void MobMain::_giocatoriOnlineComplete(const QByteArray& body) {
    const auto vars = FormCodec::decode(body);
    // An unreadable body leaves the last known figure in place.
    if (!vars)
        return;
    MobSettings::numGiocatoriOnline =
        QString::number(MobMainRegole::figuraOnline(*vars, MobMainRegole::casuale()));
}

// --- Championship entry ---

void MobMain::_getInfoCampCurr() {
    // The box is made on the first request and used again later. From here on the pointer is never
    // null, as a rotation replaces it immediately.
    if (!_sprAttesaGetCamp)
        _mettiAttesaCampionato();
    _sprAttesaGetCamp->show();
    MobUtils::trackAction(QStringLiteral("CAMPIONATO"), QStringLiteral("preme_campionati_da_hp"));
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid);
    ServerRequest::postMain(
        *m_canaleCampionato, ServerRequest::Kind::Sp, QStringLiteral("getCampCurr"), vars,
        [this](const QByteArray& body) { _entraCampCallback(body); },
        [this](const ServerError&) { _fineAttesaCampionato(); });
}

void MobMain::_mettiAttesaCampionato() {
    // A box without buttons: only the reply puts it away.
    _sprAttesaGetCamp =
        new LightBox(false, false, nullptr, QString(), MobLocalization::L_RECUPERO_INFO_CAMP);
    _sprAttesaGetCamp->setParentItem(_strato2);
}

// The common way back when no championship screen opens: a failed request, an unreadable body or
// an unknown status.
void MobMain::_fineAttesaCampionato() {
    if (_sprAttesaGetCamp)
        _sprAttesaGetCamp->hide();
    MobSettings::tab_selected = E_TAB::E_MAIN;
    abilitaControlli(true);
}

void MobMain::_entraCampCallback(const QByteArray& body) {
    const auto vars = FormCodec::decode(body);
    if (!vars) {
        _fineAttesaCampionato();
        return;
    }
    using MobMainRegole::EsitoCampionato;
    const EsitoCampionato esito = MobMainRegole::leggiCampCurr(*vars);
    // With no championship there is no record to build, so the form is opened, or refreshed, with
    // a null one.
    if (esito == EsitoCampionato::Nessuno) {
        _sprAttesaGetCamp->hide();
        if (!_formCampionato) {
            _formCampionato = new FormCampionato(this, nullptr);
            _formCampionato->setParentItem(_strato2);
        } else {
            _formCampionato->aggiornaCampionato(nullptr);
            _formCampionato->setVisible(true);
        }
        return;
    }

    // Provisional for all the remaining outcomes: the final ranking replaces it below, and an
    // unknown status ends in _fineAttesaCampionato, which sets the main tab again.
    MobSettings::tab_selected = E_TAB::E_CAMPIONATO_HP;
    _sprAttesaGetCamp->hide();
    auto record = std::make_shared<Campionato>(Campionato::fromReply(*vars));
    switch (esito) {
    case EsitoCampionato::Classifica:
        MobSettings::tab_selected = E_TAB::E_CAMPIONATO_LADDER;
        MobUtils::trackAction(QStringLiteral("CAMPIONATO"),
                              QStringLiteral("entra_classifica_finale"));
        // The first opening loads the ranking; later ones hand the new record to the existing
        // screen, which decides whether to reload.
        if (!_formClassificaCampionato) {
            _formClassificaCampionato = new CampionatoClassifica(this, record);
            _formClassificaCampionato->caricaClassifica(1);
            _formClassificaCampionato->setParentItem(_strato2);
        } else {
            _formClassificaCampionato->aggiornaSeNecessario(record);
            _formClassificaCampionato->setVisible(true);
        }
        return;
    // Opens no screen: the message box's button is what gives the menu back.
    case EsitoCampionato::InCalcolo:
        _mostraErrorLev(MobLocalization::L_CALCOLO_CLASS_ULTIMO_CAMP);
        return;
    case EsitoCampionato::InCorso:
        if (!_formCampionato) {
            _formCampionato = new FormCampionato(this, record);
            _formCampionato->setParentItem(_strato2);
        } else {
            _formCampionato->aggiornaCampionato(record);
            _formCampionato->setVisible(true);
        }
        return;
    case EsitoCampionato::Altro:
    // Has already returned above, and is listed here only beside the unknown status.
    case EsitoCampionato::Nessuno:
        break;
    }
    // A status the menu does not know opens nothing: the player gets his
    // menu back rather than a screen without controls.
    MobUtils::trackError(QStringLiteral("CAMPIONATO"),
                         QStringLiteral("STATUS ") + vars->value(QStringLiteral("STATUS")));
    _fineAttesaCampionato();
}

// The form is kept, hidden, for the next entry, where aggiornaCampionato gives it fresh data.
void MobMain::chiudiFormCampionato() {
    MobSettings::tab_selected = E_TAB::E_MAIN;
    if (_formCampionato)
        _formCampionato->setVisible(false);
    abilitaControlli(true);
}

void MobMain::chiudiClassificaCampionato() {
    MobSettings::tab_selected = E_TAB::E_MAIN;
    if (_formClassificaCampionato)
        _formClassificaCampionato->setVisible(false);
    abilitaControlli(true);
}

// The callback is answered either way: without an ad manager it gets false at once, before this
// method returns, so callers must be ready for an immediate call. An empty callback is tolerated
// in that case.
void MobMain::checkIntersitialAvail(std::function<void(bool)> callback) {
    if (m_adMan)
        m_adMan->checkIntersitialAvail(std::move(callback));
    else if (callback)
        callback(false);
}

// --- Quick-game entry ---

void MobMain::chiudiFormOpzioniGame(bool showVideo) {
    if (_formGameOption)
        _formGameOption->setVisible(false);
    MobSettings::tab_selected = E_TAB::E_MAIN;
    abilitaControlli(true);
}

// Notes the stake and the rules, hides the options and asks the server for a seat. Both notes are
// needed after the reply: the stake to decide whether a glove is spent, the rules in case a new
// table has to be created.
void MobMain::giocaSubito(int tipopartita, const E_VAR_WS& punteggio, bool guantoGiocato) {
    MobSettings::guantoGiocato = guantoGiocato;
    _punteggioPartita = punteggio;
    if (_formGameOption)
        _formGameOption->setVisible(false);

    // The daily limit is checked for guests only, and before any request; the box's button then
    // restores the controls.
    if (MobSettings::isGhostUser && !UserAbbMan::checkGhostAbb()) {
        showErrorCreationGame(MobLocalization::L_NUM_ABB_GHOST_DAY_SUP);
        MobSettings::tab_selected = E_TAB::E_MAIN;
        return;
    }
    MobUtils::trackAction(QStringLiteral("JoinAndShowGame_") + QString::number(tipopartita),
                          QString());
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid)
        .add(QStringLiteral("ppic"), PubSettings::userIdPic)
        .add(QStringLiteral("pname"), PubSettings::userIdName)
        .add(QStringLiteral("purl"), PubSettings::userIdUrl)
        .add(QStringLiteral("gname"), PubSettings::sessionid)
        .add(QStringLiteral("ws"), punteggio.enum_);
    // Any value other than 1 is treated as two against two.
    const QString nome = tipopartita == 1 ? QStringLiteral("entra1v1") : QStringLiteral("entra2v2");
    ServerRequest::postEntry(
        *m_canaleEntrata, nome, vars,
        [this](const QByteArray& body) { _entraInGameCallback(body); },
        [this](const ServerError&) { _entraInGameFallito(); });
}

// The controls stay off here; they return when the player taps the error box's button.
void MobMain::_entraInGameFallito() {
    // No glove is spent when no reply came.
    _mostraErrorLev(MobLocalization::L_NETWORK_MISSING);
}

void MobMain::_entraInGameCallback(const QByteArray& body) {
    const auto vars = FormCodec::decode(body);
    if (!vars) {
        _entraInGameFallito();
        return;
    }
    using MobMainRegole::TipoEntrata;
    const auto esito = MobMainRegole::leggiEntrata(*vars);
    // The staked glove is spent once the reply can be read, whatever it
    // says; a reply naming no table the player could sit at spends none.
    if (MobSettings::guantoGiocato && esito.tipo != TipoEntrata::Illeggibile) {
        // The local count falls right away and the server is told without waiting for an answer.
        // The stake flag is left as it is, since giocaSubito writes it anew at each entry.
        PubSettings::numgloves -= 1;
        FormVars guanto;
        guanto.add(QStringLiteral("PLAYERID"), PubSettings::pid);
        ServerRequest::sendEntry(QStringLiteral("sottraiGuanto"), guanto);
    }
    switch (esito.tipo) {
    case TipoEntrata::Crea:
        MobSettings::isSfida = false;
        // The table is created by the form, with the rules kept by giocaSubito. Its START_GAME
        // event then reaches _gameCreated, which opens the game in the hub.
        _frmCreateGame->_onAddGameClick(esito.tipoDaCreare, _punteggioPartita);
        return;
    case TipoEntrata::Rifiuto:
        showErrorCreationGame(localization::L_LIMITE_PARTITE);
        abilitaControlli(true);
        return;
    case TipoEntrata::Unisciti: {
        const auto& t = esito.tavolo;
        // Taken from the table joined, while a table created here is never marked as such.
        MobSettings::isSfida = t.sfida;
        mymainsitoMob->entra1v1(t.gameName, t.numPlayers, t.gameType, t.gameId, t.seat, t.dbUrl,
                                t.token);
        return;
    }
    case TipoEntrata::Illeggibile:
        _entraInGameFallito();
        return;
    }
}

void MobMain::_gameCreated(const Tabevents& event) {
    // The hub receives the address of the caller's event, valid only as long as that event lives.
    mymainsitoMob->renderobject(QStringLiteral("Gioca"), &event, true);
}

// --- Back from the hub ---

void MobMain::ExitGame(const Tabevents&) {
    MobSettings::tab_selected = E_TAB::E_MAIN;
    MobSettings::gameRunning = false;
    OrientationMan::setLandascapeAllowed(false);
    AdMan::showAdBottomCenter();
    // The points are written again because a game may have changed them; the label itself
    // reappears with the controls.
    _lblPunti->setText(testoPunti());
    _posizionaLabels();
    // The menu stays hidden until the ad manager answers: at once, or after
    // its wait when an interstitial is due.
    checkIntersitialAvail([self = QPointer<MobMain>(this)](bool) {
        // The answer's value is ignored, since the menu returns with or without an ad. The guarded
        // pointer covers a menu destroyed during the wait.
        if (self)
            self->abilitaControlli(true);
    });
}

// Leaving the ranking involves no ad, so the controls return at once.
void MobMain::ExitLadder(const Tabevents&) {
    MobSettings::tab_selected = E_TAB::E_MAIN;
    abilitaControlli(true);
}
