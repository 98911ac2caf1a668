// marvino-bench-seduta --server URL --control URL --pid ID [--tick MS]
// One seat of four-seat games, one game after another in this one process,
// each played by taps through the real table (GuidaTavolo) against three of
// the stand-in's robots, until it is stopped. A game at four seats is played
// to 101, a few hands, so a hundred hands take many games: each is made on
// the control surface, opened as the hub opens a table and closed as the
// hub closes it at the end. After every hand it prints the hands this seat
// has played so far, as the stand-in's game state counts them (reported
// hands, and the last hand of a game over, in which the seat was not out
// at the deal):
//   {"ev":"mani","mani":12,"partita":7}
// scripts/bench reads the process's memory at hands 10 and 100.
#include "Events/Tabevents.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "fixtures/PostoDiProva.h"
#include "support/GuidaTavolo.h"

#include <QApplication>
#include <QCommandLineParser>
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

namespace {

constexpr int kPosti = 4;
constexpr int kMioPosto = 1;
// A game where no hand ends for this long is given up (a deal nobody can
// finish goes on until someone leaves; a table that stopped following the
// game waits for ever).
constexpr int kSenzaManoMs = 90000;

class Serie : public QObject {
public:
    Serie(Stage& stage, QString control, QString pid)
        : m_stage(stage), m_control(std::move(control)), m_pid(std::move(pid)) {
        m_fermo.setSingleShot(true);
        m_fermo.setInterval(kSenzaManoMs);
        connect(&m_fermo, &QTimer::timeout, this, [this] {
            std::fprintf(stderr, "marvino-bench-seduta: game %s stuck, given up\n",
                         qPrintable(m_game));
            fineDiPartita();
        });
    }

    void nuovaPartita() {
        chiedi("game_new",
               {{"seats", QString::number(kPosti)}, {"players", m_pid + QStringLiteral(",0,0,0")}},
               [this](const QJsonObject& g) {
                   m_game = QString::number(g.value("id").toInt());
                   siediRobot(2, g);
               });
    }

private:
    using Vars = QList<QPair<QString, QString>>;

    // A control command; a failed one ends the run, which then has no figure.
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
                std::fprintf(stderr, "marvino-bench-seduta: control %s failed: %s\n",
                             qPrintable(comando), qPrintable(risposta->errorString()));
                QCoreApplication::exit(1);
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

    // As the hub opens a table: its own layer on the stage.
    void apri(const QJsonObject& g) {
        m_strato = new Strato();
        m_stage.scene()->addItem(m_strato);
        const Tabevents e(Tabevents::JOIN_GAME, QString(""), kPosti, 2, m_game,
                          QString::number(kMioPosto), 1, QStringLiteral("Sconosciuto"), 0, false, 1,
                          0, g.value("dbUrl").toString(), g.value("token").toString());
        m_tavolo = new MarvinoMob(m_strato, QString(), e);
        m_tavolo->renderobject(true, PubSettings::tipomazzo);
        m_guida = new GuidaTavolo(m_tavolo, &m_stage, [this](const QJsonObject& o) {
            // Out of the guide's step: the table is closed from the loop.
            if (o.value("ev") == "mano")
                QTimer::singleShot(0, this, [this] { conta(false); });
            else if (o.value("ev") == "fine")
                QTimer::singleShot(0, this, [this] { fineDiPartita(); });
        });
        m_fermo.start();
    }

    // The hands of this game the stand-in has recorded as ended with this
    // seat in play; once the game is over for the seat they count for good.
    void conta(bool definitiva, std::function<void()> poi = {}) {
        const QString game = m_game;
        chiedi("game", {{"game", game}}, [this, definitiva, poi](const QJsonObject& g) {
            // The hand that ends a game is closed by the game's result,
            // not by a hand report.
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
                std::printf("{\"ev\":\"mani\",\"mani\":%d,\"partita\":%s}\n", totale,
                            qPrintable(m_game));
                std::fflush(stdout);
            }
            if (definitiva)
                m_maniChiuse = totale;
            // Out of the game, the seat leaves the table for the next one
            // rather than watch the robots play on.
            if (!definitiva && !finita && g.value("out").toArray().contains(kMioPosto))
                QTimer::singleShot(0, this, [this] { fineDiPartita(); });
            if (poi)
                poi();
        });
    }

    // As the hub closes a table at the end: the table and its layer go,
    // then the next game is made.
    void fineDiPartita() {
        if (!m_tavolo)
            return;
        m_fermo.stop();
        delete m_guida.data();
        m_tavolo->destroy();
        m_tavolo->deleteLater();
        m_tavolo = nullptr;
        m_strato->setVisible(false);
        m_strato->deleteLater();
        m_strato = nullptr;
        // The last hand's result may still be on its way to the stand-in.
        QTimer::singleShot(1500, this, [this] { conta(true, [this] { nuovaPartita(); }); });
    }

    Stage& m_stage;
    const QString m_control;
    const QString m_pid;
    QNetworkAccessManager m_rete;
    QTimer m_fermo;
    QString m_game;
    Strato* m_strato = nullptr;
    MarvinoMob* m_tavolo = nullptr;
    QPointer<GuidaTavolo> m_guida;
    int m_maniChiuse = 0;
    int m_stampate = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption server("server", "main endpoint", "url");
    const QCommandLineOption control("control", "control surface", "url");
    const QCommandLineOption pid("pid", "player id", "id");
    const QCommandLineOption tick("tick", "match timer ms", "ms", "60");
    p.addOptions({server, control, pid, tick});
    p.process(app);
    if (!p.isSet(server) || !p.isSet(control) || !p.isSet(pid)) {
        std::fputs("marvino-bench-seduta: --server, --control and --pid are needed\n", stderr);
        return 2;
    }
    PostoDiProva::prepara(p.value(server), p.value(pid), p.value(tick).toInt());
    Stage stage(PostoDiProva::stageW, PostoDiProva::stageH);
    Serie serie(stage, p.value(control), p.value(pid));
    serie.nuovaPartita();
    return app.exec();
}
