// A whole game as a person plays it: the app started as a launch starts it,
// offscreen on a phone-sized stage, signed in as a guest by taps, a quick
// game entered from the menu, the table played by taps to the end panel
// and the menu reached again. Each app is this test binary run again as a
// driver (the disabled test below); the tests read the lines it prints and
// judge the game by the stand-in's own record of it.
#include "Main.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/mainsitoMob.h"
#include "Platform/CredentialStore.h"
#include "Platform/Records.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Viewer/sprPartitaTerminataBase.h"
#include "e2e/core/game_fixture.h"
#include "support/AppDriver.h"
#include "support/GuidaTavolo.h"
#include "support/Standin.h"
#include "support/Tap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

using namespace AppDriver;
using partita::Rig;

namespace {

// ---------------------------------------------------------------- the driver

constexpr int kStageW = 720;
constexpr int kStageH = 1280;

bool fermo(const MarvinoMob* t) {
    return !t->isPresaRunning && !t->giocataRunning && !t->isRunningScarto;
}

QList<carta*> manoOrdinata(const MarvinoMob* t) {
    QList<carta*> mano = t->sgioco->mazzopartita->dmiecarte.values();
    std::sort(mano.begin(), mano.end(),
              [](const carta* a, const carta* b) { return a->nome < b->nome; });
    return mano;
}

// Every card of my hand lies on the stage, and low on it: the hand has been
// laid out for a stage of this size. The spread starts one pixel in and ends
// one pixel past the right edge.
bool manoSulPalco(const MarvinoMob* t, int w, int h) {
    const QRectF palco(0, 0, w + 1, h);
    for (const carta* c : t->sgioco->mazzopartita->dmiecarte.values()) {
        const QRectF r = c->sceneBoundingRect();
        if (!palco.contains(r) || r.bottom() < h * 0.6)
            return false;
    }
    return true;
}

std::string dovesonoLeCarte(const MarvinoMob* t) {
    QString out;
    for (const carta* c : t->sgioco->mazzopartita->dmiecarte.values()) {
        const QRectF r = c->sceneBoundingRect();
        out += QString(" %1(%2,%3 %4x%5 vis%6)")
                   .arg(c->nome)
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(c->isVisible());
    }
    return out.toStdString();
}

// The selection as the table keeps it across a relayout: the cards marked,
// the count and the list the validator judges all name the same cards.
void selezioneIntatta(const MarvinoMob* t, const QList<carta*>& scelte) {
    QStringList nomi;
    for (const carta* c : scelte) {
        EXPECT_TRUE(c->selected) << c->nome.toStdString();
        EXPECT_TRUE(c->hasOutline()) << c->nome.toStdString();
        nomi << c->nome;
    }
    EXPECT_EQ(t->numcartepropriesel, scelte.size());
    QStringList lista = t->sgioco->cartegiocata.keys();
    lista.sort();
    nomi.sort();
    EXPECT_EQ(lista, nomi);
}

// My first turn: a draw from the deck by a tap, two cards selected by taps,
// and the phone turned to landscape and back while they are selected.
void ruotaNelTurno(Stage& stage, MarvinoMob* t) {
    ASSERT_TRUE(Tap::spinUntil(
        [&] {
            return t->sgioco && t->sgioco->mazzopartita && t->sgioco->fasegalmoro == 1 &&
                   t->statoPartita() == MarvinoMob::Stato::Nessuno && fermo(t) &&
                   t->sgioco->mazzopartita->mazzocartecop &&
                   t->sgioco->mazzopartita->mazzocartecop->isVisible();
        },
        60000));
    tocca(stage, t->sgioco->mazzopartita->mazzocartecop);
    ASSERT_TRUE(Tap::spinUntil(
        [&] {
            return t->sgioco->fasegalmoro >= 2 && fermo(t) &&
                   t->sgioco->mazzopartita->dmiecarte.size() == 14;
        },
        20000));
    const QList<carta*> mano = manoOrdinata(t);
    const QList<carta*> scelte{mano[0], mano[1]};
    for (carta* c : scelte)
        Tap::at(stage, c->mapToScene(QPointF(4, c->boundingRect().height() / 2)));
    selezioneIntatta(t, scelte);
    for (const QSize s : {QSize(1280, 720), QSize(kStageW, kStageH)}) {
        stage.resize(s.width(), s.height());
        ASSERT_TRUE(Tap::spinUntil([&] { return manoSulPalco(t, s.width(), s.height()); }, 10000))
            << s.width() << "x" << s.height() << dovesonoLeCarte(t);
        EXPECT_EQ(MobSettings::stageW, s.width());
        selezioneIntatta(t, scelte);
    }
    riga("RUOTATO");
}

// The sign-in home, then the guest button; the menu once it can be tapped.
MobMain* accediComeOspite(Stage& stage, Splash* splash) {
    if (!Tap::spinUntil([&] { return splash->btnLoginGhost && splash->btnLoginGhost->isVisible(); },
                        30000))
        return nullptr;
    tocca(stage, splash->btnLoginGhost);
    const bool pronto = Tap::spinUntil(
        [&] {
            MobMain* m = splash->_mainMob;
            return m && m->buttonQuickGame()->isVisible() && m->buttonQuickGame()->enabled() &&
                   m->buttonQuickGame()->getwidth() > 100;
        },
        30000);
    return pronto ? splash->_mainMob : nullptr;
}

void riportaMenu(MobMain* menu) {
    riga("MENU " + PubSettings::mieiPunti + "|" + menu->lblPunti()->text() + "|" +
         menu->lblNomeGiocatore()->text());
}

} // namespace

