// The main menu's reading of server replies: online figure, championship
// routing, quick-game entry and game creation.
#include "Mobile/Viewer/MobMainRegole.h"
#include "support/ReplyVars.h"

#include <gtest/gtest.h>

using namespace MobMainRegole;

TEST(MenuOnline, FigureFromNumplWithTheRoundedDie) {
    struct Case {
        const char* numpl; // nullptr: key missing
        double r;
        int figura;
    };
    const Case cases[] = {
        {"10", 0.0, 12},   {"10", 0.49, 12},  {"10", 0.5, 13},   {"10", 0.99, 13},
        {"7", 0.2, 8},     {"7", 0.7, 9},     {"0", 0.1, 0},     {"0", 0.9, 1},
        {nullptr, 0.3, 0}, {nullptr, 0.6, 1}, {"tanti", 0.6, 1}, {"12.9", 0.0, 14},
    };
    for (const auto& c : cases) {
        UrlVars v;
        // A null entry leaves the key out. A missing key and a text that is no number both count
        // as 0 players, so the die alone decides between 0 and 1.
        if (c.numpl)
            v.insert(QStringLiteral("numpl"), QString::fromUtf8(c.numpl));
        EXPECT_EQ(figuraOnline(v, c.r), c.figura)
            << (c.numpl ? c.numpl : "(missing)") << " r=" << c.r;
    }
}

TEST(MenuOnline, OptionsScreenMovesTheFigureButNeverBelowOne) {
    // coin < 0.5 goes down, >= 0.5 goes up; the step is round(passo * 4): 0..4.
    EXPECT_EQ(muoviFiguraOnline(12, 0.9, 0.99), 16);
    // The step is 0.1 * 4 = 0.4, which rounds to 0: an upward coin can leave the figure where it
    // was.
    EXPECT_EQ(muoviFiguraOnline(12, 0.9, 0.1), 12);
    // A coin of 0.1 goes down by 0.5 * 4 = 2, from 12 to 10.
    EXPECT_EQ(muoviFiguraOnline(12, 0.1, 0.5), 10);
    // The step of 4 would give -2, so the floor of 1 takes over.
    EXPECT_EQ(muoviFiguraOnline(2, 0.1, 0.99), 1);
    // The floor holds on the way up too: 0 plus a step of 0 becomes 1.
    EXPECT_EQ(muoviFiguraOnline(0, 0.9, 0.0), 1);
}

