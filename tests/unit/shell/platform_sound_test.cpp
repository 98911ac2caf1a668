// The sound layer against a platform audio of the test's own: which device
// list it sees, which outputs it opens and what it decodes.
#include "Media/soundman.h"
#include "Platform/SoundEngine.h"
#include "Platform/SoundMixer.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QUrl>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Every sample of a sound of n frames is its frame's number + 1, so a
// mix shows which frame of it played.
std::shared_ptr<const SoundPcm> rampa(int frames, float scale = 1.0f) {
    auto pcm = std::make_shared<SoundPcm>();
    for (int i = 0; i < frames; ++i)
        pcm->samples.insert(pcm->samples.end(), 2, (i + 1) * scale);
    return pcm;
}

// The left channel of frames frames of the mix.
std::vector<float> mixa(SoundMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(out[size_t(i) * 2]);
    return left;
}

TEST(SoundMixer, LoopsVolumeRestartAndOverlap) {
    const auto tre = rampa(3, 0.1f);
    struct Caso {
        const char* what;
        int loops;
        double volume;
        std::vector<float> left;
    };
    const Caso casi[] = {
        {"once", 1, 1.0, {0.1f, 0.2f, 0.3f, 0, 0, 0, 0}},
        {"twice", 2, 1.0, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0}},
        {"for ever", 0, 1.0, {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}},
        {"at half volume", 1, 0.5, {0.05f, 0.1f, 0.15f, 0, 0, 0, 0}},
        {"muted", 1, 0.0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casi) {
        SoundMixer m;
        m.play("a", tre, c.loops, c.volume);
        const std::vector<float> got = mixa(m, 7);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_FLOAT_EQ(got[i], c.left[i]) << c.what << " frame " << i;
        EXPECT_EQ(m.playing("a"), c.loops == 0) << c.what;
    }

    SoundMixer m;
    m.play("a", tre, 0, 1.0);
    mixa(m, 2);
    m.play("a", tre, 0, 1.0); // the same sound again starts from its beginning
    EXPECT_FLOAT_EQ(mixa(m, 1)[0], 0.1f);
    m.play("b", rampa(2, 0.2f), 1, 1.0); // another overlaps it
    const std::vector<float> both = mixa(m, 3);
    EXPECT_FLOAT_EQ(both[0], 0.2f + 0.2f);
    EXPECT_FLOAT_EQ(both[1], 0.3f + 0.4f);
    EXPECT_FLOAT_EQ(both[2], 0.1f);
    m.play("c", rampa(1, 5.0f), 1, 1.0);
    EXPECT_FLOAT_EQ(mixa(m, 1)[0], 1.0f) << "the mix is clipped, never wraps";
    m.stop("a");
    EXPECT_FALSE(m.playing());
}

// The platform audio of a test: a device list it sets, outputs it counts
// and decodes it runs when told.
struct FakeSystem final : SoundSystem {
    struct State {
        bool device = false;
        std::function<void()> changed;
        int opened = 0;
        int open = 0; // outputs alive now
        SoundSystem::Pull pull;
        SoundSystem::Failed failOutput;
        bool refuseOutput = false;
        std::map<QByteArray, int> decodes; // per file
        std::vector<std::function<void()>> pendingDecodes;
        bool decodeAtOnce = true;
    };
    struct Output final : SoundOutput {
        explicit Output(State& s) : s(s) { ++s.open; }
        ~Output() override { --s.open; }
        State& s;
    };
    explicit FakeSystem(State& s) : s(s) {}
    bool outputAvailable() override { return s.device; }
    void onDevicesChanged(std::function<void()> changed) override { s.changed = changed; }
    std::unique_ptr<SoundOutput> openOutput(Pull pull, Failed failed) override {
        if (s.refuseOutput)
            return nullptr;
        ++s.opened;
        s.pull = pull;
        s.failOutput = failed;
        return std::make_unique<Output>(s);
    }
    void decode(const QByteArray& file, std::function<void(SoundPcm)> done, Failed) override {
        ++s.decodes[file];
        auto run = [done, n = int(file.size())] {
            SoundPcm pcm;
            pcm.samples.assign(size_t(n) * 2, 0.25f);
            done(pcm);
        };
        if (s.decodeAtOnce)
            run();
        else
            s.pendingDecodes.push_back(run);
    }
    State& s;
};

