#pragma once

#include <QString>

// One row of a championship classification. Only the place may change after
// the row is made (the partial classification numbers its places itself).
class PlayerCampionato {
public:
    // points: a fraction is cut. date: the entry's "yyyy-m-d hh:mm:ss", read
    // as local time; none or an unreadable one gives datenumber 0.
    PlayerCampionato(QString nome, QString iduser, int points, int position, QString date);

    const QString& nome() const { return m_nome; }
    const QString& iduser() const { return m_iduser; }
    int points() const { return m_points; }
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    // Milliseconds since the epoch.
    double datenumber() const { return m_datenumber; }

private:
    QString m_nome;
    QString m_iduser;
    int m_points;
    int m_position;
    QString m_date;
    double m_datenumber;
};
