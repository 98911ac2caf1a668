// marvino-soak: hands played between real tables (offscreen, one
// marvino-tavolo-seat process per tap seat) and the stand-in's robots, with
// faults injected now and then on the phones' calls. Every closed hand is
// compared, phone against phone and phone against the stand-in; it passes
// (exit 0) only with no divergence, no lost or duplicated move, no
// violation, no hang and no crash.

#include "soak/Soak.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>

#include <csignal>
#include <cstdio>

namespace {

// Set by SIGINT or SIGTERM: the games are stopped and what they reached is
// printed.
volatile std::sig_atomic_t g_fermato = 0;

// A signal handler may do very little safely, so it only sets the flag. A timer in main reads it
// and stops the games from normal code.
void fermato(int) {
    g_fermato = 1;
}

} // namespace

// Runs the seat counts one after the other, each with its own event loop that keeps up to
// `insieme` games alive, and then prints the totals. Exit codes: 0 passed, 1 failed or stopped, 2
// unusable options.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(
        "Plays hands between real tables and robots on the stand-in and compares every closed "
        "hand.\n\nMemory: with --memory-at H1,H2,... a line\n"
        "  soak: memory seats=S game=G seat=N hand=H VmRSS=K kB VmHWM=K kB\n"
        "is printed for every tap seat process as its game closes hand H (its own\n"
        "/proc/<pid>/status). A two-seat game lasts many hands (see --target), so\n"
        "`marvino-soak --seats 2 --hands 100 --parallel 1 --memory-at 10,100` gives\n"
        "one seat's figures at hand 10 and hand 100 of the same process.");
    p.addHelpOption();
    const QCommandLineOption mani("hands", "Hands to play at each seat count (default 1000).", "n",
                                  "1000");
    const QCommandLineOption posti("seats", "2, 4 or both (default both).", "which", "both");
    const QCommandLineOption memoria("memory-at",
                                     "Hands at which each seat's memory is printed (default "
                                     "10,100).",
                                     "list", "10,100");
    const QCommandLineOption guasti("fault-every",
                                    "A fault on the phones' calls every so many ms; 0 none "
                                    "(default 1500).",
                                    "ms", "1500");
    const QCommandLineOption tipi("faults",
                                  "The kinds of fault used, of unanswered, http500, close, hold "
                                  "(default all).",
                                  "list");
    const QCommandLineOption cartella("dump",
                                      "A folder where each game that hangs is written (the "
                                      "stand-in's game and the seats' lines).",
                                      "dir");
    const QCommandLineOption target("target", "Target of the two-seat games (default 10000).",
                                    "points", "10000");
    const QCommandLineOption tick("tick", "The seats' match timer (default 120).", "ms", "120");
    const QCommandLineOption insieme("parallel",
                                     "Games played at once (default 64; each is a stand-in and "
                                     "one tap seat process, two at four seats).",
                                     "n", "64");
    const QCommandLineOption registro("log-dir",
                                      "A folder where every stand-in's request log is kept, one "
                                      "file a game (gzipped once the game is over).",
                                      "dir");
    const QCommandLineOption attesa("hang-after",
                                    "Seconds without a line from any seat of a game before it "
                                    "counts as hung (default 160: past the table's own "
                                    "automatic move at 100 s).",
                                    "s", "160");
    const QCommandLineOption seme("seed", "Seed of the faults and the deals (default 1).", "n",
                                  "1");
    p.addOptions({mani, posti, memoria, guasti, tipi, cartella, target, tick, insieme, seme,
                  registro, attesa});
    // Handles --help and unknown options by itself and leaves the program in those cases.
    p.process(app);
    QElapsedTimer orologio;
    orologio.start();

    // Text that is not a number becomes 0 and is turned away by the check below.
    const int n = p.value(mani).toInt();
    QList<int> conti;
    if (p.value(posti) == "2" || p.value(posti) == "both")
        conti << 2;
    if (p.value(posti) == "4" || p.value(posti) == "both")
        conti << 4;
    if (n <= 0 || conti.isEmpty()) {
        std::fputs("marvino-soak: --hands must be above 0, --seats 2, 4 or both\n", stderr);
        return 2;
    }
    soak::Opzioni o;
    o.target = p.value(target).toInt();
    o.tick = p.value(tick).toInt();
    o.guastiOgniMs = p.value(guasti).toInt();
    o.cartella = p.value(cartella);
    o.cartellaLog = p.value(registro);
    if (!o.cartellaLog.isEmpty() && !QDir().mkpath(o.cartellaLog)) {
        std::fprintf(stderr, "marvino-soak: cannot make %s\n", qPrintable(o.cartellaLog));
        return 2;
    }
    // The floor of 1 s also catches 0 and text that is not a number.
    o.silenzioMaxMs = std::max(1, p.value(attesa).toInt()) * 1000;
    // Empty parts are skipped so that no --faults gives an empty list, which means every kind. A
    // list holding one empty string would match no kind and stop all faults.
    o.tipiGuasto = p.value(tipi).split(',', Qt::SkipEmptyParts);
    o.insieme = std::max(1, p.value(insieme).toInt());
    // Text that is not a number becomes 0, which matches no hand, as hands count from 1.
    for (const QString& h : p.value(memoria).split(',', Qt::SkipEmptyParts))
        o.memoriaAlle.insert(h.toInt());
    // One generator gives each new game its seed, in the order the games are created and across
    // both seat counts.
    std::mt19937 caso(p.value(seme).toUInt());

    std::signal(SIGINT, fermato);
    std::signal(SIGTERM, fermato);
    soak::Totali tot;
    // The games keep a reference to `o`, so posti may change only when none is playing. The loop
    // below ends only once `vive` is empty, which ensures that.
    for (int c : conti) {
        if (g_fermato)
            break;
        o.posti = c;
        const int prima = tot.mani;
        // New games until the hands are played, `insieme` at a time: each
        // plays on (a game over makes room for a new one) until the hands
        // compared reach the count, so every game runs to the end; the
        // hands then still open are not counted. A fault ends the run,
        // since what follows it proves nothing more.
        tot.obiettivo = prima + n;
        QEventLoop ciclo;
        std::map<soak::Partita*, int> vive; // and the hands each was given
        // Tops the games up to `insieme` and, when none is left and none may start, ends the loop.
        // After a fault, a signal or the last hand it starts nothing and waits for the games still
        // alive.
        std::function<void()> riempi = [&] {
            while (int(vive.size()) < o.insieme && tot.guai.isEmpty() && !g_fermato) {
                // Each game is given all the hands still missing, not a share of them: with n at
                // 1000, the first 64 games are given 1000 each, and one started after 400 hands is
                // given 600. The common goal is what stops them together.
                const int restano = n - (tot.mani - prima);
                if (restano <= 0)
                    break;
                // Has no parent: it belongs to the callback below, which schedules its deletion.
                auto* partita = new soak::Partita(o, restano, caso(), tot);
                partita->setFatto([&, partita] {
                    // A game may rightly close no hand when it was stopped from outside, stuck in
                    // an endless hand, ended by another game's fault or overtaken by the goal.
                    // Otherwise it is a fault, and without this check new games could follow each
                    // other forever with no progress.
                    if (partita->giocate() == 0 && !g_fermato && !partita->senzaFine() &&
                        tot.guai.isEmpty() && tot.mani < tot.obiettivo)
                        tot.guai << QStringLiteral("a game closed no hand");
                    vive.erase(partita);
                    // Not a plain delete, because this runs inside the game's own ferma(), which
                    // still has to return.
                    partita->deleteLater();
                    std::printf("soak: %d seats, %d of %d hands\n", o.posti, tot.mani - prima, n);
                    std::fflush(stdout);
                    if (!tot.guai.isEmpty()) {
                        // Works on a copy, since each ferma() calls that game's callback, which
                        // erases it from `vive`. Those callbacks come through here too and may
                        // stop a game twice; the second call does nothing, and the object still
                        // exists because its deletion waits for the event loop.
                        for (const auto& [altra, q] : std::map(vive))
                            altra->ferma();
                    }
                    // Queued and not called directly, so new games start only after the game that
                    // ended has finished closing.
                    QTimer::singleShot(0, &ciclo, riempi);
                });
                vive[partita] = restano;
            }
            if (vive.empty())
                ciclo.quit();
        };
        // The first round must also run inside the loop: a quit() given before exec() has no
        // effect, and a signal that came early would leave the loop with nothing to end it.
        QTimer::singleShot(0, &ciclo, riempi);
        QTimer sveglia;
        // Looks at the flag four times a second. The stopped games' callbacks each queue `riempi`,
        // which starts nothing more and quits once the last has gone.
        QObject::connect(&sveglia, &QTimer::timeout, &ciclo, [&] {
            if (!g_fermato)
                return;
            sveglia.stop();
            for (const auto& [partita, q] : std::map(vive))
                partita->ferma();
        });
        sveglia.start(250);
        ciclo.exec();
        // The games ended last go now: their stand-ins stop, their logs close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Prints the full count but at most the first 30 entries, so a run that goes badly wrong keeps
    // a readable end.
    const auto elenca = [](const char* cosa, const QStringList& l) {
        std::printf("soak: %s %lld\n", cosa, static_cast<long long>(l.size()));
        for (qsizetype i = 0; i < l.size() && i < 30; ++i)
            std::printf("  %s\n", qPrintable(l[i]));
    };
    std::printf("soak: hands played %d in %d games, moves %d\n", tot.mani, tot.partite, tot.mosse);
    std::printf("soak: tables compared: phone with stand-in %d, phone with phone %d\n",
                tot.confrontiStandin, tot.confrontiTelefoni);
    int faults = 0;
    for (const auto& [nome, k] : tot.guasti)
        faults += k;
    std::printf("soak: faults injected %d\n", faults);
    for (const auto& [nome, k] : tot.guasti)
        std::printf("  %s: %d\n", qPrintable(nome), k);
    std::printf("soak: games left in a hand nobody could end (over %d moves) %d\n", o.mosseMax,
                tot.senzaFine);
    std::printf("soak: violations %d\n", tot.violazioni);
    elenca("divergences", tot.divergenze);
    elenca("lost or duplicated moves", tot.mosseIrregolari);
    elenca("other faults (hangs, crashes, violations)", tot.guai);
    // Elapsed ms over 3600000: 1000 hands in 1800000 ms are 0.5 hours, so 2000 hands an hour. Zero
    // elapsed time prints 0 and avoids a division by zero.
    const double ore = double(orologio.elapsed()) / 3600000.0;
    std::printf("soak: wall time %lld s, %d games at once, %.0f hands an hour\n",
                static_cast<long long>(orologio.elapsed() / 1000), o.insieme,
                ore > 0 ? tot.mani / ore : 0.0);
    if (!o.cartellaLog.isEmpty())
        std::printf("soak: request logs in %s\n", qPrintable(o.cartellaLog));
    if (g_fermato)
        std::printf("soak: stopped from outside before the hands asked for were played\n");
    // Injected faults and games left in an endless hand do not fail a run. A run stopped by a
    // signal does, even with nothing wrong found, because the hands asked for were not all played.
    const bool ok = !g_fermato && tot.divergenze.isEmpty() && tot.mosseIrregolari.isEmpty() &&
                    tot.guai.isEmpty() && tot.violazioni == 0;
    std::printf("soak: %s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
