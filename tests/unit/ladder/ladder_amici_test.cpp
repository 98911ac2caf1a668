// The friends' leaderboard and the votes popup against the stand-in: the
// missing friend list, placeholder rows and their numbering, the cache
// threshold counted on friends only, the reload, the rating cells and the
// votes received.
#include "unit/ladder/ladder_fixture.h"

#include <cmath>

namespace {

class Amici : public LadderFixture {
protected:
    // Friends with these points (the stand-in's own accounts), as the list
    // of their ids.
    QString amici(const QList<int>& punti) {
        QStringList ids;
        for (int i = 0; i < punti.size(); ++i)
            ids << QString::number(conto(QStringLiteral("Amico%1_%2").arg(++m_n).arg(i), punti[i]));
        return ids.join(',');
    }
    int m_n = 0;
};

TEST_F(Amici, AMissingFriendListIsTriedOnceMoreAfter2500ms) {
    formGetLadderFriendsMob* f = apriAmici();
    f->refreshGrid();
    EXPECT_TRUE(f->caricataLaPrimaVolta);
    EXPECT_TRUE(f->spinner()->isVisible());
    f->refreshGrid(); // later refreshes while missing do nothing
    avanza(2500);
    Tap::spinUntil([] { return false; }, 100);
    EXPECT_TRUE(richieste("FGetLadderY").isEmpty());
    EXPECT_TRUE(f->spinner()->isVisible()) << "the screen stays at its spinner";

    PubSettings::friendlist = QStringLiteral("12"); // two characters: nothing
    f->refreshGrid();
    Tap::spinUntil([] { return false; }, 100);
    EXPECT_TRUE(richieste("FGetLadderY").isEmpty());
}

TEST_F(Amici, FewFriendsAreFilledToTwentyAndNumberedByPoints) {
    // Five friends and the player: 1200 first, then the placeholders of 1000.
    PubSettings::friendlist = amici({1200, 800, 300, 200, 100});
    formGetLadderFriendsMob* f = apriAmici();
    f->refreshGrid();
    ASSERT_TRUE(aspetta(f));
    const auto r = richieste("FGetLadderY");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].vars.value("friendlist"), PubSettings::friendlist);
    EXPECT_EQ(r[0].vars.value("pid"), PubSettings::pid);
    GrigliaDati* g = f->griglia();
    ASSERT_EQ(g->righe().size(), 20);
    EXPECT_EQ(g->righe()[0].value(LadderDati::Punteggio), "1200");
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(g->righe()[i].value(LadderDati::Nome), LadderDati::testoSegnaposto);
    EXPECT_EQ(g->righe()[15].value(LadderDati::Punteggio), "800");
    EXPECT_EQ(g->righe()[19].value(LadderDati::Punteggio), "0"); // Mario himself
    QStringList posti;
    for (int i = 1; i <= 20; ++i)
        posti << QString::number(i);
    EXPECT_EQ(colonna(g, LadderDati::Posizione), posti.join(' '));
    EXPECT_EQ(g->righe()[1].value(LadderDati::PICTURE),
              PubSettings::serveraddress + PubSettings::picmisterx);
    EXPECT_EQ(f->cache().slotCaricati(), 0) << "six friends are not kept";
    // A placeholder row does nothing on a phone.
    toccaCella(g, 1, 1);
    EXPECT_TRUE(m_aperti.opened.isEmpty());
}

TEST_F(Amici, OnlyFriendsCountForTheCacheAndReloadForgetsIt) {
    // Eight friends and the player: nine rows of friends, kept.
    PubSettings::friendlist = amici({8, 7, 6, 5, 4, 3, 2, 1});
    formGetLadderFriendsMob* f = apriAmici();
    f->refreshGrid();
    ASSERT_TRUE(aspetta(f));
    EXPECT_EQ(f->cache().slotCaricati(), 1);
    tocca(f->tabOverall());
    avanza(200);
    EXPECT_EQ(richieste("FGetLadderY").size(), 1);
    EXPECT_EQ(f->griglia()->righe().size(), 20);
    tocca(f->cmdAggiorna()); // right after a cached list: asked again
    ASSERT_TRUE(aspetta(f));
    EXPECT_EQ(richieste("FGetLadderY").size(), 2);

    // Seven friends and the player: eight, shown but not kept.
    PubSettings::friendlist = PubSettings::friendlist.section(',', 0, 6);
    tocca(f->cmdAggiorna());
    ASSERT_TRUE(aspetta(f));
    EXPECT_EQ(f->cache().slotCaricati(), 0);
    EXPECT_EQ(f->griglia()->righe().size(), 20);

    // Twenty-five rows: no placeholders, 25 places.
    PubSettings::friendlist = amici(QList<int>(24, 5));
    tocca(f->tabWeek());
    ASSERT_TRUE(aspetta(f));
    EXPECT_EQ(richieste("FGetLadderW").size(), 1);
    EXPECT_EQ(f->griglia()->righe().size(), 25);
    EXPECT_EQ(f->griglia()->righe().last().value(LadderDati::Posizione), "25");
}

