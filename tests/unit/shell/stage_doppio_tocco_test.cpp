// Two quick taps on a shown stage: the second press of a double tap belongs
// to the control that took the first, never to a screen that the first tap
// brought up under the finger.
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Stage.h"
#include "support/Tap.h"

#include <QGraphicsScene>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Screen "prima" with one button; its tap brings up screen "dopo", whose
// button lies at the same place.
struct DueSchermi {
    enum class Cambio { Nasconde, Toglie, Copre };

    explicit DueSchermi(Cambio cambio) : stage(720, 1280) {
        stage.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(stage.view()));
        prima = new Strato();
        dopo = new Strato();
        stage.scene()->addItem(prima);
        stage.scene()->addItem(dopo);
        dopo->setVisible(false);
        auto* a = new ButtonOption(300, 120, QStringLiteral("Gioca come ospite"), 30, prima);
        auto* b = new ButtonOption(300, 120, QStringLiteral("Opzioni Partita"), 30, dopo);
        a->setPos(210, 600);
        b->setPos(210, 600);
        dove = a->sceneBoundingRect().center();
        QObject::connect(a, &ButtonOption::click, [this, cambio] {
            ++tocchiPrima;
            dopo->setVisible(true);
            if (cambio == Cambio::Nasconde)
                prima->setVisible(false);
            if (cambio == Cambio::Toglie)
                stage.scene()->removeItem(prima);
        });
        QObject::connect(b, &ButtonOption::click, [this] { ++tocchiDopo; });
    }
    ~DueSchermi() {
        if (!prima->scene())
            delete prima;
    }

    Stage stage;
    Strato* prima = nullptr;
    Strato* dopo = nullptr;
    QPointF dove;
    int tocchiPrima = 0;
    int tocchiDopo = 0;
};

TEST(StageDoppioTocco, TheSecondTapOfADoubleTapNeverReachesTheNewScreen) {
    for (const auto cambio :
         {DueSchermi::Cambio::Nasconde, DueSchermi::Cambio::Toglie, DueSchermi::Cambio::Copre}) {
        SCOPED_TRACE(int(cambio));
        DueSchermi s(cambio);
        Tap::twice(s.stage, s.dove, 50);
        EXPECT_EQ(s.tocchiPrima, 1);
        EXPECT_EQ(s.tocchiDopo, 0);
        // A tap of its own, past the double-tap time, is the player's.
        Tap::twice(s.stage, s.dove, 600);
        EXPECT_EQ(s.tocchiDopo, 2);
    }
}

TEST(StageDoppioTocco, ADoubleTapOnAControlThatStaysTapsItTwice) {
    Stage stage(720, 1280);
    stage.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stage.view()));
    auto* b = new ButtonOption(300, 120, QStringLiteral("J Su"), 30);
    stage.scene()->addItem(b);
    b->setPos(210, 600);
    int tocchi = 0;
    QObject::connect(b, &ButtonOption::click, [&] { ++tocchi; });
    Tap::twice(stage, b->sceneBoundingRect().center(), 50);
    EXPECT_EQ(tocchi, 2);
}

} // namespace
