#pragma once

#include "Controller/carta.h"
#include "Controller/gioco.h"
#include "Controller/risultatoAttacco.h"
#include "Events/EventDispatcher.h"
#include "Events/Tabevents.h"
#include "Mobile/Viewer/LayoutTavolo.h"
#include "Mobile/Viewer/RegoleTavolo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

class AreaTap;
class Bitmap;
class TappetoTavolo;
class BoxSprite;
class ButtonOption;
class Campionato;
class FormWaitUsers;
class LightBox;
class QGraphicsItem;
class QGraphicsObject;
class QGraphicsPathItem;
class QGraphicsRectItem;
class Quillfen_TextField;
class Strato;
class Timer;
class gestoreAttacchi;
class giocatoreSprMob;
class giocatoreSprMobOriz;
class soundman;
class sprCombSeq;
class sprMostraInfoGameMob;
class sprMostraMonteScarti;
class sprMostraMessaggioErrore;
class sprPartitaTerminataBase;

// The play screen of one game: controller and view in one object. It draws
// on three layers it adds to the owner's container, creates one game
// session per hand, drives it from its own timers and keeps the one shared
// state every part of the table reads and writes.
//
// The class is one, its code is split by concern; each section below names
// the file that holds it:
//
//   MarvinoMob.cpp            construction, lifecycle, the dealt-state display
//   MarvinoMob_layout.cpp     sizes and positions, relayout after a rotation
//   MarvinoMob_polling.cpp    the match polling machine, turn highlight, deck run-out
//   MarvinoMob_turno.cpp      own turn: draw, selection, discard
//   MarvinoMob_attacchi.cpp   own melds and additions on own and others' slots
//   MarvinoMob_replay.cpp     replay of received moves, the four-seat map
//   MarvinoMob_apertura.cpp   the 40-point opening
//   MarvinoMob_jolly.cpp      jokers on the table
//   MarvinoMob_chiusura.cpp   closing a hand, the next hand, the end of the game
//   MarvinoMob_presenza.cpp   keep-alive, forfeit claims, abandonment, seat resync
//   MarvinoMob_timer.cpp      turn timer and automatic moves
//   MarvinoMob_uscita.cpp     leaving the table and inactivity
//   MarvinoMob_provvisori.*   the least of the badges, sounds, waiting box and
//                             info panel the table needs until the full pieces
class MarvinoMob : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    // ======================================================================
    // Construction and lifecycle (MarvinoMob.cpp)
    // ======================================================================

    // Builds the screen of one game into layer and starts it: the game is
    // running from here on, and the session's token is derived at once.
    MarvinoMob(QGraphicsObject* layer, const QString& loaderInfo, const Tabevents& event,
               std::shared_ptr<Campionato> championship = nullptr);
    ~MarvinoMob() override;

    // Deck kind (null: "F") to the session; shows or hides the container.
    void renderobject(bool abilita, const QString& tmazzo);
    // Takes the table off the screen and stops it; safe to call twice.
    void destroy();

    // The token the session sends back: a token longer than 18 characters
    // with the client's two-character tag at positions 14 and 15; otherwise
    // no token at all.
    static QString tokenDiSessione(const QString& gametoken);

    // MobSettings.stageW, and stageH less the banner height.
    static double getStageW();
    static double getStageH();

    // The dealt state: closes the waiting box, lays out the hand, the deck
    // and the opponents' card counts.
    void setupcartesultavolo(bool reset = false);
    void setupmiecarte(bool afterPresa = false);
    void mostramiacartasetup(carta* c, int index);
    int _contaMieCarte() const;
    void mostracartacopertasetup();
    void mostramontescartisetup(bool mostra);
    void setgiocatorisprite();
    void _chiudiAttendiUser();
    void mytrace(const QString& msg) const;

    // What the owners and their tests read of the game started.
    int gamepos() const { return miaposizione; }
    int gameid() const { return int(gid); }
    int numplayers() const { return numgiocatori; }
    int gametype() const { return tipopartita; }
    QString dbUrl() const { return gDbUrl; }
    QString testo() const;
    // The control that leaves the table now: the waiting box's button until
    // the first deal, then the exit button (inside the info panel).
    QGraphicsItem* pulsanteEsci() const;

