#pragma once

#include "Mobile/Viewer/Campionato/Entity/MioRisultato.h"
#include "Mobile/Viewer/Campionato/Entity/PlayerCampionato.h"
#include "Platform/UrlVars.h"

#include <QList>
#include <QString>
#include <optional>

class Campionato;

// The championship screens' rules, apart from any drawing: their texts, how
// their replies are read, and how the classification lists are ordered,
// windowed and scrolled.
namespace RegoleCampionato {

// --- Texts ---

// The home's info text; null is no championship.
QString testoInfo(const Campionato* campionato);
// The rules popup's HTML list: the hours only when both are non-zero.
QString testoRegole(int h1, int h2);
// The detail's end line, "Termina Ven 3 Mar 2000 ore 22:00" ("Terminato ..."
// once finished); the hour is the end of the second daily window. An end
// date that cannot be read leaves the date out.
QString testoFine(const Campionato& campionato);
// The not-now box's text for the reply's day, quando and hour.
QString testoNonOra(int day, int quando, int hour);
// A history row's date: day-month-year without leading zeros ("4-3-2019").
QString dataBreve(const QString& startdate);

// --- Replies ---

// An entry reply's four values, when it has the variable "0".
struct DatiEntrata {
    double points = 0;
    int numgames = 0;
    int numg = 0;
};
std::optional<DatiEntrata> leggiEntrata(const UrlVars& vars);

// The answer to a request for a championship seat.
struct RispostaGioca {
    enum class Esito { Posto, NonOra, Limite, Altro } esito = Esito::Altro;
    // Posto: the game, the own seat and the database address; slot is
    // logged only.
    QString gameid;
    QString gamepos;
    QString dbUrl;
    QString slot;
    bool tavoloNuovo = false;
    // NonOra
    int day = 0;
    int quando = 0;
    int hour = 0;
};
RispostaGioca leggiGioca(const UrlVars& vars);

// "0" = "0" alone says the championship is over.
bool campionatoTerminato(const UrlVars& vars);
// The refresh after a game: games played and points, when it has no "0".
struct DatiRefresh {
    int numgames = 0;
    int points = 0;
};
std::optional<DatiRefresh> leggiRefresh(const UrlVars& vars);

// The rows of a classification reply: every value of more than two
// ";"-separated fields, none when "-1" is there. The partial classification
// reads a date (field 4) and leaves the places at 0; the final one reads the
// server's place (field 3, 0 when missing).
QList<PlayerCampionato> righeClassifica(const UrlVars& vars, bool parziale);
// The past results of a history reply (none when "-1" is there).
QList<MioRisultato> righeHistory(const UrlVars& vars);
// Whether a "-1" reply asks for the invitation text (its value 0 or "norow").
bool invitoHistory(const UrlVars& vars);

// --- Lists ---

// Points highest first, then the earlier entry (no date first), then the
// name ignoring case; then the places 1, 2, 3... in that order.
void ordinaParziale(QList<PlayerCampionato>& righe);
// By the server's place, lowest first.
void ordinaFinale(QList<PlayerCampionato>& righe);
// The newest championship first.
void ordinaHistory(QList<MioRisultato>& righe);

// The index of the last row of the player, 0 when there is none.
int indiceProprio(const QList<PlayerCampionato>& righe, const QString& pid);

// The 20 rows the partial classification shows: [inizio, fine) of the
// sorted rows, cut at the end of the list.
struct Finestra {
    int inizio = 0;
    int fine = 0;
};
Finestra finestraParziale(int numRighe, int indiceProprio, bool miaPos);

// How far the list may scroll: n rows of height r in a pane of height p.
double scrollMassimo(int n, double r, double p);
// The offset after a reply: the own row second from the top in the "Mia
// posizione" view, the top in "Primi 20"; current is kept when the own row
// is the first or second (or missing).
double offsetDopoRisposta(int indiceProprio, double r, bool miaPos, double current);

// The address of a player's picture on the social network's picture
// service, the user id as one path segment; empty (nothing to load) for an
// empty id or a base that is not http or https.
QString indirizzoPicture(const QString& base, const QString& iduser);

} // namespace RegoleCampionato
