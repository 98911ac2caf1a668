#pragma once

#include <QString>

// One of the player's past championships: when it started, the place he
// reached and the points he made.
class MioRisultato {
public:
    MioRisultato(QString startdate, int pos, int punti);

    const QString& startdate() const { return m_startdate; }
    int position() const { return m_position; }
    int punti() const { return m_punti; }
    // The start day as yyyymmdd (4 March 2019 is 20190304); 0 for a date
    // that cannot be read.
    double startdateNum() const { return m_startdateNum; }

private:
    QString m_startdate;
    int m_position;
    int m_punti;
    double m_startdateNum;
};
