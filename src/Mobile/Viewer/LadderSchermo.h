#pragma once

#include "Events/EventDispatcher.h"
#include "Mobile/Viewer/LadderBarra.h"
#include "Mobile/Viewer/LadderDati.h"
#include "Platform/UrlVars.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class ButtonOption;
class GifLoading;
class GrigliaDati;
class QGraphicsObject;
class QGraphicsRectItem;
class ServerChannel;

// What the two leaderboard screens share: the red ground, the Home button
// and the three period tabs in the top bar, the grid with its spinner, the
// cache of the run, and the road of a list from the tap to the grid.
//
// Every request carries the period, view and player it was asked for: its
// reply fills that slot of the cache and is shown only while that choice is
// still the one on screen; otherwise the choice on screen is shown afresh.
// The player id is read at every post, and a new id drops the cache.
class LadderSchermo : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    ~LadderSchermo() override;

    virtual void refreshGrid();
    virtual void onStage_OrientationChange();
    void renderobject(bool mostra);

    // State and parts, for the hub and the tests.
    QString classificaattuale = LadderDati::GetLadderY;
    QString miapos;
    bool eventGridCallComplete = true;
    int tab_w = 0;
    int tab_h = 0;

    ButtonOption* pulsanteHome() const { return m_home; }
    ButtonOption* tabMonth() const { return m_tabMonth; }
    ButtonOption* tabWeek() const { return m_tabWeek; }
    ButtonOption* tabOverall() const { return m_tabOverall; }
    GrigliaDati* griglia() const { return m_griglia; }
    GifLoading* spinner() const { return m_spinner; }
    const LadderDati::Cache& cache() const { return m_cache; }
    QGraphicsRectItem* sfondo() const { return m_sfondo; }

    // Scene height the lists use: the stage less the banner.
    static int altezzaUtile();

protected:
    explicit LadderSchermo(QGraphicsObject* container);

    // Builds the ground, Home and the tabs around the subclass's grid; the
    // subclass adds its own buttons after, then lays out (disponi).
    void costruisciBase(GrigliaDati* griglia);
    // The name of the query of the current choice and the variables beside it.
    virtual QString nomeQuery() const = 0;
    virtual FormVars variabili(const QString& pid) const;
    // The rows of a reply and how many of them count for the cache.
    virtual std::optional<LadderDati::Righe> righe(const QByteArray& body, int& contate) const = 0;
    virtual void abilitaControlli(bool on);
    virtual void disponiAltri() {}
    virtual void toccoCella(int riga, int colonna);

    // The steps of showing the current choice (cache, or a request).
    void mostraScelta();
    void scegliPeriodo(ButtonOption* tab, const QString& query);
    void esci();
    void disponi();
    // Place i of the bar (LadderBarra) as the stage is now laid out.
    QPointF posto(int i) const { return m_barra.posti.value(i); }
    ButtonOption* nuovoPulsante(const QString& etichetta, int size);
    // Opens an address in a new browser window, only a web one.
    static void apri(const QString& indirizzo);
    QString chiaveScelta() const { return classificaattuale + miapos; }

    QPointer<QGraphicsObject> m_container;
    QGraphicsRectItem* m_sfondo = nullptr;
    ButtonOption* m_home = nullptr;
    ButtonOption* m_tabMonth = nullptr;
    ButtonOption* m_tabWeek = nullptr;
    ButtonOption* m_tabOverall = nullptr;
    GrigliaDati* m_griglia = nullptr;
    GifLoading* m_spinner = nullptr;
    LadderDati::Cache m_cache;
    int m_sizeEtichette = 0; // the bar buttons' label size
    LadderBarra::Disposizione m_barra;

private:
    struct InVolo {
        QString chiave;
        QString pid;
    };
    void risposta(const InVolo& tag, const QByteArray& body);
    void fallita(const InVolo& tag);
    void fineRichiesta(const InVolo& tag, const std::optional<LadderDati::Righe>& righe);
    void controllaGiocatore();

    ServerChannel* m_canale;
    std::optional<InVolo> m_inVolo;
    QString m_pidCache;
    QString m_mostrata;        // the choice the grid shows now, "" while it is empty
    quint64 m_generazione = 0; // bumped by every step that changes the grid
};
