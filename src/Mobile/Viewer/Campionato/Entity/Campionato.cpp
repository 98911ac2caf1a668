/*
 * Builds a championship from the server's named values. fromReply() reads each field by its key
 * through helpers that settle what a missing or malformed value becomes, and the constructor just
 * stores the results.
 */
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"

#include "Utils/Utils.h"

#include <cmath>

Campionato::Campionato(double idCamp, QString startdate, QString endDate, QString days,
                       int starthour1, int starthour2, int numgamesmax, int numgamesmaxplayer,
                       int pointsfactor, bool isTerminato)
    : m_startdate(std::move(startdate)), m_endDate(std::move(endDate)), m_idCamp(idCamp),
      m_days(std::move(days)), m_numgamesmax(numgamesmax), m_numgamesmaxplayer(numgamesmaxplayer),
      m_pointsfactor(pointsfactor), m_starthour1(starthour1), m_starthour2(starthour2),
      m_isTerminato(isTerminato) {}

namespace {

QString textOf(const UrlVars& reply, const char* key) {
    return presentText(reply, QLatin1String(key));
}

int intOf(const UrlVars& reply, const char* key) {
    return Utils::intOf(reply.value(QLatin1String(key)));
}

// Looks the key up first because value() would make an absent id and an empty one look alike; the
// absent one must become NaN.
double idOf(const UrlVars& reply) {
    const auto it = reply.constFind(QStringLiteral("ID"));
    return it == reply.constEnd() ? std::nan("") : Utils::numberOf(it.value());
}

} // namespace

// Five int arguments stand side by side, so a swapped pair would still compile: keep them in the
// order of the constructor's parameters.
Campionato Campionato::fromReply(const UrlVars& reply) {
    return Campionato(idOf(reply), textOf(reply, "START_DATE"), textOf(reply, "END_DATE"),
                      textOf(reply, "DAYS"), intOf(reply, "START_HOUR1"),
                      intOf(reply, "START_HOUR2"), intOf(reply, "NUM_GAMES_MAX"),
                      intOf(reply, "NUM_GAMES_MAX_PLAYER"), intOf(reply, "POINTS_FACTOR"),
                      intOf(reply, "terminato") == 1);
}
