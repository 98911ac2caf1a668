// The table's skeleton: what its construction writes and shows, the dealt
// state, rotation, the highlight of the first player, destroy.
#include "tavolo_fixture.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

using Stato = MarvinoMob::Stato;

TEST_F(TavoloFixture, ConstructionWritesTheSettingsAndShowsTheWaitingBox) {
    // Set to values the construction must overwrite, so that stale settings can't pass.
    MobSettings::gameRunning = false;
    MobSettings::countInactivityTime = 1234;
    MarvinoMob* t = costruisci(2, 720, 1280, 2, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_TRUE(MobSettings::gameRunning);
    EXPECT_EQ(MobSettings::countInactivityTime, 0);
    EXPECT_EQ(PubSettings::dburl, "db7");
    // The token is stored with its 15th and 16th characters replaced: "op" becomes "MB", the rest
    // is kept.
    EXPECT_EQ(PubSettings::gametoken, "abcdefghijklmnMBqrstuvwxyz");
    EXPECT_EQ(PubSettings::gid, 1001);
    EXPECT_EQ(PubSettings::gtype, 1);
    EXPECT_EQ(t->miaposizione, 2);
    EXPECT_EQ(t->gid, 1001);
    // The layout sizes of a two-seat portrait table, published for the cards.
    EXPECT_EQ(MobSettings::realCartaW, 138);
    EXPECT_EQ(MobSettings::dimMenuButton, 138);
    EXPECT_EQ(MobSettings::w_sprGiocatore, 138);
    // Three layers in order on the owner's container.
    ASSERT_EQ(t->oggettiaggiunti.size(), 3);
    EXPECT_EQ(m_strato->childItems(),
              (QList<QGraphicsItem*>{t->_primoLev, t->_secondoLev, t->_terzoLev}));
    EXPECT_TRUE(t->_isAttendiUserOpen);
    EXPECT_TRUE(t->pulsanteEsci()->isVisible());
    // The waiting box brings its own exit button, which pulsanteEsci() returns while the box is
    // open; the table's _exitb stays disabled until the deal.
    EXPECT_FALSE(t->_exitb->enabled());
    EXPECT_FALSE(t->_btnInfoGame->isVisible());
    EXPECT_FALSE(t->btnordina->isVisible());
    EXPECT_FALSE(t->_btnResetGioca->isVisible());
    EXPECT_FALSE(t->btnConfJolly->isVisible());
    EXPECT_EQ(t->statoPartita(), Stato::acquisisciinfogame);
    EXPECT_TRUE(t->myTimer->running());
    EXPECT_EQ(t->myTimer->delay(), 700);
    EXPECT_TRUE(t->timerKeepAlive->running());
    EXPECT_EQ(t->avvSpr1v1Portrait->nomeMostrato(), "In attesa...");
    EXPECT_TRUE(t->dGiocatoriFuori->isEmpty());
    // The eleven sounds are loaded from the server once.
    EXPECT_EQ(m_suoni.loadedNames.size(), 11);
    // The address is serveraddress from SetUp with the sound's path joined on, so the setting must
    // end in a slash.
    EXPECT_EQ(m_suoni.loadedSources.value(0).toString(),
              nessunServer + "repository/sound/tiracarta.mp3");
}

TEST_F(TavoloFixture, ShortTokensAndTheDeckKind) {
    MarvinoMob* t = costruisci(4, 720, 1280, 1, QStringLiteral("abcdefghijklmnopqr"));
    // A token of 18 characters is too short and is stored as empty.
    EXPECT_EQ(PubSettings::gametoken, "");
    // Keyed by offset from my own seat, 0 being me. At two seats the map stays empty.
    EXPECT_EQ(t->dGiocatoriFuori->keys(), (QList<int>{0, 1, 2, 3}));
    // An empty deck kind falls back to "F", on the table and on its game alike.
    t->renderobject(true, QString());
    EXPECT_EQ(t->tipomazzo, "F");
    EXPECT_EQ(t->sgioco->tipomazzo, "F");
    // The first argument shows or hides the owner's container, not just the table's layers.
    t->renderobject(false, QStringLiteral("F"));
    EXPECT_FALSE(m_strato->isVisible());
}

TEST_F(TavoloFixture, TheDealtStateClosesTheWaitingBoxForGood) {
    MarvinoMob* t = costruisci(4);
    distribuisci(ordineCon({}));
    // The second pass shows that laying out the dealt state again neither reopens the box nor
    // disables the exit.
    for (int i = 0; i < 2; ++i) {
        t->setupcartesultavolo(false);
        EXPECT_FALSE(t->_isAttendiUserOpen);
        EXPECT_TRUE(t->_exitb->enabled());
        EXPECT_EQ(t->pulsanteEsci(), t->_exitb);
    }
    // The texts are compared exactly: the first badge has no space before the "c", the other two
    // have one.
    EXPECT_EQ(t->avvSpravv12v2->messaggio(), "13c");
    EXPECT_EQ(t->avvSpravv22v2->messaggio(), "13 c");
    EXPECT_EQ(t->avvSpravv32v2->messaggio(), "13 c");
    // 55 cards are left after four hands of 13 and the pile's first card;
    // four seats count one less, so that every phone recycles at one draw.
    EXPECT_EQ(t->lblnumcarteMazzo->text(), "54");
}

TEST_F(TavoloFixture, TheHandIsSortedBySuitThenByValue) {
    MarvinoMob* t = costruisci(2);
    // Seat 1's hand: 5 of hearts, 5 of clubs, 2 of spades and ten more.
    distribuisci(ordineCon({"c051", "f051", "p021"}));
    // Reads the order from the cards' x on screen, as the hand's own list need not follow it. Just
    // the three named cards are kept, because the other ten come from the rest of the deck.
    auto ordine = [&] {
        QList<carta*> mano = t->sgioco->mazzopartita->dmiecarte.values();
        std::sort(mano.begin(), mano.end(), [](carta* a, carta* b) { return a->x() < b->x(); });
        QStringList nomi;
        for (carta* c : mano) {
            if (c->nome == "c051" || c->nome == "f051" || c->nome == "p021")
                nomi << c->nome;
        }
        return nomi;
    };
    // The label names the order the next tap will give, so it offers "valore" while the hand is
    // sorted by suit.
    EXPECT_EQ(t->btnordinaLabel, "ordina per valore");
    EXPECT_EQ(ordine(), (QStringList{"c051", "f051", "p021"}));
    tocca(t->btnordina);
    EXPECT_EQ(t->btnordinaLabel, "ordina per seme");
    // By value the 2 comes first; the two fives tie and keep hearts before clubs.
    EXPECT_EQ(ordine(), (QStringList{"p021", "c051", "f051"}));
}

TEST_F(TavoloFixture, TheRotationRelaysOutAfterHalfASecondKeepingWhatThePlayerChose) {
    MarvinoMob* t = costruisci(2, 720, 1280);
    distribuisci(ordineCon({}));
    // Phase 2 is past the draw. It is set before setupEvents, which then makes the cards
    // selectable.
    t->sgioco->fasegalmoro = 2;
    t->setupEvents(true);
    carta* scelta = t->sgioco->mazzopartita->dmiecarte.at(4).second;
    t->onMouseClickCarta(scelta);
    ASSERT_TRUE(scelta->selected);
    // Sound off, the hand sorted by value.
    emit t->_soundOnBtn->click();
    ASSERT_FALSE(t->sounds->abilitato);
    t->_eseguiOrdinamento();
    soundman* catalogo = t->sounds;
    const qsizetype caricati = m_suoni.loadedNames.size();

    // Both the settings and the stage must turn before the table is told, since the relayout
    // computes its sizes from MobSettings.
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    m_stage->resize(1280, 720);
    t->onStage_OrientationChange();
    // One millisecond short of the delay the old card width must still stand; the next one brings
    // the relayout.
    avanza(499);
    EXPECT_EQ(MobSettings::realCartaW, 138);
    avanza(1);
    EXPECT_NEAR(MobSettings::realCartaW, 137.2222, 1e-3);
    // One catalogue for the table's life: nothing reloaded, still silent.
    EXPECT_EQ(t->sounds, catalogo);
    EXPECT_EQ(m_suoni.loadedNames.size(), caricati);
    EXPECT_FALSE(t->sounds->abilitato);
    // Asked relative to the panel, because the panel itself is closed and isVisible() would be
    // false for both buttons.
    EXPECT_FALSE(t->_soundOnBtn->isVisibleTo(t->_sprInfoGame));
    EXPECT_TRUE(t->_soundOffBtn->isVisibleTo(t->_sprInfoGame));
    // The selection is shown again and agrees with the list and the count.
    EXPECT_TRUE(scelta->selected);
    EXPECT_TRUE(scelta->hasOutline());
    EXPECT_EQ(t->numcartepropriesel, 1);
    EXPECT_EQ(t->sgioco->cartegiocata.keys(), QList<QString>{scelta->nome});
    EXPECT_EQ(t->btnordinaLabel, "ordina per seme");
    EXPECT_TRUE(t->btnordina->isVisible());
    EXPECT_TRUE(t->avvSpr1v1Landscape->isVisible());
    EXPECT_FALSE(t->avvSpr1v1Portrait->isVisible());
    EXPECT_TRUE(t->_exitb->enabled());
    // The hand lies along the new bottom edge.
    EXPECT_EQ(scelta->y() + 20, int(720 - MobSettings::realCartaH - 3));
}

TEST_F(TavoloFixture, ARotationWhileWaitingRebuildsTheWaitingBox) {
    MarvinoMob* t = costruisci(2, 720, 1280);
    // Kept for its address alone: the rebuild may delete the button, so it must not be
    // dereferenced afterwards.
    const QGraphicsItem* prima = t->pulsanteEsci();
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    // Two notices in a row, as one turn of a phone can send, must still end in a working waiting
    // box.
    t->onStage_OrientationChange();
    t->onStage_OrientationChange();
    avanza(500);
    EXPECT_TRUE(t->_isAttendiUserOpen);
    EXPECT_NE(t->pulsanteEsci(), prima);
    EXPECT_TRUE(t->pulsanteEsci()->isVisible());
    EXPECT_FALSE(t->_exitb->enabled());
}

TEST_F(TavoloFixture, TheInfoPanelHidesFiveSecondsAfterTheFirstTap) {
    MarvinoMob* t = costruisci(2);
    distribuisci(ordineCon({}));
    t->sgioco->punteggiovittoriapartita = 101;
    t->sgioco->matchidx = 2;
    tocca(t->_btnInfoGame);
    EXPECT_TRUE(t->_sprInfoGame->isVisible());
    EXPECT_EQ(t->_sprInfoGame->_lblPunteggioPartita->text(), "Vittoria: 101. Round 2");
    avanza(3000);
    // A second click at 3000 ms neither closes the panel nor restarts its time: 3000 + 1999 + 1
    // makes the 5000 counted from the first tap.
    emit t->_btnInfoGame->click();
    avanza(1999);
    EXPECT_TRUE(t->_sprInfoGame->isVisible());
    avanza(1);
    EXPECT_FALSE(t->_sprInfoGame->isVisible());
    // A winning score of 1 marks a quick game, shown by name without score or round.
    t->sgioco->punteggiovittoriapartita = 1;
    emit t->_btnInfoGame->click();
    EXPECT_EQ(t->_sprInfoGame->_lblPunteggioPartita->text(), "Vittoria: Partita Veloce");
}

TEST_F(TavoloFixture, AtFourSeatsTheFirstPlayerStillInAfterTheDealerIsLit) {
    MarvinoMob* t = costruisci(4, 720, 1280, 1);
    distribuisci(ordineCon({}));
    gioco* g = t->sgioco;
    // Dealer seat 3 (offset 2) is out: seat 2 (offset 1) plays first.
    (*t->dGiocatoriFuori)[2] = true;
    // The deal made seat 1 the dealer; the change shows once setgiocatorisprite works out the
    // highlight again.
    g->dealer = 3;
    t->setgiocatorisprite();
    EXPECT_TRUE(t->avvSpravv12v2->illuminato());
    EXPECT_FALSE(t->avvSpravv32v2->illuminato());
    EXPECT_FALSE(t->avvSpravv22v2->illuminato());
    EXPECT_FALSE(t->mioSpr->illuminato());
    // All three out: my own badge.
    (*t->dGiocatoriFuori)[1] = true;
    (*t->dGiocatoriFuori)[3] = true;
    t->setgiocatorisprite();
    EXPECT_TRUE(t->mioSpr->illuminato());
}

TEST_F(TavoloFixture, DestroyWithOneShotsPendingLeavesNothingBehind) {
    MarvinoMob* t = costruisci(2);
    distribuisci(ordineCon({}));
    // A drawn card's highlight, the info panel's timer and a relayout pending.
    t->sgioco->ultimaCartapresa = t->sgioco->mazzopartita->dmiecarte.at(0).second;
    t->setupmiecarte(true);
    emit t->_btnInfoGame->click();
    t->onStage_OrientationChange();
    t->destroy();
    // A second destroy must do nothing, although the game and the timer are already null.
    t->destroy();
    EXPECT_TRUE(t->oggettiaggiunti.isEmpty());
    EXPECT_EQ(t->sgioco, nullptr);
    EXPECT_EQ(t->myTimer, nullptr);
    // Longer than the pending delays, 500 ms for the relayout and 5000 for the panel, so a
    // one-shot left alive would fire on the destroyed table.
    avanza(6000);
    m_tavolo.reset();
    // No event loop runs here, so objects given to deleteLater are freed by hand, and the clock
    // then moves once more without them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    avanza(6000);
    EXPECT_TRUE(m_strato->childItems().isEmpty());
}

namespace {

// A press alone, as a finger resting on the item.
void premi(Stage& stage, QPointF scenePos, QEvent::Type tipo) {
    // A QGraphicsView takes mouse input through its viewport, so the event goes there in viewport
    // coordinates.
    QWidget* viewport = stage.view()->viewport();
    const QPointF local(stage.view()->mapFromScene(scenePos));
    const Qt::MouseButtons giu =
        tipo == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
    // The left button is the cause of both events, but it counts as held during the press and no
    // longer at the release.
    QMouseEvent e(tipo, local, local, viewport->mapToGlobal(local), Qt::LeftButton, giu,
                  Qt::NoModifier);
    QApplication::sendEvent(viewport, &e);
}

} // namespace

TEST_F(TavoloFixture, TheJokerAndUndoControlsAsLaidOut) {
    // 1280 x 720 at two seats: b = 137, so the confirm button is 177 high
    // and each joker-move button 88.5.
    MarvinoMob* t = costruisci(2, 1280, 720);
    ASSERT_EQ(MobSettings::dimMenuButton, 137);
    for (ButtonOption* su : {t->btnSu, t->btnSuAVV}) {
        EXPECT_DOUBLE_EQ(su->getheight(), 88.5);
        // The scene rectangle is checked as well as getheight(), so that the size reported is also
        // the size drawn.
        EXPECT_DOUBLE_EQ(su->sceneBoundingRect().height(), 88.5);
    }
    // The lower button starts one unit below the upper: 88.5 + 1 = 89.5.
    EXPECT_DOUBLE_EQ(t->btnGiu->y(), t->btnSu->y() + 89.5);
    EXPECT_TRUE(t->lblJolly->bold());

    // The undo box in the box buttons' colours.
    auto* box = qobject_cast<BoxSprite*>(t->_btnResetGioca);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->style().color1, ButtonOption::coloreCornice);
    EXPECT_EQ(box->style().colorLine, ButtonOption::coloreLinea);
    BoxSprite* dentro = nullptr;
    // The undo box is two boxes, a frame and an inner one found among its children. Children of
    // other kinds cast to null and are passed over.
    for (QGraphicsItem* c : box->childItems()) {
        if (auto* b = qobject_cast<BoxSprite*>(c->toGraphicsObject()))
            dentro = b;
    }
    ASSERT_NE(dentro, nullptr);
    EXPECT_EQ(dentro->style().color1, ButtonOption::coloreAlto);
    EXPECT_EQ(dentro->style().color2, ButtonOption::coloreBasso);
    EXPECT_EQ(dentro->glowColor(), ButtonOption::coloreBagliore);
}

