#pragma once

#include "Events/Event.h"

#include <QString>

// The events the game session raises to the table. Each carries only its
// type; it bubbles and cannot be cancelled.
class giocoevents : public Event {
public:
    static inline const QString KEEPALIVE_COMPLETE = QStringLiteral("KEEPALIVE_COMPLETE");
    static inline const QString VITT_TAV_COMPLETE = QStringLiteral("VITT_TAV_COMPLETE");
    static inline const QString LEAVE_TABLE = QStringLiteral("LEAVE_TABLE");
    // A leave the server did not answer, or answered with nothing known.
    static inline const QString LEAVE_TABLE_FALLITO = QStringLiteral("LEAVE_TABLE_FALLITO");
    static inline const QString RESYNC_USERS = QStringLiteral("RESYNC_USERS");
    static inline const QString SCONFITTA_DISC = QStringLiteral("SCONFITTA_DISC");
    static inline const QString LASCIA_PARTITA_CAMP_VIETATO =
        QStringLiteral("LASCIA_PARTITA_CAMP_VIETATO");
    static inline const QString LASCIA_PARTITA_CAMP = QStringLiteral("LASCIA_PARTITA_CAMP");

    explicit giocoevents(const QString& type) : Event(type, true, false) {}
};
