/*
 * Drives the turn timer line and the two player badge classes through their public calls, then
 * checks the texts, colours, visibility and recorded sounds that result. The timer tests tick a
 * bare line by hand, so no real time passes. The badge tests mostly run the same steps on the full
 * and the compact class, since the two differ only in some texts and in what they hide. The last
 * test follows a tap from the badge's frame to its popup, through a rotation, to the tap that
 * closes it.
 */
#include "Media/Bitmap.h"
#include "Media/soundman.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FotoGiocatore.h"
#include "Mobile/Viewer/giocatoreSprMob.h"
#include "Mobile/Viewer/giocatoreSprMobOriz.h"
#include "Mobile/Viewer/sprAnimazioneTimerTiracarta.h"
#include "Model/giocatore.h"
#include "Utils/BoxSprite.h"
#include "Viewer/giocatoreSpritePopup.h"
#include "pezzi_fixture.h"
#include "support/Tap.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr uint G = sprAnimazioneTimerTiracarta::kVerde;
constexpr uint O = sprAnimazioneTimerTiracarta::kArancio;
constexpr uint R = sprAnimazioneTimerTiracarta::kRosso;

// One expected tick: the length left after it, the colour at that length, and whether a sound
// starts on it.
struct Passo {
    int r;
    uint colore;
    bool suona;
};

// Every counted tick of a turn, from a fresh line: its length, its colour and
// whether the timer sound starts at that tick.
void controllaTurno(int larghezza, const std::vector<Passo>& passi) {
    // Declaration order matters: locals are destroyed in reverse, so the line goes before the
    // sound catalogue it points to, and the recorder goes last.
    SuoniRegistrati s;
    soundman sounds(QStringLiteral("https://example.org/"));
    sprAnimazioneTimerTiracarta linea(larghezza, &sounds);
    linea.mostra();
    // A fresh line is 20 shorter than its width: 110 for 130, and 45 for 65.
    EXPECT_EQ(linea.lunghezza(), larghezza - 20);
    EXPECT_EQ(linea.colore(), G);
    for (size_t i = 0; i < passi.size(); ++i) {
        // Sounds pile up over the whole turn, so the count before the tick is subtracted to find
        // what this tick alone added.
        const int prima = int(s.rec.played.size());
        linea.animazione();
        EXPECT_EQ(linea.lunghezza(), passi[i].r) << "width " << larghezza << " tick " << i + 1;
        // At length zero the colour is not compared, so the colour in a table's last row has no
        // effect.
        if (passi[i].r > 0)
            EXPECT_EQ(linea.colore(), passi[i].colore) << "tick " << i + 1;
        EXPECT_EQ(int(s.rec.played.size()) - prima, passi[i].suona ? 1 : 0) << "tick " << i + 1;
    }
    // A whole turn plays the timer sound exactly twice, once on entering orange and once on
    // entering red.
    EXPECT_EQ(s.rec.played, (QStringList{soundman::nomeSuono(QStringLiteral("timer")),
                                         soundman::nomeSuono(QStringLiteral("timer"))}));
}

TEST(TavoloLineaTimer, StepsAndWarningsAtWidth130) {
    // The line loses 11 a tick, from 110 to 0 in ten ticks. Orange starts with 44 left and red
    // with 22 left.
    controllaTurno(130, {{99, G, false},
                         {88, G, false},
                         {77, G, false},
                         {66, G, false},
                         {55, G, false},
                         {44, O, true},
                         {33, O, false},
                         {22, R, true},
                         {11, R, false},
                         {0, R, false}});
}

TEST(TavoloLineaTimer, StepsAndWarningsAtWidth65) {
    // Here the line loses 5 a tick, from 45 to 0 in nine ticks. Orange starts with 25 left and red
    // with 10, so the limits are not those of the wider line.
    controllaTurno(65, {{40, G, false},
                        {35, G, false},
                        {30, G, false},
                        {25, O, true},
                        {20, O, false},
                        {15, O, false},
                        {10, R, true},
                        {5, R, false},
                        {0, R, false}});
}

TEST(TavoloLineaTimer, EachZoneSoundsOncePerTurnAndAgainNextTurn) {
    SuoniRegistrati s;
    soundman sounds(QStringLiteral("https://example.org/"));
    sprAnimazioneTimerTiracarta linea(130, &sounds);
    // Ten ticks take the line from 110 to 0, so each pass is a full turn with two sounds, four in
    // all. If the marks were not cleared, the second turn would be silent.
    for (int turno = 0; turno < 2; ++turno) {
        linea.mostra();
        // The green steps of a new turn clear the marks again.
        for (int i = 0; i < 10; ++i)
            linea.animazione();
    }
    EXPECT_EQ(s.rec.played.size(), 4);
}