TEST_F(TavoloFixture, TheCoveredDeckStaysInSightAtCountZero) {
    MarvinoMob* t = costruisci(2);
    distribuisci(ordineCon({}));
    mazzo& m = *t->sgioco->mazzopartita;
    // Counting the whole deck as taken leaves no covered card without playing a hand through.
    m.numcartetoltedalmazzo = int(m.myMazzo.size());
    ASSERT_EQ(m.getNumCarteCoperte(), 0);
    t->mostracartacopertasetup();
    EXPECT_TRUE(m.mazzocartecop->isVisible());
    EXPECT_EQ(t->lblnumcarteMazzo->text(), "0");
}

TEST_F(TavoloFixture, ASlotDimsUnderTheFingerOnlyWhenItTakesTheTap) {
    MarvinoMob* t = costruisci(2);
    distribuisci(ordineCon({}));
    sprCombSeq* mio = t->gestoreAttacchiMIO->slot(0);
    sprCombSeq* suo = t->gestoreAttacchiAVV->slot(0);
    // Shown by hand so that the press can land on the other player's slot.
    suo->setVisible(true);
    // Returns the opacity read between press and release, and checks that the release brings the
    // slot back to full.
    auto premuto = [&](sprCombSeq* s) {
        const QPointF p = s->sceneBoundingRect().center();
        premi(*m_stage, p, QEvent::MouseButtonPress);
        const double o = s->opacity();
        premi(*m_stage, p, QEvent::MouseButtonRelease);
        EXPECT_DOUBLE_EQ(s->opacity(), 1);
        return o;
    };
    // Another player's turn: no slot takes a tap.
    EXPECT_DOUBLE_EQ(premuto(mio), 1);
    // My turn past the draw: my slots do; the other's only once I have opened.
    t->sgioco->fasegalmoro = 2;
    t->setupEvents(true);
    EXPECT_DOUBLE_EQ(premuto(mio), 0.5);
    EXPECT_DOUBLE_EQ(premuto(suo), 1);
}

