// The driver of marvino-bench-app: the app's own main (src/Main.cpp) with
// this file beside it, so that what is measured is the app's process with
// every screen it has built on the way. With MARVINO_BENCH_GUIDA unset
// nothing here runs and the program is the app. With it set, once the app
// has started, the driver signs in as a guest by taps, as a player does,
// and goes on by MARVINO_BENCH_GUIDA:
//   menu    stops at the main menu:                         {"ev":"menu"}
//   attesa  a quick game entered from the menu on a server with nobody to
//           play against: once its waiting box is on the screen, the
//           share of one core the app used over MARVINO_BENCH_CPU_S
//           seconds (60 by default), the box still shown at the end:
//           {"ev":"cpu","schermo":"attesa","secondi":60,"quota":0.41,"valida":true}
//   turno   a quick game against a robot, played by taps: the same figure
//           over an opponent's turn, the table waiting for it throughout
//           (the server's robots must take longer than the window per move)
//   mani    four-seat games against three robots, one after another, each
//           made on the server's control surface (MARVINO_BENCH_CONTROL),
//           opened by the menu's hub as an invitation is, played by taps
//           to its end panel and left by its button; after every hand the
//           hands this seat has played so far:
//           {"ev":"mani","mani":12,"partita":7}
#include "Events/Tabevents.h"
#include "Mobile/Viewer/FormWaitUsers.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/GameOption/FormGameOptions.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/Splash.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/mainsitoMob.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Viewer/sprPartitaTerminataBase.h"
#include "support/GuidaTavolo.h"
#include "support/Tap.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

