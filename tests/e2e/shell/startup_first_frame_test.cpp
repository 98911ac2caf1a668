#include "signin_fixture.h"

#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Strato.h"

#include <QSignalSpy>

using namespace signin;

namespace {
class ShownStartScreen : public SigninTest {};
} // namespace

// On a shown window the start screen is painted before the server is first
// asked, and the check still leads to the sign-in home.
TEST_F(ShownStartScreen, ChecksTheServerAfterItsFirstFrameAndReachesTheHome) {
    Stage stage(720, 1280);
    QSignalSpy painted(&stage, &Stage::firstFramePainted);
    stage.show();
    Main main(stage);
    Splash* s = main._splash;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->txtStatus->text(), MobLocalization::L_CHECK_NET);
    EXPECT_EQ(painted.count(), 0);

    ASSERT_TRUE(waitFor([this] { return requestsOf("ping") == 1; }));
    EXPECT_EQ(painted.count(), 1);
    ASSERT_TRUE(waitFor([s] { return s->btnLogin && s->sprLogin->isVisible(); }));
    EXPECT_EQ(requestsOf("ping"), 1);
}
