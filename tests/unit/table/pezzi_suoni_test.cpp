/*
 * Checks which sound each play method starts, and when none may start. A soundman asks for its
 * files while it is being built, so SuoniRegistrati has to install the recording backend first.
 * The tests then read the lists of loaded and played names from that backend, and nothing is
 * heard.
 */
#include "Media/soundman.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "pezzi_fixture.h"

#include <gtest/gtest.h>

namespace {

using Play = void (soundman::*)();

struct SuonoAtteso {
    Play play;
    const char* file;
};

// The order of the rows matters: the load test compares row i with the i-th file asked for. Method
// and file can differ in name, as playpescata and pesca.mp3 do.
const SuonoAtteso kSuoni[] = {
    {&soundman::playtiracarta, "tiracarta.mp3"},
    {&soundman::playmiapresa, "miapresa.mp3"},
    {&soundman::playcartaricevuta, "cartaricevuta.mp3"},
    {&soundman::playavvpresa, "avvpresa.mp3"},
    {&soundman::playdistrcarte, "distrcarte.mp3"},
    {&soundman::playvittoria, "vittoria.mp3"},
    {&soundman::playattacco, "attacco.mp3"},
    {&soundman::playerror, "error.mp3"},
    {&soundman::playgalmoro, "galmoro.mp3"},
    {&soundman::playpescata, "pesca.mp3"},
    {&soundman::playtimer, "timer.mp3"},
};

TEST(TavoloSuoni, ElevenSoundsAskedForUnderTheServerInOrder) {
    SuoniRegistrati s;
    soundman sounds(QStringLiteral("http://127.0.0.1:8080/marvino/"));
    ASSERT_EQ(s.rec.loadedSources.size(), 11);
    for (int i = 0; i < 11; ++i) {
        // Dropping four characters removes the extension: pesca.mp3 becomes pesca, from which the
        // registered name is made.
        EXPECT_EQ(s.rec.loadedNames[i],
                  soundman::nomeSuono(QLatin1String(kSuoni[i].file).chopped(4)));
        EXPECT_EQ(s.rec.loadedSources[i].toString(),
                  QStringLiteral("http://127.0.0.1:8080/marvino/repository/sound/") +
                      QLatin1String(kSuoni[i].file));
    }
    EXPECT_TRUE(sounds.abilitato);
}

TEST(TavoloSuoni, EachPlayStartsItsOwnFile) {
    SuoniRegistrati s;
    soundman sounds(QStringLiteral("https://example.org/"));
    for (const SuonoAtteso& a : kSuoni) {
        // Emptied on each turn, so the comparison also fails if a method starts a second sound.
        s.rec.played.clear();
        (sounds.*a.play)();
        EXPECT_EQ(s.rec.played, QStringList{soundman::nomeSuono(QLatin1String(a.file).chopped(4))})
            << a.file;
    }
}

TEST(TavoloSuoni, MuteAndBackgroundSilenceEverySound) {
    SuoniRegistrati s;
    soundman sounds(QStringLiteral("https://example.org/"));
    sounds.ToggleSuono();
    EXPECT_FALSE(sounds.abilitato);
    // Every method is tried while muted, since one that skipped the check would go unnoticed if
    // only one were called.
    for (const SuonoAtteso& a : kSuoni)
        (sounds.*a.play)();
    EXPECT_TRUE(s.rec.played.isEmpty());

    sounds.ToggleSuono();
    // The background flag is tested with the switch on again, so the silence can come only from
    // the flag.
    MobSettings::appInBack = true;
    sounds.playerror();
    EXPECT_TRUE(s.rec.played.isEmpty()) << "the switch is on, but the app is in the background";

    MobSettings::appInBack = false;
    sounds.playattacco();
    sounds.playgalmoro();
    EXPECT_EQ(s.rec.played, (QStringList{soundman::nomeSuono(QStringLiteral("attacco")),
                                         soundman::nomeSuono(QStringLiteral("galmoro"))}))
        << "two events at once play both, neither waits";
}

// The address is refused as the object is built: no file is even asked for, so a file address
// cannot reach the backend.
TEST(TavoloSuoni, AnAddressThatIsNotHttpLoadsNothing) {
    SuoniRegistrati s;
    const soundman sounds(QStringLiteral("file:///etc/"));
    EXPECT_TRUE(s.rec.loadedNames.isEmpty());
}

} // namespace
