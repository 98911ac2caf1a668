// marvino-tavolo-seat: one seat of a game played through the real table,
// offscreen, in a process of its own, by GuidaTavolo's taps. It prints each
// of the seat's report lines as JSON and quits a little after the end.
// Besides GuidaTavolo's lines it prints the table as each hand closed, with
// the totals after it (the same fields as a "tavolo" line):
//
//   {"ev":"chiusa","matchidx":1,"moveidx":57,"chiusoDa":2,"totali":[0,45],"mani":{...},...}

#include "Controller/InvioRapporto.h"
#include "Controller/gioco.h"
#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "fixtures/TavoloDiProva.h"
#include "support/GuidaTavolo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void emetti(const QJsonObject& o) {
    const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption server("server", "main endpoint", "url");
    const QCommandLineOption game("game", "game id", "id");
    const QCommandLineOption seat("seat", "own seat", "n");
    const QCommandLineOption pid("pid", "player id", "id");
    const QCommandLineOption players("players", "2 or 4", "n", "2");
    const QCommandLineOption db("db", "database address", "text");
    const QCommandLineOption token("token", "game token", "text");
    const QCommandLineOption tick("tick", "match timer ms", "ms", "150");
    p.addOptions({server, game, seat, pid, players, db, token, tick});
    p.process(app);
    if (!p.isSet(server) || !p.isSet(game) || !p.isSet(seat) || !p.isSet(pid)) {
        std::fputs("marvino-tavolo-seat: --server, --game, --seat and --pid are needed\n", stderr);
        return 2;
    }
    static RecordingSound silenzio;
    SoundBackend::install(&silenzio);
    qputenv("MARVINO_SERVER_ADDRESS", p.value(server).toUtf8());
    PubSettings::serveraddress = p.value(server);
    PubSettings::pid = p.value(pid);
    PubSettings::timerper = p.value(tick).toInt();
    PubSettings::tipomazzo = QStringLiteral("F");
    MobSettings::stageW = 720;
    MobSettings::stageH = 1280;
    Stage stage(720, 1280);
    auto tavolo = TavoloDiProva::apri(stage, p.value(players).toInt(), p.value(game),
                                      p.value(seat).toInt(), p.value(db), p.value(token));
    // Set while the closed hand's table is being reported.
    QJsonObject chiusura;
    GuidaTavolo guida(tavolo.get(), &stage, [&chiusura](const QJsonObject& o) {
        if (!chiusura.isEmpty() && o.value("ev") == "tavolo") {
            QJsonObject c = o;
            for (auto it = chiusura.begin(); it != chiusura.end(); ++it)
                c.insert(it.key(), it.value());
            emetti(c);
            return;
        }
        emetti(o);
        if (o.value("ev") == "fine")
            QTimer::singleShot(3000, qApp, &QCoreApplication::quit);
    });
    MarvinoMob* t = tavolo.get();
    QObject::connect(t, &MarvinoMob::manoContata, &guida, [t, &guida, &chiusura](int chiusoDa) {
        // The session keeps the totals by place from this seat.
        const gioco& g = *t->sgioco;
        const int perPosto[4] = {g.getmiopunteggioreal(), g.getavv1punteggioreal(),
                                 g.getavv2punteggioreal(), g.getavv3punteggioreal()};
        QJsonArray totali;
        for (int seat = 1; seat <= t->numgiocatori; ++seat) {
            if (t->numgiocatori == 4)
                totali.append(perPosto[g._getPosizioneRelativa(seat)]);
            else
                totali.append(seat == t->miaposizione ? g.getmiopunteggioreal()
                                                      : g.getavvpunteggioreal());
        }
        chiusura = {{"ev", "chiusa"}, {"chiusoDa", chiusoDa}, {"totali", totali}};
        guida.riportaTavolo();
        chiusura = {};
    });
    const int rc = app.exec();
    tavolo.reset();
    return rc;
}
