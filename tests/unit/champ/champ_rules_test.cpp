// The championship screens' rules without a screen: texts, replies, the
// order and window of the classifications, scrolling, picture addresses.
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace RegoleCampionato;
using Esito = RispostaGioca::Esito;

namespace {

// The hours, the factor, the end date and the ended flag can vary between cases; the id, the start
// date and the other arguments are fixed. With no end given, the record holds a null string as its
// end date.
Campionato record(int h1, int h2, int factor, const QString& end = QString(),
                  bool terminato = false) {
    return Campionato(77, QStringLiteral("2000-02-28 00:00:00"), end, QStringLiteral("1:2:3:4:5"),
                      h1, h2, 20, 20, factor, terminato);
}

// Values go in already decoded, with a plain space where a reply body has %20, since these tests
// hand the variables straight to the rules and parse no body. fromUtf8 keeps accented letters
// intact.
UrlVars vars(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    UrlVars v;
    for (const auto& [k, val] : pairs)
        v.insert(QString::fromUtf8(k), QString::fromUtf8(val));
    return v;
}

// Reduces the rows to their names, so that one comparison checks the whole order and a failure
// prints both lists.
QStringList nomi(const QList<PlayerCampionato>& righe) {
    QStringList out;
    for (const PlayerCampionato& p : righe)
        out.append(p.nome());
    return out;
}

} // namespace

TEST(ChampTexts, InfoTextByHoursAndFactor) {
    // A null championship is a valid argument: it selects the text that sends the player back on
    // Monday.
    EXPECT_EQ(testoInfo(nullptr), "I campionati si svolgono dal lunedì al venerdì. Torna lunedì "
                                  "prossimo ed inizia la scalata verso il podio!");
    const QString inizio = "Entra gratis nel campionato! Puoi giocare dal lunedì al venerdì "
                           "negli orari ";
    struct Caso {
        int h1, h2, factor;
        QString attesa;
    };
    const QString validi = " I punti guadagnati saranno validi anche per la classifica generale";
    // An hour h prints as the window from h to h + 1, so 23 gives "23-24" and does not wrap to 0.
    // Factors 2, 3 and 10 have wording of their own; 1 and 5 both end with the sentence in validi,
    // so a factor of 5 is not mentioned to the player.
    const Caso casi[] = {
        {15, 21, 3,
         inizio + "15-16 e 21-22. Arricchisci di coppe il tuo palmares! I punti guadagnati "
                  "saranno triplicati in classifica generale"},
        {18, 21, 2,
         inizio + "18-19 e 21-22. Arricchisci di coppe il tuo palmares! I punti guadagnati "
                  "saranno raddoppiati in classifica generale"},
        {0, 23, 10,
         inizio + "0-1 e 23-24. Arricchisci di coppe il tuo palmares! I punti guadagnati "
                  "saranno moltiplicati per 10 in classifica generale"},
        {9, 10, 1, inizio + "9-10 e 10-11. Arricchisci di coppe il tuo palmares!" + validi},
        {9, 10, 5, inizio + "9-10 e 10-11. Arricchisci di coppe il tuo palmares!" + validi},
    };
    for (const Caso& c : casi) {
        // testoInfo takes a pointer, so the record needs a name and must outlive the call.
        const Campionato camp = record(c.h1, c.h2, c.factor);
        EXPECT_EQ(testoInfo(&camp), c.attesa) << c.h1 << " " << c.factor;
    }
}

// A 0 in either place counts as "hour not known" here and selects the general text, unlike
// testoInfo, which prints hour 0 as "0-1".
TEST(ChampTexts, RulesNeedBothHours) {
    const QString resto = "<li>Al termine del campionato, i punti guadagnati saranno aggiunti in "
                          "classifica generale.</li><li>Per il conteggio della classifica, a "
                          "parità di punteggio, farà fede la data di iscrizione.</li></ul>";
    EXPECT_EQ(testoRegole(15, 21),
              "<ul><li>Si gioca dal lunedì al venerdì negli orari 15-16 e 21-22.</li>" + resto);
    const QString generale = "<ul><li> Il Campionato viene giocato settimanalmente. Ogni giorno "
                             "vengono aperte 2 finestre temporali in cui giocare</li>" +
                             resto;
    EXPECT_EQ(testoRegole(0, 21), generale);
    EXPECT_EQ(testoRegole(18, 0), generale);
    EXPECT_EQ(testoRegole(0, 0), generale);
}

