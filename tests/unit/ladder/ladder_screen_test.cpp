// The leaderboard screen against the stand-in's boards: the first opening,
// the cache of the run and its 8/9-row threshold, the order and filters of
// reply rows, failures, the name cells, and lists that arrive after the
// player changed his choice or his account.
#include "unit/ladder/ladder_fixture.h"

#include <QTest>

using Ladder = LadderFixture;

namespace {

QString riga(const QString& nome, const QString& pos, const QString& punti = "10") {
    return QStringLiteral("%1;http://127.0.0.1:9/p.png;http://example.org/%1;7;%2;%3;0")
        .arg(nome, punti, pos);
}

TEST_F(Ladder, FirstOpeningAsksForTheYearAroundThePlayerOnce) {
    formGetLadderMob* l = apri();
    l->refreshGrid(); // the hub's refresh right after building
    EXPECT_EQ(l->MyScore()->label(), localization::L_Primi20);
    EXPECT_EQ(l->tabOverall()->opacity(), 1.0);
    EXPECT_EQ(l->tabMonth()->opacity(), 0.3);
    EXPECT_EQ(l->tabWeek()->opacity(), 0.3);
    EXPECT_TRUE(l->spinner()->isVisible());
    EXPECT_FALSE(l->griglia()->toccabile());
    ASSERT_TRUE(aspetta(l));
    const auto r = richieste("GetLadderYMypos");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].kind, "q");
    EXPECT_EQ(r[0].vars.value("pid"), PubSettings::pid);
    EXPECT_EQ(richieste(QString()).size(), 1) << "nothing else was asked";
    EXPECT_EQ(colonna(l->griglia(), LadderDati::Nome), "Mario Rossi");
    EXPECT_FALSE(l->spinner()->isVisible());
    EXPECT_TRUE(l->griglia()->toccabile());
    EXPECT_EQ(MobSettings::tab_selected, 1) << "the hub writes the screen number";
}

TEST_F(Ladder, ListsOfMoreThanEightRowsAreKeptAndShownAfter200ms) {
    for (int i = 1; i <= 7; ++i)
        conto(QStringLiteral("Amico%1").arg(i), i);
    formGetLadderMob* l = apri();
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(l->griglia()->righe().size(), 8);
    EXPECT_EQ(l->cache().slotCaricati(), 0) << "8 rows are shown, not kept";
    l->renderobject(false);
    l->renderobject(true);
    l->refreshGrid();
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(richieste("GetLadderYMypos").size(), 2) << "asked again";

    conto("Nono", 50);
    tocca(l->tabOverall()); // the tab already chosen refreshes the same view
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(richieste("GetLadderYMypos").size(), 3);
    EXPECT_EQ(l->cache().slotCaricati(), 1);
    // The ninth row came first: places are ordered as numbers.
    EXPECT_EQ(colonna(l->griglia(), LadderDati::Posizione), "1 2 3 4 5 6 7 8 9");

    // Reopened: no request, an empty grid with the spinner for 200 ms.
    l->renderobject(false);
    l->renderobject(true);
    l->refreshGrid();
    EXPECT_TRUE(l->griglia()->righe().isEmpty());
    EXPECT_TRUE(l->spinner()->isVisible());
    avanza(199);
    EXPECT_TRUE(l->griglia()->righe().isEmpty());
    avanza(1);
    EXPECT_EQ(l->griglia()->righe().size(), 9);
    EXPECT_FALSE(l->spinner()->isVisible());
    EXPECT_TRUE(l->MyScore()->enabled());
    Tap::spinUntil([] { return false; }, 100);
    EXPECT_EQ(richieste("GetLadderYMypos").size(), 3) << "nothing posted";
    // What the grid shows is a copy: sorting it leaves the slot alone.
    l->griglia()->ordinaPer(0);
    EXPECT_EQ(l->cache().lista(QStringLiteral("GetLadderYMypos")).first().value("Posizione"), "1");
}

TEST_F(Ladder, RowsAreOrderedByNumberAndOnlySevenFieldsCount) {
    formGetLadderMob* l = apri();
    ASSERT_TRUE(aspetta(l));
    risposta("GetLadderM", "a=" + riga("Dieci", "10") + "&b=" + riga("Due", "2") +
                               "&c=" + riga("Uno", "1") + "&d=Sei;x;y;1;2;3" +
                               "&e=" + riga("Otto", "4") + ";extra");
    tocca(l->tabMonth());
    tocca(l->MyScore()); // the top view of the month
    ASSERT_TRUE(aspetta(l));
    ASSERT_EQ(richieste("GetLadderM").size(), 1);
    EXPECT_EQ(colonna(l->griglia(), LadderDati::Posizione), "1 2 10");
    EXPECT_EQ(colonna(l->griglia(), LadderDati::Nome), "Uno Due Dieci");
    EXPECT_EQ(l->tabMonth()->opacity(), 1.0);
    EXPECT_EQ(l->tabOverall()->opacity(), 0.3);
    // Title taps sort the rows shown: by name as text, by points as numbers.
    Tap::on(*m_stage, l->griglia()->titolo(1));
    EXPECT_EQ(colonna(l->griglia(), LadderDati::Nome), "Dieci Due Uno");
}

