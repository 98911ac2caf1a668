/*
 * Runs the screenshot program twice as a child process, first to ask for its file names and then
 * to write the pictures into a temporary folder. The names from the first run drive the checks on
 * the second, so a listed picture that is not written fails the test. The folder and its pictures
 * go when the test ends.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts from the system environment because setProcessEnvironment replaces the child's whole
// environment; the added variable lets the child run without a display.
QProcessEnvironment offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// The screenshot tool writes every picture it lists (and at least the widget
// and catalogue pictures), each a real PNG of its size.
TEST(Shots, WritesEveryListedPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QProcess list;
    list.setProcessEnvironment(offscreen());
    list.start(QStringLiteral(MARVINO_SHOTS_BIN), {QStringLiteral("--list")});
    ASSERT_TRUE(list.waitForFinished(60000));
    ASSERT_EQ(list.exitCode(), 0);
    // Skipping empty parts drops the piece after the last newline, which would otherwise resolve
    // to the folder itself.
    QStringList listed = QString::fromUtf8(list.readAllStandardOutput())
                             .split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QStringList expected;
    for (const char* name :
         {"lightbox_sino", "lightbox_ok", "lightbox_big", "lightbox_wait", "lightbox_img",
          "buttonoption_enabled", "buttonoption_disabled", "buttonoption_img", "box_createbox",
          "box_custom", "catalogo", "carte", "table_bg"}) {
        // 13 names in 2 sizes give 26 files, such as carte_720x1280.png. The list may hold more,
        // since only their presence is checked.
        for (const char* size : {"720x1280", "1280x720"}) {
            expected << QStringLiteral("%1_%2.png").arg(QLatin1String(name), QLatin1String(size));
        }
    }
    for (const QString& e : expected) {
        EXPECT_TRUE(listed.contains(e)) << qPrintable(e);
    }

    QProcess run;
    run.setProcessEnvironment(offscreen());
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral(MARVINO_SHOTS_BIN), {QStringLiteral("--out"), dir.path()});
    ASSERT_TRUE(run.waitForFinished(240000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);

    for (const QString& file : listed) {
        const QString path = QDir(dir.path()).filePath(file);
        ASSERT_TRUE(QFile::exists(path)) << qPrintable(file);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(8);
        EXPECT_EQ(head, QByteArray("\x89PNG\r\n\x1a\n", 8)) << qPrintable(file);
        const QImage img(path);
        ASSERT_FALSE(img.isNull()) << qPrintable(file);
        EXPECT_EQ(img.size(),
                  file.contains(QLatin1String("720x1280")) ? QSize(720, 1280) : QSize(1280, 720))
            << qPrintable(file);
    }
}

} // namespace
