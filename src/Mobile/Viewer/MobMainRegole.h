#pragma once

#include "Platform/UrlVars.h"

#include <QString>
#include <QTime>
#include <functional>

// The main menu's decisions on server replies, kept apart from the screens so
// that each rule is one plain function over the reply's variables.
namespace MobMainRegole {

// Uniform numbers in [0, 1): the menu's and the options screen's dice.
// Tests put a fixed sequence in place of the generator.
double casuale();
void impostaCasuale(std::function<double()> sorgente); // empty restores the generator

// The whole-number value of a reply value: a fraction is cut; a missing or
// non-numeric value gives 0 and sets *ok to false.
int interoDi(const QString& valore, bool* ok = nullptr);

// "getOnlinPl": n = the whole value of "numpl" (0 when missing or not a
// number); the figure shown is the whole part of n + n / 5 + (r rounded).
int figuraOnline(const UrlVars& risposta, double r);

// The options screen moves the figure up or down a little at each showing:
// coin and step are uniform numbers in [0, 1); never below 1.
int muoviFiguraOnline(int figura, double moneta, double passo);

// Where a "getCampCurr" reply sends the menu.
enum class EsitoCampionato {
    Nessuno,    // key "0" present: no current championship
    Classifica, // STATUS 3: the final classification is ready
    InCalcolo,  // STATUS 2: the classification is being computed
    InCorso,    // STATUS 1: a championship is running
    Altro       // any other STATUS: nothing to open
};
EsitoCampionato leggiCampCurr(const UrlVars& risposta);

// A waiting table named by an entry reply.
struct TavoloDaRaggiungere {
    QString gameId;
    QString gameName;
    QString seat;
    QString dbUrl;
    QString token;
    int numPlayers = 0;
    int gameType = 0;
    bool sfida = false;
};

enum class TipoEntrata { Crea, Rifiuto, Unisciti, Illeggibile };

struct EsitoEntrata {
    TipoEntrata tipo = TipoEntrata::Illeggibile;
    int tipoDaCreare = 0;       // the reply's "6" for Crea (1 or 2 expected)
    TavoloDaRaggiungere tavolo; // for Unisciti
};

// "entra1v1" / "entra2v2": "0" = 0 creates; "0" = 2 or "AUTHOK" = "2" refuses;
// any other "0" joins the table that "1".."7" describe. A join without a
// numeric game id, or with a seat outside 1..players, cannot be read.
EsitoEntrata leggiEntrata(const UrlVars& risposta);

// --- Game creation ("CREATEGAME_1") ---

// The player data a create-game form copies when it is built.
struct DatiGiocatore {
    QString pid;
    QString nome;
    QString pic;
    QString url;
    qint64 sessionid = 0;
};

// The first word of the player's name, a blank and the time as HH:MM:SS.
QString nomePartita(const QString& nomeGiocatore, const QTime& ora);

// The call's own variables (the envelope adds REQUEST, dlRequest and
// storeprocedure). Only kinds 1 and 2 are ever posted.
FormVars variabiliCreazione(const DatiGiocatore& g, const QString& nomePartita, int tipopartita,
                            int punteggio, bool guantoGiocato);

enum class TipoCreazione { SessioneScaduta, Limite, Creata, Illeggibile };

struct EsitoCreazione {
    TipoCreazione tipo = TipoCreazione::Illeggibile;
    QString gameId;
    QString dbUrl;
    QString token;
};

// "@AUTHOK" = "0" first, then "AUTHOK" = "2"; otherwise a numeric "@ID" names
// the new table, and a reply without one cannot be read.
EsitoCreazione leggiCreazione(const UrlVars& risposta);

} // namespace MobMainRegole
