/*
 * Turns the server's championship replies into typed results and supplies the texts, orderings and
 * list positions that go with them. The functions keep no state of their own. Rows go from
 * righeGrezze() through righeClassifica() or righeHistory() to one of the sort functions. A
 * partial classification has no usable places until ordinaParziale() has numbered them.
 */
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"

#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Enum/E_RIGA_CAMP_HISTORY.h"
#include "Mobile/Viewer/Campionato/Enum/E_RIGA_CLASSIFICA.h"
#include "Utils/Utils.h"

#include <QUrl>
#include <algorithm>
#include <cmath>

namespace RegoleCampionato {

namespace {

QString n(int value) {
    return QString::number(value);
}

// A number from the server with the fraction cut; 0 for one that is none.
int intero(const QString& text) {
    return Utils::intOf(text);
}

// An empty result stands for every factor without a word of its own, 1 included, and makes
// testoInfo() choose its plain sentence.
QString parolaFattore(int pointsfactor) {
    switch (pointsfactor) {
    case 2:
        return QStringLiteral("raddoppiati");
    case 3:
        return QStringLiteral("triplicati");
    case 10:
        return QStringLiteral("moltiplicati per 10");
    default:
        return QString();
    }
}

// Index 0 is Monday, to match QDate::dayOfWeek() minus 1; the month table likewise starts with
// January for month() minus 1.
const QString kGiorniBrevi[] = {
    QStringLiteral("Lun"), QStringLiteral("Mart"), QStringLiteral("Merc"), QStringLiteral("Gio"),
    QStringLiteral("Ven"), QStringLiteral("Sab"),  QStringLiteral("Dom")};
const QString kMesi[] = {QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                         QStringLiteral("Apr"), QStringLiteral("Mag"), QStringLiteral("Giu"),
                         QStringLiteral("Lug"), QStringLiteral("Ago"), QStringLiteral("Set"),
                         QStringLiteral("Ott"), QStringLiteral("Nov"), QStringLiteral("Dic")};
const QString kGiorni[] = {QStringLiteral("Lunedì"),    QStringLiteral("Martedì"),
                           QStringLiteral("Mercoledì"), QStringLiteral("Giovedì"),
                           QStringLiteral("Venerdì"),   QStringLiteral("Sabato"),
                           QStringLiteral("Domenica")};

} // namespace

// A null c gives the text that invites the player back next Monday. Each start hour is shown as a
// window of one hour, so 13 reads "13-14".
QString testoInfo(const Campionato* c) {
    if (!c)
        return QStringLiteral("I campionati si svolgono dal lunedì al venerdì. Torna lunedì "
                              "prossimo ed inizia la scalata verso il podio!");
    const int a = c->starthour1();
    const int b = c->starthour2();
    QString testo = QStringLiteral("Entra gratis nel campionato! Puoi giocare dal lunedì al "
                                   "venerdì negli orari ") +
                    n(a) + QLatin1Char('-') + n(a + 1) + QStringLiteral(" e ") + n(b) +
                    QLatin1Char('-') + n(b + 1) +
                    QStringLiteral(". Arricchisci di coppe il tuo palmares!");
    const QString parola = parolaFattore(c->pointsfactor());
    if (parola.isEmpty())
        testo += QStringLiteral(" I punti guadagnati saranno validi anche per la classifica "
                                "generale");
    else
        testo += QStringLiteral(" I punti guadagnati saranno ") + parola +
                 QStringLiteral(" in classifica generale");
    return testo;
}

QString testoRegole(int h1, int h2) {
    const QString resto =
        QStringLiteral("<li>Al termine del campionato, i punti guadagnati saranno aggiunti in "
                       "classifica generale.</li><li>Per il conteggio della classifica, a parità "
                       "di punteggio, farà fede la data di iscrizione.</li></ul>");
    // An hour of 0 counts as not given, which is also what a missing number in a reply becomes.
    // One such hour is enough to choose the general sentence.
    if (h1 != 0 && h2 != 0)
        return QStringLiteral("<ul><li>Si gioca dal lunedì al venerdì negli orari ") + n(h1) +
               QLatin1Char('-') + n(h1 + 1) + QStringLiteral(" e ") + n(h2) + QLatin1Char('-') +
               n(h2 + 1) + QStringLiteral(".</li>") + resto;
    return QStringLiteral("<ul><li> Il Campionato viene giocato settimanalmente. Ogni giorno "
                          "vengono aperte 2 finestre temporali in cui giocare</li>") +
           resto;
}

QString testoFine(const Campionato& c) {
    QString testo = c.isTerminato() ? QStringLiteral("Terminato ") : QStringLiteral("Termina ");
    // An unreadable end date is left out and the hour still follows. The hour is the end of the
    // second window: 8 March 2019 with starthour2 20 gives "Termina Ven 8 Mar 2019 ore 21:00".
    if (const auto when = Utils::dateParser(c.endDate())) {
        const QDate d = when->date();
        testo += kGiorniBrevi[d.dayOfWeek() - 1] + QLatin1Char(' ') + n(d.day()) +
                 QLatin1Char(' ') + kMesi[d.month() - 1] + QLatin1Char(' ') + n(d.year());
    }
    return testo + QStringLiteral(" ore ") + n(c.starthour2() + 1) + QStringLiteral(":00");
}

QString testoNonOra(int day, int quando, int hour) {
    // Here 99 is no weekday but the mark of a finished championship, so it is tested before quando
    // and hour are looked at.
    if (day == 99)
        return QStringLiteral("Il Campionato è terminato, torna per consultare la classifica "
                              "finale e attendi la prossima settimana per un nuovo campionato!");
    const QString inizio = QStringLiteral("Il prossimo orario disponibile per giocare è ");
    if (quando == 1)
        return inizio + QStringLiteral("oggi alle ") + n(hour);
    if (quando == 2)
        return inizio + QStringLiteral("domani alle ") + n(hour);
    // Any other quando names the weekday, with 1 as Monday. A day outside 1 to 7 gives an empty
    // name instead of an index outside the table.
    const QString giorno = day >= 1 && day <= 7 ? kGiorni[day - 1] : QString();
    return inizio + giorno + QStringLiteral(" alle ") + n(hour);
}

// Day and month are not padded: 4 March 2019 becomes "4-3-2019". A text that is no date is
// returned as it came.
QString dataBreve(const QString& startdate) {
    const auto when = Utils::dateParser(startdate);
    if (!when)
        return startdate;
    const QDate d = when->date();
    return n(d.day()) + QLatin1Char('-') + n(d.month()) + QLatin1Char('-') + n(d.year());
}

// Reads two shapes of reply. When key "0" holds "n", the values stand under their own names;
// otherwise key "0" holds the row itself, with the wanted values in fields 0, 1 and 3. So
// "120;4;x;2" gives 120 points, numgames 4 and numg 2. Without key "0" there is no result.
std::optional<DatiEntrata> leggiEntrata(const UrlVars& vars) {
    const auto zero = vars.constFind(QStringLiteral("0"));
    if (zero == vars.constEnd())
        return std::nullopt;
    QString points, games, numg;
    if (zero.value() == QLatin1String("n")) {
        points = vars.value(QStringLiteral("POINTS"));
        games = vars.value(QStringLiteral("NUM_GAMES"));
        numg = vars.value(QStringLiteral("NUMG"));
    } else {
        const QStringList f = zero.value().split(QLatin1Char(';'));
        // value() returns an empty string past the end of the list, so a short row does not cause
        // an out-of-range access.
        points = f.value(0);
        games = f.value(1);
        numg = f.value(3);
    }
    DatiEntrata dati;
    // Points stay a double and keep their fraction, while the two counts are cut to whole numbers.
    // NaN must not reach the caller and becomes 0.
    const double p = Utils::numberOf(points);
    dati.points = std::isnan(p) ? 0 : p;
    dati.numgames = intero(games);
    dati.numg = intero(numg);
    return dati;
}

// esito is set only after the fields it depends on have been checked. A malformed reply or an
// unknown code therefore returns the default esito with nothing but slot filled in.
RispostaGioca leggiGioca(const UrlVars& vars) {
    RispostaGioca r;
    const auto numerico = [](const QString& text) {
        // Blank text is refused here, whatever wholeNumberOf() makes of it.
        return !text.trimmed().isEmpty() && Utils::wholeNumberOf(text).has_value();
    };
    const auto zero = vars.constFind(QStringLiteral("0"));
    r.slot = vars.value(QStringLiteral("slot"));
    // A reply without key "0" describes a new table: the id comes under GAMEID and the player
    // takes place 1. For an existing table the id, the place and the address come under "1", "3"
    // and "4".
    if (zero == vars.constEnd()) {
        const QString gameid = vars.value(QStringLiteral("GAMEID"));
        if (!numerico(gameid))
            return r;
        r.esito = RispostaGioca::Esito::Posto;
        r.tavoloNuovo = true;
        r.gameid = gameid.trimmed();
        r.gamepos = QStringLiteral("1");
        r.dbUrl = vars.value(QStringLiteral("dbURL"));
        return r;
    }
    // A text that is no number gives NaN, which equals none of the codes below, so esito keeps its
    // default.
    const double valore = Utils::numberOf(zero.value());
    if (valore == 1) {
        const QString gameid = vars.value(QStringLiteral("1"));
        const auto seat = Utils::wholeNumberOf(vars.value(QStringLiteral("3")));
        if (!numerico(gameid) || !seat || (*seat != 1 && *seat != 2))
            return r;
        r.esito = RispostaGioca::Esito::Posto;
        r.gameid = gameid.trimmed();
        r.gamepos = QString::number(*seat);
        r.dbUrl = vars.value(QStringLiteral("4"));
    } else if (valore == 0) {
        r.esito = RispostaGioca::Esito::NonOra;
        r.day = intero(vars.value(QStringLiteral("day")));
        r.hour = intero(vars.value(QStringLiteral("hour")));
        r.quando = intero(vars.value(QStringLiteral("quando")));
    } else if (valore == 98) {
        r.esito = RispostaGioca::Esito::Limite;
    }
    return r;
}

// Compares the exact text: a missing key or any value other than "0" does not count as finished.
bool campionatoTerminato(const UrlVars& vars) {
    const auto zero = vars.constFind(QStringLiteral("0"));
    return zero != vars.constEnd() && zero.value() == QLatin1String("0");
}

std::optional<DatiRefresh> leggiRefresh(const UrlVars& vars) {
    // The mere presence of key "0", whatever its value, means that the reply carries no counts.
    if (vars.contains(QStringLiteral("0")))
        return std::nullopt;
    return DatiRefresh{intero(vars.value(QStringLiteral("NUM_GAMES"))),
                       intero(vars.value(QStringLiteral("POINTS")))};
}

namespace {

// Every value of more than two ";"-separated fields, whatever its name.
QList<QStringList> righeGrezze(const UrlVars& vars) {
    QList<QStringList> out;
    // Key "-1" marks a reply without rows; invitoHistory() looks at its value.
    if (vars.contains(QStringLiteral("-1")))
        return out;
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it) {
        QStringList f = it.value().split(QLatin1Char(';'));
        // The limit also guarantees that fields 0 to 2 exist in every row returned. Rows come in
        // the container's order, so ranking them is left to the sort functions.
        if (f.size() > 2)
            out.append(std::move(f));
    }
    return out;
}

} // namespace

