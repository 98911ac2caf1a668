/*
 * Sends taps through a real Stage to buttons and text fields, then checks the click signals, the
 * layout and the addresses opened. Fixture supplies the stage, puts buttons into its scene and
 * counts their clicks. Link tests install a RecordingUrlOpener in place of the real one and must
 * uninstall it before that local object is destroyed. Tap positions are scene coordinates, so a
 * button's own position has to be added to them.
 */
#include "Media/Bitmap.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Platform/Stage.h"
#include "Platform/UrlOpener.h"
#include "Utils/BoxSprite.h"
#include "support/Tap.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Fixture {
    Fixture() : stage(720, 1280) {
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
    }
    // The scene takes ownership of the button, so tests keep plain pointers. The buttons added to
    // one fixture share the counter clicks. The connection captures this, so the fixture must stay
    // in place while its buttons live.
    ButtonOption* add(ButtonOption* b, QPointF at = QPointF(100, 100)) {
        b->setPos(at);
        stage.scene()->addItem(b);
        QObject::connect(b, &ButtonOption::click, [this] { ++clicks; });
        return b;
    }
    Stage stage;
    int clicks = 0;
};

Bitmap* picture(int w, int h) {
    QPixmap px(w, h);
    // A new QPixmap has undefined content until it is filled.
    px.fill(Qt::blue);
    return new Bitmap(px);
}

// The button spans (100, 100) to (400, 300), so (103, 103) is just inside and (405, 305) just
// outside. Label and picture lie on top of it and must let a tap through, or the middle of the
// button would be dead.
TEST(WidgetsButton, TapsAnywhereOnItFireIncludingTheLabel) {
    Fixture f;
    ButtonOption* b = f.add(new ButtonOption(300, 200, QStringLiteral("Gioca"), 30));
    ASSERT_NE(b->labelField(), nullptr);
    Tap::on(f.stage, b->labelField()); // the label's area
    EXPECT_EQ(f.clicks, 1);
    Tap::at(f.stage, QPointF(103, 103)); // the frame's corner
    EXPECT_EQ(f.clicks, 2);
    Tap::at(f.stage, QPointF(405, 305)); // just outside
    EXPECT_EQ(f.clicks, 2);

    b->setImg(picture(60, 60));
    Tap::on(f.stage, b->img());
    EXPECT_EQ(f.clicks, 3) << "nor does the picture take the tap";
}

// enabled() is the button's own flag, separate from isEnabled() of QGraphicsItem. A disabled
// graphics item would get no mouse events, so the item itself stays enabled and click still fires.
// Handlers therefore have to ask enabled() themselves, as the one below does.
TEST(WidgetsButton, DisabledStillReportsTapsAndLooksFaded) {
    Fixture f;
    ButtonOption* b = f.add(new ButtonOption(300, 200, QStringLiteral("Guanto"), 30));
    EXPECT_TRUE(b->enabled()) << "a new button is enabled";
    EXPECT_TRUE(b->btnEnabled()->isVisible());
    b->setEnabled(false);
    EXPECT_FALSE(b->enabled());
    EXPECT_DOUBLE_EQ(b->opacity(), 0.3);
    EXPECT_FALSE(b->btnEnabled()->isVisible());
    EXPECT_TRUE(b->isEnabled()) << "the item itself keeps receiving taps";
    bool sawDisabled = false;
    QObject::connect(b, &ButtonOption::click, [&] { sawDisabled = !b->enabled(); });
    Tap::on(f.stage, b);
    EXPECT_EQ(f.clicks, 1);
    EXPECT_TRUE(sawDisabled);

    // A resize must carry the disabled state over to the new layout, including the hidden part
    // that btnEnabled() returns.
    b->resize(200, 120);
    EXPECT_FALSE(b->enabled()) << "resize keeps the state";
    EXPECT_FALSE(b->btnEnabled()->isVisible());
    EXPECT_EQ(b->getwidth(), 200);
    b->setEnabled(true);
    EXPECT_TRUE(b->btnEnabled()->isVisible());
    EXPECT_DOUBLE_EQ(b->opacity(), 1.0);
}

// The tap at (550, 350) is beyond the old corner (400, 300) but inside the new one (600, 400). It
// counts only if the tappable area grew and the connection made before the resize still holds.
TEST(WidgetsButton, HandlersSurviveResize) {
    Fixture f;
    ButtonOption* b = f.add(new ButtonOption(300, 200, QStringLiteral("A"), 30));
    b->resize(500, 300);
    Tap::at(f.stage, QPointF(100 + 450, 100 + 250)); // only inside the new size
    EXPECT_EQ(f.clicks, 1);
}

