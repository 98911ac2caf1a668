// The play table's relayout after a rotation: a four-seat table with full
// hands and eight melds. Bound: 4 ms per relayout.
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
    static int argc = 1;
    static char name[] = "marvino-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

void BM_RelayoutQuattroPostiDopoRotazione(benchmark::State& state) {
    app();
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    Stage stage(720, 1280);
    MarvinoMob& t = *TavoloDiProva::apri(stage, 4);
    TavoloDiProva::distribuisci(&t, TavoloDiProva::ordineMescolato(), 1, 101);
    TavoloDiProva::ottoAttacchi(&t);
    bool orizzontale = false;
    for (auto _ : state) {
        orizzontale = !orizzontale;
        MobSettings::stageW = orizzontale ? 1280 : 720;
        MobSettings::stageH = orizzontale ? 720 : 1280;
        t.onOrientationDelayed();
    }
    state.counters["bound_ms"] = 4;
    t.destroy();
    SoundBackend::install(nullptr);
}
BENCHMARK(BM_RelayoutQuattroPostiDopoRotazione)->Unit(benchmark::kMillisecond);

} // namespace
