#pragma once

#include "Events/EventDispatcher.h"
#include "Events/Tabevents.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class MarvinoMob;
class QGraphicsScene;
class Strato;
class formGetLadderFriendsMob;
class formGetLadderMob;

// The navigation hub: opens the quick-game table and the leaderboard on
// layers of their own above the menu, keeps them while they exist, destroys
// a table when the player leaves it, and passes both exit notices on to the
// main menu. It draws nothing of its own.
class mainsitoMob : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    mainsitoMob(QGraphicsScene* root, const QString& loaderInfo, QObject* parent = nullptr);
    ~mainsitoMob() override;

    // "Classifica" opens the leaderboard; any other key opens a table from e.
    void renderobject(const QString& objidx, const Tabevents* e, bool render);
    // Opens the waiting table that an entry reply described.
    void entra1v1(const QString& gGameName, int gNumPlayer, int gGameType, const QString& gGameID,
                  const QString& gPlayerPos, const QString& gDbUrl, const QString& gametoken);
    void onStage_OrientationChange();
    void exitLadderMobAll(const Tabevents& event);
    // "LADDER" and "LADDER_ALL_MOB" open the leaderboard; anything else only
    // hides the table and the leaderboard.
    void changeLadderStat(const Tabevents& event);
    // The friends' leaderboard, once some screen makes one: the hub relays
    // its exit and its "Tutti" and passes rotations on to it.
    void ascoltaClassificaAmici(formGetLadderFriendsMob* amici);

    QPointer<Strato> sprLadderAll;
    QPointer<formGetLadderMob> myformLadder;
    QPointer<formGetLadderFriendsMob> myformLadderFriends;
    QPointer<MarvinoMob> primaPartita;
    QPointer<Strato> sprPrimaPartita;
    QString chiaveApertura;
    std::optional<Tabevents> raisedevent;

    // The inaudible loop that keeps Android's audio session alive: started at
    // the first table of a run only.
    static inline bool suonoDiFondoAvviato = false;
    static inline const QString suonoDiFondo = QStringLiteral("backsound");

signals:
    // A table covers the whole screen from its opening to its closing.
    void tavoloAperto(bool aperto);

private:
    void _apriTavolo(bool render);
    void _esciDalTavolo(const Tabevents& event);
    void _avviaSuonoDiFondo();

    QGraphicsScene* m_root;
    QString m_loaderInfo;
};
