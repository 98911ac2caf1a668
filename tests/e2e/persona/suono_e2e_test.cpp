// The app with its real sound layer on a machine without an audio device:
// started as a launch starts it, offscreen, signed in as a guest by taps, a
// quick game entered and its first hand played by taps to its close. The
// app is this test binary run again as a driver (the disabled test below)
// with no recording sound installed; the tests read what it prints.
#include "Main.h"
#include "Media/soundman.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/mainsitoMob.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"
#include "Platform/SoundEngine.h"
#include "Platform/Stage.h"
#include "e2e/core/game_fixture.h"
#include "support/AppDriver.h"
#include "support/GuidaTavolo.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace AppDriver;

namespace {

QByteArray mappe(qint64 pid) {
    QFile maps(pid ? QStringLiteral("/proc/%1/maps").arg(pid) : QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// Whether the multimedia stack is mapped into this process.
bool multimediaMappata(qint64 pid = 0) {
    return mappe(pid).contains("libQt6Multimedia");
}

// Whether a media backend plugin of Qt (and with the FFmpeg one, its codecs)
// is mapped: the sounds are decoded and played without one.
bool backendMappato() {
    const QByteArray m = mappe(0);
    return m.contains("plugins/multimedia/") || m.contains("libavcodec") ||
           m.contains("libgstreamer");
}

int decodificati(const SoundEngine& e) {
    int n = 0;
    for (const QString& file : soundman::nomiFile())
        n += e.decoded(soundman::nomeSuono(file.chopped(4))) ? 1 : 0;
    return n;
}

} // namespace

TEST(DISABLED_SuonoDriver, Gioca) {
    if (env("MARVINO_SUONO_DRIVER") != "1")
        GTEST_SKIP();
    MemoryRecordStore memoria;
    Records::install(&memoria);
    MemoryCredentialStore segreti;
    CredentialStore::install(&segreti);
    QStringList righeSuono;
    MobUtils::setLogSink([&](const QString& l) {
        if (l.contains(QLatin1String("[Sound]")))
            righeSuono << l;
    });

    Stage stage(720, 1280);
    stage.show();
    std::unique_ptr<Main> app = avviaApp(*qApp, stage, {});
    Splash* splash = app->_splash;
    ASSERT_TRUE(Tap::spinUntil(
        [&] { return splash->btnLoginGhost && splash->btnLoginGhost->isVisible(); }, 30000));
    riga(QString("AVVIO multimedia=%1").arg(multimediaMappata()));
    tocca(stage, splash->btnLoginGhost);
    ASSERT_TRUE(Tap::spinUntil(
        [&] {
            MobMain* m = splash->_mainMob;
            return m && m->buttonQuickGame()->isVisible() && m->buttonQuickGame()->enabled() &&
                   m->buttonQuickGame()->getwidth() > 100;
        },
        30000));
    MobMain* menu = splash->_mainMob;
    riga(QString("MENU multimedia=%1").arg(multimediaMappata()));
    tocca(stage, menu->buttonQuickGame());
    ASSERT_NE(menu->formGameOption(), nullptr);
    tocca(stage, menu->formGameOption()->bottoneGioca());
    ASSERT_TRUE(
        Tap::spinUntil([&] { return menu->mymainsitoMob->primaPartita != nullptr; }, 30000));
    MarvinoMob* t = menu->mymainsitoMob->primaPartita;

    bool chiusa = false;
    auto guida = std::make_unique<GuidaTavolo>(t, &stage, [&](const QJsonObject& o) {
        chiusa = chiusa || o.value("ev").toString() != "tavolo";
    });
    ASSERT_TRUE(Tap::spinUntil([&] { return chiusa; }, 60000));
    guida.reset();
    riga("MANO");

    auto* engine = dynamic_cast<SoundEngine*>(&SoundBackend::current());
    ASSERT_NE(engine, nullptr);
    // Whatever still decodes ends; a layer without audio decodes nothing.
    Tap::spinUntil([&] { return decodificati(*engine) == 11; }, 10000);
    riga(QString("SUONO decodificati=%1 muto=%2 multimedia=%3 backend=%4")
             .arg(decodificati(*engine))
             .arg(engine->silent())
             .arg(multimediaMappata())
             .arg(backendMappato()));
    for (const QString& l : righeSuono)
        riga("RIGA " + l);
}

namespace {

// One driver run against a stand-in with robots that serves the sounds;
// the person's first hand opens and closes at his first turn.
class SuonoReale : public ::testing::Test {
protected:
    SuonoReale() : m_standin(opzioni()) {
        m_standin.rigNextDeck(partita::Rig(2)
                                  .mano(1, "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 "
                                           "f111 f121 f131")
                                  .mano(2, "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 "
                                           "f112 p122 c132")
                                  .pescate("p132 c131")
                                  .ordine());
    }
    static Standin::Options opzioni() {
        Standin::Options o;
        o.robots = true;
        o.repository = QStringLiteral(MARVINO_SOURCE_DIR "/standin/repository");
        o.extraArguments = {"--robot-move-ms", "0", "--robot-wait-ms", "300"};
        return o;
    }

    // Runs the driver with backend as QT_MEDIA_BACKEND (empty: unset) and
    // returns every line it printed; ok tells whether it ended by itself
    // with every check passed.
    QStringList gioca(const QString& backend, bool& ok) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("MARVINO_SERVER_ADDRESS", m_standin.baseAddress());
        e.insert("MARVINO_SUONO_DRIVER", "1");
        // No sound server to be reached, even on a machine that has one.
        e.insert("PULSE_SERVER", "unix:/nonexistent/pulse");
        e.remove("QT_MEDIA_BACKEND");
        if (!backend.isEmpty())
            e.insert("QT_MEDIA_BACKEND", backend);
        QProcess p;
        p.setProcessEnvironment(e);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=DISABLED_SuonoDriver.Gioca", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(p.waitForStarted(10000));
        ok = p.waitForFinished(100000) && p.exitStatus() == QProcess::NormalExit &&
             p.exitCode() == 0;
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        }
        QStringList righe;
        for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
            righe << QString::fromUtf8(l).trimmed();
        return righe;
    }

    Standin m_standin;
};

QStringList conPrefisso(const QStringList& righe, const QString& prefisso) {
    QStringList out;
    for (const QString& l : righe)
        if (l.startsWith(prefisso))
            out << l;
    return out;
}

// What a hand played to its close shows, whatever QT_MEDIA_BACKEND says:
// the multimedia stack comes in with the table's sounds, which are decoded
// and then heard nowhere, the layer says it is silent, once, and none of
// Qt's media backends is loaded for them.
void silenzioSenzaBackend(const QStringList& righe, bool ok) {
    const std::string tutto = righe.join('\n').toStdString();
    EXPECT_TRUE(ok) << tutto;
    EXPECT_TRUE(righe.contains("AVVIO multimedia=0")) << tutto;
    EXPECT_TRUE(righe.contains("MENU multimedia=0")) << tutto;
    EXPECT_TRUE(righe.contains("MANO")) << tutto;
    EXPECT_TRUE(righe.contains("SUONO decodificati=11 muto=1 multimedia=1 backend=0")) << tutto;
    const QStringList log = conPrefisso(righe, "RIGA ");
    ASSERT_EQ(log.size(), 1) << tutto;
    EXPECT_TRUE(log[0].contains("no audio output device")) << tutto;
}

TEST_F(SuonoReale, AHandIsPlayedToItsCloseWithNoAudioDeviceAndNoMediaBackend) {
    bool ok = false;
    const QStringList righe = gioca({}, ok);
    silenzioSenzaBackend(righe, ok);
}

// A media backend Qt is told to use and cannot load (Qt aborts a process
// that then asks it for one) changes nothing: the sounds never ask.
TEST_F(SuonoReale, AMediaBackendThatCannotLoadChangesNothing) {
    bool ok = false;
    const QStringList righe = gioca("none", ok);
    silenzioSenzaBackend(righe, ok);
}

// The shipped program up to its first frame: the start screen is painted
// with nothing of the multimedia stack mapped.
TEST(SuonoAvvio, TheProgramPaintsItsStartScreenWithoutTheMultimediaStack) {
    Standin standin;
    ASSERT_TRUE(standin.running());
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("QT_QPA_PLATFORM", "offscreen");
    e.insert("MARVINO_SERVER_ADDRESS", standin.baseAddress());
    e.insert("MARVINO_FIRST_FRAME", "stay");
    QTemporaryDir casa;
    e.insert("XDG_CONFIG_HOME", casa.path());
    QProcess p;
    p.setProcessEnvironment(e);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(MARVINO_APP_BIN), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_TRUE(aspettaRiga(p, "first-frame", 30000).has_value());
    EXPECT_FALSE(multimediaMappata(p.processId()));
    p.kill();
    p.waitForFinished(10000);
}

} // namespace
