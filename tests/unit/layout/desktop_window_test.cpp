// The desktop window: phone-shaped at start, and a resize of it laid out as
// a rotation of the phone, the screen shown passing the layout check at
// every size.
#include "LayoutCheck.h"

#include "Main.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Clock.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"
#include "Platform/Stage.h"

#include <QCoreApplication>
#include <QGraphicsView>
#include <gtest/gtest.h>

namespace {

TEST(DesktopWindow, StartsPhoneShapedAsLargeAsTheScreenAllows) {
    struct Case {
        QSize available, window;
    };
    const Case cases[] = {
        {{1280, 1400}, {765, 1360}}, // a tall screen: the height decides
        {{1280, 720}, {382, 680}},   // a landscape screen: still portrait
        {{720, 1280}, {697, 1240}},
        {{300, 1000}, {300, 533}}, // a narrow one: the width decides
    };
    for (const Case& c : cases) {
        const QSize got = Stage::desktopWindowSize(c.available);
        EXPECT_EQ(got, c.window) << c.available.width() << "x" << c.available.height();
        EXPECT_LE(got.width(), c.available.width());
        EXPECT_LE(got.height() + Stage::desktopFrameAllowance, c.available.height());
    }
}

TEST(DesktopWindow, LaunchOptionSizeIsReadStrictly) {
    EXPECT_EQ(Stage::parseSize(QStringLiteral("720x1280")), QSize(720, 1280));
    EXPECT_EQ(Stage::parseSize(QStringLiteral(" 1280x720 ")), QSize(1280, 720));
    for (const char* bad :
         {"", "720", "720x", "x1280", "0x1280", "-720x1280", "720x1280x2", "settecentox1280"}) {
        EXPECT_FALSE(Stage::parseSize(QString::fromLatin1(bad)).isValid()) << bad;
    }
}

// The window is shown at a phone's size and then resized by the player:
// each resize reaches the screen shown (the e-mail sign-in) as a rotation,
// which lays it out for the new size, and it passes the layout check there.
TEST(DesktopWindow, ResizeRelaysTheScreenShownAsARotation) {
    ScopedManualClock time;
    MemoryRecordStore records;
    MemoryCredentialStore secrets;
    Records::install(&records);
    CredentialStore::install(&secrets);
    // Nothing may reach a server: a closed loopback port.
    qputenv("MARVINO_SERVER_ADDRESS", "http://127.0.0.1:9/marvino/");

    {
        Stage stage(720, 1280);
        stage.show();
        QCoreApplication::processEvents();
        Main app(stage);
        Splash* splash = app._splash;
        ASSERT_NE(splash, nullptr);
        splash->drawLogin();
        splash->showLoginNew(QStringLiteral("mario.rossi@example.it"));

        const QSize steps[] = {{720, 1280}, {1280, 720}, {720, 1280}, {800, 480}, {480, 800}};
        for (const QSize& size : steps) {
            stage.view()->resize(size);
            QCoreApplication::processEvents();
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            EXPECT_EQ(stage.fullScreenWidth(), size.width());
            EXPECT_EQ(stage.fullScreenHeight(), size.height());
            EXPECT_EQ(MobSettings::stageW, size.width());
            EXPECT_EQ(MobSettings::stageH, size.height());
            EXPECT_TRUE(splash->sprNewLogin->isVisible());
            const QRectF whole(0, 0, size.width(), size.height());
            for (const QGraphicsItem* item :
                 {static_cast<const QGraphicsItem*>(splash->myTextInputEmail),
                  static_cast<const QGraphicsItem*>(splash->myTextInputPassword),
                  static_cast<const QGraphicsItem*>(splash->sprBtnNewLogin),
                  static_cast<const QGraphicsItem*>(splash->sprBtnResetPasswBackNew)}) {
                EXPECT_TRUE(whole.contains(item->sceneBoundingRect()))
                    << "laid out inside the window";
            }
            QStringList faults;
            for (const LayoutCheck::Breach& b : LayoutCheck::check(stage.scene(), size)) {
                faults << LayoutCheck::format(QStringLiteral("signin_email"), size, b);
            }
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        }
    }
    CredentialStore::install(nullptr);
    Records::install(nullptr);
}

} // namespace
