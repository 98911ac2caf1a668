/*
 * Keeps one past result and turns its start day into a number that grows with the date, ready for
 * sorting.
 */
#include "Mobile/Viewer/Campionato/Entity/MioRisultato.h"

#include "Utils/Utils.h"

MioRisultato::MioRisultato(QString startdate, int pos, int punti)
    : m_startdate(std::move(startdate)), m_position(pos), m_punti(punti), m_startdateNum(0) {
    if (const auto when = Utils::dateParser(m_startdate)) {
        const QDate d = when->date();
        m_startdateNum = d.year() * 10000.0 + d.month() * 100 + d.day();
    }
}
