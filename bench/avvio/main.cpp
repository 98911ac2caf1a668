// marvino-bench-avvio --app PATH --bare PATH [--runs N] [--rss-runs N]
//                     [--settle-ms MS] [--window-size WxH]
// Start-up: the time from just before each program is spawned to its first
// painted frame, as its MARVINO_FIRST_FRAME probe reports it, for the app and
// for the bare Qt program, run by run in turn (N runs each, 20 by default) so
// that both see the same machine; then the resident memory of each, in turn
// again (5 runs each by default), settle-ms after its first frame (2000 by
// default: the app's start screen is complete by then, its pictures added
// and the server's answer shown). Prints the medians, one figure a line:
//   first-frame-ms app 212.4 bare 160.3
//   start-rss-kb app 60212 bare 41020
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long adessoNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long statoKb(pid_t pid, const std::string& campo) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string riga;
    while (std::getline(f, riga)) {
        if (riga.rfind(campo + ":", 0) == 0)
            return std::atol(riga.c_str() + campo.size() + 1);
    }
    return -1;
}

struct Avvio {
    double ms = 0;
    long rssKb = -1; // only when the program is left running after its frame
};

// Reads the child's stdout until its "first-frame" line, at most 60 s.
std::optional<long long> primoFotogramma(int fd) {
    std::string letto;
    const long long scadenza = adessoNs() + 60'000'000'000LL;
    while (adessoNs() < scadenza) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 1000) <= 0)
            continue;
        char buf[512];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return std::nullopt;
        letto.append(buf, size_t(n));
        const size_t at = letto.find("first-frame ");
        if (at != std::string::npos && letto.find('\n', at) != std::string::npos)
            return std::atoll(letto.c_str() + at + 12);
    }
    return std::nullopt;
}

// With settleMs >= 0 the program is left running that long after its first
// frame, and its resident memory read then.
std::optional<Avvio> avvia(const std::string& programma, const std::vector<std::string>& args,
                           int settleMs) {
    const bool resta = settleMs >= 0;
    int tubo[2];
    if (pipe(tubo) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_adddup2(&azioni, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&azioni, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&azioni, tubo[0]);
    posix_spawn_file_actions_addclose(&azioni, tubo[1]);
    std::vector<char*> argv{const_cast<char*>(programma.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("MARVINO_FIRST_FRAME", resta ? "stay" : "1", 1);

    pid_t pid = 0;
    const long long inizio = adessoNs();
    const int esito = posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&azioni);
    close(tubo[1]);
    if (esito != 0) {
        close(tubo[0]);
        std::fprintf(stderr, "bench: cannot start %s: %s\n", programma.c_str(),
                     std::strerror(esito));
        return std::nullopt;
    }
    const std::optional<long long> fotogramma = primoFotogramma(tubo[0]);
    std::optional<Avvio> out;
    if (fotogramma) {
        out = Avvio{double(*fotogramma - inizio) / 1e6};
        if (resta) {
            usleep(useconds_t(settleMs) * 1000);
            out->rssKb = statoKb(pid, "VmRSS");
        }
    }
    if (resta || !fotogramma)
        kill(pid, resta && fotogramma ? SIGTERM : SIGKILL);
    close(tubo[0]);
    int stato = 0;
    while (waitpid(pid, &stato, 0) < 0 && errno == EINTR) {
    }
    if (!fotogramma)
        std::fprintf(stderr, "bench: %s painted no frame\n", programma.c_str());
    return out;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string app;
    std::string nudo;
    std::string finestra = "720x1280";
    int giri = 20;
    int giriRss = 5;
    int settleMs = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--app")
            app = argv[i + 1];
        else if (a == "--bare")
            nudo = argv[i + 1];
        else if (a == "--runs")
            giri = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--rss-runs")
            giriRss = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--settle-ms")
            settleMs = std::max(0, std::atoi(argv[i + 1]));
        else if (a == "--window-size")
            finestra = argv[i + 1];
    }
    if (app.empty() || nudo.empty()) {
        std::fputs("usage: marvino-bench-avvio --app PATH --bare PATH [--runs N] "
                   "[--rss-runs N] [--settle-ms MS] [--window-size WxH]\n",
                   stderr);
        return 2;
    }
    const std::vector<std::string> args{"--window-size", finestra};
    // One run of each first, not counted: it brings both programs' files
    // into the page cache, as they are for every run after it. Then in
    // turn, the first of each pair alternating, so that both see the same
    // machine.
    auto inTurno = [&](int n, int settle, std::vector<double>& perApp,
                       std::vector<double>& perNudo) {
        for (int i = -1; i < n; ++i) {
            for (int k = 0; k < 2; ++k) {
                const bool app1 = (k == 0) == (i % 2 == 0);
                const std::optional<Avvio> r = avvia(app1 ? app : nudo, args, settle);
                if (!r || (settle >= 0 && r->rssKb < 0))
                    return false;
                if (i >= 0)
                    (app1 ? perApp : perNudo).push_back(settle >= 0 ? double(r->rssKb) : r->ms);
            }
        }
        return true;
    };
    std::vector<double> tempiApp;
    std::vector<double> tempiNudo;
    if (!inTurno(giri, -1, tempiApp, tempiNudo))
        return 1;
    std::printf("first-frame-ms app %.1f bare %.1f\n", mediana(tempiApp), mediana(tempiNudo));
    std::fflush(stdout);
    std::vector<double> rssApp;
    std::vector<double> rssNudo;
    if (!inTurno(giriRss, settleMs, rssApp, rssNudo))
        return 1;
    std::printf("start-rss-kb app %.0f bare %.0f\n", mediana(rssApp), mediana(rssNudo));
    return 0;
}
