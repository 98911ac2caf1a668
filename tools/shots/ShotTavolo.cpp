#include "ShotTavolo.h"
#include "fixtures/TavoloDiProva.h"

#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

namespace {

// Nothing the table posts while it is drawn may leave this machine.
const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");

} // namespace

namespace ShotTavolo {

MarvinoMob* tavolo(Stage& stage, int posti) {
    // The pictures play and download nothing.
    static RecordingSound silenzio;
    // The static object outlives each call, so the installed pointer stays valid from one shot to
    // the next.
    SoundBackend::install(&silenzio);
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    PubSettings::pid = QStringLiteral("100001");
    PubSettings::timerper = 700;
    PubSettings::tipomazzo = QStringLiteral("F");
    PubSettings::parentStage = stage.scene();
    auto* strato = new Strato();
    stage.scene()->addItem(strato);
    // With posti 4 the argument after the two counts is 2; any other number gives 1.
    const Tabevents e(Tabevents::JOIN_GAME, QString(""), posti, posti == 4 ? 2 : 1,
                      QStringLiteral("1001"), QStringLiteral("1"), 1, QStringLiteral("Sconosciuto"),
                      0, false, 1, 0, QStringLiteral("db"),
                      QStringLiteral("abcdefghijklmnopqrstuvwx"));
    auto* t = new MarvinoMob(strato, QString(), e);
    // The stage owns the table from here and deletes it, so callers must not use the pointer
    // afterwards.
    t->setParent(&stage);
    t->renderobject(true, QStringLiteral("F"));
    return t;
}

void distribuisci(MarvinoMob* t) {
    // A tipopartita of 2 passes 101, any other value 51.
    TavoloDiProva::distribuisci(t, TavoloDiProva::ordineMescolato(), 1,
                                t->tipopartita == 2 ? 101 : 51);
    TavoloDiProva::siediGiocatori(t, {"Mario", "Anna", "Luca", "Giulia"});
}

void dopoRotazione(Stage& stage, const std::function<MarvinoMob*(Stage&)>& costruisci,
                   double allunga) {
    const int w = int(MobSettings::stageW);
    const int h = int(MobSettings::stageH);
    // Turned: the old width is the new height and the other way round.
    const int wGirato = w > h ? h : int(h * allunga);
    const int hGirato = w > h ? int(w * allunga) : w;
    MobSettings::stageW = wGirato;
    MobSettings::stageH = hGirato;
    stage.resize(wGirato, hGirato);
    MarvinoMob* t = costruisci(stage);
    MobSettings::stageW = w;
    MobSettings::stageH = h;
    stage.resize(w, h);
    // The relayout the rotation's timer runs, at once: the picture is taken
    // as soon as the screen is built.
    t->onOrientationDelayed();
}

} // namespace ShotTavolo