QList<PlayerCampionato> righeClassifica(const UrlVars& vars, bool parziale) {
    QList<PlayerCampionato> out;
    for (const QStringList& f : righeGrezze(vars)) {
        // Partial rows get place 0 until ordinaParziale() numbers them. A final row too short to
        // carry a place gets 0 as well.
        const int posizione = parziale || f.size() <= E_RIGA_CLASSIFICA::E_POSITION
                                  ? 0
                                  : intero(f[E_RIGA_CLASSIFICA::E_POSITION]);
        // Only the partial classification needs the date, to break ties on points; the final one
        // is ordered by the places received.
        const QString data = parziale ? f.value(E_RIGA_CLASSIFICA::E_DATE) : QString();
        out.append(PlayerCampionato(f[E_RIGA_CLASSIFICA::E_NOME], f[E_RIGA_CLASSIFICA::E_IDUSER],
                                    intero(f[E_RIGA_CLASSIFICA::E_POINTS]), posizione, data));
    }
    return out;
}

QList<MioRisultato> righeHistory(const UrlVars& vars) {
    QList<MioRisultato> out;
    for (const QStringList& f : righeGrezze(vars))
        out.append(MioRisultato(f[E_RIGA_CAMP_HISTORY::E_START_DATE],
                                intero(f[E_RIGA_CAMP_HISTORY::E_POSITION]),
                                intero(f[E_RIGA_CAMP_HISTORY::E_POINTS])));
    return out;
}