TEST_F(Amici, RatingCellsAndTheVotesPopup) {
    const int bruno = conto("Bruno", 3);
    const int carla = conto("Carla", 1);
    auto voto = [](int chi, int da, int v) {
        s_standin->control("vote", {{"player", QString::number(chi)},
                                    {"voter", QString::number(da)},
                                    {"vote", QString::number(v)}});
    };
    voto(io, bruno, 4);
    voto(io, carla, 5);
    voto(bruno, carla, 2);
    PubSettings::friendlist = QStringLiteral("%1,%2").arg(bruno).arg(carla);
    s_standin->injectFault("getVotiRicevuti", Standin::Fault::Hold);
    formGetLadderFriendsMob* f = apriAmici();
    ASSERT_TRUE(s_standin->waitForHeld(1));
    f->refreshGrid();
    ASSERT_TRUE(aspetta(f));
    GrigliaDati* g = f->griglia();
    auto voti = [&](int r) { return static_cast<MyRendererLadder*>(g->cella(r, 6)); };
    // The placeholders' 1000 points come first, then Bruno, Carla, the player.
    auto rigaDi = [&](int id) {
        for (int r = 0; r < g->righe().size(); ++r)
            if (g->righe()[r].value(LadderDati::IDUSER) == QString::number(id))
                return r;
        return -1;
    };
    const int mia = rigaDi(io), rigaBruno = rigaDi(bruno), carlaRiga = rigaDi(carla);
    EXPECT_EQ(rigaBruno, 17);
    EXPECT_EQ(carlaRiga, 18);
    ASSERT_EQ(mia, 19);
    EXPECT_TRUE(voti(mia)->evidenziata());
    EXPECT_EQ(voti(mia)->stelle(), 4);
    EXPECT_EQ(voti(mia)->etichetta()->text(), "4.5 " + localization::L_VediVoti);
    EXPECT_EQ(voti(rigaBruno)->stelle(), 2);
    EXPECT_FALSE(voti(rigaBruno)->evidenziata());
    EXPECT_EQ(voti(rigaBruno)->etichetta()->text(), "2");
    EXPECT_EQ(voti(carlaRiga)->stelle(), 0);
    EXPECT_EQ(voti(carlaRiga)->etichetta(), nullptr);
    EXPECT_EQ(voti(0)->etichetta(), nullptr) << "placeholders have no rating";
    g->scorriA(g->scorrimentoMassimo()); // the last rows on screen

    HitVotiRicevutiMob* popup = f->votiRicevuti();
    toccaCella(g, mia, 6); // before the votes reply: nothing
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->avg_voti, -1);
    s_standin->release();
    ASSERT_TRUE(Tap::spinUntil([popup] { return popup->caricato(); }));
    EXPECT_DOUBLE_EQ(popup->avg_voti, 4.5);
    toccaCella(g, rigaBruno, 6); // another friend's rating: nothing
    EXPECT_FALSE(popup->isVisible());
    toccaCella(g, mia, 6);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_EQ(popup->griglia()->righe().size(), 2);
    auto* stelle = static_cast<HitRendererVotiRicevuti*>(popup->griglia()->cella(0, 3));
    EXPECT_EQ(stelle->stelle(), popup->griglia()->righe()[0].value(LadderDati::vote).toInt());
    // A voter's row opens his profile; "Chiudi" hides the popup.
    toccaCella(popup->griglia(), 0, 0);
    ASSERT_EQ(m_aperti.opened.size(), 1);
    EXPECT_TRUE(m_aperti.opened[0].toString().startsWith(s_standin->baseAddress()));
    tocca(popup->chiudi());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(richieste("getVotiRicevuti").size(), 1);
    EXPECT_EQ(richieste("getVotiRicevuti")[0].vars.value("FBID"), PubSettings::pid);
}

TEST_F(Amici, VotesRepliesWithoutVotersOrWithoutAVote) {
    struct Caso {
        const char* body;
        int righe;
        bool media; // a number
    };
    for (const Caso& c :
         {Caso{"", 0, true}, Caso{"0=Anna;p;u", 1, false}, Caso{"0=Anna;p;u;3&1=a;b", 1, true}}) {
        risposta("getVotiRicevuti", c.body);
        palco();
        auto* popup = new HitVotiRicevutiMob(m_strato);
        ASSERT_TRUE(Tap::spinUntil([popup] { return popup->caricato(); })) << c.body;
        EXPECT_EQ(popup->griglia()->righe().size(), c.righe) << c.body;
        EXPECT_EQ(!std::isnan(popup->avg_voti), c.media) << c.body;
        EXPECT_FALSE(popup->spinner()->isVisible());
    }
    // Voters in the order the server numbered them, not as a hash walks them.
    risposta("getVotiRicevuti", "10=E;p;u;1&1=B;p;u;2&0=A;p;u;3&2=C;p;u;1&x=F;p;u;1&3=D;p;u;4");
    palco();
    auto* ordinati = new HitVotiRicevutiMob(m_strato);
    ASSERT_TRUE(Tap::spinUntil([ordinati] { return ordinati->caricato(); }));
    EXPECT_EQ(colonna(ordinati->griglia(), LadderDati::u_name), "A B C D E F");

    s_standin->injectFault("getVotiRicevuti", Standin::Fault::Http500);
    palco();
    auto* popup = new HitVotiRicevutiMob(m_strato);
    ASSERT_TRUE(Tap::spinUntil([popup] { return !popup->spinner()->isVisible(); }));
    EXPECT_FALSE(popup->caricato());
    EXPECT_EQ(popup->avg_voti, -1);
}

TEST_F(Amici, TuttiAsksTheHubForTheGeneralLeaderboard) {
    PubSettings::friendlist = amici({1});
    formGetLadderFriendsMob* f = apriAmici();
    f->refreshGrid();
    ASSERT_TRUE(aspetta(f));
    QStringList eventi;
    f->addEventListener<Tabevents>(formGetLadderFriendsMob::LADDER_ALL_MOB,
                                   [&](const Tabevents& e) { eventi << e.type(); });
    tocca(f->cmdTutti());
    EXPECT_EQ(eventi, QStringList{formGetLadderFriendsMob::LADDER_ALL_MOB});
    EXPECT_FALSE(m_strato->isVisible());
    EXPECT_EQ(MobSettings::tab_selected, 2);
}

} // namespace
