// marvino-bench-avvio --app PATH --bare PATH [--runs N] [--window-size WxH]
// Start-up: the time from just before each program is spawned to its first
// painted frame, as its MARVINO_FIRST_FRAME probe reports it, for the app and
// for the bare Qt program, run by run in turn (N runs each, 20 by default) so
// that both see the same machine; prints both medians and their ratio (bound
// 3), then the bare program's peak memory after its first frame, the floor
// of the table's memory bound.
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
    long piccoKb = -1; // only when the program is left running after its frame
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

std::optional<Avvio> avvia(const std::string& programma, const std::vector<std::string>& args,
                           bool resta) {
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
        if (resta)
            out->piccoKb = statoKb(pid, "VmHWM");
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
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--app")
            app = argv[i + 1];
        else if (a == "--bare")
            nudo = argv[i + 1];
        else if (a == "--runs")
            giri = std::max(1, std::atoi(argv[i + 1]));
        else if (a == "--window-size")
            finestra = argv[i + 1];
    }
    if (app.empty() || nudo.empty()) {
        std::fputs("usage: marvino-bench-avvio --app PATH --bare PATH [--runs N] "
                   "[--window-size WxH]\n",
                   stderr);
        return 2;
    }
    const char* piattaforma = std::getenv("QT_QPA_PLATFORM");
    std::printf("start-up platform plugin: %s\n",
                piattaforma && *piattaforma ? piattaforma : "(Qt's default)");

    const std::vector<std::string> args{"--window-size", finestra};
    std::vector<double> tempiApp;
    std::vector<double> tempiNudo;
    // One run of each first, not counted: it brings both programs' files
    // into the page cache, as they are for every run after it.
    for (int i = -1; i < giri; ++i) {
        // In turn, the first of each pair alternating.
        for (int k = 0; k < 2; ++k) {
            const bool perApp = (k == 0) == (i % 2 == 0);
            const std::optional<Avvio> r = avvia(perApp ? app : nudo, args, false);
            if (!r)
                return 1;
            if (i >= 0)
                (perApp ? tempiApp : tempiNudo).push_back(r->ms);
        }
    }
    const double mApp = mediana(tempiApp);
    const double mNudo = mediana(tempiNudo);
    std::printf("start-up to the first painted frame, median of %d runs each: app %.1f ms, "
                "bare Qt Graphics View %.1f ms, ratio %.2f (bound 3)\n",
                giri, mApp, mNudo, mApp / mNudo);

    const std::optional<Avvio> picco = avvia(nudo, args, true);
    if (!picco || picco->piccoKb < 0)
        return 1;
    std::printf("bare Qt Graphics View peak memory after its first frame: %ld kB\n",
                picco->piccoKb);
    return 0;
}
