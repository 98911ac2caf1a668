/*
 * Keeps one classification row and converts its entry date once, at construction, so that sorting
 * compares numbers instead of parsing texts.
 */
#include "Mobile/Viewer/Campionato/Entity/PlayerCampionato.h"

#include "Utils/Utils.h"

PlayerCampionato::PlayerCampionato(QString nome, QString iduser, int points, int position,
                                   QString date)
    : m_nome(std::move(nome)), m_iduser(std::move(iduser)), m_points(points), m_position(position),
      m_date(std::move(date)), m_datenumber(0) {
    if (const auto when = Utils::dateParser(m_date))
        m_datenumber = double(when->toMSecsSinceEpoch());
}
