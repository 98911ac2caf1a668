#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/FotoGiocatore.h"
#include "Mobile/Viewer/giocatoreSprMobOriz.h"
#include "Model/giocatore.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in whose repository holds a player's picture, the default picture
// and a file that is no picture.
struct Repository {
    Repository() {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("pictures"));
        root.mkpath(QStringLiteral("img/utils"));
        QImage rosso(40, 40, QImage::Format_RGB32);
        rosso.fill(Qt::red);
        rosso.save(root.filePath(QStringLiteral("pictures/giulia.png")), "PNG");
        QImage grigio(40, 40, QImage::Format_RGB32);
        grigio.fill(Qt::gray);
        // Pictures are read by their content, whatever the name says.
        grigio.save(root.filePath(QStringLiteral("img/utils/misterx.gif")), "PNG");
        QFile rotto(root.filePath(QStringLiteral("pictures/rotto.png")));
        rotto.open(QIODevice::WriteOnly);
        rotto.write("not a picture");
    }
    // Removes the directory and its files when the struct is destroyed.
    QTemporaryDir dir;
};

giocatore con(const QString& pic) {
    return giocatore(QStringLiteral("7"), pic, QStringLiteral("Giulia"), QStringLiteral("B"),
                     QString(), std::nullopt, QStringLiteral("3°"), QStringLiteral("0"));
}

// The address a badge ends up showing once its downloads are done.
QString mostrata(const QString& server, const QString& pic) {
    // Without this, a picture fetched by an earlier call, such as the default one, could be shown
    // with no download.
    FotoGiocatore::svuotaCache();
    giocatoreSprMobOriz badge(false, server, 2, 1);
    badge.setInfo(con(pic));
    FotoGiocatore* foto = badge.foto();
    QSignalSpy cambi(foto, &FotoGiocatore::cambiata);
    // Running out of the 5 s is not reported here: the caller's comparison fails on whatever
    // address is shown by then.
    Tap::spinUntil([&] { return cambi.count() > 0 && !foto->indirizzoMostrato().isNull(); }, 5000);
    // Let a fallback download finish too.
    Tap::spinUntil([&] { return false; }, 300);
    return foto->indirizzoMostrato();
}

TEST(TavoloFotoE2E, PicturesComeFromTheServerAndFallBackToTheDefault) {
    Repository repo;
    Standin::Options opt;
    opt.repository = repo.dir.path();
    Standin standin(opt);
    ASSERT_TRUE(standin.running());
    MobSettings::w_spriteGiocatore_oriz = 216;
    MobSettings::h_spriteGiocatore_oriz = 123;
    const QString base = standin.baseAddress();
    const QString predefinita = base + QStringLiteral("repository/img/utils/misterx.gif");

    const QString giulia = base + QStringLiteral("repository/pictures/giulia.png");
    EXPECT_EQ(mostrata(base, giulia), giulia);
    EXPECT_EQ(mostrata(base, base + QStringLiteral("repository/pictures/nessuna.png")), predefinita)
        << "a missing picture shows the default";
    EXPECT_EQ(mostrata(base, base + QStringLiteral("repository/pictures/rotto.png")), predefinita)
        << "bytes that are no picture show the default";
    EXPECT_EQ(mostrata(base, QStringLiteral("Sconosciuto")), predefinita);
    // The path names a real, readable picture, so falling back cannot be put down to a missing
    // file.
    EXPECT_EQ(mostrata(base, QStringLiteral("file://") + repo.dir.path() +
                                 QStringLiteral("/pictures/giulia.png")),
              predefinita)
        << "a local file is never read";
}

} // namespace