TEST(TavoloLineaTimer, WithoutCatalogueTheColoursChangeInSilence) {
    SuoniRegistrati s;
    sprAnimazioneTimerTiracarta linea(130, nullptr);
    linea.mostra();
    // Eight ticks of 11 leave 22, the first red length, so both colour changes have happened by
    // then.
    for (int i = 0; i < 8; ++i)
        linea.animazione();
    EXPECT_EQ(linea.colore(), R);
    EXPECT_TRUE(s.rec.played.isEmpty());
}

// A seated player with id 7. Only the picture and the first name vary; the class text "12°" is
// fixed and is expected back in the class label.
giocatore seduto(const QString& pic, const QString& nome = QStringLiteral("Giulia")) {
    return giocatore(QStringLiteral("7"), pic, nome, QStringLiteral("Bianchi"),
                     QStringLiteral("https://example.org/p/7"), std::nullopt, QStringLiteral("12°"),
                     QStringLiteral("0"));
}

struct Badge : ::testing::Test {
    // These sizes are static and shared with other tests, so they are set again for each test,
    // before any badge is built.
    Badge() : palco(720, 1280) {
        MobSettings::dimMenuButton = 138;
        MobSettings::w_spriteGiocatore_oriz = 216;
        MobSettings::h_spriteGiocatore_oriz = 123;
    }
    // Both badge classes, built as the table builds an opponent's.
    std::vector<std::unique_ptr<giocatoreSprBase>> entrambi(soundman* sman = nullptr,
                                                            bool mio = false) {
        // The vector owns the badges, although each one is also added to the scene. Deleting a
        // graphics item takes it out of its scene, so the vector must go before the stage does;
        // otherwise the scene would delete the badges first.
        std::vector<std::unique_ptr<giocatoreSprBase>> v;
        v.emplace_back(new giocatoreSprMob(mio, server, 1, 1, sman));
        v.emplace_back(new giocatoreSprMobOriz(mio, server, 2, 1, sman));
        for (auto& b : v)
            palco.stage.scene()->addItem(b.get());
        return v;
    }
    // Tells the two classes apart by type: whatever is not a giocatoreSprMob counts as compact. It
    // picks the expected text wherever the two differ.
    static bool compatto(const giocatoreSprBase& b) {
        return dynamic_cast<const giocatoreSprMob*>(&b) == nullptr;
    }
    const QString server = QStringLiteral("http://127.0.0.1:1/marvino/");
    SuoniRegistrati suoni;
    Palco palco;
};

TEST_F(Badge, StartsWaitingWithTheDefaultPicture) {
    for (auto& b : entrambi()) {
        EXPECT_EQ(b->pid, QStringLiteral("-1"));
        EXPECT_EQ(b->lblNome()->text(), QStringLiteral("In attesa..."));
        EXPECT_EQ(b->lblMessaggio()->text(),
                  compatto(*b) ? QStringLiteral("c") : QStringLiteral("Carte"));
        EXPECT_EQ(b->lblPunti()->text(),
                  compatto(*b) ? QStringLiteral("0") : QStringLiteral("P 0"));
        EXPECT_EQ(b->indirizzoFoto(), server + QStringLiteral("repository/img/utils/misterx.gif"));
        EXPECT_FALSE(b->lineaTimer()->isVisible());
        EXPECT_FALSE(b->guanto()->isVisible());
        EXPECT_EQ(b->cornice()->style().color1, giocatoreSprBase::kVerde);
        EXPECT_DOUBLE_EQ(b->cornice()->style().alpha, 0.5);
    }
    // The player's own badge starts with a different name text from an opponent's.
    giocatoreSprMobOriz mio(true, server, 1, 0);
    EXPECT_EQ(mio.lblNome()->text(), QStringLiteral("nome"));
}

