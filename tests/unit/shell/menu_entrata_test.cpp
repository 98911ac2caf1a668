// Quick-game entry from the options screen: the entry request, the glove
// stake, the routing of the reply to creation, join or refusal, and the
// creation reply.
#include "menu_fixture.h"

namespace {
// Its 24 characters are enough for the session to keep it. The client replaces the characters at
// index 14 and 15, so "op" becomes "MB" in the values expected below.
const char* token24 = "abcdefghijklmnopqrstuvwx";
}

// Adds to the menu fixture one call that plays through the options screen by taps, and a way to
// look at the table that results. Canned replies have to be set before gioca, because its last tap
// sets off the entry request.
class MenuQuickEntry : public MenuFixture {
protected:
    // Opens the options for tipo, picks the target (1v1 only) and the glove,
    // and taps "Gioca Subito".
    void gioca(int tipo, int punteggio, bool guanto) {
        tocca(tipo == 1 ? m_menu->buttonQuickGame() : m_menu->buttonQuickGame2v2());
        FormGameOptions* o = m_menu->formGameOption();
        // A failed ASSERT inside this helper returns from the helper alone; the test that called
        // it carries on.
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->isVisible());
        // punteggio has no effect for four seats. For two, a value other than 51 or 101 picks
        // Veloce, which is why some tests pass 1.
        if (tipo == 1)
            tocca(punteggio == 51    ? o->bottone51()
                  : punteggio == 101 ? o->bottone101()
                                     : o->bottoneVeloce());
        // The glove button is a toggle, and the choice may remain from an earlier call, so it is
        // tapped just when the state differs from the one wanted.
        if (o->guantoAttivo() != guanto)
            tocca(o->bottoneGuanto());
        ASSERT_EQ(o->guantoAttivo(), guanto);
        tocca(o->bottoneGioca());
        EXPECT_FALSE(o->isVisible());
    }

    // Null as long as no table is open, which makes it the condition the tests wait on.
    MarvinoMob* tavolo() const { return m_menu->mymainsitoMob->primaPartita; }
};