// The app side: run only as a child of the tests below. MARVINO_PERSONA_MODO
// says how far the person goes: "menu" (sign in and stop), "gioca" (a whole
// game and back to the menu), "ruota" (the same, turning the phone in his
// first turn), "resta" (plays until the parent kills the process).
TEST(DISABLED_PersonaDriver, Gioca) {
    if (env("MARVINO_PERSONA_DRIVER") != "1")
        GTEST_SKIP();
    const QString modo = env("MARVINO_PERSONA_MODO");
    // Settings on disk (where the parent pointed XDG_CONFIG_HOME) when the
    // test starts the app twice; a fresh store in memory otherwise.
    MemoryRecordStore memoria;
    if (env("MARVINO_PERSONA_DISCO") != "1")
        Records::install(&memoria);
    MemoryCredentialStore segreti;
    CredentialStore::install(&segreti);
    RecordingSound silenzio;
    SoundBackend::install(&silenzio);

    Stage stage(kStageW, kStageH);
    stage.show();
    std::unique_ptr<Main> app = avviaApp(*qApp, stage, {});
    MobMain* menu = accediComeOspite(stage, app->_splash);
    ASSERT_NE(menu, nullptr);
    riga("GIOCATORE " + PubSettings::pid);
    if (modo == "menu") {
        riportaMenu(menu);
        return;
    }

    const int tipo = env("MARVINO_PERSONA_TIPO").toInt();
    tocca(stage, tipo == 2 ? menu->buttonQuickGame2v2() : menu->buttonQuickGame());
    FormGameOptions* opzioni = menu->formGameOption();
    ASSERT_NE(opzioni, nullptr);
    if (tipo == 1)
        tocca(stage, opzioni->bottone101());
    riga(QString("GUANTO %1").arg(opzioni->guantoAttivo() ? 1 : 0));
    tocca(stage, opzioni->bottoneGioca());

    ASSERT_TRUE(
        Tap::spinUntil([&] { return menu->mymainsitoMob->primaPartita != nullptr; }, 30000));
    MarvinoMob* t = menu->mymainsitoMob->primaPartita;
    riga(QString("TAVOLO %1 %2").arg(t->gameid()).arg(t->gamepos()));
    if (modo == "ruota")
        ruotaNelTurno(stage, t);

    auto guida = std::make_unique<GuidaTavolo>(t, &stage);
    ASSERT_TRUE(Tap::spinUntil([&] { return guida->finita(); }, modo == "resta" ? 300000 : 100000));
    // The table goes with the panel's button: the seat's player stops first.
    guida.reset();
    ASSERT_TRUE(Tap::spinUntil(
        [&] { return t->pannelloFine() && t->pannelloFine()->exitb->isVisible(); }, 10000));
    sprPartitaTerminataBase* pannello = t->pannelloFine();
    EXPECT_TRUE(QRectF(0, 0, kStageW, kStageH).contains(pannello->exitb->sceneBoundingRect()));
    riga(QString("FINE %1 %2").arg(t->sgioco->vincitorepartita).arg(PubSettings::mieiPunti));
    QStringList righe;
    for (const Quillfen_TextField* f : pannello->righe())
        righe << f->text();
    riga("PANNELLO " + righe.join('|'));
    tocca(stage, pannello->exitb);
    ASSERT_TRUE(Tap::spinUntil(
        [&] {
            return !menu->mymainsitoMob->primaPartita && menu->buttonQuickGame()->isVisible() &&
                   menu->buttonQuickGame()->enabled();
        },
        20000));
    riportaMenu(menu);
}