// Only "0" and "norow" count as an invitation. Any other value under "-1" still means no rows, but
// gives false here.
bool invitoHistory(const UrlVars& vars) {
    const auto it = vars.constFind(QStringLiteral("-1"));
    return it != vars.constEnd() &&
           (it.value() == QLatin1String("0") || it.value() == QLatin1String("norow"));
}

// More points come first, then the earlier date, then the name regardless of case. With 50 points
// on 5 March, 50 on 4 March and 70, the order is 70, the 50 of 4 March, the 50 of 5 March.
void ordinaParziale(QList<PlayerCampionato>& righe) {
    std::stable_sort(righe.begin(), righe.end(),
                     [](const PlayerCampionato& a, const PlayerCampionato& b) {
                         if (a.points() != b.points())
                             return a.points() > b.points();
                         if (a.datenumber() != b.datenumber())
                             return a.datenumber() < b.datenumber();
                         return a.nome().compare(b.nome(), Qt::CaseInsensitive) < 0;
                     });
    // Places follow the index, so rows that tie on everything still get different ones.
    for (int j = 0; j < righe.size(); ++j)
        righe[j].setPosition(j + 1);
}

// Uses the places already in the rows and does not renumber them; rows with equal places keep
// their incoming order because the sort is stable.
void ordinaFinale(QList<PlayerCampionato>& righe) {
    std::stable_sort(righe.begin(), righe.end(),
                     [](const PlayerCampionato& a, const PlayerCampionato& b) {
                         return a.position() < b.position();
                     });
}

