#pragma once

// Helpers of the end-to-end tests that run the app as a child process (the
// test binary run again as a driver) and read what it reports on stdout.

#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Platform/FormCodec.h"
#include "Platform/Records.h"
#include "Platform/ServerChannel.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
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

// The app of a driver process as it starts: its records, a 720 x 1280
// stage and the server address from the environment.
struct Avvio {
    Avvio() : stage(720, 1280) {
        Records::install(&records);
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        PubSettings::parentStage = stage.scene();
        PubSettings::serveraddress = MobSettingsConfig::serverAddress();
    }
    ~Avvio() { Records::install(nullptr); }
    MemoryRecordStore records;
    Stage stage;
};

// Signs in the way the sign-in screens do (a guest when email is empty): the
// reply's "fbid" is the player and the login reply sets up the session.
// False when no player came back.
inline bool accedi(const QString& email, const QString& password, QGraphicsScene* scene) {
    FormVars vars;
    if (!email.isEmpty())
        vars.add("email", email).add("password", password);
    std::optional<UrlVars> login;
    bool finito = false;
    ServerChannel canale;
    ServerRequest::postEntry(
        canale, email.isEmpty() ? "getUserGhost" : "emailLogin", vars,
        [&](const QByteArray& body) {
            login = FormCodec::decode(body);
            finito = true;
        },
        [&](const ServerError&) { finito = true; });
    if (!Tap::spinUntil([&] { return finito; }, 20000) || !login || login->value("fbid").isEmpty())
        return false;
    PubSettings::pid = login->value("fbid");
    MobSettings::isGhostUser = email.isEmpty();
    MobSettings::setupPubSettings(*login, scene);
    return true;
}

} // namespace AppDriver