// The picture is centred on the button: (300 - 80) / 2 = 110 and (200 - 60) / 2 = 70. The label is
// centred too until a picture is set, then moves down to end 10 above the lower edge.
TEST(WidgetsButton, LabelPlaces) {
    Fixture f;
    ButtonOption* b = f.add(new ButtonOption(300, 200, QStringLiteral("Etichetta"), 30));
    const double th = b->labelField()->textHeight();
    EXPECT_GT(th, 0);
    EXPECT_DOUBLE_EQ(b->labelField()->y(), (200 - th) / 2) << "centred without a picture";

    b->setImg(picture(80, 60));
    EXPECT_DOUBLE_EQ(b->img()->pos().x(), 110);
    EXPECT_DOUBLE_EQ(b->img()->pos().y(), 70);
    EXPECT_DOUBLE_EQ(b->labelField()->y(), 200 - th - 10) << "at the bottom with a picture";

    b->setLabel(QStringLiteral("Altra"));
    EXPECT_EQ(b->labelField()->text(), QStringLiteral("Altra"));
    EXPECT_DOUBLE_EQ(b->labelField()->y(), 200 - th - 10) << "setLabel does not move it";

    // Removing the picture does not lay the label out again, so it keeps its place at the bottom
    // instead of going back to the middle.
    b->unsetImg();
    EXPECT_EQ(b->img(), nullptr);
    EXPECT_DOUBLE_EQ(b->labelField()->y(), 200 - th - 10) << "the label stays where it is";

    // Whether there is a label is settled at construction: with an empty text no field is made,
    // and neither setLabel nor resize adds one later. Callers must expect labelField() to be null.
    ButtonOption* none = f.add(new ButtonOption(300, 200, QString(), 30));
    EXPECT_EQ(none->labelField(), nullptr);
    none->setLabel(QStringLiteral("Tardi"));
    EXPECT_EQ(none->labelField(), nullptr) << "no label even after setLabel";
    none->resize(200, 200);
    EXPECT_EQ(none->labelField(), nullptr);
}

TEST(WidgetsButton, PictureReachingIntoTheLabelIsHiddenOnResize) {
    Fixture f;
    ButtonOption* b = f.add(new ButtonOption(300, 300, QStringLiteral("Campionato"), 30));
    // At height 300 the centred picture covers 90 to 210 and the label starts at 290 - th, so they
    // stay apart while th is at most 80.
    b->setImg(picture(120, 120));
    b->resize(300, 300);
    EXPECT_TRUE(b->img()->isVisible()) << "fits above the label";
    const double th = b->labelField()->textHeight();
    EXPECT_DOUBLE_EQ(b->labelField()->y(), 300 - th - 10);

    b->resize(300, 150); // picture bottom 135 > 150 - th - 10
    EXPECT_FALSE(b->img()->isVisible());
    // With the picture hidden the label is centred, as on a button without one. The picture is
    // only hidden and not deleted, which lets the next resize bring it back.
    EXPECT_DOUBLE_EQ(b->labelField()->y(), (150 - b->labelField()->textHeight()) / 2);

    b->resize(300, 300);
    EXPECT_TRUE(b->img()->isVisible()) << "room again: shown again";
}

// setImg takes ownership and makes the picture a child of the button. Setting another deletes the
// earlier one, which the QPointer shows by turning null, so callers must not keep a plain pointer
// to it.
TEST(WidgetsButton, SetImgReplacesAndOwnsThePicture) {
    Fixture f;
    ButtonOption* b = f.add(new ButtonOption(300, 200, QString(), 30));
    QPointer<Bitmap> first = picture(50, 50);
    b->setImg(first);
    EXPECT_EQ(first->parentItem(), b);
    b->setImg(picture(40, 40));
    EXPECT_TRUE(first.isNull()) << "the previous picture is removed";
    EXPECT_DOUBLE_EQ(b->img()->x(), 130);
}

