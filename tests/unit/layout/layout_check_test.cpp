// The layout check on small fixture screens: each fault it must see, seen
// and named, and the same screen passing once the fault is mended.
#include "LayoutCheck.h"
#include "ShotLayout.h"

#include "Media/Bitmap.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Stage.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

#include <QGraphicsRectItem>
#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds throwaway scenes on a 720 by 1280 stage and compares the breaches the checker returns
// with the ones the geometry was chosen to cause. Most tests go through Fixture: add() places an
// item, check() examines the scene as it stands, and countOf() and lines() turn the result into
// counts and readable text. Positions and sizes are picked so that one rule is broken at a time,
// so moving an item a few pixels can add or remove a breach. The stage size is also kept in the
// static MobSettings fields, which tests share and so have to set for themselves.
constexpr int W = 720;
constexpr int H = 1280;

struct Fixture {
    Fixture() : stage(W, H) {
        // These are statics that outlive the test, and the size loop further down leaves them at
        // its last size. Setting them here, before any widget is built, keeps a fixture
        // independent of the test that ran before it.
        MobSettings::stageW = W;
        MobSettings::stageH = H;
    }
    // Returns the item under its own type, so a caller can go on to setText() or hide() without a
    // cast. The scene takes ownership of what is added, which is why callers keep bare pointers
    // and delete nothing.
    template <typename T> T* add(T* item, double x, double y) {
        item->setPos(x, y);
        stage.scene()->addItem(item);
        return item;
    }
    // Examines the scene afresh at the moment of the call, so a test can move an item and call it
    // again to see the effect.
    std::vector<LayoutCheck::Breach> check() {
        return LayoutCheck::check(stage.scene(), QSize(W, H));
    }
    Stage stage;
};

QString lines(const std::vector<LayoutCheck::Breach>& found) {
    QStringList all;
    for (const LayoutCheck::Breach& b : found) {
        all << LayoutCheck::format(QStringLiteral("fixture"), QSize(W, H), b);
    }
    return all.join(QLatin1Char('\n'));
}

// The fault text must match exactly, so rewording a fault in the checker turns these counts to 0.
int countOf(const std::vector<LayoutCheck::Breach>& found, const QString& fault) {
    int n = 0;
    for (const LayoutCheck::Breach& b : found) {
        n += b.fault == fault ? 1 : 0;
    }
    return n;
}

// One clipped text, one control off the stage and two overlapping controls:
// each is reported with the items involved, and each mend takes its report
// away until the screen passes.
TEST(LayoutCheck, ReportsEachFaultAndPassesOnceMended) {
    Fixture f;
    // The sentence needs more room than 120 by 30 at size 24.
    auto* clipped =
        f.add(new Quillfen_TextField(120, 30, 24, 0xFFFFFF, QStringLiteral("left")), 20, 40);
    clipped->setText(QStringLiteral("Connesso al server di gioco"));
    // Runs from x 600 to 800 on a stage 720 wide, so 80 pixels are outside.
    auto* outside = f.add(new ButtonOption(200, 100, QStringLiteral("Esci"), 24), W - 120, 300);
    // This one covers 40 to 240 by 600 to 700 and the next 140 to 340 by 650 to 750, so they share
    // a patch of 100 by 50. The report asserted below names "Secondo", the later one added, before
    // "Primo"; swapping these two lines would break that string.
    auto* first = f.add(new ButtonOption(200, 100, QStringLiteral("Primo"), 24), 40, 600);
    auto* second = f.add(new ButtonOption(200, 100, QStringLiteral("Secondo"), 24), 140, 650);

    auto found = f.check();
    EXPECT_EQ(found.size(), 3u) << qPrintable(lines(found));
    ASSERT_EQ(countOf(found, QStringLiteral("text cut by its box")), 1) << qPrintable(lines(found));
    ASSERT_EQ(countOf(found, QStringLiteral("control off the stage")), 1);
    ASSERT_EQ(countOf(found, QStringLiteral("controls overlap")), 1);
    const QString report = lines(found);
    EXPECT_TRUE(
        report.contains(QStringLiteral("fixture 720x1280: text cut by its box: Quillfen_TextField "
                                       "\"Connesso al server di gioco\"")))
        << qPrintable(report);
    EXPECT_TRUE(report.contains(
        QStringLiteral("control off the stage: ButtonOption \"Esci\" [600,300 200x100]")))
        << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("controls overlap: ButtonOption \"Secondo\" "
                                               "[140,650 200x100] | ButtonOption \"Primo\"")))
        << qPrintable(report);

    // The mends go one at a time, so the count must fall 3, 2, 1, 0. The larger box ends at y 240,
    // short of "Esci" at 300, and so brings no new overlap.
    clipped->setFieldSize(W - 40, 200);
    EXPECT_EQ(f.check().size(), 2u) << qPrintable(lines(f.check()));
    // The right edge now lands on 720 exactly: touching the stage's edge counts as inside.
    outside->setX(W - 220);
    EXPECT_EQ(f.check().size(), 1u) << qPrintable(lines(f.check()));
    // The first button ends at y 700 and this one now starts at 710.
    second->setPos(first->x(), first->y() + 110);
    EXPECT_TRUE(f.check().empty()) << qPrintable(lines(f.check()));
}