// The end date is read as local time, so the line names the same day and
// hour wherever the phone is.
TEST(ChampTexts, EndLineInThreeTimeZones) {
    const QByteArray prima = qgetenv("TZ");
    // The checks in this loop are EXPECT and not ASSERT: a failing zone must not leave the
    // function before TZ is put back below.
    for (const char* tz : {"UTC", "America/Los_Angeles", "Asia/Tokyo"}) {
        qputenv("TZ", tz);
        tzset();
        // The hour printed is the second hour plus one, not the hour of the end date: 21 gives
        // 22:00 although the date says 18:00. Read as UTC, 18:00 would already be 4 March in
        // Tokyo, and the line would name the wrong day.
        EXPECT_EQ(testoFine(record(18, 21, 2, "2000-03-03 18:00:00")),
                  "Termina Ven 3 Mar 2000 ore 22:00")
            << tz;
        // The ended flag turns "Termina" into "Terminato". Month and day may come without a
        // leading zero.
        EXPECT_EQ(testoFine(record(18, 21, 2, "2019-3-4 09:05:00", true)),
                  "Terminato Lun 4 Mar 2019 ore 22:00")
            << tz;
        EXPECT_EQ(testoFine(record(18, 20, 2, "2026-12-27 23:59:59")),
                  "Termina Dom 27 Dic 2026 ore 21:00")
            << tz;
    }
    // TZ belongs to the whole process, so without this later tests would run in the last zone of
    // the loop. The tzset after it makes the C library take up the restored value.
    if (prima.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", prima);
    tzset();
    // An end that cannot be read leaves the date out, not the line.
    EXPECT_EQ(testoFine(record(18, 21, 2, "venerdì")), "Termina  ore 22:00");
}

TEST(ChampTexts, NotNowBox) {
    const QString inizio = "Il prossimo orario disponibile per giocare è ";
    const QString finito = "Il Campionato è terminato, torna per consultare la classifica finale "
                           "e attendi la prossima settimana per un nuovo campionato!";
    // With quando 1 or 2 the text says "oggi" or "domani" and the day is not shown. With 0 the day
    // is named, counting from Monday as 1, so 3 is "Mercoledì" and 7 "Domenica"; 8 has no name and
    // leaves a gap before "alle". Day 99 means the championship is over and wins over quando, as
    // {99, 1, 21} shows.
    struct Caso {
        int day, quando, hour;
        QString attesa;
    } casi[] = {
        {0, 1, 21, inizio + "oggi alle 21"},
        {5, 2, 18, inizio + "domani alle 18"},
        {3, 0, 15, inizio + "Mercoledì alle 15"},
        {7, 0, 9, inizio + "Domenica alle 9"},
        {8, 0, 15, inizio + " alle 15"},
        {99, 1, 21, finito},
        {99, 0, 0, finito},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(testoNonOra(c.day, c.quando, c.hour), c.attesa) << c.day << " " << c.quando;
}

TEST(ChampReplies, EntryInBothForms) {
    // "0=n" announces named values. Any other "0" tried here is itself the entry, a list in the
    // order points, games, ended flag, NUMG; both forms must give the same result.
    const auto n = leggiEntrata(vars(
        {{"0", "n"}, {"POINTS", "12.9"}, {"NUM_GAMES", "3"}, {"TERMINATO", "0"}, {"NUMG", "40"}}));
    const auto campi = leggiEntrata(vars({{"0", "12.9;3;0;40"}}));
    for (const auto& d : {n, campi}) {
        // The optional is dereferenced right after, so an empty one has to stop the test here.
        ASSERT_TRUE(d.has_value());
        EXPECT_DOUBLE_EQ(d->points, 12.9);
        EXPECT_EQ(d->numgames, 3);
        EXPECT_EQ(d->numg, 40);
    }
    // Missing or empty values count as 0; a fraction of a count is cut.
    const auto vuota = leggiEntrata(vars({{"0", "n"}, {"NUM_GAMES", "2.7"}, {"NUMG", ""}}));
    ASSERT_TRUE(vuota.has_value());
    EXPECT_EQ(vuota->points, 0);
    EXPECT_EQ(vuota->numgames, 2);
    EXPECT_EQ(vuota->numg, 0);
    const auto corta = leggiEntrata(vars({{"0", "5"}}));
    ASSERT_TRUE(corta.has_value());
    EXPECT_EQ(corta->points, 5);
    EXPECT_EQ(corta->numg, 0);
    // Without the key "0" there is no entry at all, even though POINTS is present.
    EXPECT_FALSE(leggiEntrata(vars({{"POINTS", "3"}})).has_value());
}

TEST(ChampReplies, SeatAnswers) {
    // A seat comes in two forms. "0=1" joins a table: key 1 is the game id, 3 the seat and 4 the
    // database, which may be missing. GAMEID with no "0" is the other form, where the seat is "1"
    // without the reply saying so. An empty "0" counts as 0 and gives NonOra, while a missing "0"
    // without a usable GAMEID gives Altro.
    struct Caso {
        UrlVars v;
        Esito esito;
        QString gameid, gamepos, db;
    } casi[] = {
        {vars({{"0", "1"}, {"1", "1201"}, {"2", "x"}, {"3", "2"}, {"4", "db2"}}), Esito::Posto,
         "1201", "2", "db2"},
        {vars({{"0", "1"}, {"1", "1201"}, {"3", "1"}}), Esito::Posto, "1201", "1", ""},
        {vars({{"GAMEID", "1300"}, {"dbURL", "db1"}}), Esito::Posto, "1300", "1", "db1"},
        // A seat needs a numeric game id, and a join a seat of a two-seat table.
        {vars({{"0", "1"}, {"1", "abc"}, {"3", "2"}}), Esito::Altro, "", "", ""},
        {vars({{"0", "1"}, {"1", "1201"}, {"3", "3"}}), Esito::Altro, "", "", ""},
        {vars({{"0", "1"}, {"1", "1201"}}), Esito::Altro, "", "", ""},
        {vars({{"GAMEID", ""}}), Esito::Altro, "", "", ""},
        {vars({{"dbURL", "db1"}}), Esito::Altro, "", "", ""},
        {vars({{"0", "0"}, {"day", "3"}, {"hour", "15"}}), Esito::NonOra, "", "", ""},
        {vars({{"0", ""}}), Esito::NonOra, "", "", ""},
        {vars({{"0", "98"}}), Esito::Limite, "", "", ""},
        {vars({{"0", "5"}}), Esito::Altro, "", "", ""},
        {vars({{"0", "NOK"}}), Esito::Altro, "", "", ""},
    };
    for (const Caso& c : casi) {
        const RispostaGioca r = leggiGioca(c.v);
        EXPECT_EQ(r.esito, c.esito) << c.v.value("0").toStdString();
        // Checked for refused replies too: a rejected id such as "abc", or a valid id with seat 3,
        // must not leak into the result, so the fields stay empty.
        EXPECT_EQ(r.gameid, c.gameid);
        EXPECT_EQ(r.gamepos, c.gamepos);
        EXPECT_EQ(r.dbUrl, c.db);
    }
    // These are the three values testoNonOra needs; note that it takes quando before hour.
    const RispostaGioca nonOra =
        leggiGioca(vars({{"0", "0"}, {"day", "3"}, {"hour", "15"}, {"quando", "2"}}));
    EXPECT_EQ(nonOra.day, 3);
    EXPECT_EQ(nonOra.hour, 15);
    EXPECT_EQ(nonOra.quando, 2);
}

TEST(ChampReplies, EndPollAndRefresh) {
    EXPECT_TRUE(campionatoTerminato(vars({{"0", "0"}})));
    EXPECT_FALSE(campionatoTerminato(vars({{"0", "1"}})));
    // An empty value does not end the championship, although leggiGioca reads an empty "0" as 0.
    // An unclear poll reply leaves it running.
    EXPECT_FALSE(campionatoTerminato(vars({{"0", ""}})));
    EXPECT_FALSE(campionatoTerminato(vars({})));
    const auto r = leggiRefresh(vars({{"NUM_GAMES", "4"}, {"POINTS", "8.6"}}));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->numgames, 4);
    // The refresh cuts points to a whole number, 8.6 to 8, whereas leggiEntrata keeps 12.9 as it
    // is.
    EXPECT_EQ(r->points, 8);
    EXPECT_FALSE(leggiRefresh(vars({{"0", "x"}, {"NUM_GAMES", "4"}})).has_value());
}

TEST(ChampRules, PartialSortKeys) {
    // Equal points: the earlier entry first, no date before every date, then
    // the name ignoring case; fractions of points are cut.
    UrlVars v = vars({{"0", "Bruno;2;10;0;2024-05-13 10:00:00"},
                      {"1", "anna;1;10;0;2024-05-13 10:00:00"},
                      {"2", "Carla;3;10;0;2024-05-13 09:00:00"},
                      {"3", "Dario;4;10.9;9"},
                      {"4", "Elena;5;12.7;0;2024-05-14 10:00:00"},
                      {"5", "Fabio;6;10;0;"},
                      {"6", "solo due;campi"}});
    // The flag true selects the partial layout, whose fifth field is the date. The row with two
    // fields is dropped, hence six rows from seven values. Dario and Fabio both have 10 points and
    // no date, so the name decides between them, as it does between anna and Bruno.
    QList<PlayerCampionato> r = righeClassifica(v, true);
    ASSERT_EQ(r.size(), 6);
    ordinaParziale(r);
    EXPECT_EQ(nomi(r), (QStringList{"Elena", "Dario", "Fabio", "Carla", "anna", "Bruno"}));
    EXPECT_EQ(r[0].points(), 12);
    // Places follow the sorted order, not the reply: Dario's fourth field is 9, yet he ends up at
    // 2.
    for (int j = 0; j < r.size(); ++j)
        EXPECT_EQ(r[j].position(), j + 1);
    EXPECT_EQ(r[1].datenumber(), 0);
    // The key "-1" marks an empty list and wins over a row sent along with it.
    EXPECT_TRUE(righeClassifica(vars({{"-1", "norow"}, {"0", "a;1;2;3"}}), true).isEmpty());
    EXPECT_TRUE(righeClassifica(vars({{"-1", "0"}}), false).isEmpty());
}

TEST(ChampRules, PartialWindow) {
    struct Caso {
        int indice;
        bool miaPos;
        int inizio, fine, rigaPropria;
    } casi[] = {
        {3, true, 0, 20, 3},    // fourth place: the first 20
        {15, true, 5, 25, 10},  // rows 5 to 24, own row eleventh
        {22, true, 12, 25, 10}, // near the end: only 13 rows
        {0, true, 0, 20, 0},    // absent (or first): the first 20
        {15, false, 0, 20, 15},
    };
    for (const Caso& c : casi) {
        // The window is half open and starts ten rows before the own one, but not below 0. Index
        // 15 gives 5 to 25; index 22 gives 12, and the end stops at the 25 rows there are instead
        // of 32.
        const Finestra f = finestraParziale(25, c.indice, c.miaPos);
        EXPECT_EQ(f.inizio, c.inizio) << c.indice;
        EXPECT_EQ(f.fine, c.fine) << c.indice;
        // The rows shown, as the screen takes them, hold the own row at that
        // line: the line the list scrolls to.
        QList<PlayerCampionato> mostrate;
        for (int j = f.inizio; j < f.fine; ++j)
            mostrate.append(PlayerCampionato(
                QString::number(j), j == c.indice ? "io" : QString::number(100 + j), 1, 0, ""));
        // indiceProprio answers 0 for the first row and also for an absent player, so the two
        // cases share one line in the table.
        EXPECT_EQ(indiceProprio(mostrate, "io"), c.rigaPropria) << c.indice;
    }
    const Finestra pochi = finestraParziale(4, 2, true);
    EXPECT_EQ(pochi.inizio, 0);
    EXPECT_EQ(pochi.fine, 4);
    const Finestra niente = finestraParziale(0, 0, false);
    EXPECT_EQ(niente.fine - niente.inizio, 0);
}

// The limit is n x R - P but at least one row: 8 x 100 - 500 is 300, while 5 rows give 0 and so
// 100. After a reply the own row is shown with one row above it, (5 - 1) x 100 = 400. Rows 0 and 1
// keep the current offset, 42, and the top-20 view goes back to 0.
TEST(ChampRules, ScrollLimitAndOffset) {
    EXPECT_DOUBLE_EQ(scrollMassimo(0, 100, 500), 100);
    EXPECT_DOUBLE_EQ(scrollMassimo(5, 100, 500), 100); // n x R equal to P
    EXPECT_DOUBLE_EQ(scrollMassimo(8, 100, 500), 300);
    EXPECT_DOUBLE_EQ(offsetDopoRisposta(5, 100, true, 42), 400);
    EXPECT_DOUBLE_EQ(offsetDopoRisposta(1, 100, true, 42), 42);
    EXPECT_DOUBLE_EQ(offsetDopoRisposta(0, 100, true, 42), 42);
    EXPECT_DOUBLE_EQ(offsetDopoRisposta(5, 100, false, 42), 0);

    const QList<PlayerCampionato> r = {PlayerCampionato("a", "7", 1, 1, ""),
                                       PlayerCampionato("b", "9", 1, 2, ""),
                                       PlayerCampionato("c", "7", 1, 3, "")};
    EXPECT_EQ(indiceProprio(r, "7"), 2); // the later row decides
    EXPECT_EQ(indiceProprio(r, "8"), 0);
}

TEST(ChampRules, FinalOrderedByPlace) {
    // With false the fourth field is the place sent by the server and a fifth is ignored, so
    // datenumber stays 0. Three fields are enough for a row; its place is then 0, which sorts
    // before 1.
    QList<PlayerCampionato> r = righeClassifica(vars({{"0", "Terzo;3;10;3"},
                                                      {"1", "Primo;1;30;1;ignorato"},
                                                      {"2", "Senza posto;9;50"},
                                                      {"3", "Secondo;2;20;2"}}),
                                                false);
    ordinaFinale(r);
    EXPECT_EQ(nomi(r), (QStringList{"Senza posto", "Primo", "Secondo", "Terzo"}));
    EXPECT_EQ(r[0].position(), 0);
    EXPECT_EQ(r[1].datenumber(), 0);
}

TEST(ChampRules, HistoryNewestFirst) {
    // The fields are start date, place and points, and anything after them is ignored. The date
    // becomes one number, year, month, day, so 2019-03-04 is 20190304 and sorting by it descending
    // puts the newest first.
    QList<MioRisultato> r = righeHistory(vars({{"0", "2019-02-25 00:00:00;12;20"},
                                               {"1", "2019-03-04 00:00:00;1;48;extra"},
                                               {"2", "2018-12-31 00:00:00;x;y"}}));
    ordinaHistory(r);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].startdateNum(), 20190304);
    EXPECT_EQ(dataBreve(r[0].startdate()), "4-3-2019");
    EXPECT_EQ(r[0].position(), 1);
    EXPECT_EQ(r[1].startdateNum(), 20190225);
    EXPECT_EQ(r[2].position(), 0); // not a number
    EXPECT_EQ(r[2].punti(), 0);
    EXPECT_TRUE(righeHistory(vars({{"-1", "norow"}})).isEmpty());
    EXPECT_TRUE(invitoHistory(vars({{"-1", "norow"}})));
    EXPECT_TRUE(invitoHistory(vars({{"-1", "0"}})));
    // An unknown value under "-1" does not bring up the invitation; "norow" and "0" do.
    EXPECT_FALSE(invitoHistory(vars({{"-1", "altro"}})));
}

TEST(ChampRules, PictureAddress) {
    // Exactly one slash joins base and id, whether or not the base ends with one. The id is
    // percent-encoded, so a "/" or "?" inside it stays part of a single path segment. An empty id,
    // an empty base or a scheme other than http and https gives an empty address.
    EXPECT_EQ(indirizzoPicture("https://pics.example/", "1234"),
              "https://pics.example/1234/picture?width=200");
    EXPECT_EQ(indirizzoPicture("http://127.0.0.1:8/p", "a/b?c d"),
              "http://127.0.0.1:8/p/a%2Fb%3Fc%20d/picture?width=200");
    EXPECT_EQ(indirizzoPicture("https://pics.example/", ""), "");
    EXPECT_EQ(indirizzoPicture("file:///etc/", "1"), "");
    EXPECT_EQ(indirizzoPicture("javascript:alert(1)", "1"), "");
    EXPECT_EQ(indirizzoPicture("", "1"), "");
}