TEST(MenuCampionato, ReplyRouting) {
    struct Case {
        UrlVars reply;
        EsitoCampionato esito;
        const char* why;
    };
    // Key "0" counts by being there, whatever its value, and is looked at before STATUS. STATUS is
    // compared as a number, so "3.0" equals 3; a missing or unreadable one falls in with the
    // unknown values instead of being an error of its own.
    const Case cases[] = {
        {vars({{"0", "norow"}}), EsitoCampionato::Nessuno, "key 0 alone"},
        {vars({{"0", ""}, {"STATUS", "1"}}), EsitoCampionato::Nessuno, "key 0 wins over STATUS"},
        {vars({{"STATUS", "1"}, {"ID", "7"}}), EsitoCampionato::InCorso, "running"},
        {vars({{"STATUS", "2"}}), EsitoCampionato::InCalcolo, "being computed"},
        {vars({{"STATUS", "3"}}), EsitoCampionato::Classifica, "final classification"},
        {vars({{"STATUS", "3.0"}}), EsitoCampionato::Classifica, "whole-number value"},
        {vars({{"STATUS", "4"}}), EsitoCampionato::Altro, "unknown status"},
        {vars({{"STATUS", "x"}}), EsitoCampionato::Altro, "not a number"},
        {vars({{"ID", "7"}}), EsitoCampionato::Altro, "no status"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leggiCampCurr(c.reply), c.esito) << c.why;
}

TEST(MenuEntrata, RoutingTable) {
    struct Case {
        UrlVars reply;
        TipoEntrata tipo;
        const char* why;
    };
    // The order of the tests matters. A "0" of 0 means create, even beside AUTHOK = 2; then a "0"
    // of 2 or an AUTHOK of 2 refuses, even when the rest would allow a join. What is left joins
    // only if key "1" is a number and the seat in key "3" fits the table: 1 to 2 when key "6" is
    // 1, 1 to 4 when it is 2. A missing "0" does not prevent a join.
    const Case cases[] = {
        {vars({{"0", "0"}, {"6", "1"}}), TipoEntrata::Crea, "no table waiting"},
        {vars({{"0", "0"}, {"6", "2"}, {"AUTHOK", "2"}}), TipoEntrata::Crea, "create tested first"},
        {vars({{"0", "2"}}), TipoEntrata::Rifiuto, "0 = 2"},
        {vars({{"0", "2.0"}}), TipoEntrata::Rifiuto, "0 compared as a number"},
        {vars({{"0", "1"}, {"AUTHOK", "2"}, {"1", "1001"}, {"3", "2"}, {"6", "1"}}),
         TipoEntrata::Rifiuto, "AUTHOK = 2"},
        {vars({{"0", "1"}, {"1", "1001"}, {"3", "2"}, {"6", "1"}}), TipoEntrata::Unisciti, "join"},
        {vars({{"1", "1001"}, {"3", "4"}, {"6", "2"}}), TipoEntrata::Unisciti, "no 0 at all: join"},
        {vars({{"0", "1"}, {"1", "abc"}, {"3", "2"}, {"6", "1"}}), TipoEntrata::Illeggibile,
         "game id not numeric"},
        {vars({{"0", "1"}, {"3", "2"}, {"6", "1"}}), TipoEntrata::Illeggibile, "game id missing"},
        {vars({{"0", "1"}, {"1", "1001"}, {"3", "3"}, {"6", "1"}}), TipoEntrata::Illeggibile,
         "seat 3 at two seats"},
        {vars({{"0", "1"}, {"1", "1001"}, {"3", "0"}, {"6", "2"}}), TipoEntrata::Illeggibile,
         "seat 0"},
        {vars({{"0", "1"}, {"1", "1001"}, {"3", "5"}, {"6", "2"}}), TipoEntrata::Illeggibile,
         "seat 5 at four seats"},
    };
    // Only the kind is compared here; the details of a join are read in the next test.
    for (const auto& c : cases)
        EXPECT_EQ(leggiEntrata(c.reply).tipo, c.tipo) << c.why;
}

TEST(MenuEntrata, JoinDetailsAndChallengeMark) {
    // Seat 3 is valid only because key "6" is 2, which makes a table of four.
    const auto e = leggiEntrata(vars({{"0", "1"},
                                      {"1", "1004"},
                                      {"2", "Mario 10:00:00"},
                                      {"3", "3"},
                                      {"4", "db://x"},
                                      {"5", "0"},
                                      {"6", "2"},
                                      {"7", "abcdefghijklmnopqrstuvwx"}}));
    ASSERT_EQ(e.tipo, TipoEntrata::Unisciti);
    EXPECT_EQ(e.tavolo.gameId, "1004");
    EXPECT_EQ(e.tavolo.gameName, "Mario 10:00:00");
    EXPECT_EQ(e.tavolo.seat, "3");
    EXPECT_EQ(e.tavolo.dbUrl, "db://x");
    EXPECT_EQ(e.tavolo.token, "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(e.tavolo.numPlayers, 4);
    EXPECT_EQ(e.tavolo.gameType, 2);
    // The challenge mark is key "5" with the value "0".
    EXPECT_TRUE(e.tavolo.sfida);

    // Without key "5" there is no challenge: a missing key must not be taken for 0, as an ordinary
    // number conversion would do. The name, address and token are left out as well.
    const auto noMark = leggiEntrata(vars({{"0", "1"}, {"1", "1"}, {"3", "1"}, {"6", "1"}}));
    EXPECT_FALSE(noMark.tavolo.sfida);
    EXPECT_EQ(noMark.tavolo.numPlayers, 2);
    EXPECT_EQ(noMark.tavolo.gameType, 1);
    // Key "5" is present here but is not 0, so it is no mark either.
    const auto otherMark =
        leggiEntrata(vars({{"0", "1"}, {"1", "1"}, {"3", "1"}, {"5", "1"}, {"6", "1"}}));
    EXPECT_FALSE(otherMark.tavolo.sfida);
}

TEST(MenuCreazione, GameNameIsTheFirstWordAndTheTime) {
    // Hours, minutes and seconds are padded to two digits, so 9:5:7 becomes 09:05:07.
    EXPECT_EQ(nomePartita("Mario Rossi", QTime(9, 5, 7)), "Mario 09:05:07");
    EXPECT_EQ(nomePartita("Mario", QTime(9, 5, 7)), "Mario 09:05:07");
    // All that follows the first space is dropped, not just the last word.
    EXPECT_EQ(nomePartita("Mario De Rossi", QTime(23, 59, 0)), "Mario 23:59:00");
}

TEST(MenuCreazione, ExactBodies) {
    DatiGiocatore g{"42", "Mario Rossi", "http://pic", "http://url", 777};
    struct Case {
        int tipo;
        int punteggio;
        bool guanto;
        const char* numplayer;
        const char* ws;
        const char* punticl;
    };
    // The kind decides the seats, 2 or 4, and with four seats the target asked for is ignored: 51
    // and 1 both go out as 101. The glove alone decides "punticl", 4 with it and 2 without,
    // whatever the kind or the target.
    const Case cases[] = {
        {1, 51, true, "2", "51", "4"},
        {1, 1, false, "2", "1", "2"},
        {2, 51, false, "4", "101", "2"}, // four seats always 101
        {2, 1, true, "4", "101", "4"},
    };
    for (const auto& c : cases) {
        const FormVars v = variabiliCreazione(g, "Mario 09:05:07", c.tipo, c.punteggio, c.guanto);
        // A list of pairs, not a map, so the order of the fields is checked along with their
        // values. "gName" takes the short name with the time, while "pname" keeps the player's
        // full name.
        QList<QPair<QString, QString>> atteso = {
            {"p1", "42"},
            {"gName", "Mario 09:05:07"},
            {"gamename", "777"},
            {"pname", "Mario Rossi"},
            {"ppic", "http://pic"},
            {"purl", "http://url"},
            {"numplayer", c.numplayer},
            {"gtype", QString::number(c.tipo)},
            {"ws", c.ws},
            {"isPassword", "0"},
            {"punticl", c.punticl},
            {"Isfriendly", "1"},
        };
        EXPECT_EQ(v.pairs(), atteso) << "kind " << c.tipo << " target " << c.punteggio;
    }
}

TEST(MenuCreazione, ReplyOrder) {
    struct Case {
        UrlVars reply;
        TipoCreazione tipo;
        const char* why;
    };
    // The first reply matches three outcomes at once and so fixes the order: "@AUTHOK" of 0 wins
    // over "AUTHOK" of 2, which wins over a usable "@ID". Only then must "@ID" be a number for the
    // game to count as created.
    const Case cases[] = {
        {vars({{"@AUTHOK", "0"}, {"AUTHOK", "2"}, {"@ID", "5"}}), TipoCreazione::SessioneScaduta,
         "expired sign-in shown alone"},
        {vars({{"AUTHOK", "2"}, {"@ID", "5"}}), TipoCreazione::Limite, "daily limit"},
        {vars({{"@AUTHOK", "1"}, {"@ID", "1001"}, {"dbURL", "d"}, {"gametoken", "t"}}),
         TipoCreazione::Creata, "created"},
        {vars({{"dbURL", "d"}, {"gametoken", "t"}}), TipoCreazione::Illeggibile, "no @ID"},
        {vars({{"@ID", "nuovo"}}), TipoCreazione::Illeggibile, "@ID not numeric"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leggiCreazione(c.reply).tipo, c.tipo) << c.why;
    // There is no "@AUTHOK" in this reply, and the details are still read. The id stays a string.
    const auto ok = leggiCreazione(vars({{"@ID", "1001"}, {"dbURL", "d"}, {"gametoken", "t"}}));
    EXPECT_EQ(ok.gameId, "1001");
    EXPECT_EQ(ok.dbUrl, "d");
    EXPECT_EQ(ok.token, "t");
}