QUrl suono(const QString& file) {
    return QUrl::fromLocalFile(QStringLiteral(MARVINO_SOURCE_DIR "/standin/repository/sound/") +
                               file);
}

class SoundLayer : public ::testing::Test {
protected:
    SoundEngine engine{[this](QString*) {
                           ++systems;
                           return std::make_unique<FakeSystem>(audio);
                       },
                       [this](const QString& line) { log << line; }};
    FakeSystem::State audio;
    int systems = 0;
    QStringList log;

    void devices(bool present) {
        audio.device = present;
        audio.changed();
    }
};

TEST_F(SoundLayer, NothingOfThePlatformBeforeTheFirstLoadThenOneSystem) {
    EXPECT_FALSE(engine.loaded("tavolo_error"));
    engine.play("tavolo_error");
    engine.stop("tavolo_error");
    EXPECT_EQ(systems, 0);
    EXPECT_FALSE(engine.started());
    engine.load("tavolo_error", suono("error.mp3"));
    engine.load("tavolo_pesca", suono("pesca.mp3"));
    EXPECT_EQ(systems, 1);
    EXPECT_TRUE(engine.loaded("tavolo_error"));
}

// Each file is decoded once, however often its sound plays or is asked for,
// and every play goes through the one output.
TEST_F(SoundLayer, EachSoundDecodedOnceAndAllPlayedThroughOneOutput) {
    audio.device = true;
    for (const QString& file : soundman::nomiFile())
        engine.load(soundman::nomeSuono(file.chopped(4)), suono(file));
    ASSERT_EQ(audio.decodes.size(), 11u) << "eleven different files";
    for (int round = 0; round < 5; ++round)
        for (const QString& file : soundman::nomiFile())
            engine.play(soundman::nomeSuono(file.chopped(4)));
    // A new catalogue asks for every file again: the same files are not
    // decoded again.
    for (const QString& file : soundman::nomiFile())
        engine.load(soundman::nomeSuono(file.chopped(4)), suono(file));
    for (const auto& [file, n] : audio.decodes)
        EXPECT_EQ(n, 1);
    EXPECT_EQ(audio.opened, 1);
    EXPECT_EQ(audio.open, 1);
    EXPECT_FALSE(engine.silent());
    EXPECT_TRUE(engine.mixer().playing(soundman::nomeSuono("distrcarte")));
    std::vector<float> out(64);
    audio.pull(out.data(), 32);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "eleven voices at 0.25 each, clipped";
    EXPECT_TRUE(log.isEmpty()) << log.join('\n').toStdString();
}

// No device: silent, one line however many sounds play; a device that
// appears is used from the next sound on; one that goes takes the output
// with it.
TEST_F(SoundLayer, StartsOnceADeviceIsThereAndDropsTheOutputWhenItGoes) {
    engine.load("tavolo_error", suono("error.mp3"));
    for (int i = 0; i < 3; ++i)
        engine.play("tavolo_error");
    EXPECT_TRUE(engine.silent());
    EXPECT_EQ(audio.opened, 0);
    EXPECT_FALSE(engine.mixer().playing()) << "a sound with nowhere to go is not kept for later";
    EXPECT_EQ(log.size(), 1) << log.join('\n').toStdString();

    devices(true);
    EXPECT_EQ(audio.opened, 0) << "nothing to play yet";
    engine.play("tavolo_error", 0);
    EXPECT_EQ(audio.open, 1);
    EXPECT_FALSE(engine.silent());
    EXPECT_EQ(log.size(), 2);

    devices(true); // another default device: the playing sound goes on there
    EXPECT_EQ(audio.opened, 2);
    EXPECT_EQ(audio.open, 1);
    EXPECT_TRUE(engine.mixer().playing("tavolo_error"));

    devices(false);
    EXPECT_EQ(audio.open, 0);
    EXPECT_TRUE(engine.silent());
    EXPECT_FALSE(engine.mixer().playing());
    EXPECT_EQ(log.size(), 3) << log.join('\n').toStdString();
    engine.play("tavolo_error");
    EXPECT_EQ(audio.opened, 2);
    EXPECT_EQ(log.size(), 3);

    devices(true);
    engine.play("tavolo_error");
    EXPECT_EQ(audio.open, 1);
    EXPECT_FALSE(engine.silent());
}

