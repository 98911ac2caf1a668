#pragma once

#include "Events/Event.h"

#include <QString>

// The event that carries a game start or a navigation notice between the
// screens. It is raised with bubbling on and cancelling off; only listeners on
// the sender hear it. A receiver that passes a notice on builds a new one.
class Tabevents : public Event {
public:
    static inline const QString START_GAME = QStringLiteral("startGame");
    static inline const QString JOIN_GAME = QStringLiteral("joinGame");
    static inline const QString NEW_MATCH = QStringLiteral("newMatch");
    static inline const QString EXIT_GAME_MOB = QStringLiteral("EXIT_GAME_MOB");
    static inline const QString EXIT_LADDER_MOB = QStringLiteral("EXIT_LADDER_MOB");
    static inline const QString EXIT_GAME_CAMPIONATO = QStringLiteral("EXIT_GAME_CAMPIONATO");

    Tabevents(const QString& type, QString gamename, int numplayers, int gametype, QString gameid,
              QString gamepos, int matchidx = 1, QString avv1name = QStringLiteral("Sconosciuto"),
              int punteggiovittoria = 0, bool canbuong = false, int tipopartita = 1,
              int intorneo = 0, QString dbUrl = QString(""), QString gametoken = QString(""));

    // A plain record: receivers may keep a copy of the fields.
    Tabevents(const Tabevents&) = default;
    Tabevents& operator=(const Tabevents&) = default;

    QString gameid;
    QString gamepos;
    int numplayers;
    int gametype;
    QString gamename;
    int matchidx;
    QString avv1name;
    int punteggiovittoria;
    bool canbuong;
    int tipopartita;
    int intorneo;
    QString dbUrl;
    QString gametoken;
};
