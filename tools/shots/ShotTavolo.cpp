/*
 * Sets up a table inside a stage, then deals cards and seats named players. Shared settings are
 * written before the table is constructed. The table tavolo returns is what distribuisci fills, so
 * tavolo comes first.
 */
#include "ShotTavolo.h"
#include "fixtures/TavoloDiProva.h"

#include "Events/Tabevents.h"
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

} // namespace ShotTavolo