// textHeight measures the whole wrapped text, while boundingRect stays at the size given to the
// constructor. A text can thus be taller than its field, and the surplus is not drawn.
TEST(WidgetsTextField, SetUpAndAlignment) {
    const QString names[] = {QStringLiteral("center"), QStringLiteral("left"),
                             QStringLiteral("right"), QStringLiteral("justify")};
    for (const QString& a : names) {
        Quillfen_TextField t(200, 100, 24, 0x123456, a);
        EXPECT_EQ(t.align(), a);
        EXPECT_EQ(t.textColor(), 0x123456u);
        EXPECT_EQ(t.text(), QString()) << "empty at first";
    }
    Quillfen_TextField t(200, 40, 20);
    EXPECT_EQ(t.textColor(), 0xFFFFFFu) << "white by default";
    t.setText(QStringLiteral("una riga"));
    const double one = t.textHeight();
    t.setText(QStringLiteral("un testo lungo che va a capo più volte perché il campo è stretto"));
    EXPECT_GT(t.textHeight(), one * 2) << "word wrap";
    EXPECT_LE(t.textWidth(), 200);
    EXPECT_EQ(t.boundingRect(), QRectF(0, 0, 200, 40)) << "clipped at the field's edges";
    t.setTextColor(0xFF0000);
    EXPECT_EQ(t.textColor(), 0xFF0000u);
    t.setHtmlText(QStringLiteral("<b>A</b>   <i>B</i>"));
    EXPECT_EQ(t.text(), QStringLiteral("A B")) << "white space condensed";
}

// A font without a glyph borrows it from another without notice, so each character is asked for
// directly. QFontInfo names the family really in use, which may differ from the one requested.
TEST(WidgetsTextField, TheFontCoversTheItalianTexts) {
    const QFont f(Quillfen_TextField::fontFamily());
    const QFontMetrics m(f);
    for (QChar c : QStringLiteral("àèéìòù↑↓ÈÀ")) {
        EXPECT_TRUE(m.inFont(c)) << int(c.unicode());
    }
    EXPECT_TRUE(QFontInfo(f).family().startsWith(QStringLiteral("DejaVu Sans")))
        << qPrintable(QFontInfo(f).family());
}

TEST(WidgetsTextField, LinksOpenOnlyWebAddresses) {
    Fixture f;
    RecordingUrlOpener opener;
    // UrlOpener is given the address of a local, hence the install(nullptr) at the end. The checks
    // between the two are not fatal, so that line is reached.
    UrlOpener::install(&opener);
    struct Case {
        const char* href;
        bool opens;
    };
    const Case cases[] = {
        {"https://www.marvino.it/regole", true}, {"http://example.org/", true},
        {"javascript:alert(1)", false},          {"file:///etc/passwd", false},
        {"market://details?id=x", false},
    };
    double y = 10;
    for (const Case& c : cases) {
        auto* t = new Quillfen_TextField(600, 60, 30, 0xFFFFFF, QStringLiteral("left"));
        t->setHtmlText(QStringLiteral("<a href=\"%1\">apri</a>").arg(QString::fromLatin1(c.href)));
        t->setPos(10, y);
        f.stage.scene()->addItem(t);
        // The recorder gathers addresses over the whole loop, so each case compares with the count
        // before its own tap. The fields are 60 high and 80 apart, which keeps one from covering
        // the next.
        const qsizetype before = opener.opened.size();
        Tap::at(f.stage, QPointF(10 + 20, y + 18));
        EXPECT_EQ(opener.opened.size() - before, c.opens ? 1 : 0) << c.href;
        y += 80;
    }
    UrlOpener::install(nullptr);
}

TEST(WidgetsTextField, HtmlReadsNoFileItNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("grande.png"));
    QImage big(300, 300, QImage::Format_RGB32);
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(path));
    const QString html =
        QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(path).toString());

    // A bare document would read the file and grow to the picture's height.
    QTextDocument bare;
    bare.setHtml(html);
    ASSERT_GT(bare.size().height(), 250);

    Quillfen_TextField t(400, 400, 20);
    t.setHtmlText(html);
    EXPECT_LT(t.textHeight(), 100);
}

// The field is a child of the button and covers it fully. The first tap hits the link in the top
// line; the second is inside the field but below the text, so it must pass on to the button.
TEST(WidgetsTextField, TapOffTheLinkReachesTheButtonBeneath) {
    Fixture f;
    RecordingUrlOpener opener;
    UrlOpener::install(&opener);
    ButtonOption* b = f.add(new ButtonOption(600, 200, QString(), 30), QPointF(0, 0));
    auto* t = new Quillfen_TextField(600, 200, 30, 0xFFFFFF, QStringLiteral("left"), b);
    t->setHtmlText(QStringLiteral("<a href=\"https://x.it\">link</a> e testo normale"));
    Tap::at(f.stage, QPointF(15, 18));
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(f.clicks, 0) << "the link took its tap";
    Tap::at(f.stage, QPointF(300, 150));
    EXPECT_EQ(f.clicks, 1);
    UrlOpener::install(nullptr);
}

} // namespace
