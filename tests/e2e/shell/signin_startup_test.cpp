#include "signin_fixture.h"

#include "Media/Bitmap.h"
#include "Media/GifLoading.h"
#include "Media/SfondoSplash.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/AppServices.h"

using namespace signin;

namespace {
class Startup : public SigninTest {};
} // namespace

TEST_F(Startup, StandinDownShowsTheNetworkBoxAndRiprovaReachesTheHome) {
    // Nothing listens on port 1: the first check fails.
    qputenv("MARVINO_SERVER_ADDRESS", "http://127.0.0.1:1/marvino/");
    startRun();
    EXPECT_EQ(splash()->txtStatus->text(), MobLocalization::L_CHECK_NET);
    EXPECT_TRUE(splash()->mygifLoading->isVisible());
    ASSERT_TRUE(waitFor([this] { return networkBoxShown(); }));
    EXPECT_EQ(splash()->lightBox->message(), MobLocalization::L_NETWORK_MISSING);
    EXPECT_TRUE(splash()->lightBox->btnConferma->enabled());
    EXPECT_FALSE(splash()->mygifLoading->isVisible());
    EXPECT_TRUE(splash()->sprLogin->isVisible());
    EXPECT_FALSE(splash()->btnLogin); // no home before a check succeeds

    // The server comes up; "Riprova" checks again.
    qputenv("MARVINO_SERVER_ADDRESS", standin.baseAddress().toUtf8());
    // Holding the reply freezes the check halfway, so the disabled button and the loading
    // animation can be asserted before any answer changes them.
    standin.injectFault("ping", Standin::Fault::Hold);
    tap(splash()->lightBox->btnConferma);
    EXPECT_FALSE(splash()->lightBox->btnConferma->enabled());
    EXPECT_TRUE(splash()->mygifLoading->isVisible());
    // The ping must already be out before the extra taps; otherwise they would not show that a
    // check in progress ignores them.
    ASSERT_TRUE(standin.waitForHeld(1));
    // Taps on the disabled button are ignored: still one ping out.
    tap(splash()->lightBox->btnConferma);
    tap(splash()->lightBox->btnConferma);
    standin.release();
    ASSERT_TRUE(waitForHome());
    EXPECT_EQ(requestsOf("ping"), 1);
    EXPECT_FALSE(networkBoxShown());
    EXPECT_EQ(splash()->txtStatus->text(), MobLocalization::L_USER_LOGIN);
    EXPECT_FALSE(splash()->mygifLoading->isVisible());
    // The date is asked for after the ping.
    ASSERT_TRUE(waitFor([this] { return requestsOf("getServerDate") == 1; }));
}

TEST_F(Startup, PingRepliesDecideBetweenHomeAndNetworkBox) {
    struct Case {
        const char* body;
        bool home;
        bool statusMoves; // the reply parsed: "Accesso account utente"
    };
    // Only the exact body "1=0" opens the home. "1=00" shows that the value is not compared as a
    // number, and "2=0" that a zero after the equals sign is not enough, though both still move
    // the status line.
    const Case cases[] = {
        {"1=0", true, true},
        {"1=1", false, true},
        {"1=00", false, true},
        {"2=0", false, true},
        {"<html>oops</html>", false, false},
    };
    for (const Case& c : cases) {
        standin.reset();
        standin.injectFault("ping", Standin::Fault::Body, 1, QString::fromLatin1(c.body));
        startRun();
        ASSERT_TRUE(waitFor([this] { return requestsOf("ping") == 1; })) << c.body;
        ASSERT_TRUE(waitFor([&] { return c.home ? bool(splash()->btnLogin) : networkBoxShown(); }))
            << c.body;
        EXPECT_EQ(networkBoxShown(), !c.home) << c.body;
        EXPECT_EQ(splash()->txtStatus->text(),
                  c.statusMoves ? MobLocalization::L_USER_LOGIN : MobLocalization::L_CHECK_NET)
            << c.body;
        // A readable reply asks for the server's date even when the box follows.
        if (c.statusMoves) {
            EXPECT_TRUE(waitFor([] { return UserAbbMan::serverDateSet; })) << c.body;
        } else {
            // The network box is already up here, so the reply has been handled and a count of
            // zero means something.
            EXPECT_EQ(requestsOf("getServerDate"), 0) << c.body;
        }
    }
}

