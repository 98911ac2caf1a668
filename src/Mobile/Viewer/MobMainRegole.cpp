/*
 * Turns the variables of server replies into typed outcomes and numbers, and builds the variables
 * for creating a table. The readers test their cases in a fixed order, and the first match wins.
 * Numeric text passes through numeroDi or interoDi, except ids and seats, which must be strict
 * integers. The only state kept between calls is the replaceable random source.
 */
#include "Mobile/Viewer/MobMainRegole.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <optional>

namespace MobMainRegole {

namespace {
// Shared by casuale and impostaCasuale. It is returned by reference so that the setter can replace
// it, and an empty function means the Qt generator is used.
std::function<double()>& sorgenteCasuale() {
    static std::function<double()> sorgente;
    return sorgente;
}

// A reply value read as a number; nullopt when it is none.
std::optional<double> numeroDi(const QString& valore) {
    bool ok = false;
    const double n = valore.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}
} // namespace

double casuale() {
    if (sorgenteCasuale())
        return sorgenteCasuale()();
    return QRandomGenerator::global()->generateDouble();
}

void impostaCasuale(std::function<double()> sorgente) {
    sorgenteCasuale() = std::move(sorgente);
}

int interoDi(const QString& valore, bool* ok) {
    const auto n = numeroDi(valore);
    // Values beyond the 32-bit range are not whole numbers the menu can use.
    const bool valido = n && std::fabs(*n) < 2147483648.0;
    if (ok)
        *ok = valido;
    // The range check comes first because casting a double that does not fit an int is undefined.
    // "-3.7" gives -3, and "3000000000" gives 0 with *ok false.
    return valido ? int(std::trunc(*n)) : 0;
}

int figuraOnline(const UrlVars& risposta, double r) {
    const int n = std::max(0, interoDi(risposta.value(QStringLiteral("numpl"))));
    // With numpl 12 and r 0.7 this is 12 + 2.4 + 1 = 15.4, shown as 15.
    return int(std::floor(n + n / 5.0 + std::round(r)));
}

int muoviFiguraOnline(int figura, double moneta, double passo) {
    // A passo in [0, 1) gives a step from 0 to 4; 0.6 gives 2.4, so 2. A moneta of 0.5 or more
    // adds the step, a lower one subtracts it.
    const int passoIntero = int(std::round(passo * 4));
    const int nuova = std::round(moneta) >= 1 ? figura + passoIntero : figura - passoIntero;
    return std::max(1, nuova);
}

EsitoCampionato leggiCampCurr(const UrlVars& risposta) {
    // The presence of the key decides, whatever its value, and it wins over any STATUS.
    if (risposta.contains(QStringLiteral("0")))
        return EsitoCampionato::Nessuno;
    bool ok = false;
    const int status = interoDi(risposta.value(QStringLiteral("STATUS")), &ok);
    // A missing or non-numeric STATUS ends like a number outside 1 to 3.
    if (!ok)
        return EsitoCampionato::Altro;
    switch (status) {
    case 1:
        return EsitoCampionato::InCorso;
    case 2:
        return EsitoCampionato::InCalcolo;
    case 3:
        return EsitoCampionato::Classifica;
    default:
        return EsitoCampionato::Altro;
    }
}

EsitoEntrata leggiEntrata(const UrlVars& risposta) {
    EsitoEntrata esito;
    // numeroDi is used here, not interoDi, because interoDi turns a missing "0" into 0, which
    // would read as an order to create a table.
    const auto stato = numeroDi(risposta.value(QStringLiteral("0")));
    if (stato && *stato == 0) {
        esito.tipo = TipoEntrata::Crea;
        // Not checked here: a missing or non-numeric "6" leaves 0, so the caller must test the
        // kind.
        esito.tipoDaCreare = interoDi(risposta.value(QStringLiteral("6")));
        return esito;
    }
    // Reached only when "0" is not zero, so a create reply is not refused even if it carries
    // AUTHOK 2.
    if ((stato && *stato == 2) || risposta.value(QStringLiteral("AUTHOK")) == QLatin1String("2")) {
        esito.tipo = TipoEntrata::Rifiuto;
        return esito;
    }

    TavoloDaRaggiungere& t = esito.tavolo;
    t.gameId = risposta.value(QStringLiteral("1"));
    t.gameName = risposta.value(QStringLiteral("2"));
    t.seat = risposta.value(QStringLiteral("3"));
    t.dbUrl = risposta.value(QStringLiteral("4"));
    t.token = risposta.value(QStringLiteral("7"));
    // In a join reply only the exact text "1" means two seats; anything else gives four seats and
    // type 2.
    const bool dueSedie = risposta.value(QStringLiteral("6")) == QLatin1String("1");
    t.numPlayers = dueSedie ? 2 : 4;
    t.gameType = dueSedie ? 1 : 2;
    t.sfida = risposta.contains(QStringLiteral("5")) &&
              risposta.value(QStringLiteral("5")) == QLatin1String("0");

    // The table screen reads the id and the seat as integers: a reply that
    // does not give them names no table the player could sit at.
    bool idOk = false;
    // Only the success flag matters, since the id stays text. A 64-bit parse lets through ids too
    // large for an int.
    t.gameId.trimmed().toLongLong(&idOk);
    bool seatOk = false;
    const int seat = t.seat.trimmed().toInt(&seatOk);
    // The limit depends on the table: seat 3 is accepted with four players and rejected with two.
    if (!idOk || !seatOk || seat < 1 || seat > t.numPlayers) {
        esito.tipo = TipoEntrata::Illeggibile;
        return esito;
    }
    esito.tipo = TipoEntrata::Unisciti;
    return esito;
}

QString nomePartita(const QString& nomeGiocatore, const QTime& ora) {
    // "Uno Due" at 9:05:03 gives "Uno 09:05:03". A name that starts with a blank has an empty
    // first word.
    const QString primaParola = nomeGiocatore.section(QLatin1Char(' '), 0, 0);
    return primaParola + QLatin1Char(' ') + ora.toString(QStringLiteral("HH:mm:ss"));
}

FormVars variabiliCreazione(const DatiGiocatore& g, const QString& nome, int tipopartita,
                            int punteggio, bool guantoGiocato) {
    FormVars v;
    // The table's name travels as "gName", while "gamename" carries the session id. For any kind
    // but 1, punteggio is ignored.
    v.add(QStringLiteral("p1"), g.pid)
        .add(QStringLiteral("gName"), nome)
        .add(QStringLiteral("gamename"), g.sessionid)
        .add(QStringLiteral("pname"), g.nome)
        .add(QStringLiteral("ppic"), g.pic)
        .add(QStringLiteral("purl"), g.url)
        .add(QStringLiteral("numplayer"), tipopartita == 1 ? 2 : 4)
        .add(QStringLiteral("gtype"), tipopartita)
        // A four-seat table is always played to 101.
        .add(QStringLiteral("ws"), tipopartita == 1 ? punteggio : 101)
        .add(QStringLiteral("isPassword"), 0)
        .add(QStringLiteral("punticl"), guantoGiocato ? "4" : "2")
        .add(QStringLiteral("Isfriendly"), "1");
    return v;
}

EsitoCreazione leggiCreazione(const UrlVars& risposta) {
    EsitoCreazione esito;
    // "@AUTHOK" and "AUTHOK" are two different keys, and an expired session is reported before a
    // reached limit.
    if (risposta.value(QStringLiteral("@AUTHOK")) == QLatin1String("0")) {
        esito.tipo = TipoCreazione::SessioneScaduta;
        return esito;
    }
    if (risposta.value(QStringLiteral("AUTHOK")) == QLatin1String("2")) {
        esito.tipo = TipoCreazione::Limite;
        return esito;
    }
    esito.gameId = risposta.value(QStringLiteral("@ID"));
    esito.dbUrl = risposta.value(QStringLiteral("dbURL"));
    esito.token = risposta.value(QStringLiteral("gametoken"));
    bool ok = false;
    esito.gameId.trimmed().toLongLong(&ok);
    // The fields are filled before this test, so an Illeggibile result can still hold an address
    // and a token; check tipo first.
    esito.tipo = ok ? TipoCreazione::Creata : TipoCreazione::Illeggibile;
    return esito;
}

} // namespace MobMainRegole
