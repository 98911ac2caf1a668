// Every screen the screenshot tool registers fits every size it must: the
// tool's own check, run as CI runs it.
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(ShotsLayout, EveryRegisteredScreenFitsAllSixSizes) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(MARVINO_SHOTS_BIN), {QStringLiteral("--check")});
    ASSERT_TRUE(run.waitForFinished(600000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << qPrintable(out);
    EXPECT_EQ(run.exitCode(), 0) << qPrintable(out)
                                 << qPrintable(QString::fromUtf8(run.readAllStandardError()));
    EXPECT_TRUE(out.contains(QStringLiteral("at 6 sizes: 0 faults"))) << qPrintable(out);
}

} // namespace