// Follows the creation path from end to end: the entry reply asks for a new game, CREATEGAME_1 is
// posted, and its reply supplies the id, database and token the table opens with.
TEST_F(MenuQuickEntry, CreateATwoSeatTableWithAGlove) {
    costruisci();
    // 0=0 sends the client on to create a table, and 6=1 makes it one with two seats; the
    // four-seat test uses 6=2.
    risposta("entra1v1", "0=0&6=1");
    risposta("CREATEGAME_1",
             QStringLiteral("@AUTHOK=1&@ID=1001&dbURL=db1001&gametoken=") + token24);
    // The game name keeps the time the menu was enabled, not that of the request.
    avanza(5000);
    gioca(1, 51, true);
    ASSERT_TRUE(aspetta([&] { return tavolo() != nullptr; }));

    const auto entrata = richieste("entra1v1");
    ASSERT_EQ(entrata.size(), 1);
    EXPECT_EQ(entrata[0].endpoint, "entry");
    // The whole map is compared, so a variable too many fails just as a missing one does.
    EXPECT_EQ(entrata[0].vars, (QMap<QString, QString>{{"storeprocedure", "entra1v1"},
                                                       {"PLAYERID", PubSettings::pid},
                                                       {"ppic", "http://pic/1"},
                                                       {"pname", "Mario Rossi"},
                                                       {"purl", "http://url/1"},
                                                       {"gname", "4242"},
                                                       {"ws", "51"}}));
    const auto crea = richieste("CREATEGAME_1");
    ASSERT_EQ(crea.size(), 1);
    EXPECT_EQ(crea[0].endpoint, "main");
    const QString nome = m_menu->frmCreateGame()->gameName;
    EXPECT_EQ(nome, "Mario 10:00:00"); // the manual clock's wall time when the menu was enabled
    EXPECT_EQ(crea[0].vars, (QMap<QString, QString>{{"REQUEST", "dl"},
                                                    {"dlRequest", "sp"},
                                                    {"storeprocedure", "CREATEGAME_1"},
                                                    {"p1", PubSettings::pid},
                                                    {"gName", nome},
                                                    {"gamename", "4242"},
                                                    {"pname", "Mario Rossi"},
                                                    {"ppic", "http://pic/1"},
                                                    {"purl", "http://url/1"},
                                                    {"numplayer", "2"},
                                                    {"gtype", "1"},
                                                    {"ws", "51"},
                                                    {"isPassword", "0"},
                                                    {"punticl", "4"},
                                                    {"Isfriendly", "1"}}));
    // The glove is spent with the entry reply.
    ASSERT_TRUE(aspettaRichieste("sottraiGuanto", 1));
    // The table can be up before this request has landed, hence the wait above before reading it.
    EXPECT_EQ(richieste("sottraiGuanto")[0].vars.value("PLAYERID"), PubSettings::pid);
    // The stock goes from 3 to 2; the test without a glove below keeps it at 3.
    EXPECT_EQ(PubSettings::numgloves, 2);
    EXPECT_TRUE(MobSettings::guantoGiocato);
    EXPECT_FALSE(MobSettings::isSfida);

    // The table opens for the creator, in seat 1, with the client's token.
    EXPECT_EQ(tavolo()->gameid(), 1001);
    EXPECT_EQ(tavolo()->gamepos(), 1);
    EXPECT_EQ(tavolo()->numplayers(), 2);
    EXPECT_EQ(tavolo()->dbUrl(), "db1001");
    EXPECT_EQ(PubSettings::gametoken, "abcdefghijklmnMBqrstuvwx");
    EXPECT_TRUE(MobSettings::gameRunning);
    EXPECT_EQ(MobSettings::tab_selected, 3);
    // A created table is filed under this fixed key, while a joined one is filed under its game
    // id.
    EXPECT_EQ(m_menu->mymainsitoMob->chiaveApertura, "Gioca");
    EXPECT_FALSE(menuAbilitato());
    congedaTavoloFinto();
}

TEST_F(MenuQuickEntry, AFourSeatTableIsAlwaysCreatedTo101) {
    costruisci();
    // The target last chosen for two seats goes with the entry (Veloce at first).
    risposta("entra2v2", "0=0&6=2");
    risposta("CREATEGAME_1", QStringLiteral("@ID=1002&dbURL=d&gametoken=") + token24);
    gioca(2, 0, false);
    ASSERT_TRUE(aspetta([&] { return tavolo() != nullptr; }));
    // The two requests carry different targets: the entry sends 1, for Veloce, and the creation
    // below sends 101 whatever was chosen.
    EXPECT_EQ(richieste("entra2v2")[0].vars.value("ws"), "1");
    const auto crea = richieste("CREATEGAME_1")[0].vars;
    EXPECT_EQ(crea.value("numplayer"), "4");
    EXPECT_EQ(crea.value("gtype"), "2");
    EXPECT_EQ(crea.value("ws"), "101");
    EXPECT_EQ(crea.value("punticl"), "2");
    EXPECT_EQ(tavolo()->numplayers(), 4);
    // With no glove staked there is neither a request nor a change in the stock.
    EXPECT_TRUE(richieste("sottraiGuanto").isEmpty());
    EXPECT_EQ(PubSettings::numgloves, 3);
    congedaTavoloFinto();
}