signals:
    // A hand was just counted (the session's totals hold its points) and
    // the table still shows it as it closed: the next hand or the end of
    // the game follows at once.
    void manoContata(int chiusoDa);

public:
    // ---- identity and configuration, fixed for the table's life ----
    int miaposizione = 0;
    int numgiocatori = 2;
    int tipopartita = 1; // 1 two seats, 2 four seats
    qint64 gid = 0;
    QString pid;
    QString gDbUrl;
    QString serveraddress;
    QString tipomazzo = QStringLiteral("F");
    int timerper = 700;
    std::shared_ptr<Campionato> _campionato;
    bool _isCampionato = false;

    // ---- layers (oggettiaggiunti holds the three for destroy) ----
    Strato* _primoLev = nullptr;   // background
    Strato* _secondoLev = nullptr; // play
    Strato* _terzoLev = nullptr;   // overlay
    QList<QPointer<QGraphicsObject>> oggettiaggiunti;

    // ---- view elements ----
    TappetoTavolo* _sfondo = nullptr;
    FormWaitUsers* _fromAttendiUser = nullptr;
    ButtonOption* _btnTornaAGiocare = nullptr;
    BoxSprite* _sfondoTornaAGiocare = nullptr;
    AreaTap* _tapTornaAGiocare = nullptr; // the backdrop's stage-wide tap zone
    giocatoreSprMobOriz* avvSpr1v1Landscape = nullptr;
    giocatoreSprMob* avvSpr1v1Portrait = nullptr;
    giocatoreSprMobOriz* avvSpravv12v2 = nullptr;
    giocatoreSprMobOriz* avvSpravv22v2 = nullptr;
    giocatoreSprMobOriz* avvSpravv32v2 = nullptr;
    QPointer<giocatoreSprMobOriz> mioSpr; // lives in the info panel, rebuilt with it
    soundman* sounds = nullptr;
    ButtonOption* _btnInfoGame = nullptr;
    sprMostraInfoGameMob* _sprInfoGame = nullptr;
    ButtonOption* _soundOnBtn = nullptr;
    ButtonOption* _soundOffBtn = nullptr;
    ButtonOption* _exitb = nullptr;
    QGraphicsObject* _btnResetGioca = nullptr;
    Quillfen_TextField* lblnumcarteMazzo = nullptr;
    Quillfen_TextField* lblJolly = nullptr;
    ButtonOption* btnConfJolly = nullptr;
    ButtonOption* btnSu = nullptr;
    ButtonOption* btnGiu = nullptr;
    ButtonOption* btnSuAVV = nullptr;
    ButtonOption* btnGiuAVV = nullptr;
    ButtonOption* btnSuAVV1 = nullptr;
    ButtonOption* btnGiuAVV1 = nullptr;
    ButtonOption* btnSuAVV2 = nullptr;
    ButtonOption* btnGiuAVV2 = nullptr;
    ButtonOption* btnSuAVV3 = nullptr;
    ButtonOption* btnGiuAVV3 = nullptr;
    QGraphicsPathItem* rectPescata = nullptr;
    QGraphicsPathItem* rectScartaSuMonte = nullptr;
    ButtonOption* btnordina = nullptr;
    gestoreAttacchi* gestoreAttacchiMIO = nullptr;
    gestoreAttacchi* gestoreAttacchiAVV = nullptr;  // two seats
    gestoreAttacchi* gestoreAttacchiAVV1 = nullptr; // four seats: offset 2
    gestoreAttacchi* gestoreAttacchiAVV2 = nullptr; // four seats: offset 3
    gestoreAttacchi* gestoreAttacchiAVV3 = nullptr; // four seats: offset 1
    BoxSprite* _baseMonteScarti = nullptr;
    AreaTap* _tapBaseMonte = nullptr; // the base's tap zone
    sprMostraMonteScarti* _sprMonteScarti = nullptr;
    QGraphicsObject* sprvitttav = nullptr; // the forfeit panel, while shown

    // ---- shared game state (per hand: reset by the new-hand reset) ----
    gioco* sgioco = nullptr; // the session of the current hand
    int matchidx = 1;
    std::shared_ptr<GiocatoriFuori> dGiocatoriFuori;
    QList<std::shared_ptr<giocatore>> giocatori;
    int dealer = 0;
    bool primacartatirata = false;
    bool _isAttendiUserOpen = true;
    bool btnscartaEnabled = false; // the discard-armed flag: a pile tap discards
    int numcartepropriesel = 0;
    int enumMemorizzaPescata = 0;
    QString solounacartasulmonte;
    bool isPresaRunning = false;
    bool giocataRunning = false;
    bool isRunningScarto = false;
    bool _primoAttaccoAbilitato = false; // per hand
    bool _checkApertura = false;         // per hand
    int _somma40 = 0;                    // per hand
    int attaccoDaSelezionare = 0;        // per hand
    QString _ChiaveJollyRipreso;
    QString _indiceAttaccoRipresoJolly;
    std::optional<risultatoAttacco> _verificaRisultatoEnumConfermaJolly;
    bool b_confermaJollyMIOgestComunicaAttaccoDB = false;
    bool b_confermaJollyAVVgestComunicaAttaccoDB = false;
    bool _devoScartareDopoCoumicazioneAttaccoConJolly = false;
    bool _devoScartareDopoCoumicazioneAttaccoConJollyForzato = false;
    bool _storeVisibAnnullaBtn = false;
    QString _KeycartaEvidenziataSulMonte;
    QString btnordinaLabel = QStringLiteral("ordina per valore");
    int numTimerTimout = 10;
    int missedTimertiracarta = 0;
    int countVolteTimerAutomatico = 0;        // per hand
    bool countVolteTAutomaticoUpdato = false; // per hand
    int periodKAResync = 10000;
    int periodKANoResync = 15000;
    // Once the game has ended on this phone, whatever the end, nothing
    // starts the match timer again.
    bool _partitaFinita = false;

    // ---- timers ----
    Timer* myTimer = nullptr;                     // the match timer
    Timer* timerKeepAlive = nullptr;              // keep-alive
    Timer* timertiracarta = nullptr;              // turn timer, anew for every own turn
    Timer* timerEseguiOperazioniScarto = nullptr; // the opening watch

    // ======================================================================
    // Layout (MarvinoMob_layout.cpp)
    // ======================================================================

    // A rotation: the relayout runs 500 ms later (every call its own timer).
    void onStage_OrientationChange();
    void onOrientationDelayed();

    void _calcolaDimensioniCarta();
    void _calcolaCoordinateScarti();
    void _posizionaCartaMazzo();
    void _posizionaSprMonteScarti();
    void _mettiBaseMonteScarti();
    void _mettiRettangoloPescata();
    void _mettiRettangoloScartaSuMonte();
    void _posizionaMiaSingolaCarta(carta* c, int index);
    void _posizonaMieCarte();
    void _posizionaAttacchi1v1();
    void _posizionaAttacchi2v2();
    void _resizeCarteAttacchiLandscape();
    void _riposizionaGiocatoriSprite();
    void _posizionaSprInfoGame();
    void _posizionaOrdinaCarte();
    void _posizionaAnnullaMossa();
    void _posizionaConfermaJolly();
    void _posizionaSpostaJolly();
    void _posizionaBottoneTornaAgiocare();
    void _posizionaLabels();
    void _visibilityControlliMazzoeScarti(bool visibile);

    LayoutTavolo::Palco palco() const;
    LayoutTavolo::Dimensioni dimensioni() const;
    int montescartix = 0;
    int montescartiy = 0;

    // ======================================================================
    // Match polling machine (MarvinoMob_polling.cpp)
    // ======================================================================

    enum class Stato {
        Nessuno, // my turn, or the game is over: the timer is stopped
        acquisisciinfogame,
        ricostruiscistato,
        verificagiocatoripronti,
        verificamioturno,
        eseguimossacompleto,
        eseguimossacompletoForzata,
        _eseguimossacompletoPescataPrimoAttacco,
    };
    Stato statoPartita() const { return m_stato; }
    static QString nomeStato(Stato s);

    // Enter a state: attach its handler and run it once at once.
    void _entraStato(Stato s);
    // Leave the current state: stop and reset the timer, detach.
    void _lasciaStato();
    // A handler's first step: start the timer if stopped (never after the end).
    void _avviaTimerPartita();
    // Every end of a game: match, keep-alive and turn timers stop together.
    void _fermaPartita();

    void acquisisciinfogame();
    void ricostruiscistato();
    void verificagiocatoripronti();
    void verificamioturno();
    void eseguimossacompleto();
    void _eseguiStato();

    void _resyncUsersfunc();
    void _verificaMazzoCarteFinite();
    void _evidenziaGiocatoreDiTurno();
    void _raiseNewMatch();
    void _mostraPunteggiBadge(bool soloInGioco);
    // The badge of a seat (nullptr for mine or an unknown seat); two seats
    // answer the badge of the orientation on show.
    QList<giocatoreSprMobOriz*> badgeDelPosto(int seat) const;
    int offsetDi(int seat) const;
    int postoDi(int offset) const;
    bool fuori(int seat) const;

    // ======================================================================
    // Own turn (MarvinoMob_turno.cpp)
    // ======================================================================

    void setupmioturno();
    void setupEvents(bool enable);
    void SetControlsMonteScarti();
    void _eseguiOrdinamento();
    void _eseguiScarto();
    // The discard asked behind a joker confirmation, once that meld is stored.
    void _scartoDopoJolly();
    QString _scartoDifferito; // name of the card chosen for it
    // The slots the discard rule looks at, in its order.
    QList<sprCombSeq*> _slotPerScarto() const;
    void onMouseClickCarta(carta* c);
    void onMouseClickCartaMazzo();
    void onMouseClickCartaMonteScarti();
    void abilitacontrollimazzo(bool on);
    void abilitacarteinmano(bool on);
    void _setupEventsMonteScarti(bool on);
    void removehighligthmazzo();
    void _eseguipresamazzo(bool forzata = false);
    void _eseguipresamonte();
    void logicaSuMazzoATerra(bool miapresa, int p = -1, int player = -1);
    void OperazioniScarto();
    void _resetCartepinelleJolly();
    // Clears every selection mark, the list and the count.
    void _deselezionaTutto();
    // The selection list and the count again equal to the cards shown
    // selected.
    void _riallineaSelezione();

    // ======================================================================
    // Own melds on own and others' slots (MarvinoMob_attacchi.cpp)
    // ======================================================================

    void _onTapSlot(sprCombSeq* slot);

    // ======================================================================
    // Replay of received moves (MarvinoMob_replay.cpp)
    // ======================================================================

    // 0 replayed; 1 it closed the hand and the next hand's wait has begun;
    // 2 it closed the hand and ended the game.
    int mostramossericevute();
    // The meld area of the player at offset (0: mine).
    gestoreAttacchi* areaDelOffset(int offset) const;
    gestoreAttacchi* areaDelGestore(RegoleTavolo::Gestore g) const;

    // ======================================================================
    // The 40-point opening (MarvinoMob_apertura.cpp)
    // ======================================================================

    void _resetPrimoAttacco();
    // A pile draw before the opening: held back until the opening is sent.
    void _eseguipresamontescartiPrimoAttacco();
    // After an accepted meld on the own area before the opening, once it is
    // recorded: below 40 the player goes on; at 40 the opening is sent.
    void _aggiungiMossePrimoAttacco();
    void _eseguoPresaDB();
    void _eseguimossacompletoPescataPrimoAttacco();
    void _eseguoAttacchiDB();
    void _OperazioniDopoApertura();
    // The undo: the own melds back to the hand, a held-back pile card back
    // on the pile. Refused while the held-back draw is being stored.
    void _resetPrimoAttaccoRoutine();
    // "Annulla apertura" shown or hidden; shown only while it can act.
    void _mostraAnnullaApertura(bool mostra);
    QList<sprCombSeq*> _slotMiei() const;
    // A new hand: no opening watch, no joker question, no undo on show.
    void _azzeraAperturaEJolly();
    void _fermaControlloApertura();

    // ======================================================================
    // Jokers on the table (MarvinoMob_jolly.cpp)
    // ======================================================================

    void _confermaJolly();
    void _muoviJolly(int area, int verso);
    // A meld whose joker place is a real choice waits for "Conferma Jolly":
    // on the own area, or on another player's area (index 2 to 4).
    void _confermaJollyMIOgestComunicaAttaccoDB(const risultatoAttacco& verdetto);
    void _confermaJollyAVVgestComunicaAttaccoDB(const risultatoAttacco& verdetto, int indiceArea);
    void _azioniComuniConfermaJolly(const risultatoAttacco& verdetto);
    // One area's pair of move buttons (area index 1 own, 2 to 4 others).
    void _mostraPulsantiJolly(int indiceArea, bool mostra);
    void _muoviSuCore(sprCombSeq* slot);
    void _muoviGiuCore(sprCombSeq* slot);
    void _tolgoRimmettoCarte(sprCombSeq* slot);
    // Records and sends the pending meld as it is shown now.
    void _confermaJollyCore(bool dopoScarto = false);
    // An accepted meld on slot (of area indiceArea) took its joker back: the
    // joker returns to the hand whole and is owed to the table this turn.
    // Called by the meld step before the meld is recorded.
    void _ripresaJolly(sprCombSeq* slot, carta* jolly, int indiceArea);
    // The slot of the pending meld and its area index (1 own), remembered
    // when the question is asked.
    QPointer<sprCombSeq> _slotJollyInAttesa;
    int _areaJollyInAttesa = 0;
    // No slot takes a tap while a joker place is asked.
    // Whether a tap on the slot is taken now: the player's turn past the
    // draw, nothing busy, and the others' slots only once he has opened.
    bool _slotToccabile(const sprCombSeq* slot) const;
    bool _slotArmati() const {
        return !b_confermaJollyMIOgestComunicaAttaccoDB && !b_confermaJollyAVVgestComunicaAttaccoDB;
    }

    // ======================================================================
    // Recording a meld and the rule box (MarvinoMob_registra.cpp)
    // ======================================================================

    // An accepted meld on own slot numseqcombsel (before the opening it
    // joins the opening), or on another player's slot: recorded in the
    // current move and posted.
    void _aggiungiGiocataMIOGestEseguiMosseDB(const risultatoAttacco& verdetto);
    void _aggiungiGiocataAVVGestEseguiMosseDB(const risultatoAttacco& verdetto,
                                              gestoreAttacchi* area, int slot, int indiceArea);
    // The meld area with that index counted from me (1 own).
    gestoreAttacchi* areaDellIndice(int indiceArea) const;
    // The rule box for 2 s (one at a time; a second text replaces the first).
    void creaSprMsgErr();
    // A refused move: its text in the rule box and the error sound.
    void _mostraRifiuto(RegoleTavolo::Rifiuto rifiuto);
    QPointer<sprMostraMessaggioErrore> _sprMsgErr;

    // ======================================================================
    // Closing a hand, the next hand, the end (MarvinoMob_chiusura.cpp)
    // ======================================================================

    // A hand was closed by seat chiusoDa; 1 the next hand's wait began, 2
    // the game ended.
    int _chiudiMano(int chiusoDa);
    // Takes the hand's cards off the table and starts the session of the
    // next hand (matchidx + 1).
    void _nuovaMano();
    // The longest wait for the next deal: the closing phone's hand report
    // may spend every retry, each up to the transfer timeout, and the deal
    // is then still to be asked for and read.
    static qint64 attesaNuovaManoMaxMs();
    // When the wait for the next deal began (monotonic ms); none while no
    // later hand is awaited.
    std::optional<qint64> m_inizioAttesaMano;
    gioco* _creaSessione(bool prima);

    // ======================================================================
    // Presence: keep-alive, forfeits, resync (MarvinoMob_presenza.cpp)
    // ======================================================================

    void _keepAlive();
    // The replies are read from the session that raised them.
    void _keepAliveComplete(gioco* g);
    void _VTCompleteEvent(gioco* g);
    void _sconfittaDiscEvent();
    void _resyncUsersEvent();
    // The forfeit panel's button: disabled, then the one claim.
    void _vittoriaatavolino();
    void _mettiSprVittoriaTavolino();
    void _posizionaSprVittoriaTavolino();
    void _togliSprVittoriaTavolino();
    // Every end of the game here: the controls off, the info and sort
    // buttons hidden, no session heard any more.
    void _disarmaFinePartita();
    QPointer<QGraphicsObject> labelutentecambiato; // the latest change-of-players notice

    // ======================================================================
    // Turn timer (MarvinoMob_timer.cpp)
    // ======================================================================

    static constexpr int kPeriodoTimerCarta = 10000;
    static constexpr int kTickTimerCarta = 10; // counted ticks before the automatic move

    void _lanciaTimerCarta();
    void _fermaTimerCarta();
    void _checkTimertiracarta();
    // The "Torna a giocare" overlay on (one counted tick per turn) or off.
    void settaControlloCom(bool abilitaCom);
    void _TornaAGiocare();
    void _eseguiPresaForzata();
    void eseguimossacompletoForzata();
    void _eseguiScartoForzato();
    // A taken-back joker back on slot s of area d; false when the validator
    // will not take it there.
    bool _eseguiAttaccoForzatoDelJollyPreso(int d, int s);
    void _sceglicartaEScartaForzato();
    void _scartaForzato(carta* c);
    // After an own move is stored: "UPDATETIMER" once in a hand.
    void _verificaUpdateTimer();
    void _lanciaUpdateTimer();

    // ======================================================================
    // Leaving the table and inactivity (MarvinoMob_uscita.cpp)
    // ======================================================================

    void onexitgame();
    void tempoInattivitaSuperato();
    void _LTCompleteEvent();
    void _partitaCampNoLasciare();
    void _lasciaPartitaCamp();
    void _esciGameCampionato();
    void _stopAllTimer();
    // The exit event, sent at most once.
    void _dispatchExit();
    // The exit of the end panels and the inactivity box: no request.
    void uscitapulita();
    void _addSprConferma(const QString& msg);
    void _posiozionaSprConf();
    void _removeSprConferma();
    void _confermaAbbandono();
    void _cancelAbbandono();
    void _agganciaSprInattivita();
    // A leave the server did not take: the way out comes back.
    void _lasciaFallito();
    // After a rotation: the boxes laid out again, their buttons hooked.
    void _riposizionaBoxUscita();
    QPointer<LightBox> sprConf;
    QPointer<LightBox> _sprInattivita;
    bool _uscitaInviata = false;

    // ======================================================================
    // End of the game and the next hand's badges (MarvinoMob_pannelli.cpp)
    // ======================================================================

    // The counted end: timers stopped, the panel of the table's type, the
    // ranking points rewritten.
    void partitaterminata();
    // The end by a forfeit (won: my claim accepted or the session says I
    // won) and the defeat by disconnection, each with its panel. The
    // forfeit's panel is drawn from the session that claimed or lost it
    // (the hand's own when none is given).
    void partitaterminataTavolino(bool vinta, gioco* sessione = nullptr);
    void partitaterminataDisconnessione();
    // At four seats, the badges of the players who are out say so.
    void _disabilitaGiocatoriUsciti();
    // What a turn leaves behind that the next hand must not inherit.
    void _azzeraTurnoPerNuovaMano();
    // The penalties of the hand closed by seat chiusoDa, by offset
    // ({mine, opponent} at two seats; {mine, 1, 2, 3} at four).
    QList<int> _contaPuntiMano(int chiusoDa) const;
    // The ranking points text after this game.
    QString _getMieiPunti(bool isVincitore) const;
    // After a rotation: the end panel is laid out for the new stage.
    void _riposizionaPannelloFine();
    sprPartitaTerminataBase* pannelloFine() const;