TEST_F(Startup, LayoutOfTheStartScreen) {
    startRun(720, 1280);
    Splash* s = splash();
    // The banner: larger side at most a quarter of the height, centred, 10 down.
    EXPECT_LE(std::max(s->_imgBanner->width(), s->_imgBanner->height()), 1280 / 4);
    EXPECT_DOUBLE_EQ(s->_imgBanner->y(), 10);
    EXPECT_DOUBLE_EQ(s->_imgBanner->x(), (720 - s->_imgBanner->width()) / 2.0);
    EXPECT_DOUBLE_EQ(s->txtStatus->y(), 1280 - s->txtStatus->textHeight() - 5);
    EXPECT_EQ(s->txtStatus->width(), 720);
    // Bottom to top: background, banner, forms, network box, loading, status.
    const QList<QGraphicsItem*> order = {s->splashBG,      s->_imgBanner,   s->sprLogin,
                                         s->sprResetPassw, s->sprNewLogin,  s->sprBtnRegConfirm,
                                         s->lightBox,      s->mygifLoading, s->txtStatus};
    // Ascending order lists the lowest item first, so a larger index means drawn later, on top.
    const QList<QGraphicsItem*> stacked = run->stage.scene()->items(Qt::AscendingOrder);
    // Starting at -1 also catches a background missing from the scene: indexOf then gives -1,
    // which is not greater than -1.
    qsizetype last = -1;
    for (QGraphicsItem* item : order) {
        const qsizetype at = stacked.indexOf(item);
        EXPECT_GT(at, last);
        last = at;
    }
    ASSERT_TRUE(waitForHome());
    // The home, top to bottom.
    const double bannerBottom = s->_imgBanner->y() + s->_imgBanner->height();
    EXPECT_DOUBLE_EQ(s->btnLogin->y(), bannerBottom + 20);
    // Centred, then 5 further left: a button 300 wide would sit at 360 - 150 - 5 = 205.
    EXPECT_DOUBLE_EQ(s->btnLogin->x(), 720 / 2.0 - s->btnLogin->width() / 2 - 5);
    EXPECT_LE(std::max(s->btnLogin->width(), s->btnLogin->height()), 480.0);
    EXPECT_DOUBLE_EQ(s->btnReg->x(), s->btnLogin->x());
    EXPECT_DOUBLE_EQ(s->btnReg->scaleFactor(), s->btnLogin->scaleFactor());
    EXPECT_DOUBLE_EQ(s->btnReg->y(), s->btnLogin->y() + s->btnLogin->height() + 20);
    // The expected height is cut to a whole number: a login button 96.7 high calls for 96 here.
    EXPECT_DOUBLE_EQ(s->btnMoreInfoLogin->size().height(), int(s->btnLogin->height()));
    EXPECT_DOUBLE_EQ(s->txtLoginGhost->x(), (720 - 200) / 2.0);
    EXPECT_DOUBLE_EQ(s->btnLoginGhost->y(),
                     s->txtLoginGhost->y() + s->txtLoginGhost->textHeight() + 10);

    // A rotation re-places the pieces, shrunk where the column would not fit
    // between the banner and the status line any more.
    const double loginW = s->btnLogin->width();
    run->stage.resize(1280, 720);
    EXPECT_LT(s->btnLogin->width(), loginW);
    EXPECT_DOUBLE_EQ(s->btnLogin->x(), 1280 / 2.0 - s->btnLogin->width() / 2 - 5);
    EXPECT_LE(s->btnLoginGhost->y() + s->btnLoginGhost->height(), s->txtStatus->y());
    EXPECT_DOUBLE_EQ(s->_imgBanner->x(), (1280 - s->_imgBanner->width()) / 2.0);
    EXPECT_DOUBLE_EQ(s->btnLoginGhost->x(), (1280 - s->btnLoginGhost->width()) / 2.0);
    EXPECT_DOUBLE_EQ(s->txtStatus->y(), 720 - s->txtStatus->textHeight() - 5);
}