namespace {

// ---------------------------------------------------------------- the tests

// One run of the app in a process of its own, with every line it printed.
class Persona {
public:
    Persona(const Standin& standin, const QString& modo, int tipo = 1,
            const QString& impostazioni = {}) {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("QT_QPA_PLATFORM", "offscreen");
        e.insert("MARVINO_SERVER_ADDRESS", standin.baseAddress());
        e.insert("MARVINO_PERSONA_DRIVER", "1");
        e.insert("MARVINO_PERSONA_MODO", modo);
        e.insert("MARVINO_PERSONA_TIPO", QString::number(tipo));
        if (!impostazioni.isEmpty()) {
            e.insert("MARVINO_PERSONA_DISCO", "1");
            e.insert("XDG_CONFIG_HOME", impostazioni);
        }
        m_p.setProcessEnvironment(e);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_filter=DISABLED_PersonaDriver.Gioca", "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(m_p.waitForStarted(10000));
    }
    ~Persona() {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(10000);
        }
    }

    // The rest of the first line still to come that starts with prefix.
    std::optional<QString> aspetta(const QString& prefix, int ms = 90000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            while (m_p.canReadLine()) {
                const QString l = QString::fromUtf8(m_p.readLine()).trimmed();
                m_righe << l;
                if (l == prefix || l.startsWith(prefix + ' '))
                    return l.mid(prefix.size()).trimmed();
            }
            if (m_p.state() == QProcess::NotRunning)
                return std::nullopt;
            m_p.waitForReadyRead(200);
        }
        return std::nullopt;
    }
    // The driver ended by itself, with every check of its own passed.
    bool finita(int ms = 30000) {
        const bool ok = m_p.waitForFinished(ms);
        while (m_p.canReadLine())
            m_righe << QString::fromUtf8(m_p.readLine()).trimmed();
        return ok && m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
    }
    void uccidi() {
        m_p.kill();
        m_p.waitForFinished(10000);
    }
    // What the driver printed, for a failure message.
    std::string righe() const { return m_righe.join('\n').right(6000).toStdString(); }

private:
    QProcess m_p;
    QStringList m_righe;
};

Standin::Options conRobot() {
    Standin::Options o;
    o.robots = true;
    o.extraArguments = {"--robot-move-ms", "0", "--robot-wait-ms", "300"};
    return o;
}

// A hand that opens (92) with everything but one card: ace, two and three
// of diamonds, three tens, five to eight of spades and jack to king of
// clubs, all of the first pack.
const QString kPronta = "q011 q021 q031 c101 f101 p101 p051 p061 p071 p081 f111 f121 f131";
// Hands of the second pack that hold nothing to meld, even with one card
// more: every number once, no two of a suit closer than four.
const QString kNullaA = "c012 q022 f032 p042 c052 q062 f072 p082 c092 q102 f112 p122 c132";
const QString kNullaB = "q012 f022 p032 c042 q052 f062 p072 c082 q092 f102 p112 c122 q132";
const QString kNullaC = "f012 p022 c032 q042 f052 p062 c072 q082 f092 p102 c112 q122 f132";

// The person's first hand, which he plays first: he cannot open without
// the ten of spades on the pile, and opens with it (10-J-Q of spades, the
// ace-low run of diamonds, J and K of hearts round a joker). At his second
// turn he draws the queen of hearts, takes his joker back with it, melds
// it again between the six and eight of clubs, adds the five of clubs and
// closes with the four of spades.
const QString kApreDalMonte = "p111 p121 q011 q021 q031 c111 c131 j151 f052 f062 f082 p041 q091";
const QString kMonte = "p101";
// The others' first hands: every number once, no two of a suit closer than
// three, and no card that would go at once into the person's melds, so
// that none of their discards draws him to the pile.
const QString kInutileA = "p012 q022 c032 p042 f051 c061 q072 p082 f092 q102 p112 f122 c132";
const QString kInutileB = "q012 p022 f032 c042 p052 q062 c072 p081 q092 f102 c112 p122 f132";
const QString kInutileC = "p011 f022 q032 c041 p051 f061 c071 q082 f091 p102 q112 c122 f131";

