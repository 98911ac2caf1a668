// A meld laid out again at a new card size (a rotation, a joker moved or
// taken back): its cards stay on the slot, a card that has left it goes.
#include "Controller/carta.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/sprCombSeq.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SlotResize, KeepsTheMeldsCardsAndDropsOneThatLeftIt) {
    MobSettings::stageW = 1280;
    MobSettings::stageH = 720;
    MobSettings::realCartaW = 80;
    MobSettings::realCartaH = 100;
    std::vector<std::unique_ptr<carta>> proprie;
    ListaCarte c;
    for (const char* n : {"c051", "c061", "c071", "j151"}) {
        proprie.emplace_back(
            carta::daNome(QString::fromLatin1(n), QStringLiteral("F"), 1, nullptr));
        c.append(proprie.back().get());
    }
    QGraphicsScene scene;
    auto* s = new sprCombSeq(0, 1, 1);
    scene.addItem(s);
    s->addCarte(c, true);
    for (carta* x : c)
        ASSERT_EQ(x->scene(), &scene);

    // The joker taken back, the cards drawn larger.
    s->carteArray.removeLast();
    MobSettings::realCartaW = 120;
    MobSettings::realCartaH = 150;
    s->resizeCarte(true);

    EXPECT_EQ(c[3]->parentItem(), nullptr);
    EXPECT_EQ(c[3]->scene(), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i]->parentItem(), s) << i;
        EXPECT_EQ(c[i]->scene(), &scene) << i;
        EXPECT_TRUE(c[i]->isVisible()) << i;
        EXPECT_EQ(c[i]->zValue(), i);
    }
    // Laid out at the new size: a step of H/4 (37.5, where it was 25), each
    // card clipped to a strip of H/3.8.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c[i]->pos(), QPointF(0, 37.5 * i)) << i;
        EXPECT_NEAR(c[i]->scrollRect().height(), 150 / 3.8, 1e-9) << i;
    }

    // The cards are the test's own: off the slot before the slot goes.
    for (carta* x : c) {
        x->setParentItem(nullptr);
        if (x->scene())
            scene.removeItem(x);
    }
}

} // namespace