TEST_F(TavoloFixture, UndoingAnOpeningThatHeldAPileDrawBackLeavesTheHandUntappable) {
    MarvinoMob* t = costruisci(2);
    distribuisci(ordineCon({}));
    t->setupmioturno();
    mazzo& m = *t->sgioco->mazzopartita;
    // keytopmonte is the key of the pile's top card, so this tap draws from the pile and moves the
    // phase from 1 to 2.
    tocca(m.dmontedegliscarti.value(m.keytopmonte));
    ASSERT_EQ(t->sgioco->fasegalmoro, 2);
    // A pile draw before opening binds the player to open, which is the state the undo has to
    // clear.
    ASSERT_TRUE(t->_checkApertura);
    ASSERT_TRUE(m.dmiecarte.at(0).second->acceptHoverEvents());
    tocca(t->_btnResetGioca);
    ASSERT_EQ(t->sgioco->fasegalmoro, 1);
    // The drawn card has gone back, leaving the 13 dealt. In phase 1 a draw is due, so none of
    // them may take a tap.
    ASSERT_EQ(m.dmiecarte.size(), 13);
    for (const auto& e : m.dmiecarte)
        EXPECT_FALSE(e.second->acceptHoverEvents()) << e.first.toStdString();
    // The draw is offered again, from the deck or the pile.
    tocca(m.mazzocartecop);
    EXPECT_TRUE(t->isPresaRunning);
    EXPECT_EQ(m.dmiecarte.size(), 14);
}
