// The main menu, the quick-game options, the terms popup and the menu's
// message boxes, with a fixture player.
#include "ShotRegistry.h"

#include "Locale/localization.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/MobMain.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

namespace {

// Nothing the menu posts while it is drawn may leave this machine: a closed
// loopback port answers every request with a failure.
const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");

// Writes every setting before constructing MobMain, so the menu is built from this fixture. These
// are statics that outlive a shot: each call sets them all again, otherwise a guest or a terms
// flag would carry over into the next menu.
MobMain* menu(Stage& stage, bool ospite, int guanti = 3, bool termini = false) {
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    PubSettings::pid = QStringLiteral("100001");
    PubSettings::sessionid = 7;
    PubSettings::userIdName = QStringLiteral("Mario Rossi");
    PubSettings::mieiPunti = QStringLiteral("1350");
    PubSettings::numgloves = guanti;
    PubSettings::parentStage = stage.scene();
    MobSettings::isGhostUser = ospite;
    MobSettings::gdpr_counter = termini;
    MobSettings::numGiocatoriOnline = QStringLiteral("24");
    // The stage is the parent of both the ad manager and the menu, so both live until the stage
    // goes.
    auto* adMan = new AdMan(&stage);
    return new MobMain(QString(), stage.scene(), adMan, nullptr, &stage);
}

// Any tipo other than 1 opens the two against two options. emit expands to nothing, so the
// parentheses simply group the choice of button whose click is then raised.
void opzioni(Stage& stage, int tipo, int guanti) {
    MobMain* m = menu(stage, false, guanti);
    emit(tipo == 1 ? m->buttonQuickGame() : m->buttonQuickGame2v2())->click();
}

const ShotRegistrar giocatore("menu_giocatore", [](Stage& stage) { menu(stage, false); });
const ShotRegistrar ospite("menu_ospite", [](Stage& stage) { menu(stage, true); });
// The glove count of 3 repeats the default, because the terms flag comes after it in the parameter
// list.
const ShotRegistrar termini("menu_termini", [](Stage& stage) { menu(stage, false, 3, true); });

// Three gloves against none is the only difference within each pair of option shots.
const ShotRegistrar opzioni1g("opzioni_1v1_guanti", [](Stage& s) { opzioni(s, 1, 3); });
const ShotRegistrar opzioni1n("opzioni_1v1_senza_guanti", [](Stage& s) { opzioni(s, 1, 0); });
const ShotRegistrar opzioni2g("opzioni_2v2_guanti", [](Stage& s) { opzioni(s, 2, 3); });
const ShotRegistrar opzioni2n("opzioni_2v2_senza_guanti", [](Stage& s) { opzioni(s, 2, 0); });

// The box is given its message code directly, so the shot does not need the condition that would
// normally raise it.
const ShotRegistrar rete("menu_box_rete", [](Stage& stage) {
    menu(stage, false)->errorLev()->updateMsg(MobLocalization::L_NETWORK_MISSING);
});
const ShotRegistrar calcolo("menu_box_calcolo_classifica", [](Stage& stage) {
    menu(stage, false)->errorLev()->updateMsg(MobLocalization::L_CALCOLO_CLASS_ULTIMO_CAMP);
});
// The same championship button is pressed here by a guest and in the next shot by a registered
// player; only the ospite flag decides which box appears.
const ShotRegistrar invito("menu_box_ospite",
                           [](Stage& stage) { emit menu(stage, true)->buttonCamp()->click(); });
const ShotRegistrar attesa("menu_box_attesa_campionato",
                           [](Stage& stage) { emit menu(stage, false)->buttonCamp()->click(); });
const ShotRegistrar limite("menu_box_limite", [](Stage& stage) {
    menu(stage, false)->showErrorCreationGame(localization::L_LIMITE_PARTITE);
});
// This code is shown on a guest's menu, while the limit above and the expired session below are
// shown on a registered player's.
const ShotRegistrar limiteOspite("menu_box_limite_ospite", [](Stage& stage) {
    menu(stage, true)->showErrorCreationGame(MobLocalization::L_NUM_ABB_GHOST_DAY_SUP);
});
const ShotRegistrar scaduta("menu_box_sessione_scaduta", [](Stage& stage) {
    menu(stage, false)->showErrorCreationGame(localization::L_SessioneScaduta);
});

} // namespace
