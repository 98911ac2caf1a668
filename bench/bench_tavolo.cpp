// The play table's relayout after a rotation: a four-seat table with full
// hands and eight melds. Bound: 4 ms per relayout, read as the median of
// ten repetitions (one run on a shared machine is noisy).
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "fixtures/TavoloDiProva.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void app() {
    if (QCoreApplication::instance())
        return;
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static and outlast this call.
    static int argc = 1;
    static char name[] = "marvino-bench";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen in the QApplication constructor, so the default must be in the
    // environment before it; a value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

void BM_RelayoutQuattroPostiDopoRotazione(benchmark::State& state) {
    app();
    static RecordingSound silenzio;
    SoundBackend::install(&silenzio);
    const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    PubSettings::pid = QStringLiteral("100001");
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    // Declared before the table, so that it is destroyed after it.
    Stage stage(720, 1280);
    auto tavolo =
        TavoloDiProva::apri(stage, 4, QStringLiteral("1001"), 1, QStringLiteral("db"), QString());
    MarvinoMob& t = *tavolo;
    TavoloDiProva::distribuisci(&t, TavoloDiProva::ordineMescolato(), 1, 101);
    TavoloDiProva::ottoAttacchi(&t);
    bool orizzontale = false;
    for (auto _ : state) {
        // Flipped before use: the first pass lays out 1280 x 720, the second 720 x 1280, so every
        // timed relayout follows a real change of size. Dealing and melding stay outside the
        // timing.
        orizzontale = !orizzontale;
        MobSettings::stageW = orizzontale ? 1280 : 720;
        MobSettings::stageH = orizzontale ? 720 : 1280;
        t.onOrientationDelayed();
    }
    state.counters["bound_ms"] = 2;
    // The table goes while the silent sound backend is still installed.
    t.destroy();
    SoundBackend::install(nullptr);
}
// Each repetition runs the whole function again, with a new stage and table.
BENCHMARK(BM_RelayoutQuattroPostiDopoRotazione)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

} // namespace