// The faults a player meets on a real screen, each alone on a fixture.
TEST(LayoutCheck, SeesWhatAPlayerWouldCallBroken) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> build;
        const char* fault; // nullptr: passes
    };
    const Case cases[] = {
        {"a word broken in two",
         [](Fixture& f) {
             // The box is 200 high, so height is not what fails: only the width of 60 is too small
             // for the word.
             auto* t = f.add(new Quillfen_TextField(60, 200, 30), 10, 10);
             t->setText(QStringLiteral("Secondo"));
         },
         "text cut by its box"},
        {"a text past the stage's edge",
         [](Fixture& f) {
             auto* t = f.add(new Quillfen_TextField(300, 60, 24), W - 100, 10);
             t->setText(QStringLiteral("Mario Rossi"));
         },
         "text cut by the stage"},
        {"a text over a button",
         [](Fixture& f) {
             f.add(new ButtonOption(300, 120, QStringLiteral("Gioca Subito"), 30), 100, 500);
             // The text box starts at y 590 and the button ends at 620, so they meet only in the
             // button's bottom strip, clear of its label. Higher up, the text would also run into
             // the label and the case could yield a second breach.
             auto* t = f.add(new Quillfen_TextField(400, 60, 24, 0xFFFFFF, QStringLiteral("left")),
                             150, 590);
             t->setText(QStringLiteral("Partita da 4 Punti"));
         },
         "text over a control"},
        {"two texts over each other",
         [](Fixture& f) {
             auto* a = f.add(new Quillfen_TextField(400, 60, 24), 100, 100);
             a->setText(QStringLiteral("Accesso account utente"));
             auto* b = f.add(new Quillfen_TextField(400, 60, 24), 100, 110);
             b->setText(QStringLiteral("Connesso al server di gioco"));
         },
         "text over text"},
        {"a picture over its button's label",
         [](Fixture& f) {
             auto* b = f.add(new ButtonOption(300, 120, QStringLiteral("Gioca 1v1"), 30), 100, 500);
             // At (100, 5) in the button's own coordinates the picture ends at 200 by 115, inside
             // the 300 by 120 button. It covers the label in the middle without also spilling out.
             QPixmap px(100, 110);
             px.fill(Qt::red);
             auto* icona = new Bitmap(px, b);
             icona->setPos(100, 5);
         },
         "text over a picture"},
        {"a picture spilling out of its button",
         [](Fixture& f) {
             auto* b = f.add(new ButtonOption(300, 120, QString(), 30), 100, 500);
             QPixmap px(100, 200);
             // A new QPixmap of a given size holds undefined pixels until it is filled.
             px.fill(Qt::red);
             auto* guanto = new Bitmap(px, b);
             // Spans y -40 to 160 on a button 120 high. The button has no label, so spilling is
             // the one thing to report.
             guanto->setPos(100, -40);
         },
         "picture spills out of its control"},
        {"a button across a box's edge",
         [](Fixture& f) {
             // The box ends at y 100 while the button runs from 10 to 160. The next case differs
             // only in a box 200 high, which holds the whole button and passes.
             f.add(PubSettings::createBox(W, 100, 0, 0, 0x123456, 0x123456, 1, 1, 0), 0, 0);
             f.add(new ButtonOption(100, 150, QStringLiteral("Esci"), 20), W - 120, 10);
         },
         "control across the edge of a box"},
        {"a button on a panel, inside it",
         [](Fixture& f) {
             f.add(PubSettings::createBox(W, 200, 0, 0, 0x123456, 0x123456, 1, 1, 0), 0, 0);
             f.add(new ButtonOption(100, 150, QStringLiteral("Esci"), 20), W - 120, 10);
         },
         nullptr},
        {"a label on its picture's ground",
         [](Fixture& f) {
             QPixmap px(500, 200);
             px.fill(Qt::blue);
             f.add(new Bitmap(px), 100, 100);
             // The text box, 150 to 550 by 150 to 210, lies wholly within the picture at 100 to
             // 600 by 100 to 300. A free picture behind a text is its ground, unlike a picture
             // laid on a button's label.
             auto* t = f.add(new Quillfen_TextField(400, 60, 24), 150, 150);
             t->setText(QStringLiteral("Campionato"));
         },
         nullptr},
        {"whatever lies beneath a modal box",
         [](Fixture& f) {
             // The same overlapping pair that is reported in the first test; the box shown over
             // them is what makes this case pass.
             f.add(new ButtonOption(200, 100, QStringLiteral("Primo"), 24), 40, 600);
             f.add(new ButtonOption(200, 100, QStringLiteral("Secondo"), 24), 140, 650);
             auto* box = f.add(new LightBox(true, false, nullptr, QStringLiteral("Riprova"),
                                            QStringLiteral("Connessione assente")),
                               0, 0);
             box->show();
         },
         nullptr},
        {"a scrolled list: rows half out of its window, and rows scrolled away",
         [](Fixture& f) {
             auto* finestra = f.add(new Strato(), 0, 0);
             auto* area = new QGraphicsRectItem(0, 0, W, 300, finestra);
             area->setPos(0, 400);
             area->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
             // A pen with a width would enlarge the item's bounding rectangle beyond the 720 by
             // 300 window.
             area->setPen(Qt::NoPen);
             for (int i = 0; i < 12; ++i) {
                 auto* riga =
                     new ButtonOption(W - 40, 100, QStringLiteral("Riga %1").arg(i), 24, area);
                 // Row 0 ends at -50, above the window; row 1 spans -40 to 60 and row 4 spans 290
                 // to 390, so the window's edges cut both. Row 11 starts at 1060, which is 1460 on
                 // the stage and below its end at 1280, yet it must not be reported because the
                 // window hides it.
                 riga->setPos(20, -150 + 110 * i);
             }
         },
         nullptr},
        {"a scrolled list whose window leaves the stage",
         [](Fixture& f) {
             // The window reaches from x 100 to 820 and its row from 120 to 800. Clipping by the
             // window does not excuse the row, since the stage's edge at 720 cuts what the window
             // would show.
             auto* area = f.add(new QGraphicsRectItem(0, 0, W, 300), 100, 400);
             area->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
             area->setPen(Qt::NoPen);
             auto* riga = new ButtonOption(W - 40, 100, QString(), 24, area);
             riga->setPos(20, 10);
         },
         "control off the stage"},
        {"hidden and faded-out items",
         [](Fixture& f) {
             f.add(new ButtonOption(200, 100, QStringLiteral("Primo"), 24), 40, 600);
             // Both this button and the next would overlap "Primo" if they could be seen.
             f.add(new ButtonOption(200, 100, QStringLiteral("Secondo"), 24), 140, 650)->hide();
             f.add(new ButtonOption(200, 100, QStringLiteral("Terzo"), 24), 60, 620)->setOpacity(0);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // A new stage for each case, so no item carries over to the next.
        Fixture f;
        c.build(f);
        const auto found = f.check();
        if (!c.fault) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << qPrintable(lines(found));
            continue;
        }
        // Exactly one breach is required, so a fault reported twice, or under two names, fails as
        // well. The assertion also guards found[0] below.
        ASSERT_EQ(found.size(), 1u) << c.name << "\n" << qPrintable(lines(found));
        EXPECT_EQ(found[0].fault, QString::fromLatin1(c.fault)) << c.name;
    }
}