double cpuSecondi() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void riga(const QJsonObject& o) {
    std::printf("%s\n", QJsonDocument(o).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

void fallisci(const QString& perche) {
    std::fprintf(stderr, "marvino-bench-app: %s\n", qPrintable(perche));
    riga({{"ev", "errore"}, {"perche", perche}});
    QCoreApplication::exit(1);
}

// A waiting box on the screen, wherever the table put it.
bool attesaInVista(QGraphicsScene* scene) {
    for (QGraphicsItem* item : scene->items()) {
        if (auto* w = dynamic_cast<FormWaitUsers*>(item); w && w->isVisible())
            return true;
    }
    return false;
}

constexpr int kPosti = 4;
constexpr int kMioPosto = 1;
// A game where no hand ends for this long is given up.
constexpr int kSenzaManoMs = 90000;

// Four-seat games one after another, each opened by the menu's hub as an
// invitation is, and left by the end panel's button as a player leaves it.
class Serie : public QObject {
public:
    Serie(Stage& stage, MobMain* menu, QString control, QObject* parent)
        : QObject(parent), m_stage(stage), m_menu(menu), m_control(std::move(control)) {
        m_fermo.setSingleShot(true);
        m_fermo.setInterval(kSenzaManoMs);
        connect(&m_fermo, &QTimer::timeout, this, [this] {
            std::fprintf(stderr, "marvino-bench-app: game %s stuck, given up\n",
                         qPrintable(m_game));
            if (m_tavolo)
                m_tavolo->_dispatchExit();
        });
        m_uscita.setInterval(100);
        connect(&m_uscita, &QTimer::timeout, this, [this] { esci(); });
    }

    void nuovaPartita() {
        chiedi("game_new",
               {{"seats", QString::number(kPosti)},
                {"players", PubSettings::pid + QStringLiteral(",0,0,0")}},
               [this](const QJsonObject& g) {
                   m_game = QString::number(g.value("id").toInt());
                   siediRobot(2, g);
               });
    }

private:
    using Vars = QList<QPair<QString, QString>>;

    void chiedi(const QString& comando, const Vars& vars,
                std::function<void(const QJsonObject&)> poi) {
        QUrlQuery q;
        for (const auto& [k, v] : vars)
            q.addQueryItem(k, QString::fromUtf8(QUrl::toPercentEncoding(v)));
        QNetworkRequest r(QUrl(m_control + comando));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply* risposta = m_rete.post(r, q.query(QUrl::FullyEncoded).toUtf8());
        connect(risposta, &QNetworkReply::finished, this, [risposta, comando, poi] {
            risposta->deleteLater();
            const QJsonDocument d = QJsonDocument::fromJson(risposta->readAll());
            if (risposta->error() != QNetworkReply::NoError || !d.isObject()) {
                fallisci("control " + comando + " failed: " + risposta->errorString());
                return;
            }
            poi(d.object());
        });
    }

    void siediRobot(int posto, const QJsonObject& g) {
        if (posto > kPosti) {
            apri(g);
            return;
        }
        chiedi("game_seat", {{"game", m_game}, {"seat", QString::number(posto)}, {"robot", "1"}},
               [this, posto, g](const QJsonObject&) { siediRobot(posto + 1, g); });
    }

    void apri(const QJsonObject& g) {
        mainsitoMob* hub = m_menu->mymainsitoMob;
        hub->entra1v1(QString(), kPosti, 2, m_game, QString::number(kMioPosto),
                      g.value("dbUrl").toString(), g.value("token").toString());
        m_tavolo = hub->primaPartita;
        if (!m_tavolo)
            return fallisci("the hub opened no table");
        m_guida = new GuidaTavolo(m_tavolo, &m_stage, [this](const QJsonObject& o) {
            if (o.value("ev") == "mano")
                QTimer::singleShot(0, this, [this] { conta(); });
            else if (o.value("ev") == "fine")
                QTimer::singleShot(0, this, [this] { m_uscita.start(); });
        });
        m_fermo.start();
    }

    // The hands of this game the server has recorded as ended with this seat
    // in play; once the game is over they count for good.
    void conta(bool definitiva = false, std::function<void()> poi = {}) {
        chiedi("game", {{"game", m_game}}, [this, definitiva, poi](const QJsonObject& g) {
            const QJsonArray tutte = g.value("hands").toArray();
            const bool finita = g.value("status") == QLatin1String("over");
            int mani = 0;
            for (qsizetype i = 0; i < tutte.size(); ++i) {
                const QJsonObject mano = tutte[i].toObject();
                const bool chiusa =
                    mano.value("reported").toBool() || (finita && i == tutte.size() - 1);
                if (chiusa && !mano.value("outAtDeal").toArray().contains(kMioPosto))
                    ++mani;
            }
            const int totale = m_maniChiuse + mani;
            if (totale != m_stampate) {
                m_stampate = totale;
                m_fermo.start();
                riga({{"ev", "mani"}, {"mani", totale}, {"partita", m_game.toInt()}});
            }
            if (definitiva)
                m_maniChiuse = totale;
            if (poi)
                poi();
        });
    }

    // The end panel's button, once it is there; the next game once the hub
    // has closed the table.
    void esci() {
        if (m_tavolo) {
            sprPartitaTerminataBase* pannello = m_tavolo->pannelloFine();
            if (m_guida && pannello && pannello->exitb && pannello->exitb->isVisible()) {
                delete m_guida.data();
                Tap::on(m_stage, pannello->exitb);
            }
            return;
        }
        m_uscita.stop();
        m_fermo.stop();
        // The last hand's result may still be on its way to the server.
        QTimer::singleShot(1500, this, [this] { conta(true, [this] { nuovaPartita(); }); });
    }

    Stage& m_stage;
    MobMain* m_menu;
    const QString m_control;
    QNetworkAccessManager m_rete;
    QTimer m_fermo;
    QTimer m_uscita;
    QString m_game;
    QPointer<MarvinoMob> m_tavolo;
    QPointer<GuidaTavolo> m_guida;
    int m_maniChiuse = 0;
    int m_stampate = 0;
};

// Steps through the screens on a short poll: each step waits for what a
// player would wait to see, then taps. The poll stops while a CPU figure is
// taken, so that only the app runs.
class Guida : public QObject {
public:
    Guida(QString modo, QObject* parent) : QObject(parent), m_modo(std::move(modo)) {
        connect(&m_passo, &QTimer::timeout, this, [this] { passo(); });
        m_passo.start(50);
    }

private:
    enum class Fase { Home, Menu, Tavolo, Attesa, Fatto };

    Stage& stage() const { return *Stage::instance(); }

    void passo() {
        Splash* s = Splash::mySingleton;
        if (!s || !Stage::instance())
            return;
        switch (m_fase) {
        case Fase::Home:
            if (s->btnLoginGhost && s->btnLoginGhost->isVisible()) {
                Tap::on(stage(), s->btnLoginGhost);
                m_fase = Fase::Menu;
            }
            return;
        case Fase::Menu:
            if (MobMain* m = s->_mainMob; m && m->buttonQuickGame()->isVisible() &&
                                          m->buttonQuickGame()->enabled() &&
                                          m->buttonQuickGame()->getwidth() > 100)
                alMenu(m);
            return;
        case Fase::Tavolo:
            if (MobMain* m = s->_mainMob; m && m->mymainsitoMob->primaPartita) {
                m_tavolo = m->mymainsitoMob->primaPartita;
                m_fase = Fase::Attesa;
                if (m_modo == "turno")
                    m_guida = new GuidaTavolo(m_tavolo, &stage());
            }
            return;
        case Fase::Attesa:
            if (!m_tavolo)
                return fallisci("the table went away");
            if (pronto()) {
                if (++m_stabile * 50 >= 1500)
                    misura();
            } else {
                m_stabile = 0;
            }
            return;
        case Fase::Fatto:
            return;
        }
    }

    void alMenu(MobMain* m) {
        m_fase = Fase::Fatto;
        riga({{"ev", "menu"}});
        if (m_modo == "menu") {
            m_passo.stop();
        } else if (m_modo == "mani") {
            m_passo.stop();
            // Hands as fast as the server's robots: the match poll as the
            // seat programs of the tests run it.
            PubSettings::timerper = 60;
            auto* serie =
                new Serie(stage(), m, qEnvironmentVariable("MARVINO_BENCH_CONTROL"), this);
            serie->nuovaPartita();
        } else {
            Tap::on(stage(), m->buttonQuickGame());
            FormGameOptions* opzioni = m->formGameOption();
            if (!opzioni)
                return fallisci("no game options");
            Tap::on(stage(), opzioni->bottoneGioca());
            m_fase = Fase::Tavolo;
        }
    }

    // What the figure is taken over holds: the box on the screen, or a
    // dealt hand waiting for the opponent's move.
    bool pronto() const {
        if (m_modo == "attesa")
            return attesaInVista(stage().scene());
        const MarvinoMob* t = m_tavolo;
        return t->sgioco && t->sgioco->mazzopartita &&
               t->statoPartita() == MarvinoMob::Stato::verificamioturno && !t->isPresaRunning &&
               !t->giocataRunning && !t->isRunningScarto;
    }

    void misura() {
        m_passo.stop();
        m_fase = Fase::Fatto;
        // The guide would add its own poll: it is not the app.
        delete m_guida.data();
        const int secondi = qEnvironmentVariableIntValue("MARVINO_BENCH_CPU_S") > 0
                                ? qEnvironmentVariableIntValue("MARVINO_BENCH_CPU_S")
                                : 60;
        const double cpu0 = cpuSecondi();
        QTimer::singleShot(secondi * 1000, this, [this, cpu0, secondi] {
            const double quota = 100.0 * (cpuSecondi() - cpu0) / secondi;
            riga({{"ev", "cpu"},
                  {"schermo", m_modo},
                  {"secondi", secondi},
                  {"quota", quota},
                  {"valida", bool(m_tavolo) && pronto()}});
        });
    }

    const QString m_modo;
    QTimer m_passo;
    Fase m_fase = Fase::Home;
    QPointer<MarvinoMob> m_tavolo;
    QPointer<GuidaTavolo> m_guida;
    int m_stabile = 0;
};

void avviaGuida() {
    const QString modo = qEnvironmentVariable("MARVINO_BENCH_GUIDA");
    if (modo.isEmpty())
        return;
    // After the app's main has built the start screen and entered the loop.
    QTimer::singleShot(0, QCoreApplication::instance(),
                       [modo] { new Guida(modo, QCoreApplication::instance()); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(avviaGuida)
