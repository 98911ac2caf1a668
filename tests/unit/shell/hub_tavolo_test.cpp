// The navigation hub around a quick-game table: opening, the exit notice
// passed on to the menu, the interstitial wait, the layer left behind and the
// background sound.
#include "menu_fixture.h"

#include "Platform/Sound.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

using HubTavolo = MenuFixture;

namespace {
const char* token24 = "abcdefghijklmnopqrstuvwx";
}

TEST_F(HubTavolo, ExitBringsTheMenuBackAfterTheInterstitialWait) {
    // Both kinds of ad on and an interstitial due at every game end.
    MobSettings::platform = QStringLiteral("AND");
    MobSettings::adIsVisible = true;
    MobSettings::adIsIntersitialVisible = true;
    MobSettings::isIosAd = true;
    MobSettings::numGamesInt = 0;
    RecordingSound suoni;
    SoundBackend::install(&suoni);
    costruisci();
    avanza(300); // the ad manager reads the switches

    QString gameidRicevuto;
    m_menu->mymainsitoMob->addEventListener<Tabevents>(
        Tabevents::EXIT_GAME_MOB, [&](const Tabevents& e) { gameidRicevuto = e.gameid; });
    for (int partita = 0; partita < 2; ++partita) {
        risposta("entra1v1", "0=0&6=1");
        risposta("CREATEGAME_1",
                 QString("@ID=%1&dbURL=d&gametoken=%2").arg(1001 + partita).arg(token24));
        tocca(m_menu->buttonQuickGame());
        tocca(m_menu->formGameOption()->bottoneGioca());
        ASSERT_TRUE(aspetta([&] { return m_menu->mymainsitoMob->primaPartita != nullptr; }));
        MarvinoMob* tavolo = m_menu->mymainsitoMob->primaPartita;
        QPointer<Strato> strato = m_menu->mymainsitoMob->sprPrimaPartita;
        ASSERT_TRUE(strato);
        EXPECT_TRUE(MobSettings::gameRunning);

        // Before the table is full the exit is a free leave, answered by the
        // server.
        tocca(tavolo->pulsanteEsci());
        ASSERT_TRUE(aspetta([&] { return !gameidRicevuto.isEmpty(); }));
        // The hub names the table by the key it opened it with.
        EXPECT_EQ(gameidRicevuto, "Gioca");
        gameidRicevuto.clear();
        // The canned replies name games the stand-in does not hold: the
        // table's own calls about them are refused, as they should be.
        s_standin->takeViolations();
        EXPECT_EQ(m_menu->mymainsitoMob->primaPartita, nullptr);
        EXPECT_FALSE(MobSettings::gameRunning);
        EXPECT_EQ(MobSettings::tab_selected, 1);
        // The menu stays hidden while the interstitial has its 4 s.
        EXPECT_FALSE(menuAbilitato());
        avanza(3999);
        EXPECT_FALSE(menuAbilitato());
        avanza(1);
        EXPECT_TRUE(menuAbilitato());
        // The empty layer is gone once the table is.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(strato);
    }
    // The inaudible loop started at the first table only.
    EXPECT_EQ(suoni.played, QStringList{mainsitoMob::suonoDiFondo});
    SoundBackend::install(nullptr);
    // It is a sound the app carries with it: a resource holding MPEG audio.
    const int i = suoni.loadedNames.indexOf(mainsitoMob::suonoDiFondo);
    ASSERT_GE(i, 0);
    const QUrl fonte = suoni.loadedSources.value(i);
    ASSERT_EQ(fonte.scheme(), "qrc") << qPrintable(fonte.toString());
    QFile mp3(QLatin1Char(':') + fonte.path());
    ASSERT_TRUE(mp3.open(QIODevice::ReadOnly)) << qPrintable(fonte.toString());
    const QByteArray testa = mp3.read(3);
    const bool sincronia =
        testa.size() == 3 && uchar(testa[0]) == 0xFF && (uchar(testa[1]) & 0xE0) == 0xE0;
    EXPECT_TRUE(sincronia || testa == "ID3") << testa.toHex().constData();
}

TEST_F(HubTavolo, AJoinedTableIsNamedByItsGameIdAndNoSoundOffAndroid) {
    RecordingSound suoni;
    SoundBackend::install(&suoni);
    costruisci();
    risposta("entra1v1", QString("0=1&1=1009&2=Anna&3=2&4=db&6=1&7=") + token24);
    tocca(m_menu->buttonQuickGame());
    tocca(m_menu->formGameOption()->bottoneGioca());
    ASSERT_TRUE(aspetta([&] { return m_menu->mymainsitoMob->primaPartita != nullptr; }));
    QString gameidRicevuto;
    QString posto;
    m_menu->mymainsitoMob->addEventListener<Tabevents>(Tabevents::EXIT_GAME_MOB,
                                                       [&](const Tabevents& e) {
                                                           gameidRicevuto = e.gameid;
                                                           posto = e.gamepos;
                                                       });
    EXPECT_EQ(m_menu->mymainsitoMob->primaPartita->testo(), "Partita 1009 - Posto 2");
    // The table has rewritten the points by the time it raises its exit.
    PubSettings::mieiPunti = QStringLiteral("1320");
    tocca(m_menu->mymainsitoMob->primaPartita->pulsanteEsci());
    ASSERT_TRUE(aspetta([&] { return !gameidRicevuto.isEmpty(); }));
    EXPECT_EQ(gameidRicevuto, "1009");
    s_standin->takeViolations(); // game 1009 is a canned reply only
    EXPECT_EQ(posto, "null");
    EXPECT_EQ(m_menu->lblPunti()->text(), "1320 Punti");
    // Banners off on this platform: no wait.
    EXPECT_TRUE(menuAbilitato());
    EXPECT_TRUE(suoni.played.isEmpty());
    SoundBackend::install(nullptr);
}

TEST(HubToken, OnlyLongTokensAreKeptWithTheClientTag) {
    EXPECT_EQ(MarvinoMob::tokenDiSessione("abcdefghijklmnopqrstuvwx"), "abcdefghijklmnMBqrstuvwx");
    EXPECT_EQ(MarvinoMob::tokenDiSessione("abcdefghijklmnopqrs"), "abcdefghijklmnMBqrs");
    EXPECT_EQ(MarvinoMob::tokenDiSessione("abcdefghijklmnopqr"), "");
    EXPECT_EQ(MarvinoMob::tokenDiSessione(""), "");
}