TEST_F(Ladder, FailuresLeaveAnEmptyGridWithWorkingControls) {
    formGetLadderMob* l = apri();
    ASSERT_TRUE(aspetta(l));
    s_standin->injectFault("GetLadderW", Standin::Fault::Http500);
    tocca(l->MyScore());
    tocca(l->tabWeek());
    // The year's top view was asked first; the week follows its reply.
    ASSERT_TRUE(Tap::spinUntil([] { return richieste("GetLadderW").size() == 1; }));
    ASSERT_TRUE(aspetta(l));
    EXPECT_TRUE(l->griglia()->righe().isEmpty());
    EXPECT_FALSE(l->spinner()->isVisible());
    EXPECT_TRUE(l->MyScore()->enabled());
    tocca(l->tabWeek()); // asks again
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(richieste("GetLadderW").size(), 2);
    EXPECT_EQ(l->griglia()->righe().size(), 1);

    risposta("GetLadderW", "piece-without-equals");
    tocca(l->tabWeek());
    ASSERT_TRUE(aspetta(l));
    EXPECT_TRUE(l->griglia()->righe().isEmpty());
    EXPECT_TRUE(l->griglia()->toccabile());
    EXPECT_EQ(l->cache().slotCaricati(), 0);
}

TEST_F(Ladder, NameCellsLoadAndOpenOnlyWebAddresses) {
    formGetLadderMob* l = apri();
    ASSERT_TRUE(aspetta(l));
    risposta("GetLadderYMypos",
             "a=Web;http://127.0.0.1:9/p.png;https://example.org/web;1;5;1;0"
             "&b=Senza;nohttp.png;null;2;4;2;0"
             "&c=Script;javascript:alert(1)//http;javascript:alert(1)//http;3;3;3;0"
             "&d=Ftp;ftp://example.org/p.png;ftp://example.org/p;4;2;4;0");
    tocca(l->tabOverall());
    ASSERT_TRUE(aspetta(l));
    ASSERT_EQ(l->griglia()->righe().size(), 4);
    auto cella = [&](int r) { return static_cast<MyRendererLadder*>(l->griglia()->cella(r, 1)); };
    EXPECT_TRUE(cella(0)->icona()->richiesta());
    EXPECT_EQ(cella(0)->coloreFondo(), MyRendererLadder::fondoConProfilo);
    EXPECT_EQ(cella(0)->etichetta()->text(), "Web");
    EXPECT_FALSE(cella(1)->icona()->richiesta());
    EXPECT_EQ(cella(1)->coloreFondo(), MyRendererLadder::fondoSenzaProfilo);
    EXPECT_FALSE(cella(2)->icona()->richiesta());
    EXPECT_FALSE(cella(3)->icona()->richiesta());

    for (int r = 0; r < 4; ++r)
        toccaCella(l->griglia(), r, 1);
    toccaCella(l->griglia(), 0, 0); // other cells of a row do nothing
    toccaCella(l->griglia(), 0, 5);
    EXPECT_EQ(m_aperti.opened, QList<QUrl>{QUrl("https://example.org/web")});
}

TEST_F(Ladder, AListIsShownOnlyUnderItsOwnChoice) {
    for (int i = 1; i <= 9; ++i)
        conto(QStringLiteral("G%1").arg(i), 10 * i);
    s_standin->injectFault("GetLadderYMypos", Standin::Fault::Hold);
    formGetLadderMob* l = apri();
    ASSERT_TRUE(s_standin->waitForHeld(1));
    // While the year is out the player moves to the month around him.
    tocca(l->tabMonth());
    EXPECT_TRUE(l->griglia()->righe().isEmpty());
    EXPECT_EQ(richieste("GetLadderMMypos").size(), 0) << "one request at a time";
    s_standin->release();
    ASSERT_TRUE(Tap::spinUntil([] { return richieste("GetLadderMMypos").size() == 1; }));
    ASSERT_TRUE(aspetta(l));
    // The year's reply went to its own slot; the month is on screen.
    EXPECT_TRUE(l->cache().caricato(QStringLiteral("GetLadderYMypos")));
    EXPECT_TRUE(l->cache().caricato(QStringLiteral("GetLadderMMypos")));
    EXPECT_EQ(l->griglia()->righe().size(), 10);

    // A cached wait that the player leaves for a list not kept shows nothing.
    tocca(l->tabOverall()); // the year around him is kept: 200 ms
    tocca(l->MyScore());    // the year's top view is not: posted
    avanza(200);
    EXPECT_TRUE(l->griglia()->righe().isEmpty());
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(richieste("GetLadderY").size(), 1);
    EXPECT_EQ(l->griglia()->righe().size(), 10);
    EXPECT_EQ(l->MyScore()->label(), localization::L_MiaPos);
}

