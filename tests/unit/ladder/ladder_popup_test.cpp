// The votes popup is modal over the friends' board: its backdrop spans the
// whole stage, built or rotated, and a tap on a board button that still
// shows beside the popup reaches nothing until "Chiudi".
#include "unit/ladder/ladder_fixture.h"

namespace {

class VotiModale : public LadderFixture {};

TEST_F(VotiModale, TheBoardBesideThePopupTakesNoTapUntilItCloses) {
    PubSettings::friendlist = QString::number(conto("Bruno", 3));
    formGetLadderFriendsMob* f = apriAmici(720, 1280);
    f->refreshGrid();
    ASSERT_TRUE(aspetta(f));
    HitVotiRicevutiMob* popup = f->votiRicevuti();
    ASSERT_TRUE(Tap::spinUntil([popup] { return popup->caricato(); }));
    QStringList eventi;
    f->addEventListener<Tabevents>(formGetLadderFriendsMob::LADDER_ALL_MOB,
                                   [&](const Tabevents& e) { eventi << e.type(); });
    popup->setVisible(true);

    for (const QSize& s : {QSize(720, 1280), QSize(1280, 720)}) {
        const QString misura = QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
        MobSettings::stageW = s.width();
        MobSettings::stageH = s.height();
        m_stage->resize(s.width(), s.height());
        f->onStage_OrientationChange();
        EXPECT_EQ(popup->velo()->sceneBoundingRect(), QRectF(QPointF(0, 0), QSizeF(s)))
            << qPrintable(misura);
        // The top of "Tutti", above the popup's title box.
        const QRectF tutti = f->cmdTutti()->sceneBoundingRect();
        const QPointF punto(tutti.center().x(), tutti.top() + 5);
        ASSERT_FALSE(popup->sceneBoundingRect().contains(punto)) << qPrintable(misura);
        Tap::at(*m_stage, punto);
        EXPECT_TRUE(eventi.isEmpty()) << qPrintable(misura);
        EXPECT_TRUE(popup->isVisible()) << qPrintable(misura);
    }
    tocca(popup->chiudi());
    ASSERT_FALSE(popup->isVisible());
    const QRectF tutti = f->cmdTutti()->sceneBoundingRect();
    Tap::at(*m_stage, QPointF(tutti.center().x(), tutti.top() + 5));
    EXPECT_EQ(eventi, QStringList{formGetLadderFriendsMob::LADDER_ALL_MOB});
}

} // namespace
