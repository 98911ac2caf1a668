// A meld slot and its area on display: stacking, clipping, the fan, reveal
// and compaction, and the highest used slot that never goes down.
#include "Controller/carta.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class Slot : public ::testing::Test {
protected:
    void SetUp() override {
        MobSettings::stageW = 1280;
        MobSettings::stageH = 720;
        MobSettings::realCartaW = 80;
        MobSettings::realCartaH = 100;
    }
    ListaCarte carte(const QStringList& nomi) {
        ListaCarte out;
        for (const QString& n : nomi) {
            m_carte.emplace_back(carta::daNome(n, QStringLiteral("F"), 1, nullptr));
            out.append(m_carte.back().get());
        }
        return out;
    }
    std::vector<std::unique_ptr<carta>> m_carte;
};

TEST_F(Slot, AStackAfterTheOpeningShowsTopStrips) {
    sprCombSeq s(0, 1, 1);
    const ListaCarte c = carte({"c051", "c061", "c071", "j151"});
    // The validator marked the joker as the eight it stands for.
    c[3]->numero = QStringLiteral("08");
    c[3]->seme = QStringLiteral("c");
    s.addCarte(c, true);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c[i]->pos(), QPointF(0, 25.0 * i));
        EXPECT_EQ(c[i]->indicePosizioneInAttacco, i);
        EXPECT_NEAR(c[i]->scrollRect().height(), 100 / 3.8, 1e-9);
        EXPECT_EQ(c[i]->parentItem(), &s);
    }
    EXPECT_EQ(c[3]->numero, "15");
    EXPECT_EQ(c[3]->seme, "j");
    // Before the opening the cards show whole.
    s.addCarte(c, false);
    EXPECT_TRUE(c[0]->scrollRect().isEmpty());
    // An empty meld leaves the background alone.
    s.addCarte({}, true);
    EXPECT_EQ(c[0]->parentItem(), nullptr);
    EXPECT_EQ(s.childItems().size(), 1);
}

TEST_F(Slot, AFourSeatPortraitSlotFansWholeCards) {
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    sprCombSeq s(0, 2, 2);
    EXPECT_EQ(s.getMyW(), 160);
    const ListaCarte c = carte({"q011", "q021", "q031", "q041", "q051"});
    c[0]->setScrollRect(QRectF(0, 0, 80, 10));
    s.addCarte(c, true);
    EXPECT_EQ(c[4]->pos(), QPointF(4 * 80 / 3.0, 0));
    EXPECT_TRUE(c[0]->scrollRect().isEmpty());
    s.resizeCarte(true);
    EXPECT_TRUE(c[2]->scrollRect().isEmpty());
}

TEST_F(Slot, TheOutlineToggles) {
    sprCombSeq s(1, 1, 1);
    EXPECT_TRUE(s.setselected());
    EXPECT_TRUE(s.haContorno());
    EXPECT_FALSE(s.setselected());
    EXPECT_FALSE(s.haContorno());
    s.setselected();
    s.resizeCarte();
    EXPECT_FALSE(s.haContorno());
}

TEST_F(Slot, RevealAndTheHighestUsedSlot) {
    gestoreAttacchi a(1, 1);
    for (sprCombSeq* s : a.arraySprCombSeq)
        EXPECT_FALSE(s->isVisible());
    a.rendiVisibileAttaccoSuccessivo(0);
    EXPECT_TRUE(a.slot(1)->isVisible());
    a.rendiVisibileAttaccoSuccessivo(2);
    EXPECT_EQ(a.piuAltoUsato(), 2);
    EXPECT_TRUE(a.slot(3)->isVisible());
    // A received addition on slot 2, the highest used, passes the reveal's
    // test (2 >= 2) and would record index 1: it never lowers the highest.
    a.rendiVisibileAttaccoSuccessivo(1, 1);
    EXPECT_EQ(a.piuAltoUsato(), 2);
    EXPECT_TRUE(a.slot(2)->isVisible());
    a.rendiVisibileAttaccoSuccessivo(3);
    EXPECT_EQ(a.piuAltoUsato(), 3);
    // Landscape at two seats: a row of three and the fourth under the first.
    EXPECT_EQ(a.slot(3)->pos(), QPointF(0, 108));
    a.resetGestore();
    EXPECT_EQ(a.piuAltoUsato(), 0);
    EXPECT_FALSE(a.slot(1)->isVisible());
}

TEST_F(Slot, TheFourSeatColumnCompactsAndARelayoutKeepsIt) {
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    gestoreAttacchi a(2, 3);
    EXPECT_EQ(a.slot(1)->pos(), QPointF(0, 102));
    a.rendiVisibileAttaccoSuccessivo(2);
    EXPECT_EQ(a.slot(1)->pos(), QPointF(0, 55));
    // A received addition on slot 2 (index 1, flag 1) is revealed, yet the
    // column stays compact through the next relayout.
    a.rendiVisibileAttaccoSuccessivo(1, 1);
    EXPECT_EQ(a.piuAltoUsato(), 2);
    a.resizeCarte();
    EXPECT_EQ(a.slot(1)->pos(), QPointF(0, 55));
    EXPECT_EQ(a.slot(3)->pos(), QPointF(0, 165));
}

TEST_F(Slot, DroppingASlotNeverDeletesTheDecksCards) {
    gestoreAttacchi a(1, 1);
    const ListaCarte c = carte({"p011", "p021", "p031"});
    a.slot(0)->addCarte(c, true);
    a.resetGestore();
    EXPECT_EQ(c[0]->parentItem(), nullptr);
    EXPECT_EQ(c[2]->nome, "p031");
}

} // namespace