TEST_F(Badge, OnlyHttpPictureAddressesAreKept) {
    const QString predefinita = server + QStringLiteral("repository/img/utils/misterx.gif");
    const struct {
        QString pic;
        QString attesa;
    } casi[] = {
        {QString(), predefinita},
        {QStringLiteral("Sconosciuto"), predefinita},
        {QStringLiteral("https://127.0.0.1:1/7.png"), QStringLiteral("https://127.0.0.1:1/7.png")},
        {QStringLiteral("http://127.0.0.1:1/7.png"), QStringLiteral("http://127.0.0.1:1/7.png")},
    };
    // The empty address and the word Sconosciuto both give the default picture, while http and
    // https addresses are kept unchanged.
    for (const auto& c : casi) {
        for (auto& b : entrambi()) {
            b->setInfo(seduto(c.pic));
            EXPECT_EQ(b->indirizzoFoto(), c.attesa) << qPrintable(c.pic);
            EXPECT_EQ(b->pid, QStringLiteral("7"));
            EXPECT_EQ(b->nome, QStringLiteral("Giulia"));
            EXPECT_EQ(b->lblClasse()->text(), QStringLiteral("12°"));
            EXPECT_EQ(b->lblNome()->text(), QStringLiteral("Giulia"));
        }
    }
    // Addresses of other kinds are never asked for: the picture falls back
    // at once, without a request (here even the default is unreachable).
    for (const char* cattivo :
         {"file:///etc/passwd", "javascript:alert(1)", "ftp://x/y.png", "qrc:/img/exit.svg"}) {
        // The address is read straight after the call, and it must be empty even though a fallback
        // picture was passed in.
        FotoGiocatore foto(50);
        foto.carica(QString::fromLatin1(cattivo), QStringLiteral("data:image/png;base64,AAAA"));
        EXPECT_TRUE(foto.indirizzoMostrato().isEmpty()) << cattivo;
    }
}

TEST_F(Badge, NamesAreShownAsPlainText) {
    for (auto& b : entrambi()) {
        b->setInfo(seduto(QString(), QStringLiteral("<b>Eva</b> & co")));
        EXPECT_EQ(b->lblNome()->text(), QStringLiteral("<b>Eva</b> & co"));
    }
}

TEST_F(Badge, MessagePointsAndTheIgnoredMessage) {
    for (auto& b : entrambi()) {
        b->showmessaggio(QStringLiteral("9 c"));
        // This particular text must not replace the message already shown, so "9 c" stays.
        b->showmessaggio(QStringLiteral("non parlo"));
        EXPECT_EQ(b->lblMessaggio()->text(), QStringLiteral("9 c"));
        b->SetPunteggio(42);
        EXPECT_EQ(b->lblPunti()->text(),
                  compatto(*b) ? QStringLiteral("42") : QStringLiteral("P 42"));
        // Going out of the game overwrites the 42 points with 101 and turns the frame's line red.
        b->setRossoFuoriDalGioco();
        EXPECT_EQ(b->lblPunti()->text(),
                  compatto(*b) ? QStringLiteral("101") : QStringLiteral("P 101"));
        EXPECT_EQ(b->cornice()->style().colorLine, giocatoreSprBase::kRosso);
        EXPECT_EQ(b->cornice()->style().lineStyle, 5);
    }
}

TEST_F(Badge, ConnectionStatesAndComingBack) {
    // With the first flag set, the second one picks the text: true for disconnected at once, false
    // for still connecting.
    const struct {
        bool abb, immediato;
        const char* stato;
    } casi[] = {{true, true, "Disconnesso"}, {true, false, "In connessione"}};
    for (const auto& c : casi) {
        for (auto& b : entrambi()) {
            b->setAbbandonato(c.abb, c.immediato);
            EXPECT_EQ(b->lblStato()->text(), QLatin1String(c.stato));
            EXPECT_FALSE(b->lblMessaggio()->isVisible());
            EXPECT_EQ(b->lblPunti()->isVisible(), !compatto(*b))
                << "the compact badge hides its points";
            // Clearing the state must also bring back what it hid: the message on both badges and
            // the points on the compact one.
            b->setAbbandonato(false);
            EXPECT_TRUE(b->lblStato()->text().isEmpty());
            EXPECT_TRUE(b->lblMessaggio()->isVisible());
            EXPECT_TRUE(b->lblPunti()->isVisible());
        }
    }
}

TEST_F(Badge, EliminatedUntilCalledBack) {
    for (auto& b : entrambi()) {
        // Elimination hides the same fields as a lost connection, but it also reddens the frame's
        // line and makes its fill fully transparent.
        b->setDisabled();
        EXPECT_EQ(b->lblStato()->text(), QStringLiteral("ELIMINATO"));
        EXPECT_FALSE(b->lblMessaggio()->isVisible());
        EXPECT_EQ(b->lblPunti()->isVisible(), !compatto(*b));
        EXPECT_EQ(b->cornice()->style().colorLine, giocatoreSprBase::kRosso);
        EXPECT_DOUBLE_EQ(b->cornice()->style().alpha, 0.0);
        // The state text fits its field, shrinking where the column is narrow.
        EXPECT_LE(b->lblStato()->textHeight(), b->lblStato()->height());
        b->setAbbandonato(false);
        EXPECT_TRUE(b->lblStato()->text().isEmpty());
    }
}