// Checks the join path, where the entry reply already describes the game: no creation is posted,
// and the table opens from the reply's own fields.
TEST_F(MenuQuickEntry, JoinRoutingAndChallengeMark) {
    struct Case {
        const char* reply;
        bool sfida;
        int seat;
        int players;
    };
    // Field 1 is the game id, 3 the seat, 4 the database, 6 the kind of table and 7 the token.
    // Just the first reply has 5=0 and is expected to count as a challenge; 5=1 and a missing
    // field 5 are not. Both 0=1 and 0=3 lead to a join.
    const Case cases[] = {
        {"0=1&1=1005&2=Luigi+10:00:00&3=2&4=db5&5=0&6=1&7=abcdefghijklmnopqrstuvwx", true, 2, 2},
        {"0=1&1=1006&2=Luigi&3=2&4=db6&5=1&6=1&7=abcdefghijklmnopqrstuvwx", false, 2, 2},
        {"0=3&1=1007&2=Anna&3=4&4=db7&6=2&7=corto", false, 4, 4},
    };
    for (const auto& c : cases) {
        // State is reset before the menu is built, so that a challenge mark or token left by the
        // case before can't satisfy this one.
        azzera();
        costruisci();
        const bool quattro = c.players == 4;
        risposta(quattro ? "entra2v2" : "entra1v1", QString::fromUtf8(c.reply));
        gioca(quattro ? 2 : 1, 1, false);
        ASSERT_TRUE(aspetta([&] { return tavolo() != nullptr; })) << c.reply;
        EXPECT_EQ(MobSettings::isSfida, c.sfida) << c.reply;
        EXPECT_EQ(tavolo()->gamepos(), c.seat);
        EXPECT_EQ(tavolo()->numplayers(), c.players);
        EXPECT_EQ(tavolo()->gametype(), quattro ? 2 : 1);
        // For the first case both sides read "1005".
        EXPECT_EQ(QString::number(tavolo()->gameid()), m_menu->mymainsitoMob->chiaveApertura);
        // A token of 18 characters or fewer gives the session none.
        EXPECT_EQ(PubSettings::gametoken, quattro ? "" : "abcdefghijklmnMBqrstuvwx");
        EXPECT_TRUE(richieste("CREATEGAME_1").isEmpty());
        congedaTavoloFinto();
        // The menu goes before the loop builds the next one.
        m_menu.reset();
        // The games exist in the canned replies only: the table's own polls
        // about them are refused, as they should be.
        s_standin->takeViolations();
    }
}

