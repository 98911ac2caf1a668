#include "signin_fixture.h"

#include "Media/Bitmap.h"
#include "Media/GifLoading.h"
#include "Media/SfondoSplash.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Strato.h"

#include <QImage>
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

// What the first frame shows is the whole start screen as it was before
// anything was put off: the background covering the screen, the banner, the
// status line and the loading animation are each on the stage, shown and
// drawn, when that frame is painted.
TEST_F(ShownStartScreen, ItsFirstFrameShowsEveryPieceOfTheStartScreen) {
    Stage stage(720, 1280);
    struct Pezzi {
        bool dipinto = false;
        QSize sfondo;
        QRectF banner;
        bool bannerDisegnato = false;
        QString stato;
        bool caricamento = false;
    } visti;
    stage.show();
    Main main(stage);
    Splash* s = main._splash;
    ASSERT_TRUE(s);
    const auto mostrato = [&stage](const QGraphicsItem* item) {
        return item && item->scene() == stage.scene() && item->isVisible() &&
               item->effectiveOpacity() > 0;
    };
    QObject::connect(&stage, &Stage::firstFramePainted, &stage, [&] {
        visti.dipinto = true;
        if (mostrato(s->splashBG))
            visti.sfondo = s->splashBG->sceneBoundingRect().size().toSize();
        if (mostrato(s->_imgBanner) && !s->_imgBanner->isEmpty()) {
            visti.banner = s->_imgBanner->sceneBoundingRect();
            // Its own pixels, not a stand-in of its size: clear around the
            // picture, solid within it.
            const QImage quadro = s->_imgBanner->pixmap().toImage();
            bool chiaro = false;
            bool pieno = false;
            for (int y = 0; y < quadro.height(); ++y) {
                for (int x = 0; x < quadro.width(); ++x) {
                    const int alfa = qAlpha(quadro.pixel(x, y));
                    chiaro = chiaro || alfa == 0;
                    pieno = pieno || alfa == 255;
                }
            }
            visti.bannerDisegnato = quadro.hasAlphaChannel() && chiaro && pieno;
        }
        if (mostrato(s->txtStatus))
            visti.stato = s->txtStatus->text();
        visti.caricamento = mostrato(s->mygifLoading);
    });

    ASSERT_TRUE(waitFor([&] { return visti.dipinto; }));
    EXPECT_EQ(visti.sfondo, QSize(720, 1280));
    EXPECT_FALSE(visti.banner.isEmpty());
    EXPECT_TRUE(visti.bannerDisegnato);
    EXPECT_LE(std::max(visti.banner.width(), visti.banner.height()), 1280 / 4);
    EXPECT_TRUE(QRectF(0, 0, 720, 1280).contains(visti.banner));
    EXPECT_EQ(visti.stato, MobLocalization::L_CHECK_NET);
    EXPECT_TRUE(visti.caricamento);
}