TEST_F(Ladder, AnotherAccountDropsTheCacheAndIsAskedForByItsOwnId) {
    for (int i = 1; i <= 9; ++i)
        conto(QStringLiteral("G%1").arg(i), i);
    formGetLadderMob* l = apri();
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(l->cache().slotCaricati(), 1);
    const int altro = conto("Secondo");
    PubSettings::pid = QString::number(altro);
    l->refreshGrid();
    ASSERT_TRUE(aspetta(l));
    const auto r = richieste("GetLadderYMypos");
    ASSERT_EQ(r.size(), 2) << "not from the first account's cache";
    EXPECT_EQ(r[1].vars.value("pid"), QString::number(altro));

    // A reply asked by the account before is not shown to the new one.
    s_standin->injectFault("GetLadderYMypos", Standin::Fault::Hold);
    PubSettings::pid = QString::number(io);
    l->refreshGrid(); // the cache of "altro" goes: asked for Mario
    ASSERT_TRUE(s_standin->waitForHeld(1));
    PubSettings::pid = QString::number(altro);
    s_standin->release();
    ASSERT_TRUE(Tap::spinUntil([] { return richieste("GetLadderYMypos").size() == 4; }));
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(richieste("GetLadderYMypos")[3].vars.value("pid"), QString::number(altro));
}

TEST_F(Ladder, RotationWhileARequestIsOutOnlyLaysOut) {
    s_standin->injectFault("GetLadderYMypos", Standin::Fault::Hold);
    formGetLadderMob* l = apri();
    ASSERT_TRUE(s_standin->waitForHeld(1));
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    m_stage->resize(1280, 720);
    l->onStage_OrientationChange();
    EXPECT_EQ(l->tab_w, (1280 - 50) / 6);
    EXPECT_EQ(l->tab_h, 720 / 7);
    EXPECT_EQ(l->MyScore()->x(), l->tabOverall()->x() + l->tab_w + 5);
    EXPECT_EQ(l->griglia()->boundingRect().width(), 1260);
    s_standin->release();
    ASSERT_TRUE(aspetta(l));
    EXPECT_EQ(l->griglia()->righe().size(), 1);
    EXPECT_EQ(richieste("GetLadderYMypos").size(), 1);
}

TEST_F(Ladder, HomeRaisesTheExitNoticeInEveryState) {
    s_standin->injectFault("GetLadderYMypos", Standin::Fault::Hold);
    formGetLadderMob* l = apri();
    ASSERT_TRUE(s_standin->waitForHeld(1));
    int uscite = 0;
    l->addEventListener<Tabevents>(Tabevents::EXIT_LADDER_MOB, [&](const Tabevents& e) {
        EXPECT_EQ(e.gamename, "");
        EXPECT_EQ(e.numplayers, 0);
        ++uscite;
    });
    tocca(l->pulsanteHome());
    EXPECT_EQ(uscite, 1);
    s_standin->release();
    ASSERT_TRUE(aspetta(l));
}

TEST_F(Ladder, ALongListIsReachedByDragging) {
    for (int i = 1; i <= 25; ++i)
        conto(QStringLiteral("G%1").arg(i), i);
    formGetLadderMob* l = apri();
    ASSERT_TRUE(aspetta(l));
    GrigliaDati* g = l->griglia();
    ASSERT_EQ(g->righe().size(), 20);
    EXPECT_GT(g->scorrimentoMassimo(), 0);
    // A drag moves the list; the tap that follows lands on the row under it.
    QWidget* vista = m_stage->view()->viewport();
    const QPointF da = g->mapToScene(QPointF(g->boundingRect().width() / 2, 900));
    const QPoint a = m_stage->view()->mapFromScene(da - QPointF(0, 300));
    QTest::mousePress(vista, Qt::LeftButton, {}, m_stage->view()->mapFromScene(da));
    QTest::mouseMove(vista, a);
    EXPECT_EQ(g->scorrimento(), 300);
    QTest::mouseMove(vista, m_stage->view()->mapFromScene(da - QPointF(0, 800)));
    QTest::mouseRelease(vista, Qt::LeftButton, {},
                        m_stage->view()->mapFromScene(da - QPointF(0, 800)));
    EXPECT_EQ(g->scorrimento(), g->scorrimentoMassimo()) << "no further than the last row";
    EXPECT_TRUE(m_aperti.opened.isEmpty()) << "a drag is no tap";
    toccaCella(g, 19, 1);
    ASSERT_EQ(m_aperti.opened.size(), 1);
    EXPECT_EQ(m_aperti.opened[0].toString(), g->righe()[19].value(LadderDati::PROFILE_URL));
}

} // namespace
