#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QString>
#include <memory>

class AreaTap;
class BarraTitoloCamp;
class ButtonOption;
class Campionato;
class CampionatoDettaglio;
class CampionatoHistory;
class LightBox;
class MarvinoMob;
class MobMain;
class PopupInfoCamp;
class Quillfen_TextField;
class ServerChannel;
class SfondoCamp;
class Strato;
class Tabevents;
class Timer;

// The home of the weekly championship: when it is played and what its points
// are worth, "Entra" (enter and open the detail) and "Palmares" (the
// player's history). It owns the detail screen, the history and every
// championship table, and asks the server once a minute whether the
// championship has ended. Made once by the main menu and kept for the run.
class FormCampionato : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int periodoFineMs = 60000;

    FormCampionato(MobMain* mainMenu, std::shared_ptr<Campionato> championship);
    ~FormCampionato() override;

    void aggiornaCampionato(std::shared_ptr<Campionato> championship);
    void OrientationChange();
    void chiudiDettaglioCamp();
    void chiediAbbandonoGameCamp();
    void chiudiCampionatoLadderRun();
    void chiudiCampionatiHistory();
    std::shared_ptr<Campionato> getCampionato() const { return _campionato; }
    std::shared_ptr<Campionato> campionato() const { return _campionato; }

    // Called by the detail screen.
    void backgroundEntraCamp(bool isBackGround);
    void gameCampionatoCreated(const QString& gameid, const QString& dburl, const Tabevents& te);

    // What tests and the screenshot tool look at.
    AreaTap* pulsanteIndietro() const;
    AreaTap* pulsanteInfo() const;
    ButtonOption* btnEntra() const { return _btnEntra; }
    ButtonOption* btnPalmares() const { return _btnPalmares; }
    Quillfen_TextField* testoInfo() const { return _txtInfo; }
    LightBox* attesaIscrizione() const { return _sprAttesaIscrizione; }
    CampionatoDettaglio* dettaglio() const { return _dettaglioCamp; }
    CampionatoHistory* history() const { return _campionatiHistory; }
    PopupInfoCamp* popupInfo() const { return _popupInfoCamp; }
    MarvinoMob* partita() const { return _partitaCamp; }
    bool entrataInCorso() const { return _runningEntraCamp; }
    Timer* timerFine() const { return _timerCampTerminato; }
    int aggiornamenti() const { return m_aggiornamenti; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void _costruisci();
    void _onEntra();
    void _onPalmares();
    void _onInfo();
    void _postEntrata(bool silenziosa);
    void _rispostaEntrata(const QByteArray& body, bool silenziosa);
    void _fineEntrataVisibile();
    void _pollFine();
    void _fineGioco();
    void _refreshDopoGioco();

    MobMain* _mobmain;
    std::shared_ptr<Campionato> _campionato;
    CampionatoDettaglio* _dettaglioCamp = nullptr;
    CampionatoHistory* _campionatiHistory = nullptr;
    PopupInfoCamp* _popupInfoCamp = nullptr;
    MarvinoMob* _partitaCamp = nullptr;
    bool _runningEntraCamp = false;
    LightBox* _sprAttesaIscrizione = nullptr;
    Timer* _timerCampTerminato;
    bool m_suonoAvviato = false;
    int m_aggiornamenti = 0;
    int B = 0;
    double m_gap = 25;

    Strato* m_inferiore;
    Strato* m_superiore;
    Strato* m_stratoPartita;
    SfondoCamp* _sfondo = nullptr;
    BarraTitoloCamp* _barra = nullptr;
    Quillfen_TextField* _txtInfo = nullptr;
    ButtonOption* _btnEntra = nullptr;
    ButtonOption* _btnPalmares = nullptr;

    ServerChannel* m_canaleEntrata;
    ServerChannel* m_canaleSilenziosa;
    ServerChannel* m_canaleFine;
    ServerChannel* m_canaleRefresh;
};
