// The widgets' own fitting: a text shrinks into its box rather than being
// cut or broken inside a word, and a button's picture is scaled into the
// button rather than spilling out of it or over its label.
#include "Media/Bitmap.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(Fitting, TextShrinksIntoItsBoxAndNoFurther) {
    struct Case {
        const char* text;
        int w, h, maxLines;
        bool shrinks;
    };
    const Case cases[] = {
        {"Secondo", 70, 200, 0, true},                        // one word wider than the box
        {"Mario Rossi - ", 300, 88, 1, false},                // fits on one line as it is
        {"Mario Rossi - 1350 Punti", 200, 200, 1, true},      // would wrap: one line asked
        {"Connesso al server di gioco", 400, 30, 0, true},    // two lines would pass the box
        {"Connesso al server di gioco", 1000, 100, 0, false}, // room enough
    };
    for (const Case& c : cases) {
        Quillfen_TextField t(c.w, c.h, 44);
        t.setText(QString::fromLatin1(c.text));
        t.fitText(c.maxLines);
        EXPECT_TRUE(t.textFits()) << c.text;
        EXPECT_FALSE(t.wordBroken()) << c.text;
        if (c.maxLines > 0) {
            EXPECT_LE(t.lineCount(), c.maxLines) << c.text;
        }
        EXPECT_EQ(t.fittedSize() < 44, c.shrinks) << c.text << " drawn at " << t.fittedSize();
        EXPECT_EQ(t.size(), 44) << "the size asked for stays";
        EXPECT_EQ(t.text(), QString::fromLatin1(c.text)) << "the text stays word for word";
    }
    // A larger box later: fitting again starts from the size asked for.
    Quillfen_TextField t(70, 200, 44);
    t.setText(QStringLiteral("Secondo"));
    t.fitText();
    ASSERT_LT(t.fittedSize(), 44);
    t.setFieldSize(1000, 200);
    t.fitText();
    EXPECT_EQ(t.fittedSize(), 44);
}

TEST(Fitting, ButtonPictureScaledIntoTheButton) {
    QPixmap glove(256, 256);
    glove.fill(Qt::red);
    // Without a label: inside the 10-pixel frame, centred.
    ButtonOption plain(333, 139, QString(), 30);
    plain.setImg(new Bitmap(glove));
    plain.resize(333, 139);
    const QRectF inPlain = plain.mapRectFromItem(plain.img(), plain.img()->boundingRect());
    EXPECT_TRUE(QRectF(10, 10, 313, 119).contains(inPlain)) << "fits the frame";
    EXPECT_DOUBLE_EQ(inPlain.center().x(), 333 / 2.0);
    EXPECT_DOUBLE_EQ(inPlain.center().y(), 139 / 2.0);

    // With a label: above the label's band, the label whole at the bottom.
    ButtonOption labelled(480, 224, QStringLiteral("Gioca 1v1"), 46);
    labelled.setImg(new Bitmap(glove));
    const QRectF picture = labelled.mapRectFromItem(labelled.img(), labelled.img()->boundingRect());
    const Quillfen_TextField* label = labelled.labelField();
    const QRectF text = labelled.mapRectFromItem(label, label->textRect());
    EXPECT_LE(picture.bottom(), text.top()) << "not over the label";
    EXPECT_TRUE(QRectF(0, 0, 480, 224).contains(text));

    // A picture that fits is left at its own size.
    ButtonOption roomy(480, 600, QStringLiteral("Campionato"), 30);
    roomy.setImg(new Bitmap(QPixmap(100, 100)));
    EXPECT_DOUBLE_EQ(roomy.img()->scale(), 1.0);
}

} // namespace
