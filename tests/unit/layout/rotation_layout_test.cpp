// A screen built at one size and then turned: the relayout a rotation
// runs must fit the new size as well as a screen built there does.
#include "LayoutCheck.h"

#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/MobMain.h"
#include "Platform/Clock.h"
#include "Platform/Records.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

#include <gtest/gtest.h>

namespace {

// The menu relays a rotation 500 ms later.
constexpr qint64 relayoutMs = 600;

QStringList faultsOf(Stage& stage, const QString& screen, const QSize& size) {
    QStringList faults;
    std::vector<LayoutCheck::Breach> all = LayoutCheck::check(stage.scene(), size);
    for (LayoutCheck::Breach& b : LayoutCheck::checkCovered(stage.scene(), size)) {
        all.push_back(b);
    }
    for (const LayoutCheck::Breach& b : all) {
        faults << LayoutCheck::format(screen, size, b);
    }
    return faults;
}

// The menu, and the options screen over it, built in portrait and turned
// through every size and back: each relayout passes the check.
TEST(RotationLayout, MenuAndOptionsFollowEveryTurn) {
    ScopedManualClock time;
    MemoryRecordStore records;
    Records::install(&records);
    AdMan::resetForRun();
    // Nothing may reach a server: a closed loopback port.
    const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    PubSettings::userIdName = QStringLiteral("Mario Rossi");
    PubSettings::mieiPunti = QStringLiteral("1350");
    PubSettings::numgloves = 3;
    MobSettings::isGhostUser = false;
    MobSettings::gdpr_counter = false;
    MobSettings::numGiocatoriOnline = QStringLiteral("24");

    for (bool opzioni : {false, true}) {
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        Stage stage(720, 1280);
        PubSettings::parentStage = stage.scene();
        auto* adMan = new AdMan(&stage);
        auto* menu = new MobMain(QString(), stage.scene(), adMan, nullptr, &stage);
        time.clock.advance(relayoutMs);
        if (opzioni) {
            emit menu->buttonQuickGame()->click();
        }
        const QString screen = opzioni ? QStringLiteral("opzioni") : QStringLiteral("menu");
        std::vector<QSize> turns = LayoutCheck::sizes();
        turns.push_back(QSize(720, 1280));
        for (const QSize& size : turns) {
            MobSettings::stageW = size.width();
            MobSettings::stageH = size.height();
            stage.resize(size.width(), size.height());
            menu->OrientationChange();
            time.clock.advance(relayoutMs);
            const QStringList faults = faultsOf(stage, screen, size);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
        }
        PubSettings::parentStage = nullptr;
    }
    Records::install(nullptr);
}

} // namespace
