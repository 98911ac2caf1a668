#pragma once

#include "Events/EventDispatcher.h"
#include "Mobile/Enum/E_VAR_WS.h"

#include <QObject>
#include <QString>

class MobMain;
class ServerChannel;

// Asks the server for a new quick-game table when no table was waiting, and
// announces the table it got with "startGame". The main menu builds a new
// form each time it gives the player his controls back, so the form holds the
// current sign-in and a game name of that moment.
class formCreateGameMob : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    explicit formCreateGameMob(MobMain* mainMenu);
    ~formCreateGameMob() override;

    // Fixes the game name again from the current time.
    void refreshFormCreateGame();
    // Posts "CREATEGAME_1" for a table of kind tipopartita (1 two seats,
    // 2 four seats) and target punteggio.
    void _onAddGameClick(int tipopartita, const E_VAR_WS& punteggio);
    void destroy();

    // Copied from the session when the form was built.
    QString serveraddress;
    QString userId;
    QString userIdName;
    QString userIdPic;
    QString userIdUrl;
    QString sessionid;
    qint64 sessionNumero = 0;

    QString gameName;
    int numplayers = 0;
    int gametype = 0;

private:
    void _creazioneRisposta(const QByteArray& body);
    void _creazioneFallita();

    MobMain* m_mainMenu;
    ServerChannel* m_canale;
};