// The rigged deck with monte as its pile card: the card the deck would have
// turned up takes monte's place among the rest.
QString conMonte(const Rig& rig, int posti, const QString& monte) {
    QString ordine = rig.ordine();
    const int pila = posti * 13 * 4;
    const int dove = int(ordine.indexOf(monte));
    EXPECT_TRUE(dove > pila && dove % 4 == 0) << monte.toStdString();
    const QString turnata = ordine.mid(pila, 4);
    ordine.replace(dove, 4, turnata);
    ordine.replace(pila, 4, monte);
    return ordine;
}

// Two hands, each closed by the person: the others keep 13 cards each (100
// a hand), so at 101 the second hand ends the game with the person the
// winner. In hand 2 the others deal and play first. The person's first
// draw from the deck in hand 1 is the rotation's own tap; the queen of
// hearts' twin then comes to him at his second turn.
void truccaDuePosti(Standin& standin) {
    standin.rigNextDeck(conMonte(
        Rig(2).mano(1, kApreDalMonte).mano(2, kInutileA).pescate("p102 c121 c122"), 2, kMonte));
    standin.rigNextDeck(Rig(2).mano(1, kPronta).mano(2, kNullaA).pescate("p132 c131").ordine());
}

// Play passes 1, 4, 3, 2: the others draw the first three covered cards.
void truccaQuattroPosti(Standin& standin) {
    standin.rigNextDeck(conMonte(Rig(4)
                                     .mano(1, kApreDalMonte)
                                     .mano(2, kInutileA)
                                     .mano(3, kInutileB)
                                     .mano(4, kInutileC)
                                     .pescate("c052 q052 f112 c121"),
                                 4, kMonte));
    // Dealt by seat 4; seats 4, 3 and 2 draw and discard before the person.
    standin.rigNextDeck(Rig(4)
                            .mano(1, kPronta)
                            .mano(2, kNullaA)
                            .mano(3, kNullaB)
                            .mano(4, kNullaC)
                            .pescate("p132 c131 q131 p121")
                            .ordine());
}

bool jolly(const QString& carta) {
    return carta.startsWith('j');
}

// What a meld adds to an opening: an ace in a run counts 1 beside a two or
// a three, else 11; court cards 10; a joker what it stands for.
int valoreApertura(const QStringList& carte, const QString& jollyNumero) {
    QList<int> numeri;
    QSet<QChar> semi;
    for (const QString& c : carte) {
        if (jolly(c)) {
            numeri << jollyNumero.toInt();
        } else {
            numeri << c.mid(1, 2).toInt();
            semi << c[0];
        }
    }
    const bool scala = semi.size() == 1 && QSet<int>(numeri.begin(), numeri.end()).size() > 1;
    const bool asseBasso = scala && (numeri.contains(2) || numeri.contains(3));
    int somma = 0;
    for (int n : numeri)
        somma += n == 1 ? (asseBasso ? 1 : 11) : std::min(n, 10);
    return somma;
}

// One hand of one seat, from the stand-in's record of its moves.
struct MosseDiMano {
    int pescateMazzo = 0;
    int pescatePila = 0;
    int apertura = 0;     // what the melds of the turn he opened in are worth
    int aggiunte = 0;     // cards added to melds already on the table
    int jollyPosati = 0;  // jokers he put on the table
    int jollyRipresi = 0; // jokers he took back into his hand
    int scarti = 0;
    bool chiusa = false; // his hand emptied
};

// A meld text "slot%area%joker#suit#number,cards": the slot, the area
// counted from the mover, the joker's number and the whole meld's cards.
struct Calata {
    int slot = 0;
    int area = 0;
    QString jollyNumero;
    QStringList carte;
};

Calata leggiCalata(const QString& testo) {
    Calata c;
    const QStringList testa = testo.section(',', 0, 0).split('%');
    c.slot = testa.value(0).toInt();
    c.area = testa.value(1).toInt();
    c.jollyNumero = testa.value(2).section('#', 2, 2);
    const QString carte = testo.section(',', 1, 1);
    for (int i = 0; i + 4 <= carte.size(); i += 4)
        c.carte << carte.mid(i, 4);
    return c;
}

