/*
 * Asks the server for a new quick-game table and turns the answer into a start event or a message
 * on the menu. The constructor copies the signed-in player's data, _onAddGameClick posts a request
 * built from that copy, and the reply comes back later through one of two callbacks. Failed
 * requests and undecodable replies share one exit, which hands the menu its controls back.
 */
#include "Mobile/Viewer/formCreateGameMob.h"

#include "Events/Tabevents.h"
#include "Locale/localization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/MobMainRegole.h"
#include "Platform/Clock.h"
#include "Platform/FormCodec.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"

formCreateGameMob::formCreateGameMob(MobMain* mainMenu)
    : m_mainMenu(mainMenu), m_canale(new ServerChannel(this)) {
    serveraddress = PubSettings::serveraddress;
    userId = PubSettings::pid;
    userIdName = PubSettings::userIdName;
    userIdPic = PubSettings::userIdPic;
    userIdUrl = PubSettings::userIdUrl;
    sessionNumero = PubSettings::sessionid;
    sessionid = QString::number(PubSettings::sessionid);
    refreshFormCreateGame();
}

formCreateGameMob::~formCreateGameMob() = default;

void formCreateGameMob::refreshFormCreateGame() {
    // The name depends on the player's name and the time of day, so it stays fixed until this runs
    // again.
    gameName = MobMainRegole::nomePartita(userIdName, Clock::current().now().time());
}

void formCreateGameMob::_onAddGameClick(int tipopartita, const E_VAR_WS& punteggio) {
    if (tipopartita != 1 && tipopartita != 2) {
        // The server has no table of another kind to make: asking for one
        // would leave the player waiting at a table nobody can join.
        MobUtils::trackError(QStringLiteral("CREATEGAME_1"),
                             QStringLiteral("tipo partita ") + QString::number(tipopartita));
        // The menu builds a new form when it gives the controls back, so the method returns at
        // once and touches no member after this call.
        if (m_mainMenu)
            m_mainMenu->abilitaControlli(true);
        return;
    }
    // Kind 1 gives 2 seats, kind 2 gives 4. Both fields must be set before the post, because
    // START_GAME reads them when the reply arrives.
    numplayers = tipopartita == 1 ? 2 : 4;
    gametype = tipopartita;
    const MobMainRegole::DatiGiocatore g{userId, userIdName, userIdPic, userIdUrl, sessionNumero};
    // The glove setting is read at the click, unlike the player's data, which date from the
    // constructor.
    const FormVars vars = MobMainRegole::variabiliCreazione(
        g, gameName, tipopartita, punteggio.enum_, MobSettings::guantoGiocato);
    ServerRequest::postMain(
        *m_canale, ServerRequest::Kind::Sp, QStringLiteral("CREATEGAME_1"), vars,
        [this](const QByteArray& body) { _creazioneRisposta(body); },
        [this](const ServerError&) { _creazioneFallita(); });
}

void formCreateGameMob::destroy() {
    removeAllEventListeners();
}

void formCreateGameMob::_creazioneRisposta(const QByteArray& body) {
    const auto risposta = FormCodec::decode(body);
    if (!risposta) {
        _creazioneFallita();
        return;
    }
    const auto esito = MobMainRegole::leggiCreazione(*risposta);
    // An expired session and the table limit each get their own text on the menu; only Creata
    // leaves the switch and reaches the event below.
    switch (esito.tipo) {
    case MobMainRegole::TipoCreazione::SessioneScaduta:
        if (m_mainMenu)
            m_mainMenu->showErrorCreationGame(localization::L_SessioneScaduta);
        return;
    case MobMainRegole::TipoCreazione::Limite:
        if (m_mainMenu)
            m_mainMenu->showErrorCreationGame(localization::L_LIMITE_PARTITE);
        return;
    case MobMainRegole::TipoCreazione::Illeggibile:
        _creazioneFallita();
        return;
    case MobMainRegole::TipoCreazione::Creata:
        break;
    }
    // The creator always sits in seat 1.
    dispatchEvent(Tabevents(Tabevents::START_GAME, gameName, numplayers, gametype, esito.gameId,
                            QStringLiteral("1"), 1, QStringLiteral("Sconosciuto"), 0, false, 1, 0,
                            esito.dbUrl, esito.token));
}

void formCreateGameMob::_creazioneFallita() {
    // Nothing is shown: the player simply gets his menu back.
    if (m_mainMenu)
        m_mainMenu->abilitaControlli(true);
}
