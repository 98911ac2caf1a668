#include "Platform/Stage.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StageFirstFrame, AStageNotShownRunsTheWorkAtOnce) {
    Stage stage(360, 640);
    int runs = 0;
    stage.afterFirstFrame(&stage, [&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(StageFirstFrame, AShownStageRunsTheWorkOnceAfterItsFirstPaint) {
    Stage stage(360, 640);
    QSignalSpy painted(&stage, &Stage::firstFramePainted);
    stage.show();
    int runs = 0;
    int paintsSeen = -1;
    stage.afterFirstFrame(&stage, [&] {
        ++runs;
        paintsSeen = int(painted.count());
    });
    // Work whose receiver has gone before the frame is dropped, not run.
    auto gone = std::make_unique<QObject>();
    bool goneRan = false;
    stage.afterFirstFrame(gone.get(), [&] { goneRan = true; });
    gone.reset();
    EXPECT_EQ(runs, 0);

    ASSERT_TRUE(Tap::spinUntil([&] { return runs > 0; }, 5000));
    EXPECT_EQ(paintsSeen, 1);
    EXPECT_FALSE(goneRan);

    // Later frames run nothing again; work asked for after the first frame
    // runs at once.
    stage.view()->viewport()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(painted.count(), 1);
    stage.afterFirstFrame(&stage, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

} // namespace