QList<MosseDiMano> mosseDelPosto(const QJsonObject& partita, int posto) {
    const int posti = partita.value("seats").toInt();
    QList<MosseDiMano> out;
    for (const QJsonValue& vm : partita.value("hands").toArray()) {
        MosseDiMano m;
        std::map<std::pair<int, int>, QStringList> tavolo; // (seat, slot) -> cards
        int inMano = 13;
        bool aperto = false;
        bool inApertura = false;
        for (const QJsonValue& vx : vm.toObject().value("moves").toArray()) {
            const QJsonObject x = vx.toObject();
            const int chi = x.value("seat").toInt();
            const int tipo = x.value("moveType").toInt();
            const QString testo = x.value("payload").toString();
            const bool mia = chi == posto;
            if (tipo == 1) {
                if (mia) {
                    (testo == "2" ? m.pescatePila : m.pescateMazzo) += 1;
                    ++inMano;
                }
                continue;
            }
            if (tipo >= 99) {
                if (mia) {
                    ++m.scarti;
                    --inMano;
                    if (inApertura)
                        aperto = true;
                    inApertura = false;
                }
                continue;
            }
            const Calata c = leggiCalata(testo);
            QStringList& prima = tavolo[{partita::padroneArea(chi, c.area, posti), c.slot}];
            if (mia) {
                const bool nuova = prima.isEmpty();
                if (!aperto && nuova && c.area == 1) {
                    inApertura = true;
                    m.apertura += valoreApertura(c.carte, c.jollyNumero);
                } else if (!nuova) {
                    m.aggiunte += int(c.carte.size() - prima.size());
                    if (inApertura)
                        aperto = true;
                    inApertura = false;
                }
                for (const QString& k : c.carte)
                    m.jollyPosati += jolly(k) && !prima.contains(k) ? 1 : 0;
                for (const QString& k : prima)
                    m.jollyRipresi += jolly(k) && !c.carte.contains(k) ? 1 : 0;
                inMano -= int(c.carte.size() - prima.size());
            }
            prima = c.carte;
        }
        m.chiusa = inMano == 0;
        out << m;
    }
    return out;
}

// The person's moves in a whole game: in every hand a draw from the deck,
// an opening of 40 or more, a discard, and the hand closed by him; over the
// game a draw from the pile, an addition, and a joker laid and taken back.
// The rotation's own tap draws his first card from the deck, so that game
// opens without the pile (dallaPila false).
void controllaMossePersona(const QJsonObject& partita, int posto, bool dallaPila) {
    const QList<MosseDiMano> mani = mosseDelPosto(partita, posto);
    ASSERT_GE(mani.size(), 2);
    MosseDiMano tutte;
    for (qsizetype i = 0; i < mani.size(); ++i) {
        const MosseDiMano& m = mani[i];
        EXPECT_GE(m.pescateMazzo, 1) << "hand " << i + 1;
        EXPECT_GE(m.apertura, 40) << "hand " << i + 1;
        EXPECT_GE(m.scarti, 1) << "hand " << i + 1;
        EXPECT_TRUE(m.chiusa) << "hand " << i + 1;
        tutte.pescatePila += m.pescatePila;
        tutte.aggiunte += m.aggiunte;
        tutte.jollyPosati += m.jollyPosati;
        tutte.jollyRipresi += m.jollyRipresi;
    }
    if (dallaPila)
        EXPECT_GE(tutte.pescatePila, 1);
    else
        EXPECT_EQ(tutte.pescatePila, 0);
    EXPECT_GE(tutte.aggiunte, 1);
    EXPECT_GE(tutte.jollyPosati, 1);
    EXPECT_GE(tutte.jollyRipresi, 1);
}

QJsonObject contoDi(const Standin& standin, const QString& pid) {
    for (const QJsonValue& v : standin.state().value("players").toArray()) {
        if (QString::number(v.toObject().value("id").toInt()) == pid)
            return v.toObject();
    }
    return {};
}

struct Tavolo {
    int id = 0;
    int posto = 0;
};

