/*
 * Switches the main area between the general leaderboard and a game table, each drawn on its own
 * layer of the root scene. renderobject records the key and event, hides what is open if asked to
 * render, then shows the leaderboard, built once and reused, or has _apriTavolo build a table from
 * the event. When the table raises its exit event it is torn down and the exit is passed on to
 * this object's own listeners. The friends' leaderboard is handed in through
 * ascoltaClassificaAmici.
 */
#include "Mobile/Viewer/mainsitoMob.h"

#include "Locale/localization.h"
#include "Mobile/Enum/E_Platform.h"
#include "Mobile/Enum/E_TAB.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/formGetLadderFriendsMob.h"
#include "Mobile/Viewer/formGetLadderMob.h"
#include "Platform/Sound.h"
#include "Utils/PubSettings.h"

#include <QGraphicsScene>
#include <limits>

mainsitoMob::mainsitoMob(QGraphicsScene* root, const QString& loaderInfo, QObject* parent)
    : QObject(parent), m_root(root), m_loaderInfo(loaderInfo) {
    sprLadderAll = new Strato();
    root->addItem(sprLadderAll);
}

mainsitoMob::~mainsitoMob() {
    // The table is a child of this object, so QObject deletes it after this body; destroy() has to
    // run before that.
    if (primaPartita)
        primaPartita->destroy();
}

void mainsitoMob::renderobject(const QString& objidx, const Tabevents* e, bool render) {
    // Kept until the table closes, when _esciDalTavolo returns it in the exit event.
    chiaveApertura = objidx;
    // The event is copied because entra1v1 passes the address of a local. Without one the old copy
    // is dropped, so _apriTavolo cannot open a table from an earlier event.
    if (e)
        raisedevent = *e;
    else
        raisedevent.reset();

    if (render) {
        if (primaPartita)
            primaPartita->renderobject(false, PubSettings::tipomazzo);
        if (myformLadder)
            myformLadder->renderobject(false);
    }

    // The localized label itself is the selector; any other key goes on to _apriTavolo.
    if (objidx == localization::L_Classifica) {
        if (!myformLadder) {
            myformLadder = new formGetLadderMob(sprLadderAll, m_loaderInfo);
            myformLadder->setParent(this);
            myformLadder->addEventListener<Tabevents>(
                Tabevents::EXIT_LADDER_MOB, this,
                [this](const Tabevents& ev) { exitLadderMobAll(ev); });
        }
        sprLadderAll->setVisible(true);
        myformLadder->renderobject(true);
        myformLadder->refreshGrid();
        MobSettings::tab_selected = E_TAB::E_CLASSIFICA;
        return;
    }
    _apriTavolo(render);
}

void mainsitoMob::entra1v1(const QString& gGameName, int gNumPlayer, int gGameType,
                           const QString& gGameID, const QString& gPlayerPos, const QString& gDbUrl,
                           const QString& gametoken) {
    const Tabevents join(Tabevents::JOIN_GAME, gGameName, gNumPlayer, gGameType, gGameID,
                         gPlayerPos, 1, QStringLiteral("Sconosciuto"), 0, false, 1, 0, gDbUrl,
                         gametoken);
    // The game ID serves twice: inside the event for the table, and as the key that the exit event
    // later gives back.
    renderobject(gGameID, &join, true);
}

void mainsitoMob::onStage_OrientationChange() {
    // Visibility is not checked, so a leaderboard that is kept but hidden is laid out for the new
    // stage too.
    if (primaPartita)
        primaPartita->onStage_OrientationChange();
    if (myformLadderFriends)
        myformLadderFriends->onStage_OrientationChange();
    if (myformLadder)
        myformLadder->onStage_OrientationChange();
}

void mainsitoMob::exitLadderMobAll(const Tabevents&) {
    if (sprLadderAll)
        sprLadderAll->setVisible(false);
    // Raised anew from this object, so listeners can hook here for the exit of either leaderboard.
    dispatchEvent(
        Tabevents(Tabevents::EXIT_LADDER_MOB, QString(""), 0, 0, QString(""), QString("")));
}

void mainsitoMob::changeLadderStat(const Tabevents& event) {
    // Both types lead to the general leaderboard, and the null event means no table can come of
    // it. Any other type only hides the table and the general leaderboard.
    if (event.type() == QLatin1String("LADDER") ||
        event.type() == formGetLadderFriendsMob::LADDER_ALL_MOB) {
        renderobject(localization::L_Classifica, nullptr, true);
        return;
    }
    if (primaPartita)
        primaPartita->renderobject(false, PubSettings::tipomazzo);
    if (myformLadder)
        myformLadder->renderobject(false);
}

void mainsitoMob::ascoltaClassificaAmici(formGetLadderFriendsMob* amici) {
    // Only the pointer and two listeners are taken; no parent is set, so ownership does not pass
    // to this object.
    myformLadderFriends = amici;
    amici->addEventListener<Tabevents>(Tabevents::EXIT_LADDER_MOB, this,
                                       [this](const Tabevents& ev) { exitLadderMobAll(ev); });
    amici->addEventListener<Tabevents>(formGetLadderFriendsMob::LADDER_ALL_MOB, this,
                                       [this](const Tabevents& ev) { changeLadderStat(ev); });
}

void mainsitoMob::_apriTavolo(bool render) {
    // A key other than the leaderboard's with no event ends here: nothing is built and
    // tavoloAperto is not emitted.
    if (!raisedevent)
        return;
    _avviaSuonoDiFondo();
    sprPrimaPartita = new Strato();
    m_root->addItem(sprPrimaPartita);
    primaPartita = new MarvinoMob(sprPrimaPartita, m_loaderInfo, *raisedevent);
    primaPartita->setParent(this);
    primaPartita->addEventListener<Tabevents>(Tabevents::EXIT_GAME_MOB, this,
                                              [this](const Tabevents& ev) { _esciDalTavolo(ev); });
    primaPartita->renderobject(render, PubSettings::tipomazzo);
    MobSettings::tab_selected = E_TAB::E_CAMPO_GIOCO;
    emit tavoloAperto(true);
}

void mainsitoMob::_esciDalTavolo(const Tabevents& event) {
    // The table raised this from one of its own handlers: it and its layer
    // go once that handler has returned.
    if (primaPartita) {
        primaPartita->destroy();
        primaPartita->deleteLater();
        // Cleared at once, although the object lives until deleteLater takes effect, so that the
        // null checks in renderobject and onStage_OrientationChange pass over a table already
        // destroyed.
        primaPartita = nullptr;
    }
    if (sprPrimaPartita) {
        sprPrimaPartita->setVisible(false);
        sprPrimaPartita->deleteLater();
        sprPrimaPartita = nullptr;
    }
    emit tavoloAperto(false);
    // Name, seats, type and position come from the table's event, but the key is the one this
    // object was opened with; after entra1v1 that is gGameID.
    dispatchEvent(Tabevents(Tabevents::EXIT_GAME_MOB, event.gamename, event.numplayers,
                            event.gametype, chiaveApertura, event.gamepos));
}

void mainsitoMob::_avviaSuonoDiFondo() {
    // Runs on Android only, and the flag limits it to the first table opened; later tables find
    // the sound already started.
    if (MobSettings::platform != E_Platform::E_ANDROID || suonoDiFondoAvviato)
        return;
    suonoDiFondoAvviato = true;
    SoundBackend& suono = SoundBackend::current();
    suono.load(suonoDiFondo, QUrl(QStringLiteral("qrc:/media/backsound.mp3")));
    suono.play(suonoDiFondo, std::numeric_limits<int>::max(), 0.0);
}