// Items meant to overlap, declared so, are not reported; the mark on a
// container holds for what is in it, and other overlaps still are.
TEST(LayoutCheck, DeclaredOverlapsPass) {
    Fixture f;
    auto* mano = new Strato();
    f.stage.scene()->addItem(mano);
    // Cards are 120 wide, so neighbours share 80 pixels, the next but one 40, and the third along
    // only touches an edge. That gives 4 + 3 = 7 overlapping pairs.
    for (int i = 0; i < 5; ++i) {
        auto* carta = new ButtonOption(120, 160, QString(), 20, mano);
        carta->setPos(100 + 40 * i, 800);
    }
    // Forty pixels apart, each card lies over the next two.
    EXPECT_EQ(f.check().size(), 7u) << qPrintable(lines(f.check()));
    ShotLayout::overlapGroup(mano, QStringLiteral("mano"));
    EXPECT_TRUE(f.check().empty()) << qPrintable(lines(f.check()));

    auto* cornice = f.add(new ButtonOption(200, 200, QStringLiteral("Profilo"), 20), 300, 200);
    // Covers 460 to 520 by 180 to 240, over the frame's top right corner, which ends at x 500.
    auto* badge = f.add(new ButtonOption(60, 60, QStringLiteral("3"), 20), 460, 180);
    // The badge over the frame (its "3" over the frame goes with it).
    EXPECT_EQ(f.check().size(), 1u) << qPrintable(lines(f.check()));
    ShotLayout::overlapGroup({cornice, badge}, QStringLiteral("badge"));
    EXPECT_TRUE(f.check().empty()) << qPrintable(lines(f.check()));
    // Now at 120 to 180 by 820 to 880, on top of the first two cards. Both sides belong to a
    // declared group, but not to the same one, so the overlap is reported.
    badge->setPos(120, 820);
    EXPECT_FALSE(f.check().empty()) << "the badge's group does not cover the cards";
}