TEST_F(Startup, AResizeWithTheNetworkBoxShownKeepsItWorking) {
    // The fault hits the first ping only: nothing lifts it before the retry, which reaches the
    // home.
    standin.injectFault("ping", Standin::Fault::Http500);
    startRun(720, 1280);
    ASSERT_TRUE(waitFor([this] { return networkBoxShown(); }));
    // A QPointer turns null when its object is destroyed, so it can be tested safely after the
    // resize, where a raw pointer would dangle.
    QPointer<ButtonOption> before = splash()->lightBox->btnConferma;
    run->stage.resize(1280, 720);
    EXPECT_EQ(MobSettings::stageW, 1280);
    EXPECT_TRUE(networkBoxShown());
    EXPECT_EQ(splash()->lightBox->message(), MobLocalization::L_NETWORK_MISSING);
    EXPECT_TRUE(before.isNull()); // rebuilt
    EXPECT_DOUBLE_EQ(splash()->_imgBanner->x(), (1280 - splash()->_imgBanner->width()) / 2.0);
    EXPECT_DOUBLE_EQ(splash()->txtStatus->y(), 720 - splash()->txtStatus->textHeight() - 5);
    // The rebuilt "Riprova" still checks again.
    tap(splash()->lightBox->btnConferma);
    ASSERT_TRUE(waitForHome());
    EXPECT_FALSE(networkBoxShown());
    EXPECT_EQ(requestsOf("ping"), 2);
}

TEST_F(Startup, ASecondSuccessfulCheckLeavesOneSetOfHomeButtons) {
    startRun();
    ASSERT_TRUE(waitForHome());
    const int children = int(splash()->sprLogin->childItems().size());
    // Raises the box with the home already built, so the next successful check runs over existing
    // buttons. A second set would raise the child count taken above.
    splash()->handleLoginError("an account request failed");
    ASSERT_TRUE(networkBoxShown());
    tap(splash()->lightBox->btnConferma);
    ASSERT_TRUE(waitFor([this] { return !networkBoxShown(); }));
    EXPECT_EQ(splash()->sprLogin->childItems().size(), children);
}

TEST_F(Startup, DebugSwitchOnlyAsTheFirstArgument) {
    startRun();
    struct Case {
        QStringList args;
        bool debug;
    };
    // The match is on the whole first argument: "quillfen_debug=10" fails despite its prefix, and
    // later arguments neither set nor cancel the switch. The false cases after true ones also show
    // that each call decides afresh.
    const Case cases[] = {{{"quillfen_debug=1"}, true},
                          {{"other", "quillfen_debug=1"}, false},
                          {{"quillfen_debug=1", "x"}, true},
                          {{}, false},
                          {{"quillfen_debug=10"}, false}};
    for (const Case& c : cases) {
        AppServices::instance().setLaunchArguments(c.args);
        EXPECT_EQ(PubSettings::debugmode, c.debug) << c.args.join(' ').toStdString();
    }
    // The services instance is shared across the process, so the arguments are emptied for
    // whatever test runs next.
    AppServices::instance().setLaunchArguments({});
}

TEST(StartupFontSize, ByScreenSize) {
    struct Case {
        double w, h;
        int size;
    };
    // The sizes follow the shorter side, whichever way the screen is turned: 480x1000 and 1000x480
    // both give 16. The pair 1000x800 and 801x801 pins a step, 22 at 800 and 28 at 801.
    const Case cases[] = {{320, 1000, 15}, {480, 1000, 16}, {1000, 480, 16}, {600, 1000, 18},
                          {1000, 800, 22}, {801, 801, 28},  {1280, 720, 22}, {300, 200, 15}};
    for (const Case& c : cases) {
        // getFontSize takes no arguments and depends on these shared stage dimensions, so both are
        // set before each call.
        MobSettings::stageW = c.w;
        MobSettings::stageH = c.h;
        EXPECT_EQ(Splash::getFontSize(), c.size) << c.w << "x" << c.h;
    }
}
