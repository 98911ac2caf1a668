#pragma once

// One app run after another in this process, against a real stand-in: the
// app is built as Main builds it, on a Stage that is never shown, with the
// manual clock, the settings written by QSettings into a folder of this
// process, and the password store in memory.

#include "Main.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/MobUtils/UserAbbMan.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Clock.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "support/SettingsCheck.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <memory>

namespace signin {

// One run of the app: a stage and the entry class.
struct AppRun {
    AppRun(int w = 720, int h = 1280) : stage(w, h), main(stage) {}
    Stage stage;
    Main main;
    Splash* splash() const { return main._splash; }
};

class SigninTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsCheck::home();
        for (const char* record :
             {"galmoro", "myGalmoro", "GhostAbbManSaved", "RateStoreManSaved"}) {
            Records::store().remove(QString::fromLatin1(record));
        }
        CredentialStore::install(&secrets);
        previousSink = MobUtils::setLogSink([this](const QString& line) { logLines.append(line); });
        ASSERT_TRUE(standin.running());
        qputenv("MARVINO_SERVER_ADDRESS", standin.baseAddress().toUtf8());
        freshRunState();
    }
    void TearDown() override {
        run.reset();
        MobUtils::setLogSink(previousSink);
        CredentialStore::install(nullptr);
        freshRunState();
    }

    // What a new process would start with.
    static void freshRunState() {
        UserAbbMan::resetForRun();
        AdMan::resetForRun();
        MobSettings::isGhostUser = false;
        MobSettings::gameRunning = false;
        PubSettings::pid.clear();
        PubSettings::debugmode = false;
    }

    void startRun(int w = 720, int h = 1280) {
        run.reset();
        freshRunState();
        run = std::make_unique<AppRun>(w, h);
    }
    Splash* splash() const { return run->splash(); }

    bool waitFor(const std::function<bool()>& done) { return Tap::spinUntil(done, 15000); }
    bool waitForHome() {
        return waitFor([this] { return splash()->btnLogin && splash()->sprLogin->isVisible(); });
    }
    bool networkBoxShown() const { return splash()->lightBox->isVisible(); }

    void tap(const QGraphicsItem* item) { Tap::on(run->stage, item); }
    // A finger on the field, then the keyboard.
    void type(SplashTextInput* field, const QString& text) {
        field->focusArrived();
        QTest::keyClicks(field->lineEdit(), text);
    }
    // The message box opened on demand: its yes or no button.
    void answer(bool yes) {
        ASSERT_TRUE(splash()->openBox);
        LightBox* box = splash()->openBox;
        tap(yes ? static_cast<QGraphicsItem*>(box->btnConferma) : box->btnCancel);
    }

    int requestsOf(const QString& name) const { return int(standin.requests(name).size()); }

    ScopedManualClock time;
    MemoryCredentialStore secrets;
    MobUtils::Sink previousSink;
    QStringList logLines; // every log line of the test
    Standin standin;
    std::unique_ptr<AppRun> run;
};

} // namespace signin
