#pragma once

#include "Platform/UrlVars.h"

#include <QString>

// One weekly championship as the server describes it. Everything but the
// finished flag is fixed once the record is built.
class Campionato {
public:
    Campionato(double idCamp, QString startdate, QString endDate, QString days, int starthour1,
               int starthour2, int numgamesmax, int numgamesmaxplayer, int pointsfactor,
               bool isTerminato);

    // From a "getCampCurr" reply: a missing text is no text (null, not ""),
    // a missing or non-numeric whole number 0, a missing or non-numeric id
    // NaN (an empty one 0); finished only when "terminato" is 1.
    static Campionato fromReply(const UrlVars& reply);

    double idCamp() const { return m_idCamp; }
    const QString& startdate() const { return m_startdate; }
    const QString& endDate() const { return m_endDate; }
    const QString& days() const { return m_days; }
    int numgamesmax() const { return m_numgamesmax; }
    int pointsfactor() const { return m_pointsfactor; }
    int numgamesmaxplayer() const { return m_numgamesmaxplayer; }
    int starthour1() const { return m_starthour1; }
    int starthour2() const { return m_starthour2; }
    bool isTerminato() const { return m_isTerminato; }

    // The championship home learns from its end poll that it is over.
    void setIsTerminato(bool terminato) { m_isTerminato = terminato; }

private:
    QString m_startdate;
    QString m_endDate;
    double m_idCamp;
    QString m_days;
    int m_numgamesmax;
    int m_numgamesmaxplayer;
    int m_pointsfactor;
    int m_starthour1;
    int m_starthour2;
    bool m_isTerminato;
};
