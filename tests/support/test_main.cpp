#include "support/Tap.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test binary runs Qt headless on the offscreen platform; screens are
// built in a scene and driven by taps without a window system.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int rc = RUN_ALL_TESTS();
    // Requests a test left behind (a refused address, a server that is gone)
    // end before Qt's network layer is torn down.
    Tap::spinUntilNoRequests(10000);
    return rc;
}
