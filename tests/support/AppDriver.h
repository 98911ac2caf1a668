#pragma once

// Helpers of the end-to-end tests that run the app as a child process (the
// test binary run again as a driver) and read what it reports on stdout.

#include "Platform/Stage.h"
#include "support/Tap.h"

#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace AppDriver {

inline QString env(const char* name) {
    return qEnvironmentVariable(name);
}

// One line the parent reads.
inline void riga(const QString& testo) {
    std::printf("%s\n", testo.toUtf8().constData());
    std::fflush(stdout);
}

inline void tocca(Stage& stage, const QGraphicsItem* item) {
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isVisible());
    Tap::on(stage, item);
}

// Reads stdout lines of p until one starts with prefix.
inline std::optional<QString> aspettaRiga(QProcess& p, const QString& prefix, int ms = 60000) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        while (p.canReadLine()) {
            const QString l = QString::fromUtf8(p.readLine()).trimmed();
            if (l.startsWith(prefix))
                return l.mid(prefix.size()).trimmed();
        }
        if (p.state() == QProcess::NotRunning && !p.canReadLine())
            return std::nullopt;
        p.waitForReadyRead(200);
    }
    return std::nullopt;
}

} // namespace AppDriver
