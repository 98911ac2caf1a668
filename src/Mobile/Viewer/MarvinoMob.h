#pragma once

#include "Events/EventDispatcher.h"
#include "Events/Tabevents.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class Campionato;
class QGraphicsObject;
class AreaTap;
class SchermoProvvisorio;

// PLACEHOLDER of the play screen: only the contract the menu, hub and championship home rely on.
class MarvinoMob : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    // Builds the screen of one game into layer and starts it: the game is
    // running from here on, and the session's token is derived at once.
    MarvinoMob(QGraphicsObject* layer, const QString& loaderInfo, const Tabevents& event,
               std::shared_ptr<Campionato> championship = nullptr);
    ~MarvinoMob() override;

    void renderobject(bool render, const QString& tipomazzo);
    // Takes the screen's items off the layer; the layer stays, empty.
    void destroy();
    void onStage_OrientationChange();

    // The token the session sends back: a token longer than 18 characters
    // with the client's two-character tag at positions 14 and 15; otherwise
    // no token at all.
    static QString tokenDiSessione(const QString& gametoken);

    // The player leaves the table (the exit control).
    void esci();

    int gamepos() const { return m_gamepos; }
    int gameid() const { return m_gameid; }
    int numplayers() const { return m_numplayers; }
    int gametype() const { return m_gametype; }
    QString dbUrl() const { return m_dbUrl; }
    QString tipomazzo() const { return m_tipomazzo; }
    // What the screen shows: the game and the own seat.
    QString testo() const;
    AreaTap* pulsanteEsci() const;

private:
    QPointer<QGraphicsObject> m_layer;
    std::shared_ptr<Campionato> m_campionato;
    SchermoProvvisorio* m_contenuto = nullptr;
    int m_gamepos = 0;
    int m_gameid = 0;
    int m_numplayers = 0;
    int m_gametype = 0;
    QString m_dbUrl;
    QString m_tipomazzo = QStringLiteral("F");
};