std::optional<Tavolo> tavoloDi(Persona& p) {
    const auto r = p.aspetta("TAVOLO");
    if (!r)
        return std::nullopt;
    return Tavolo{r->section(' ', 0, 0).toInt(), r->section(' ', 1, 1).toInt()};
}

// A whole game from the sign-in to the menu; the person wins it.
void partitaIntera(int tipo, const QString& modo) {
    Standin standin(conRobot());
    ASSERT_TRUE(standin.running());
    tipo == 2 ? truccaQuattroPosti(standin) : truccaDuePosti(standin);

    Persona p(standin, modo, tipo);
    const auto pid = p.aspetta("GIOCATORE");
    ASSERT_TRUE(pid) << p.righe();
    const int puntiPrima = contoDi(standin, *pid).value("points").toInt();
    const auto guanto = p.aspetta("GUANTO");
    ASSERT_TRUE(guanto) << p.righe();
    const auto t = tavoloDi(p);
    ASSERT_TRUE(t) << p.righe();
    if (modo == "ruota") {
        ASSERT_TRUE(p.aspetta("RUOTATO")) << p.righe();
    }
    const auto fine = p.aspetta("FINE");
    ASSERT_TRUE(fine) << p.righe();
    const auto pannello = p.aspetta("PANNELLO");
    ASSERT_TRUE(pannello) << p.righe();
    const auto menu = p.aspetta("MENU");
    ASSERT_TRUE(menu) << p.righe();
    ASSERT_TRUE(p.finita()) << p.righe();

    const QJsonObject g = standin.game(t->id);
    EXPECT_EQ(g.value("seats").toInt(), tipo == 2 ? 4 : 2);
    EXPECT_EQ(g.value("status").toString(), "over");
    EXPECT_EQ(g.value("reason").toString(), "points");
    EXPECT_EQ(g.value("winnerSeat").toInt(), t->posto);
    EXPECT_EQ(g.value("hands").toArray().size(), 2);
    const QJsonArray posti = g.value("seat").toArray();
    for (qsizetype s = 0; s < posti.size(); ++s)
        EXPECT_EQ(posti[s].toObject().value("robot").toBool(), s + 1 != t->posto) << s + 1;
    controllaMossePersona(g, t->posto, modo != "ruota");
    EXPECT_EQ(fine->section(' ', 0, 0).toInt(), t->posto);
    // The panel ranks him first with nothing against him, and every other
    // player with his two whole hands of 13 cards.
    const QStringList righe = pannello->split('|');
    ASSERT_EQ(righe.size(), tipo == 2 ? 4 : 2) << pannello->toStdString();
    for (qsizetype i = 0; i < righe.size(); ++i)
        EXPECT_TRUE(righe[i].endsWith(i == 0 ? " 0" : " 200")) << righe[i].toStdString();

    // The menu shows the points the server now holds for him: at 101 the
    // base is 4, three times over at four seats, doubled by the staked glove.
    const int punti = contoDi(standin, *pid).value("points").toInt();
    EXPECT_EQ(*guanto, "1");
    EXPECT_EQ(punti - puntiPrima, 4 * (tipo == 2 ? 3 : 1) * 2);
    EXPECT_EQ(menu->section('|', 0, 0).toInt(), punti);
    EXPECT_EQ(menu->section('|', 1, 1), QString("%1 Punti").arg(punti));
    EXPECT_EQ(menu->section('|', 2, 2), "Anonimo");
    standin.expectNoViolations();
}

} // namespace

TEST(PersonaE2E, TwoSeatsAWholeGameByTapsFromTheSignInBackToTheMenu) {
    partitaIntera(1, "gioca");
}

TEST(PersonaE2E, FourSeatsAWholeGameByTapsFromTheSignInBackToTheMenu) {
    partitaIntera(2, "gioca");
}

TEST(PersonaE2E, ARotationInTheOwnTurnKeepsTheSelectionAndTheGameGoesOn) {
    partitaIntera(1, "ruota");
}