// A panel declared as lying over the screen may cover its controls; its own
// parts are still checked among themselves.
TEST(LayoutCheck, ADeclaredOverlayMayCoverTheScreenBeneath) {
    Fixture f;
    f.add(new ButtonOption(200, 100, QString(), 24), 260, 600);
    auto* panel = f.add(new Strato(), 0, 0);
    auto* testo = new Quillfen_TextField(600, 60, 24, 0xFFFFFF, QStringLiteral("left"), panel);
    testo->setText(QStringLiteral("Il tuo avversario"));
    // The box reaches x 870, past the stage, but the left-aligned words end well before that. Only
    // the overlap with the button is expected, so it is the drawn text that is measured, not its
    // box.
    testo->setPos(270, 620);
    auto* bottone = new ButtonOption(300, 100, QStringLiteral("Dichiara"), 24, panel);
    bottone->setPos(210, 900);
    EXPECT_EQ(f.check().size(), 1u) << qPrintable(lines(f.check()));
    ShotLayout::overlay(panel);
    EXPECT_TRUE(f.check().empty()) << qPrintable(lines(f.check()));
    // Brings the panel's button under the panel's text and over the screen's button at once. Only
    // the first may be reported, so the loop below asks for "Dichiara" in whatever is found.
    bottone->setPos(210, 600);
    const auto found = f.check();
    EXPECT_EQ(countOf(found, QStringLiteral("text over a control")), 1) << qPrintable(lines(found));
    for (const LayoutCheck::Breach& b : found)
        EXPECT_TRUE(b.items.join(QString()).contains(QStringLiteral("Dichiara")))
            << qPrintable(lines(found));
}

} // namespace

namespace {

// The plain screen of the screens still to come fits every size, a long
// title included.
TEST(LayoutCheck, PlainScreenFitsEverySize) {
    for (const QSize& size : LayoutCheck::sizes()) {
        // Set before the stage and the screen are built for this size.
        MobSettings::stageW = size.width();
        MobSettings::stageH = size.height();
        Stage stage(size.width(), size.height());
        for (const char* titolo : {"Classifica", "Classifica finale del campionato settimanale"}) {
            auto* schermo =
                new SchermoProvvisorio(0xB20000, QString::fromUtf8(titolo), QStringLiteral("Esci"));
            stage.scene()->addItem(schermo);
            schermo->posiziona(20);
            QStringList faults;
            for (const LayoutCheck::Breach& b : LayoutCheck::check(stage.scene(), size)) {
                faults << LayoutCheck::format(QString::fromUtf8(titolo), size, b);
            }
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(QLatin1Char('\n')));
            // Deleting the item also takes it out of the scene; otherwise the second title's
            // screen would be checked on top of the first.
            delete schermo;
        }
    }
}

} // namespace

namespace {

// A background too small for the stage leaves the window's black showing:
// reported with where it shows, and gone once the background covers all.
TEST(LayoutCheck, SeesAStageLeftUncovered) {
    Fixture f;
    // 520 wide, so the strip from 520 to 720 stays bare over the full height: the [520,0 200x1280]
    // expected below. The check() used by the other tests does not look for this, as their scenes
    // have no background and still pass.
    QPixmap px(W - 200, H);
    px.fill(Qt::darkGreen);
    auto* sfondo = f.add(new Bitmap(px), 0, 0);
    const auto found = LayoutCheck::checkCovered(f.stage.scene(), QSize(W, H));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].fault, QStringLiteral("stage not covered"));
    EXPECT_TRUE(found[0].items.join(QString()).contains(QStringLiteral("[520,0 200x1280]")))
        << qPrintable(found[0].items.join(QString()));
    // The cast matters: in integers 720 / 520 is 1 and the gap would stay. As a double it is about
    // 1.385, which makes the width 720 and the height about 1772; running past the bottom is no
    // fault here.
    sfondo->setScale(double(W) / (W - 200));
    EXPECT_TRUE(LayoutCheck::checkCovered(f.stage.scene(), QSize(W, H)).empty());
}

} // namespace
