// marvino-standin --port N [--robots] [--robot-wait-ms N] [--robot-move-ms N]
//                 [--log FILE] [--log-ring N] [--log-ring-bytes N] [--repository DIR] [--seed N]
//                 [--tls-cert FILE --tls-key FILE]
//
// Plays the game server's part on 127.0.0.1. With --port 0 it picks a free
// port; either way the port goes alone on the first line of stdout once the
// server accepts connections, so a script or test can wait for it.

#include "HttpFront.h"
#include "Robots.h"
#include "SharedCore.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

int usage() {
    std::fprintf(
        stderr,
        "usage: marvino-standin --port N [--robots] [--robot-wait-ms N] "
        "[--robot-move-ms N] [--log FILE] [--log-ring N] [--log-ring-bytes N] [--repository DIR] "
        "[--seed N] [--tls-cert FILE --tls-key FILE]\n");
    return 2;
}

bool parseNumber(const char* text, long long min, long long max, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < min || value > max)
        return false;
    out = value;
    return true;
}

} // namespace

// Every waiting connection is a socket: take as many as the system allows.
void raiseFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

int main(int argc, char** argv) {
    raiseFileLimit();
    long long port = -1;
    long long seed = 1;
    bool robots = false;
    long long robotWaitMs = 5000;
    long long logRing = static_cast<long long>(standin::Core::Options{}.logRing);
    long long logRingBytes = static_cast<long long>(standin::Core::Options{}.logRingBytes);
    long long robotMoveMs = 1500;
    std::string logPath;
    std::string repository;
    std::string tlsCertificate;
    std::string tlsKey;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            if (!parseNumber(argv[++i], 0, 65535, port))
                return usage();
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], 0, 0x7FFFFFFFFFFFFFFFll, seed))
                return usage();
        } else if (arg == "--log-ring" && hasValue) {
            if (!parseNumber(argv[++i], 1, 10000000, logRing))
                return usage();
        } else if (arg == "--log-ring-bytes" && hasValue) {
            if (!parseNumber(argv[++i], 1, 1LL << 40, logRingBytes))
                return usage();
        } else if (arg == "--log" && hasValue) {
            logPath = argv[++i];
        } else if (arg == "--tls-cert" && hasValue) {
            tlsCertificate = argv[++i];
        } else if (arg == "--tls-key" && hasValue) {
            tlsKey = argv[++i];
        } else if (arg == "--repository" && hasValue) {
            repository = argv[++i];
        } else if (arg == "--robots") {
            robots = true;
        } else if (arg == "--robot-wait-ms" && hasValue) {
            if (!parseNumber(argv[++i], 0, 3600000, robotWaitMs))
                return usage();
        } else if (arg == "--robot-move-ms" && hasValue) {
            if (!parseNumber(argv[++i], 0, 60000, robotMoveMs))
                return usage();
        } else {
            return usage();
        }
    }
    if (port < 0 || tlsCertificate.empty() != tlsKey.empty())
        return usage();

    // SIGINT and SIGTERM are taken by one thread with sigwait, so that the
    // stop runs as ordinary code and not inside a signal handler. They must
    // be blocked before any other thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    standin::Core::Options options;
    options.seed = static_cast<std::uint64_t>(seed);
    options.robots = robots;
    options.robotWaitMs = robotWaitMs;
    options.logRing = static_cast<std::size_t>(logRing);
    options.logRingBytes = static_cast<std::size_t>(logRingBytes);
    options.robotMoveMs = robotMoveMs;
    standin::SharedCore core(options);
    if (!logPath.empty() && !core.with([&](standin::Core& c) { return c.setLogFile(logPath); })) {
        std::fprintf(stderr, "marvino-standin: cannot write the log %s\n", logPath.c_str());
        return 1;
    }

    standin::HttpFront::Options frontOptions;
    frontOptions.repository = repository;
    frontOptions.tlsCertificate = tlsCertificate;
    frontOptions.tlsKey = tlsKey;
    standin::HttpFront front(core, frontOptions);
    const int bound = front.bind(static_cast<int>(port));
    if (bound <= 0) {
        std::fprintf(stderr, "marvino-standin: cannot listen on 127.0.0.1:%lld\n", port);
        return 1;
    }
    std::printf("%d\n", bound);
    std::fflush(stdout);
    // Robots play through the core's lock in a thread of their own.
    std::unique_ptr<standin::RobotRunner> robotRunner;
    if (robots)
        robotRunner = std::make_unique<standin::RobotRunner>(core);

    std::thread signalWaiter([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        front.stop();
    });
    const bool served = front.run();
    // If serving ended by itself, wake the waiter so it can be joined.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    robotRunner.reset();
    return served ? 0 : 1;
}
