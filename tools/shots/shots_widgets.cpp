// The shared widgets: message boxes, box buttons and the two box styles.
#include "ShotRegistry.h"

#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/Stage.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

namespace {

// The box goes into the scene before show() runs, so show() works on an item that already has its
// scene. addItem also hands ownership to the scene, which is why callers can pass a fresh LightBox
// and keep no pointer to it.
void addBox(Stage& stage, LightBox* box) {
    stage.scene()->addItem(box);
    box->show();
}

// The lambda captures nothing: the stage arrives as its argument and the rest comes from static
// helpers. The background is laid before the box because Qt draws later siblings of equal z on
// top.
const ShotRegistrar sino("lightbox_sino", [](Stage& stage) {
    ShotKit::tableBackground(stage);
    addBox(stage, new LightBox(true, true, nullptr, QString(),
                               QStringLiteral("Vuoi davvero abbandonare la partita?<br>"
                                              "Perderai i punti in gioco.")));
});

const ShotRegistrar ok("lightbox_ok", [](Stage& stage) {
    ShotKit::splashBackground(stage);
    // A true, false pair of flags goes with a label passed by the caller, while the true, true
    // boxes here pass an empty one.
    addBox(stage, new LightBox(true, false, nullptr, QStringLiteral("Riprova"),
                               QStringLiteral("Connessione di rete assente: controlla la "
                                              "connessione e riprova.")));
});

const ShotRegistrar big("lightbox_big", [](Stage& stage) {
    ShotKit::splashBackground(stage);
    // This text mixes bold, list, underline and link markup with accented letters and an arrow.
    // Those characters sit directly in the literal, so the file must stay in the encoding the
    // compiler reads.
    addBox(stage, new LightBox(true, false, nullptr, QStringLiteral("Chiudi"),
                               QStringLiteral("<b>Regole del campionato</b><br><ul>"
                                              "<li>Si gioca dal lunedì al venerdì.</li>"
                                              "<li>Due finestre di un'ora al giorno.</li>"
                                              "<li>Più partite vinci, più punti fai ↑</li></ul>"
                                              "<u>Buona fortuna!</u> Più info su "
                                              "<a href=\"https://www.marvino.it\">marvino.it</a>"),
                               26, true));
});

const ShotRegistrar wait("lightbox_wait", [](Stage& stage) {
    ShotKit::tableBackground(stage);
    // The box is kept in a variable because the spinner below needs it as its parent.
    auto* box = new LightBox(false, false, nullptr, QString(),
                             QStringLiteral("Attendere l'arrivo degli altri giocatori..."));
    addBox(stage, box);
    GifLoading* spin = Img_Man::get_gifloading();
    // As a child of the box the spinner follows it into the scene without its own addItem, and its
    // position is read in the box's coordinates.
    spin->setParentItem(box);
    // Only x is centred: with a stage 720 wide and a spinner 60 wide it is 330. Vertically the
    // spinner's top edge sits at half the stage height.
    spin->setPos((MobSettings::stageW - spin->width()) / 2, MobSettings::stageH / 2);
});

const ShotRegistrar img("lightbox_img", [](Stage& stage) {
    ShotKit::tableBackground(stage);
    Bitmap* pic = ShotKit::fitted(Img_Man::get_wait_users(false), MobSettings::stageH / 8);
    addBox(stage, new LightBox(true, true, pic, QString(),
                               QStringLiteral("Sfida un amico: vuoi aspettarlo al tavolo?")));
});

// A row of three buttons of different sizes in one state.
void buttonRow(Stage& stage, bool enabled, bool withImg, const QString& title) {
    ShotKit::tableBackground(stage);
    ShotKit::caption(stage, title);
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    // Three buttons of 1, 4/3 and 5/3 sides with 30 between, in the stage.
    const int side = static_cast<int>(std::min(std::min(W, H) / 4, (W - 80 - 60) / 4));
    const QString labels[] = {QStringLiteral("Gioca 1v1"), QStringLiteral("Gioca 2v2"),
                              QStringLiteral("Campionato")};
    // Plain function pointers, so a picture is fetched only when the loop calls its entry. Entries
    // must stay in the same order as labels.
    Bitmap* (*pics[])(bool) = {&Img_Man::get1v1, &Img_Man::get2v2, &Img_Man::get_podium};
    double x = 40;
    for (int i = 0; i < 3; ++i) {
        // Multiplying before the integer division keeps the thirds: a side of 165 gives 165, 220
        // and 275, whereas i / 3 would be 0 each time.
        const int w = side + i * side / 3;
        auto* b = new ButtonOption(w, side, labels[i], Utils::getFontSizeMedium());
        if (withImg) {
            b->setImg(ShotKit::fitted(pics[i](false), side * 0.55));
        }
        b->setEnabled(enabled);
        b->setPos(x, H / 3);
        stage.scene()->addItem(b);
        // With a side of 165, x runs 40, 235, 485 and the last button ends at 760, leaving 40 of
        // an 800 wide stage.
        x += w + 30;
    }
    auto* plain = new ButtonOption(static_cast<int>(W / 2), side / 2, QStringLiteral("Gioca"),
                                   Utils::getFontSizeBig());
    plain->setEnabled(enabled);
    // Half the stage wide and starting at a quarter, the button is centred, 60 below the row.
    plain->setPos(W / 4, H / 3 + side + 60);
    stage.scene()->addItem(plain);
}

const ShotRegistrar bEnabled("buttonoption_enabled", [](Stage& stage) {
    buttonRow(stage, true, false, QStringLiteral("ButtonOption: enabled"));
});
const ShotRegistrar bDisabled("buttonoption_disabled", [](Stage& stage) {
    buttonRow(stage, false, false, QStringLiteral("ButtonOption: disabled"));
});
const ShotRegistrar bImg("buttonoption_img", [](Stage& stage) {
    buttonRow(stage, true, true, QStringLiteral("ButtonOption: with a picture"));
});

const ShotRegistrar boxes("box_createbox", [](Stage& stage) {
    ShotKit::splashBackground(stage);
    ShotKit::caption(stage, QStringLiteral("createBox"));
    const double W = MobSettings::stageW;
    // A title bar, a form box with an outline, and a translucent panel.
    BoxSprite* bar =
        PubSettings::createBox(W, PubSettings::altezzaHeader, 0, 0, 0x3B5998, 0x1E2F55, 1, 1, 0);
    bar->setPos(0, 50);
    stage.scene()->addItem(bar);
    BoxSprite* form = PubSettings::createBox(W * 2 / 3, 240, 0, 0, PubSettings::bgForms, 0x3399FF,
                                             1, 1, 20, 0x330099, 5);
    // A sixth on each side of a box two thirds wide centres it: for W = 720 it spans 120 to 600.
    // The panel below uses the same x.
    form->setPos(W / 6, 180);
    stage.scene()->addItem(form);
    BoxSprite* panel =
        PubSettings::createBox(W * 2 / 3, 180, 0, 0, 0x007920, 0x04571A, 0.5, 0, 20, 0x04571A, 4);
    panel->setPos(W / 6, 460);
    stage.scene()->addItem(panel);
});

const ShotRegistrar custom("box_custom", [](Stage& stage) {
    ShotKit::splashBackground(stage);
    ShotKit::caption(stage, QStringLiteral("createBoxCustom"));
    const double W = MobSettings::stageW;
    BoxSprite* thin = PubSettings::createBoxCustom(W / 3, 160, 3, 0xE4E5E0, 0x423189, 0x03C03C,
                                                   0x177245, 0x002FA7);
    thin->setPos(W / 12, 200);
    stage.scene()->addItem(thin);
    // Only the third argument differs from the first box, 10 against 3, so the pair shows its
    // effect alone.
    BoxSprite* thick = PubSettings::createBoxCustom(W / 3, 160, 10, 0xE4E5E0, 0x423189, 0x03C03C,
                                                    0x177245, 0x002FA7);
    // This repeats the first box's W / 12 offset in the right half: for W = 720 the boxes span 60
    // to 300 and 420 to 660.
    thick->setPos(W / 2 + W / 12, 200);
    stage.scene()->addItem(thick);
});

} // namespace
