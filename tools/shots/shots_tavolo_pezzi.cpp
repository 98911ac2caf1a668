// The table's display pieces on their own: end panels, badges in every
// state, the player popup, the info panel, the waiting box, the forfeit
// panel and the rule message box, at the sizes the table gives them.
#include "ShotRegistry.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/DimensioniTavolo.h"
#include "Mobile/Viewer/FormWaitUsers.h"
#include "Mobile/Viewer/giocatoreSprMob.h"
#include "Mobile/Viewer/giocatoreSprMobOriz.h"
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"
#include "Model/giocatore.h"
#include "Platform/Clock.h"
#include "Platform/Stage.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/Utils.h"
#include "Viewer/giocatoreSpritePopup.h"
#include "Viewer/sprMostraInfoGameMob.h"
#include "Viewer/sprMostraMessaggioErrore.h"
#include "Viewer/sprpartitaterminata2v2_v2.h"
#include "Viewer/sprpartitaterminata_v2.h"

#include <functional>

namespace {

// The card, button and badge sizes a table of this type gives itself on this
// stage (no banner), so the pieces are seen at their real size.
void dimensioniTavolo(int tipopartita) {
    // The stage size is read at the moment of the call, which is what lets the tall badge shot
    // swap the sides around it.
    const LayoutTavolo::Palco palco{MobSettings::stageW, MobSettings::stageH, tipopartita};
    const LayoutTavolo::Dimensioni d = LayoutTavolo::dimensioni(palco, MobSettings::w_sprGiocatore);
    // The sizes are published for the whole program and not returned, so a shot calls this before
    // creating the pieces that use them, and they hold until the next call.
    pubblicaDimensioniTavolo(d);
}

// Only the first name and the class differ between seated players; the id, the surname and the
// rest are fixed.
giocatore seduto(const QString& nome, const QString& classe) {
    return giocatore(QStringLiteral("42"), QString(), nome, QStringLiteral("Rossi"), QString(),
                     std::nullopt, classe, QStringLiteral("0"));
}

// --- End panels ----------------------------------------------------------

template <typename Panel, typename... Args> void pannello(Stage& stage, Args... args) {
    // The cloth goes in first because items of equal Z are drawn in the order they were added. The
    // arguments are passed on unchanged to the panel's constructor, and the scene then owns the
    // panel.
    ShotKit::tableBackground(stage);
    stage.scene()->addItem(new Panel(args...));
}

// In the won panels the first two arguments are equal, in the lost ones they differ, and 99 as the
// first gives the disconnection. Two scores and two names follow, then the flags.
const ShotRegistrar fine1v1Vinta("tavolo_fine_1v1_vinta", [](Stage& s) {
    pannello<sprpartitaterminata_v2>(s, 1, 1, 12, 104, QStringLiteral("Marco"),
                                     QStringLiteral("Giulia"), false, false, false, false);
});
const ShotRegistrar fine1v1Persa("tavolo_fine_1v1_persa", [](Stage& s) {
    pannello<sprpartitaterminata_v2>(s, 2, 1, 103, 40, QStringLiteral("Marco"),
                                     QStringLiteral("Giulia"), false, false, false, true);
});
// Starts with the same two numbers as the won panel; only the equal scores, 101 each, make it a
// draw.
const ShotRegistrar fine1v1Pari("tavolo_fine_1v1_pari", [](Stage& s) {
    pannello<sprpartitaterminata_v2>(s, 1, 1, 101, 101, QStringLiteral("Marco"),
                                     QStringLiteral("Giulia"), false, false, false, false);
});
// The two shots of this kind set the first two flags and have a score of 0 on one side.
const ShotRegistrar fine1v1TavVinta("tavolo_fine_1v1_tavolino_vinta", [](Stage& s) {
    pannello<sprpartitaterminata_v2>(s, 1, 1, 0, 101, QStringLiteral("Marco"),
                                     QStringLiteral("Giulia"), true, true, false, false);
});
const ShotRegistrar fine1v1TavPersa("tavolo_fine_1v1_tavolino_persa", [](Stage& s) {
    pannello<sprpartitaterminata_v2>(s, 2, 1, 101, 0, QStringLiteral("Marco"),
                                     QStringLiteral("Giulia"), true, true, false, false);
});
const ShotRegistrar fine1v1Disc("tavolo_fine_1v1_disconnessione", [](Stage& s) {
    pannello<sprpartitaterminata_v2>(s, 99, 1, 20, 64, QStringLiteral("Marco"),
                                     QStringLiteral("Giulia"), false, false, false, false);
});
// With four seats there are four scores followed by four names, and only two flags at the end.
const ShotRegistrar fine2v2Vinta("tavolo_fine_2v2_vinta", [](Stage& s) {
    pannello<sprpartitaterminata2v2_v2>(s, 1, 1, 35, 101, 120, 104, QStringLiteral("Marco"),
                                        QStringLiteral("Giulia"), QStringLiteral("Alessandro"),
                                        QStringLiteral("Bea"), false, false);
});
// The first argument is 5 here, where the lost panel for two players has 2; both differ from the
// second.
const ShotRegistrar fine2v2Persa("tavolo_fine_2v2_persa", [](Stage& s) {
    pannello<sprpartitaterminata2v2_v2>(s, 5, 1, 102, 77, 18, 64, QStringLiteral("Marco"),
                                        QStringLiteral("Giulia"), QStringLiteral("Alessandro"),
                                        QStringLiteral("Bea"), false, false);
});
const ShotRegistrar fine2v2Tav("tavolo_fine_2v2_tavolino", [](Stage& s) {
    pannello<sprpartitaterminata2v2_v2>(s, 1, 1, 0, 101, 101, 101, QStringLiteral("Marco"),
                                        QStringLiteral("Giulia"), QStringLiteral("Alessandro"),
                                        QStringLiteral("Bea"), true, true);
});
const ShotRegistrar fine2v2Disc("tavolo_fine_2v2_disconnessione", [](Stage& s) {
    pannello<sprpartitaterminata2v2_v2>(s, 99, 1, 20, 64, 33, 90, QStringLiteral("Marco"),
                                        QStringLiteral("Giulia"), QStringLiteral("Alessandro"),
                                        QStringLiteral("Bea"), false, false);
});

// --- Badges --------------------------------------------------------------

struct Stato {
    // More than a caption: griglia() tests how this text begins to decide whether the badge is the
    // player's own and whether it needs room for the glove. Rewording a title can therefore change
    // the badge that is drawn.
    const char* titolo;
    std::function<void(giocatoreSprBase&)> prepara;
};

// The own badge (always a compact one) carries the timer line and the glove.
QList<Stato> statiBadge(bool compatto) {
    const QString carte = compatto ? QStringLiteral("13 c") : QStringLiteral("13 carte");
    // The common starting point of all the states but the first: a named player with a card count
    // and a score. It captures its text by value, because the functions outlive this call inside
    // the returned list.
    auto seduta = [carte](giocatoreSprBase& b) {
        b.setInfo(seduto(QStringLiteral("Giulia"), QStringLiteral("12°")));
        b.showmessaggio(carte);
        b.SetPunteggio(37);
    };
    // Returns a state in which the turn has begun and the timer line has moved on by the given
    // number of ticks. The ticks are called by hand, so the line always stops at the same place.
    // Each one takes a tenth: 6 leave 40% and 8 leave 20%.
    auto turno = [seduta](int tick) {
        return [seduta, tick](giocatoreSprBase& b) {
            seduta(b);
            b.starthighlight();
            for (int i = 0; i < tick; ++i)
                b.animazionetimertiracarta();
        };
    };
    // The order here is the order on the sheet, and the insertions further down count on "di
    // turno" being at index 2.
    QList<Stato> stati = {
        {"in attesa", [](giocatoreSprBase&) {}},
        {"seduto", seduta},
        {"di turno", turno(0)},
        {"fine turno",
         [seduta](giocatoreSprBase& b) {
             seduta(b);
             b.starthighlight();
             // The turn is started and then stopped, so the badge shows what the end of a turn
             // leaves behind and not a badge that never had one.
             b.stophighligth();
         }},
        {"in connessione",
         [seduta](giocatoreSprBase& b) {
             seduta(b);
             b.setAbbandonato(true);
         }},
        {"disconnesso",
         [seduta](giocatoreSprBase& b) {
             seduta(b);
             // The second argument is what separates this state from the one above, where it is
             // left out.
             b.setAbbandonato(true, true);
         }},
        {"eliminato",
         [seduta](giocatoreSprBase& b) {
             seduta(b);
             b.setDisabled();
         }},
        {"uscito (101)",
         [seduta](giocatoreSprBase& b) {
             seduta(b);
             b.setAbbandonato(true, true);
             b.setRossoFuoriDalGioco();
         }},
    };
    if (compatto) {
        // Both go right after "di turno" and before "fine turno". The first insertion moves the
        // rest along by one, so the second has to use index 4 to keep 40% ahead of 20%. The
        // compact sheet ends up with 11 states and the tall one with 8.
        stati.insert(3, {"tempo 40%", turno(6)});
        stati.insert(4, {"tempo 20%", turno(8)});
        stati.append({"guanto", [seduta](giocatoreSprBase& b) {
                          seduta(b);
                          b.mettiGuanto();
                      }});
    }
    return stati;
}

// Badges flow in rows, each with its state written above it.
void griglia(Stage& stage, bool compatto) {
    // Places the badges from left to right, starting a new row when the next one would pass the
    // right margin. x and y are the free corner for the next badge, and rigaH is the tallest entry
    // of the current row so far.
    ShotKit::tableBackground(stage);
    const double W = MobSettings::stageW;
    const int etichettaH = 24;
    double x = 10, y = 10, rigaH = 0;
    for (const Stato& st : statiBadge(compatto)) {
        // The own badge carries the timer line; the others show what the
        // table tells them.
        const QByteArray titolo(st.titolo);
        // Tall badges are never the player's own here, whatever their title. The prefix "tempo"
        // covers both of the timer states.
        const bool mio = compatto && (titolo.startsWith("di turno") || titolo.startsWith("tempo") ||
                                      titolo.startsWith("guanto"));
        // The two badge classes are different types, so one branch is cast to the common base to
        // give the conditional expression a single type.
        giocatoreSprBase* b = compatto ? static_cast<giocatoreSprBase*>(new giocatoreSprMobOriz(
                                             mio, QString(), 2, mio ? 0 : 1))
                                       : new giocatoreSprMob(mio, QString(), 1, 1);
        // The state is applied before the badge is measured, so any change it makes to the size is
        // taken into account in the layout.
        st.prepara(*b);
        const double bw = b->larghezza();
        const double bh = b->altezza();
        // A state's name on one line over its badge, shrunk where the badge is narrow.
        auto* lbl =
            new Quillfen_TextField(int(bw), etichettaH, 16, 0xFFFF99, QStringLiteral("left"));
        lbl->setText(QString::fromUtf8(st.titolo));
        // The label is exactly as wide as the badge, so a long title has to shrink to stay on its
        // line.
        lbl->fitText(1);
        // The glove reaches past the badge's corner: leave it room.
        const double margine = titolo.startsWith("guanto") ? bh / 4 + 4 : 0;
        // On a stage 400 wide with badges of 120, the first two start at 10 and 142; the third
        // would end at 274 + 120 = 394, past 390, so it opens a new row.
        if (x + margine + bw > W - 10) {
            x = 10;
            y += rigaH + 12;
            rigaH = 0;
        }
        lbl->setPos(x + margine, y);
        stage.scene()->addItem(lbl);
        // The margin moves the badge both right and down, while the label moves only right. A
        // glove badge 80 high gets 80 / 4 + 4 = 24 on each side concerned.
        b->setPos(x + margine, y + etichettaH + margine);
        stage.scene()->addItem(b);
        x += margine + bw + 12;
        // Label, margin and badge all count: a glove badge 80 high takes 24 + 24 + 80 = 128, which
        // pushes down the row after it.
        rigaH = std::max(rigaH, etichettaH + margine + bh);
    }
}

const ShotRegistrar badgeCompatti("tavolo_badge_compatti", [](Stage& s) {
    // The sizes have to be published before griglia() constructs the first badge.
    dimensioniTavolo(2);
    griglia(s, true);
});
const ShotRegistrar badgeAlti("tavolo_badge_alti", [](Stage& s) {
    // The tall badge is the portrait one: its size comes from the portrait
    // layout of the stage's shorter side.
    if (MobSettings::stageW > MobSettings::stageH) {
        // Its size in portrait, on this stage turned upright.
        std::swap(MobSettings::stageW, MobSettings::stageH);
        // On a stage of 800 by 400 the sizes are computed for 400 by 800.
        dimensioniTavolo(1);
        // Swapped back before griglia() runs, so the badges keep their portrait size but are
        // spread over the stage as it really is. The sides are global and would otherwise stay
        // swapped for later shots.
        std::swap(MobSettings::stageW, MobSettings::stageH);
    } else {
        dimensioniTavolo(1);
    }
    griglia(s, false);
});

const ShotRegistrar popup("tavolo_badge_popup", [](Stage& s) {
    ShotKit::tableBackground(s);
    dimensioniTavolo(2);
    auto* b = new giocatoreSprMobOriz(false, QString(), 2, 1);
    b->setInfo(seduto(QStringLiteral("Giulia"), QStringLiteral("12° in classifica")));
    b->showmessaggio(QStringLiteral("9 c"));
    b->SetPunteggio(37);
    // Set against the right edge using the width measured after the badge has its contents; the
    // fraction is cut off to land on a whole pixel.
    b->setPos(int(MobSettings::stageW - b->larghezza()), 1);
    s.scene()->addItem(b);
    // Called last, when the badge has its data and its place in the scene.
    b->mostraPopup();
});

// --- Info panel, waiting box, forfeit panel, rule box ---------------------

const ShotRegistrar info("tavolo_info_partita", [](Stage& s) {
    ShotKit::tableBackground(s);
    dimensioniTavolo(1);
    auto* panel = new sprMostraInfoGameMob;
    s.scene()->addItem(panel);
    panel->mostra(1, 1, 2, QStringLiteral("51. Round 3"));
    auto* mio = new giocatoreSprMobOriz(true, QString(), 1, 0);
    mio->setInfo(seduto(QStringLiteral("Marco"), QStringLiteral("3°")));
    mio->showmessaggio(QStringLiteral("11 c"));
    mio->SetPunteggio(12);
    // The badge enters the scene through the panel's box instead of being added itself, so the
    // position below is relative to the box and the badge moves and hides with it.
    mio->setParentItem(panel->_box);
    mio->setPos(10, 120);
});

const ShotRegistrar attesa("tavolo_attesa", [](Stage& s) {
    ShotKit::tableBackground(s);
    dimensioniTavolo(1);
    // Made before the box, so that timers started from here on follow the manual clock and the
    // dots advance by exact steps, the same on every run.
    ScopedManualClock tempo;
    auto* box = new FormWaitUsers;
    s.scene()->addItem(box);
    box->show(true, [] {});
    tempo.clock.advance(400);
    // The box is hidden and shown again before the picture is taken, so the shot is of a second
    // showing, 400 ms after it began.
    box->hide();
    box->show(true, [] {});
    tempo.clock.advance(400);
    // Frozen at two dots on each side.
    box->timerPuntini()->stop();
});

// Shows the forfeit panel as it stands after the given number of seconds, without waiting for
// them. The manual clock exists before the panel, so the countdown is driven by it.
void tavolino(Stage& s, int secondi) {
    ShotKit::tableBackground(s);
    dimensioniTavolo(1);
    ScopedManualClock tempo;
    auto* p = new sprVittoriaTavolinoMob(1, [] {});
    p->setPos(int((MobSettings::stageW - p->myw) / 2), int((MobSettings::stageH - p->myh) / 2));
    s.scene()->addItem(p);
    // The clock counts milliseconds: 12 seconds advance it by 12000. The widening comes before the
    // multiplication, so the product is computed in 64 bits.
    tempo.clock.advance(qint64(secondi) * 1000);
    // The manual clock ends with this function while the panel stays in the scene, so the
    // countdown is stopped here to hold the figure reached.
    p->countdown()->stop();
}

// The two shots catch the same panel at 12 seconds, with the count still running, and at 30, when
// it is over.
const ShotRegistrar tavConta("tavolo_tavolino_countdown", [](Stage& s) { tavolino(s, 12); });
const ShotRegistrar tavPronto("tavolo_tavolino_pronto", [](Stage& s) { tavolino(s, 30); });

const ShotRegistrar regola("tavolo_regola", [](Stage& s) {
    ShotKit::tableBackground(s);
    auto* box = new sprMostraMessaggioErrore;
    box->cartaMonteNonUtile();
    // The box is centred from its class's static size, so its position does not depend on which
    // message was chosen above.
    box->setPos((MobSettings::stageW - sprMostraMessaggioErrore::getMyW()) / 2,
                (MobSettings::stageH - sprMostraMessaggioErrore::getMyH()) / 2);
    s.scene()->addItem(box);
});

} // namespace
