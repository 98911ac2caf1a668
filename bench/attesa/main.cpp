// marvino-bench-attesa --game ID --db DB --pid ID [--seconds N] [--cpu-seconds N]
// A table waiting for its opponent on the stand-in named by
// MARVINO_SERVER_ADDRESS, polling every 700 ms on the real clock: prints
// the share of one core it used over the first cpu-seconds (bound 1 %) and
// its resident memory at the end of the CPU window and at the end of the
// run (bound: no growth).
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// User and system time of the whole process since it started, so a caller subtracts two readings.
// Whole seconds and microseconds are summed apart: 1 s + 2 s and 300000 + 500000 µs give 3.8.
double cpuSecondi() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Resident memory in kB, or -1 if the status file cannot be opened or has no VmRSS line. A line
// such as "VmRSS:   51234 kB" loses its six-character label and its padding, and the first word
// left, 51234, is the result.
long rssKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        if (riga.startsWith("VmRSS:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin; a
    // value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption game("game", "Game id.", "ID");
    const QCommandLineOption db("db", "Database address.", "DB");
    const QCommandLineOption pid("pid", "Player id.", "ID");
    const QCommandLineOption secondi("seconds", "Whole run.", "N", "600");
    const QCommandLineOption cpu("cpu-seconds", "CPU window.", "N", "60");
    p.addOptions({game, db, pid, secondi, cpu});
    p.process(app);

    static RecordingSound silenzio;
    SoundBackend::install(&silenzio);
    // The address, player, poll period and stage size are all in place before the table is
    // constructed below.
    PubSettings::serveraddress = MobSettingsConfig::serverAddress();
    PubSettings::pid = p.value(pid);
    PubSettings::timerper = 700;
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    Stage stage(720, 1280);
    auto* strato = new Strato();
    stage.scene()->addItem(strato);
    const Tabevents e(Tabevents::JOIN_GAME, QString(""), 2, 1, p.value(game), QStringLiteral("1"),
                      1, QStringLiteral("Sconosciuto"), 0, false, 1, 0, p.value(db), QString());
    auto* t = new MarvinoMob(strato, QString(), e);

    const int finestra = p.value(cpu).toInt() * 1000;
    // The run never ends before the CPU window does: --seconds 10 with --cpu-seconds 60 runs for
    // 60 s.
    const int durata = std::max(finestra, p.value(secondi).toInt() * 1000);
    // Read once the table exists, so building it is not charged to the waiting. 0.3 s used over a
    // 60 s window gives 0.5 %.
    const double cpu0 = cpuSecondi();
    long rssFinestra = 0;
    QTimer::singleShot(finestra, &app, [&] {
        const double quota = 100.0 * (cpuSecondi() - cpu0) / (finestra / 1000.0);
        rssFinestra = rssKb();
        std::printf("waiting table CPU over %d s: %.3f %% of one core (bound 1 %%)\n",
                    finestra / 1000, quota);
        std::printf("waiting table resident memory after %d s: %ld kB\n", finestra / 1000,
                    rssFinestra);
        // Into a pipe or file stdout is buffered, and the first figures would otherwise stay
        // unseen until the run ends.
        std::fflush(stdout);
    });
    QTimer::singleShot(durata, &app, [&] {
        const long fine = rssKb();
        std::printf("waiting table resident memory after %d s: %ld kB, growth %ld kB (bound: "
                    "no growth)\n",
                    durata / 1000, fine, fine - rssFinestra);
        // The figures describe a waiting table only if it is still in this state at the end.
        std::printf("waiting table still waiting: %s\n",
                    t->statoPartita() == MarvinoMob::Stato::acquisisciinfogame ? "yes" : "no");
        t->destroy();
        app.quit();
    });
    return app.exec();
}