// An output that breaks is dropped from the event loop, not from inside its
// own call, and not opened again until the device list changes.
TEST_F(SoundLayer, AnOutputThatFailsIsDroppedUntilTheDevicesChange) {
    audio.device = true;
    engine.load("tavolo_timer", suono("timer.mp3"));
    engine.play("tavolo_timer");
    ASSERT_EQ(audio.open, 1);
    audio.failOutput("gone");
    EXPECT_EQ(audio.open, 1);
    ASSERT_TRUE(Tap::spinUntil([&] { return audio.open == 0; }, 2000));
    engine.play("tavolo_timer");
    EXPECT_EQ(audio.opened, 1);
    EXPECT_TRUE(engine.silent());
    devices(true);
    engine.play("tavolo_timer");
    EXPECT_EQ(audio.opened, 2);

    audio.refuseOutput = true;
    devices(true);
    engine.play("tavolo_timer");
    EXPECT_TRUE(engine.silent());
}

// A sound asked for before it has been decoded plays when it is; a reload
// decodes afresh and the older decode is dropped.
TEST_F(SoundLayer, APlayBeforeTheDecodeStartsWhenItEnds) {
    audio.device = true;
    audio.decodeAtOnce = false;
    engine.load("tavolo_vittoria", suono("vittoria.mp3"));
    engine.play("tavolo_vittoria", 1, 0.5);
    EXPECT_FALSE(engine.mixer().playing());
    engine.load("tavolo_vittoria", suono("galmoro.mp3"));
    ASSERT_EQ(audio.pendingDecodes.size(), 2u);
    audio.pendingDecodes[0]();
    EXPECT_FALSE(engine.decoded("tavolo_vittoria")) << "the older load's decode is dropped";
    audio.pendingDecodes[1]();
    EXPECT_TRUE(engine.decoded("tavolo_vittoria"));
    EXPECT_TRUE(engine.mixer().playing("tavolo_vittoria"));
}

TEST(SoundLayerWithoutAudio, SilentWithOneLineAndNothingFetched) {
    QStringList log;
    SoundEngine engine(
        [](QString* why) -> std::unique_ptr<SoundSystem> {
            *why = "sound module not loaded: libmpg123.so.0: cannot open shared object file";
            return nullptr;
        },
        [&](const QString& line) { log << line; });
    engine.load("tavolo_error", QUrl("http://127.0.0.1:1/marvino/repository/sound/error.mp3"));
    engine.play("tavolo_error");
    engine.load("tavolo_pesca", suono("pesca.mp3"));
    engine.play("tavolo_pesca", 0, 1.0);
    engine.stop("tavolo_pesca");
    EXPECT_TRUE(engine.silent());
    EXPECT_TRUE(engine.loaded("tavolo_error"));
    EXPECT_FALSE(engine.decoded("tavolo_pesca"));
    EXPECT_EQ(log, QStringList{"sound off: sound module not loaded: libmpg123.so.0: cannot open "
                               "shared object file"});
    EXPECT_TRUE(Tap::spinUntilNoRequests(1000)) << "nothing was asked of the network";
}

} // namespace