TEST_F(Badge, HighlightTwiceDoesNotRestartTheLine) {
    soundman sounds(QStringLiteral("https://example.org/"));
    giocatoreSprMobOriz mio(true, server, 1, 0, &sounds);
    palco.stage.scene()->addItem(&mio);
    mio.stophighligth(); // not lit: nothing changes
    EXPECT_FALSE(mio.lineaTimer()->isVisible());
    // Line style 4 is the untouched state. A stop that really ran would leave 3, as it does
    // further down, so this shows that the first stop did nothing.
    EXPECT_EQ(mio.cornice()->style().lineStyle, 4);

    mio.starthighlight();
    EXPECT_TRUE(mio.illuminato());
    EXPECT_TRUE(mio.lineaTimer()->isVisible());
    EXPECT_EQ(mio.cornice()->style().colorLine, giocatoreSprBase::kLuce);
    EXPECT_DOUBLE_EQ(mio.cornice()->style().alpha, 0.0);
    mio.animazionetimertiracarta();
    // The length after one tick serves as the witness: a restart would set the line back to its
    // full length, so an equal value proves that the second call was ignored.
    const int dopoUno = mio.lineaTimer()->lunghezza();
    mio.starthighlight();
    EXPECT_EQ(mio.lineaTimer()->lunghezza(), dopoUno);

    mio.stophighligth();
    EXPECT_FALSE(mio.lineaTimer()->isVisible());
    EXPECT_EQ(mio.cornice()->style().colorLine, giocatoreSprBase::kBordo);
    EXPECT_EQ(mio.cornice()->style().lineStyle, 3);
    mio.stophighligth();
    EXPECT_EQ(mio.lineaTimer()->lunghezza(), dopoUno);
    // Hands the badge back from the scene, since it lives on this function's stack.
    palco.stage.scene()->removeItem(&mio);
}

TEST_F(Badge, OpponentsNeverShowTheTimerLine) {
    // These badges are built with the own-player flag off. Being lit and showing the line are
    // separate: the first happens, the second does not.
    for (auto& b : entrambi()) {
        b->starthighlight();
        EXPECT_TRUE(b->illuminato());
        EXPECT_FALSE(b->lineaTimer()->isVisible());
    }
}

TEST_F(Badge, GloveOnTheCorner) {
    giocatoreSprMobOriz mio(true, server, 1, 0);
    mio.mettiGuanto();
    // Visibility and position are both taken relative to the badge, so it needs no scene. The
    // glove's centre must lie within 1 of the badge's origin.
    EXPECT_TRUE(mio.guanto()->isVisibleTo(&mio));
    const QRectF g = mio.guanto()->mapRectToParent(mio.guanto()->boundingRect());
    EXPECT_NEAR(g.center().x(), 0, 1);
    EXPECT_NEAR(g.center().y(), 0, 1);
}

TEST_F(Badge, TapOpensThePopupWithTheBadgesTexts) {
    auto badges = entrambi();
    giocatoreSprBase* b = badges[1].get();
    // A place away from the origin gives the check of the popup's scene position something to
    // prove.
    b->setPos(400, 1);
    b->setInfo(seduto(QString()));
    b->SetPunteggio(37);
    Tap::on(palco.stage, b->cornice());
    giocatoreSpritePopup* p = b->popup();
    // Stops the test here on null, because the lines below use the pointer.
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isVisible());
    EXPECT_EQ(p->lblNome()->text(), QStringLiteral("Giulia"));
    EXPECT_EQ(p->lblClasse()->text(), QStringLiteral("12°"));
    EXPECT_EQ(p->lblPunti()->text(), QStringLiteral("37"));
    // It covers the whole stage, whatever the badge's place.
    EXPECT_EQ(p->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    // The box is two thirds of the stage width: 480 of 720 here, and 853 of 1280 after the
    // rotation, with the fraction dropped.
    EXPECT_EQ(p->box()->style().width, 480);
    EXPECT_EQ(p->foto()->lato(), 200);

    // A rotation while it is open puts a new one, laid out anew, in its place.
    palco.ruota(1280, 720);
    b->orientationChange();
    // The popup is fetched again because the rotation replaced it, and the old pointer must not be
    // used from here on. The new one has to be open already and carry the same texts.
    giocatoreSpritePopup* nuovo = b->popup();
    ASSERT_NE(nuovo, nullptr);
    EXPECT_TRUE(nuovo->isVisible());
    EXPECT_EQ(nuovo->box()->style().width, 853);
    EXPECT_EQ(nuovo->lblNome()->text(), QStringLiteral("Giulia"));

    // A tap anywhere on it closes it.
    Tap::at(palco.stage, QPointF(5, 700));
    // The tap was near the bottom left corner of the 1280 by 720 stage, which the popup covers
    // after the rotation.
    EXPECT_FALSE(nuovo->isVisible());
}

} // namespace
