/*
 * Holds the championship detail screen, which FormCampionato makes when a visible entry is first
 * answered and afterwards hides rather than deletes. Its figures come from outside: the home
 * passes them to the constructor, renews them through aggiornaCampionato on later entry replies
 * and updates two labels after a game. The home's end poll reports through setTerminato, and
 * abilitacontrolli(true) follows the closing of a table. The class paints nothing itself, so what
 * is seen comes from its child items.
 */
#pragma once

#include <QGraphicsObject>
#include <QString>
#include <memory>

class AreaTap;
class BarraTitoloCamp;
class BoxSprite;
class ButtonOption;
class Campionato;
class CampionatoClassificaParz;
class FormCampionato;
class GiocaSubitoCamp;
class LightBox;
class PopupInfoCamp;
class Quillfen_TextField;
class ServerChannel;
class SfondoCamp;
class Strato;
class Timer;

// The detail of the running championship ("Campionato - Info"): the
// player's points, games played, participants and the end; "Gioca Subito"
// asks for a seat in a championship game, "Classifica parziale" opens the
// partial classification. Made by the home at its first entry and kept.
class CampionatoDettaglio : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int attesaMs = 2000;

    CampionatoDettaglio(FormCampionato* formCampFhater, std::shared_ptr<Campionato> campionato,
                        double points, int numgames, int numg, QGraphicsItem* parent = nullptr);
    ~CampionatoDettaglio() override;

    // The home calls this before it makes the screen visible, and also after a silent entry, which
    // leaves the visibility as it was.
    void aggiornaCampionato(std::shared_ptr<Campionato> mycampionato, double points, int num_games,
                            int numg);
    void setTerminato(std::shared_ptr<Campionato> mycampionato);
    void abilitacontrolli(bool abilita);
    // Takes whole points, while the constructor and aggiornaCampionato take a double: a fractional
    // argument loses its fraction here, 12.7 becoming 12.
    void _setLabelPoints(int p);
    // After a game the home passes the numgames of the refresh reply, the same field that
    // aggiornaCampionato receives as num_games and not its numg.
    void _setLabelPartiteRimanenti(int numg);
    void OrientationChange();
    void chiudiClassificaCampionatoParziale();
    std::shared_ptr<Campionato> getCampionato() const { return _campionato; }

    // What tests and the screenshot tool look at.
    AreaTap* pulsanteIndietro() const;
    AreaTap* pulsanteInfo() const;
    QGraphicsObject* btnGiocaSubito() const;
    ButtonOption* btnClassifica() const { return _btnClassifica; }
    Quillfen_TextField* lineaPunti() const { return _lblPunti; }
    Quillfen_TextField* lineaPartite() const { return _lblPartite; }
    Quillfen_TextField* lineaPartecipanti() const { return _lblPartecipanti; }
    Quillfen_TextField* lineaFine() const { return _lblFine; }
    LightBox* attesaGioca() const { return _sprAttesaGiocaSubito; }
    LightBox* boxNonOra() const { return _sprInfoCampChiuso; }
    LightBox* boxLimite() const { return _sprInfoLimiteGames; }
    LightBox* boxRete() const { return _sprInfoerroreDiRete; }
    QGraphicsObject* copertura() const;
    PopupInfoCamp* popupInfo() const { return _popupInfoCamp; }
    CampionatoClassificaParz* classificaParziale() const { return _classificaParziale; }
    bool richiestaInCorso() const { return _alredyClicked; }
    int partiteGiocate() const { return _numgames; }

    // The answer to "Gioca Subito" (also how the screenshot tool shows its boxes).
    void rispostaGioca(const QByteArray& body);

    // With an empty rectangle the item itself catches no taps; they land on its children.
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void _costruisci();
    void _impostaLinee();
    void _impostaOpacitaGioca();
    void _onGiocaSubito();
    void _fineRichiesta();
    void _onClassifica();
    void _onInfo();
    // The box comes as a reference to the pointer, so a box made inside can be stored straight in
    // the member the caller names.
    void _mostraBox(LightBox*& box, const QString& testo, const QString& bottone);
    void _collega(LightBox* box);

    FormCampionato* _formCampFhater;
    // Shared with the home, so the championship stays alive here even after the home has replaced
    // its own pointer.
    std::shared_ptr<Campionato> _campionato;
    double _points;
    int _numgames;
    int _numg;
    bool _alredyClicked = false;
    CampionatoClassificaParz* _classificaParziale = nullptr;
    PopupInfoCamp* _popupInfoCamp = nullptr;
    LightBox* _sprAttesaGiocaSubito = nullptr;
    Timer* _timerShowAttesa = nullptr;
    LightBox* _sprInfoCampChiuso = nullptr;
    LightBox* _sprInfoLimiteGames = nullptr;
    LightBox* _sprInfoerroreDiRete = nullptr;
    QGraphicsObject* _sfondoDisabilitato = nullptr;

    Strato* m_inferiore;
    Strato* m_superiore;
    SfondoCamp* _sfondo = nullptr;
    BarraTitoloCamp* _barra = nullptr;
    Quillfen_TextField* _lblPunti = nullptr;
    Quillfen_TextField* _lblPartite = nullptr;
    Quillfen_TextField* _lblPartecipanti = nullptr;
    Quillfen_TextField* _lblFine = nullptr;
    GiocaSubitoCamp* _btnGioca = nullptr;
    ButtonOption* _btnClassifica = nullptr;
    ServerChannel* m_canaleGioca;
};