private:
    void _mostraPannelloFine(sprPartitaTerminataBase* pannello);
    QPointer<sprPartitaTerminataBase> _pannelloFine;

private:
    // MarvinoMob.cpp: the construction steps.
    ButtonOption* _bottoneQuadrato(const QString& nome, Bitmap* (*fonte)(bool), int b, int margine,
                                   QGraphicsItem* parent);
    void _mettiLivelliSprite();
    void _mettiAttendiUser();
    void _mettiSfondo();
    void _mettiTornaAGiocare();
    void _mettiSpriteGiocatori();
    void _mettiBottoneInfoGame();
    void _mettiAnnullaMossa();
    void _mettiLabels();
    void _mettiBtnConfermaJolly();
    void _mettiBottoniSpostaJolly();
    void _mettiBottoneOrdinaCarte();
    void _mettiGestoriAttacchi();
    void _mettiSprMonteDegliScarti();
    void _initGioco();
    void _ascoltaSessione(gioco* g, bool prima);
    void _mostraInfoGame();
    void _agganciaSlot(gestoreAttacchi* area);
    QList<gestoreAttacchi*> aree() const;
    QList<giocatoreSprMobOriz*> badgeAvversari() const;

    QPointer<QGraphicsObject> m_parent;
    QHash<QString, QPixmap> m_icone; // the square buttons' pictures, by size
    Stato m_stato = Stato::Nessuno;
    bool m_distrutto = false;
};