namespace {

// The last keep-alive of a seat on the stand-in's clock (its join time
// before the first).
qint64 ultimoKeepAlive(const QJsonObject& partita, int posto) {
    const QJsonObject s = partita.value("seat").toArray()[posto - 1].toObject();
    const QJsonValue ka = s.value("lastKeepAliveMs");
    return qint64(ka.isNull() ? s.value("joinedAtMs").toDouble() : ka.toDouble());
}

bool haScartato(const QJsonObject& partita, int posto) {
    for (const QJsonValue& h : partita.value("hands").toArray()) {
        for (const QJsonValue& x : h.toObject().value("moves").toArray()) {
            if (x.toObject().value("seat").toInt() == posto &&
                x.toObject().value("moveType").toInt() == 99)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(PersonaE2E, TheAppKilledMidGameLosesByForfeitAndStartsAgainToTheMenu) {
    Standin standin(conRobot());
    ASSERT_TRUE(standin.running());
    // The robot deals; neither hand holds a meld, so the hand goes on.
    standin.rigNextDeck(Rig(2).mano(1, kNullaA).mano(2, kNullaB).ordine(), 2);
    // The settings live on disk, where both runs of the app find them.
    QTemporaryDir impostazioni;
    ASSERT_TRUE(impostazioni.isValid());

    Tavolo t;
    QString pid;
    {
        Persona p(standin, "resta", 1, impostazioni.path());
        const auto id = p.aspetta("GIOCATORE");
        ASSERT_TRUE(id) << p.righe();
        pid = *id;
        const auto tavolo = tavoloDi(p);
        ASSERT_TRUE(tavolo) << p.righe();
        t = *tavolo;
        // Killed in the middle of the hand, once he has drawn and discarded.
        ASSERT_TRUE(Tap::spinUntil([&] { return haScartato(standin.game(t.id), t.posto); }, 60000))
            << p.righe();
        p.uccidi();
    }
    const int puntiPrima = contoDi(standin, pid).value("points").toInt();
    const int robot = 3 - t.posto;

    // The stand-in's clock moved past his last keep-alive: 59 s behind he
    // still counts as present, and the robot plays on.
    const qint64 ultimo = ultimoKeepAlive(standin.game(t.id), t.posto);
    const qint64 ora = qint64(standin.state().value("nowMs").toDouble());
    const qsizetype keepAlive = standin.requests("KEEPALIVE").size();
    standin.setClockOffset(ultimo + 59000 - ora);
    // The robot's keep-alive, overdue on the moved clock, then one more of
    // its requests: it has looked at the table since the clock moved.
    ASSERT_TRUE(
        Tap::spinUntil([&] { return standin.requests("KEEPALIVE").size() > keepAlive; }, 20000));
    const qint64 dopo = standin.requests().last().seq;
    ASSERT_TRUE(Tap::spinUntil([&] { return standin.requests().last().seq > dopo + 1; }, 20000));
    EXPECT_EQ(standin.game(t.id).value("status").toString(), "playing");

    // 61 s behind, its next keep-alive shows him gone; like a phone's
    // forfeit panel the robot counts 30 s from there, then claims the game
    // and wins it by forfeit.
    standin.setClockOffset(ultimo + 61000 - ora);
    const qsizetype visto = standin.requests("KEEPALIVE").size();
    ASSERT_TRUE(
        Tap::spinUntil([&] { return standin.requests("KEEPALIVE").size() > visto; }, 20000));
    EXPECT_EQ(standin.game(t.id).value("status").toString(), "playing");
    standin.setClockOffset(ultimo + 61000 + 10000 + 30000 - ora);
    ASSERT_TRUE(Tap::spinUntil(
        [&] { return standin.game(t.id).value("status").toString() == "over"; }, 20000));
    const QJsonObject g = standin.game(t.id);
    EXPECT_EQ(g.value("reason").toString(), "forfeit");
    EXPECT_EQ(g.value("winnerSeat").toInt(), robot);
    EXPECT_TRUE(g.value("seat").toArray()[robot - 1].toObject().value("robot").toBool());
    // The loser's base at 101, doubled by the glove he staked.
    EXPECT_EQ(contoDi(standin, pid).value("points").toInt() - puntiPrima, -8);

    // Started again on the same settings, the app reaches the menu.
    Persona di_nuovo(standin, "menu", 1, impostazioni.path());
    ASSERT_TRUE(di_nuovo.aspetta("GIOCATORE")) << di_nuovo.righe();
    const auto menu = di_nuovo.aspetta("MENU");
    ASSERT_TRUE(menu) << di_nuovo.righe();
    EXPECT_EQ(menu->section('|', 2, 2), "Anonimo");
    ASSERT_TRUE(di_nuovo.finita()) << di_nuovo.righe();
    standin.expectNoViolations();
}