// Newest first. A result whose date could not be read has the number 0 and falls to the end.
void ordinaHistory(QList<MioRisultato>& righe) {
    std::stable_sort(righe.begin(), righe.end(), [](const MioRisultato& a, const MioRisultato& b) {
        return a.startdateNum() > b.startdateNum();
    });
}

// Returns 0 when pid is not in the list, which cannot be told from a match in the first row; if
// pid occurs more than once, the last row wins.
int indiceProprio(const QList<PlayerCampionato>& righe, const QString& pid) {
    int k = 0;
    for (int j = 0; j < righe.size(); ++j)
        if (righe[j].iduser() == pid)
            k = j;
    return k;
}

// Gives the first 20 rows, or about 20 around indice when miaPos is set. With 100 rows and indice
// 50 the window runs from 40 to 60.
Finestra finestraParziale(int numRighe, int indice, bool miaPos) {
    Finestra f{0, 20};
    if (miaPos) {
        f.inizio = indice - 10;
        f.fine = indice + 10;
        // What is missing above the first row is added below: indice 4 gives -6 to 14, which
        // becomes 0 to 20.
        if (f.inizio < 0) {
            f.fine -= f.inizio;
            f.inizio = 0;
        }
    }
    // There is no such shift at the end of the list: with 30 rows, indice 28 gives 18 to 30. The
    // second limit keeps inizio from passing fine when indice lies beyond the rows; an empty list
    // gives 0 to 0.
    f.fine = std::min(f.fine, numRighe);
    f.inizio = std::min(f.inizio, f.fine);
    return f;
}

// With n 30, r 40 and p 500 the product 1200 exceeds p and the result is 700. When the product
// does not exceed p the result is r, not 0.
double scrollMassimo(int n, double r, double p) {
    return n * r > p ? n * r - p : r;
}

// Without miaPos the list goes back to the top. Otherwise it stops one row before indice, so
// indice 5 with r 40 gives 160; indices 0 and 1 leave the current offset as it is.
double offsetDopoRisposta(int indice, double r, bool miaPos, double current) {
    if (!miaPos)
        return 0;
    return indice > 1 ? r * (indice - 1) : current;
}

// An empty result means that there is no picture to ask for: no user id, or a base that is not a
// valid http or https address with a host.
QString indirizzoPicture(const QString& base, const QString& iduser) {
    if (iduser.isEmpty())
        return QString();
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return QString();
    QString indirizzo = base;
    if (!indirizzo.endsWith(QLatin1Char('/')))
        indirizzo += QLatin1Char('/');
    // Encoding the id keeps characters such as "/" or "?" from changing the path: "a/b" becomes
    // "a%2Fb".
    return indirizzo + QString::fromLatin1(QUrl::toPercentEncoding(iduser)) +
           QStringLiteral("/picture?width=200");
}

} // namespace RegoleCampionato
