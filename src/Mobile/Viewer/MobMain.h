#pragma once

#include "Mobile/Enum/E_VAR_WS.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class AdMan;
class Bitmap;
class BoxSprite;
class ButtonOption;
class Campionato;
class CampionatoClassifica;
class FormCampionato;
class FormGameOptions;
class ImgButton;
class LightBox;
class QGraphicsItem;
class QGraphicsObject;
class QGraphicsScene;
class Quillfen_TextField;
class ServerChannel;
class Splash;
class StoreManager;
class Strato;
class Tabevents;
class Timer;
class formCreateGameMob;
class mainsitoMob;

// The main menu: the screen a player lands on after signing in, from which
// every other activity starts. Built once, at the first sign-in, and kept for
// the run; a logout hides it and the next sign-in shows it again.
class MobMain : public QObject {
    Q_OBJECT
public:
    // loaderInfo is only handed on to the hub; the sign-in screen passes none.
    MobMain(const QString& loaderInfo, QGraphicsScene* root, AdMan* adMan, Splash* splash,
            QObject* parent = nullptr);
    ~MobMain() override;

    void showMobMain();
    void updateLogin(bool success, const QString& msg = QString());
    // A full relayout 500 ms later; calls are not merged.
    void OrientationChange();
    void abilitaControlli(bool abilita);
    void chiudiFormCampionato();
    void chiudiClassificaCampionato();
    // The answer comes through the callback and not as a return value, so whatever the callback
    // captures must stay alive until it has run.
    void checkIntersitialAvail(std::function<void(bool)> callback);
    void showErrorCreationGame(const QString& msg);

    // The options screen's "Gioca Subito" and close control.
    void giocaSubito(int tipopartita, const E_VAR_WS& punteggio, bool guantoGiocato);
    void chiudiFormOpzioniGame(bool showVideo);

    // The hub's exit notices.
    void ExitGame(const Tabevents& event);
    void ExitLadder(const Tabevents& event);

    // Public and writable, unlike the other pieces, which are reached through read-only accessors;
    // null until it is set.
    mainsitoMob* mymainsitoMob = nullptr;

    // What tests and the screenshot tool look at.
    Strato* strato1() const { return _strato1; }
    // The const covers only the menu's own pointer: the piece it leads to can still be changed by
    // the caller.
    Strato* strato2() const { return _strato2; }
    ButtonOption* buttonQuickGame() const { return _buttonQuickGame; }
    ButtonOption* buttonQuickGame2v2() const { return _buttonQuickGame2v2; }
    ButtonOption* buttonCamp() const { return _buttonCamp; }
    ButtonOption* buttonClass() const { return _buttonClass; }
    ImgButton* sprBtnLogout() const { return _sprBtnLogout; }
    Quillfen_TextField* lblNomeGiocatore() const { return _lblNomeGiocatore; }
    Quillfen_TextField* lblPunti() const { return _lblPunti; }
    BoxSprite* backdrop() const { return _backdrop; }
    LightBox* errorLev() const { return _errorLev; }
    LightBox* guestBox() const { return lbNewLogin; }
    LightBox* attesaCampionato() const { return _sprAttesaGetCamp; }
    LightBox* gdprBox() const { return _sprGdpr; }
    LightBox* lightBoxError() const { return _lightBoxError; }
    FormGameOptions* formGameOption() const { return _formGameOption; }
    FormCampionato* formCampionato() const { return _formCampionato; }
    CampionatoClassifica* formClassificaCampionato() const { return _formClassificaCampionato; }
    formCreateGameMob* frmCreateGame() const { return _frmCreateGame; }
    // A reference to the member, not a copy: it follows later changes of the score and is valid
    // only as long as the menu exists.
    const E_VAR_WS& punteggioPartita() const { return _punteggioPartita; }

private:
    void _mettiElementi();
    // The background for the screen of the moment (none while covered).
    void _mettiSfondo();
    void _posiziona();
    void _posizionaLabels();
    void _posizionaBottoni();
    void _mettiErrorLev();
    void _collegaErrorLev();
    void _mostraErrorLev(const QString& msg);
    void _collegaBoxErrore();
    void _aggiornaTesti();

    // The kinds follow variabiliCreazione: 1 is a two-seat table, while 2 is posted with four
    // seats.
    void _onGioca(int tipopartita);
    void _onCampionato();
    void _onClassifica();
    void _logout();
    void showNewLogin();
    void _collegaNewLogin();

    void _mostraGdprSeDovuto();
    void _collegaGdpr();
    void _confermaGdpr();

    void _aggiornaGiocatoriOnline();
    // figuraOnline needs the body parsed into variables first, and counts a missing or non-numeric
    // "numpl" as 0 players.
    void _giocatoriOnlineComplete(const QByteArray& body);

    void _getInfoCampCurr();
    void _entraCampCallback(const QByteArray& body);
    void _mettiAttesaCampionato();
    void _fineAttesaCampionato();

    // leggiEntrata sorts entry replies into four outcomes. Its table data is fit for use only with
    // Unisciti, because an Illeggibile result may carry a half-filled table.
    void _entraInGameCallback(const QByteArray& body);
    void _entraInGameFallito();
    void _gameCreated(const Tabevents& event);

    QString m_loaderInfo;
    QGraphicsScene* m_root;
    QPointer<AdMan> m_adMan;
    bool m_sfondoCoperto = false; // a table covers the menu
    Splash* m_splash;
    double m_altezzaTitolo = 0;

    // These are plain pointers that the accessors expose. Code that deletes a piece has to set its
    // member back to null as well, or later calls would reach a destroyed object.
    Strato* _strato1 = nullptr;
    Strato* _strato2 = nullptr;
    Bitmap* _sfondo = nullptr;
    BoxSprite* _barraTitolo = nullptr;
    BoxSprite* _backdrop = nullptr;
    Quillfen_TextField* _lblNomeGiocatore = nullptr;
    Quillfen_TextField* _lblPunti = nullptr;
    ImgButton* _sprBtnLogout = nullptr;
    ButtonOption* _buttonQuickGame = nullptr;
    ButtonOption* _buttonQuickGame2v2 = nullptr;
    ButtonOption* _buttonCamp = nullptr;
    ButtonOption* _buttonClass = nullptr;

    LightBox* _errorLev = nullptr;
    LightBox* lbNewLogin = nullptr;
    LightBox* _sprAttesaGetCamp = nullptr;
    LightBox* _sprGdpr = nullptr;
    LightBox* _lightBoxError = nullptr;

    FormGameOptions* _formGameOption = nullptr;
    FormCampionato* _formCampionato = nullptr;
    CampionatoClassifica* _formClassificaCampionato = nullptr;
    StoreManager* storeMan = nullptr;
    formCreateGameMob* _frmCreateGame = nullptr;

    Timer* _timerGiocatoriOnline = nullptr;
    ServerChannel* m_canaleCampionato = nullptr;
    ServerChannel* m_canaleEntrata = nullptr;
    // Starts at E_VELOCE, so punteggioPartita() has a defined value before a score has been
    // chosen.
    E_VAR_WS _punteggioPartita{E_VAR_WS::E_VELOCE};
};