// Runs through the ways an entry can end without a table. Whatever the cause, the menu must be
// usable again after the box, if there is one, has been confirmed.
TEST_F(MenuQuickEntry, RefusalsAndFailures) {
    struct Case {
        const char* entry;    // reply body, or "500" for a network error
        const char* creation; // reply to CREATEGAME_1 when one is expected
        QString box;          // the message box expected ("" for none)
        bool networkBox;      // the network box instead
        // True wherever the entry reply could be read, even if it refuses the player or can't be
        // used to join. The glove is kept just for the network error and the unreadable reply
        // "rotto".
        bool gloveSpent;
        bool creationPosted;
    };
    // Refusal marks win over the rest of a reply: AUTHOK=2 stops a join that 0=1 would start, and
    // @AUTHOK=0 gives the expired-session box although AUTHOK=2 and an @ID are there too. A failed
    // creation brings the menu back without a box, whereas a failed entry shows the network box.
    const Case cases[] = {
        {"0=2", nullptr, localization::L_LIMITE_PARTITE, false, true, false},
        {"0=1&AUTHOK=2&1=5&3=1&6=1", nullptr, localization::L_LIMITE_PARTITE, false, true, false},
        {"0=0&6=1", "@AUTHOK=0&AUTHOK=2&@ID=9", localization::L_SessioneScaduta, false, true, true},
        {"0=0&6=1", "AUTHOK=2", localization::L_LIMITE_PARTITE, false, true, true},
        {"0=0&6=1", "dbURL=d&gametoken=t", "", false, true, true}, // no @ID: menu back
        {"0=0&6=1", "500", "", false, true, true},                 // creation network error
        {"0=0&6=7", nullptr, "", false, true, false},              // unknown kind: nothing posted
        {"500", nullptr, "", true, false, false},
        {"rotto", nullptr, "", true, false, false},
        {"0=1&1=x&3=1&6=1", nullptr, "", true, true, false}, // join without a game id
        {"0=1&1=8&3=3&6=1", nullptr, "", true, true, false}, // seat 3 at two seats
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / " + (c.creation ? c.creation : "-"));
        azzera();
        // A case that spends the glove leaves 2, so the stock is set afresh for the next.
        PubSettings::numgloves = 3;
        costruisci();
        if (QString(c.entry) == "500")
            s_standin->injectFault("entra1v1", Standin::Fault::Http500);
        else
            risposta("entra1v1", c.entry);
        if (c.creation && QString(c.creation) == "500")
            s_standin->injectFault("CREATEGAME_1", Standin::Fault::Http500);
        else if (c.creation)
            risposta("CREATEGAME_1", c.creation);
        gioca(1, 101, true);
        // The cases end in different ways, so the wait accepts the menu coming back or either box;
        // which one it was is checked further down.
        ASSERT_TRUE(aspetta([&] {
            return menuAbilitato() || m_menu->errorLev()->isVisible() ||
                   (m_menu->lightBoxError() && m_menu->lightBoxError()->isVisible());
        }));
        // Let any late request land.
        if (c.creationPosted)
            ASSERT_TRUE(aspettaRichieste("CREATEGAME_1", 1));
        if (c.gloveSpent)
            ASSERT_TRUE(aspettaRichieste("sottraiGuanto", 1));
        EXPECT_EQ(PubSettings::numgloves, c.gloveSpent ? 2 : 3);
        // The exact count also catches a glove subtracted twice, which waiting for one request
        // would not show.
        EXPECT_EQ(richieste("sottraiGuanto").size(), c.gloveSpent ? 1 : 0);
        EXPECT_EQ(richieste("CREATEGAME_1").size(), c.creationPosted ? 1 : 0);
        EXPECT_EQ(tavolo(), nullptr);

        if (!c.box.isEmpty()) {
            LightBox* box = m_menu->lightBoxError();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->message(), c.box);
            tocca(box->btnConferma);
            EXPECT_FALSE(box->isVisible());
        } else if (c.networkBox) {
            EXPECT_TRUE(m_menu->errorLev()->isVisible());
            EXPECT_EQ(m_menu->errorLev()->message(), MobLocalization::L_NETWORK_MISSING);
            tocca(m_menu->errorLev()->btnConferma);
        }
        // From here on the checks hold for all the cases, with or without a box.
        EXPECT_FALSE(m_menu->errorLev()->isVisible());
        EXPECT_TRUE(menuAbilitato());
        m_menu.reset();
    }
}

// The limit is checked before anything is sent: the guest gets a box, no request leaves and the
// glove stays his.
TEST_F(MenuQuickEntry, GuestOverTheDailyLimitPostsNothing) {
    MobSettings::isGhostUser = true;
    // Six abandons are recorded under the same date that the server date is set to below, so they
    // count for the current day.
    m_records.write(UserAbbMan::soGhostAbbName,
                    {{"numDayAbb", 6}, {"latestDateAbb", "20261207"}, {"numTimerGhost", 0}});
    UserAbbMan::takeServerDate(QStringLiteral("20261207"));
    costruisci();
    gioca(1, 51, true);
    // Read without waiting, since this refusal doesn't depend on a reply.
    LightBox* box = m_menu->lightBoxError();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->message(), MobLocalization::L_NUM_ABB_GHOST_DAY_SUP);
    EXPECT_EQ(MobSettings::tab_selected, 1);
    tocca(box->btnConferma);
    EXPECT_TRUE(menuAbilitato());
    EXPECT_TRUE(richieste("entra1v1").isEmpty());
    EXPECT_TRUE(richieste("sottraiGuanto").isEmpty());
    EXPECT_EQ(PubSettings::numgloves, 3);

    // Five abandons today still let him play.
    m_records.write(UserAbbMan::soGhostAbbName,
                    {{"numDayAbb", 5}, {"latestDateAbb", "20261207"}, {"numTimerGhost", 0}});
    // A refusal is enough as a reply, because the test just needs to see the request go out and no
    // table has to be closed afterwards.
    risposta("entra1v1", "0=2");
    gioca(1, 51, false);
    EXPECT_TRUE(aspettaRichieste("entra1v1", 1));
}
