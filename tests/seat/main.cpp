// marvino-seat: one seat of a game played headless against the game server,
// in a process of its own, so that every phone of a table runs apart as on
// real phones. It prints one JSON line per hand and one at the end:
//
//   {"ev":"mano","seat":1,"matchidx":1,"chiusoDa":1,"penalita":[0,100],"totali":[0,100],...}
//   {"ev":"fine","seat":1,"esito":"punti","vincitore":1,"sonovincitore":true,...}
//
// and exits 0 once the reports it sent last have left (2 on bad arguments).

#include "Controller/InvioRapporto.h"
#include "Platform/Clock.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "support/HeadlessSeat.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

#include <cstdio>

namespace {

// The braced lists given to emetti take QJsonValue entries, and a QList<int> does not convert to
// one by itself, so each list of points goes through here. An empty list gives [] and the key
// stays in the line.
QJsonArray array(const QList<int>& values) {
    QJsonArray out;
    for (int v : values)
        out.append(v);
    return out;
}

// Compact JSON holds no line breaks, so one object is exactly one line and a reader can split on
// the newline. The flush is needed because stdout is fully buffered when it is a pipe: without it
// a hand's line could sit in the buffer until the process ends.
void emetti(const QJsonObject& o) {
    const QByteArray line = QJsonDocument(o).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// There is no default case, so a compiler that warns about switches can point out an Esito added
// later. InCorso leaves the switch and takes the return at the end, as would a value outside the
// enum.
QString testoEsito(HeadlessSeat::Esito e) {
    switch (e) {
    case HeadlessSeat::Esito::Punti:
        return QStringLiteral("punti");
    case HeadlessSeat::Esito::Forfeit:
        return QStringLiteral("forfeit");
    case HeadlessSeat::Esito::Disconnessione:
        return QStringLiteral("disconnessione");
    case HeadlessSeat::Esito::Fuori:
        return QStringLiteral("fuori");
    case HeadlessSeat::Esito::InCorso:
        break;
    }
    return QStringLiteral("incorso");
}

// Whether a post is still on its way: a report waiting to be sent again, or
// a reply the app-wide network manager has not finished.
bool postInViaggio() {
    // findChildren searches the whole tree below the application object, so a report or a reply
    // counts only while it has the application among its ancestors. A reply that has finished
    // still counts until it is deleted.
    QCoreApplication* app = QCoreApplication::instance();
    return !app->findChildren<InvioRapporto*>().isEmpty() ||
           !app->findChildren<QNetworkReply*>().isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("main endpoint"),
                                    QStringLiteral("url"));
    const QCommandLineOption game(QStringLiteral("game"), QStringLiteral("game id"),
                                  QStringLiteral("id"));
    const QCommandLineOption seat(QStringLiteral("seat"), QStringLiteral("own seat"),
                                  QStringLiteral("n"));
    const QCommandLineOption pid(QStringLiteral("pid"), QStringLiteral("player id"),
                                 QStringLiteral("id"));
    const QCommandLineOption players(QStringLiteral("players"), QStringLiteral("2 or 4"),
                                     QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("database address"),
                                QStringLiteral("text"));
    const QCommandLineOption token(QStringLiteral("token"), QStringLiteral("game token"),
                                   QStringLiteral("text"));
    const QCommandLineOption tick(QStringLiteral("tick"), QStringLiteral("match timer ms"),
                                  QStringLiteral("ms"), QStringLiteral("700"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("transfer timeout ms"), QStringLiteral("ms"));
    const QCommandLineOption camp(QStringLiteral("camp"),
                                  QStringLiteral("championship id (a championship game)"),
                                  QStringLiteral("id"));
    const QCommandLineOption pfact(QStringLiteral("pfact"),
                                   QStringLiteral("championship points factor"),
                                   QStringLiteral("n"), QStringLiteral("1"));
    parser.addOptions({server, game, seat, pid, players, db, token, tick, timeout, camp, pfact});
    // An option that was not declared, or one without its value, ends the process inside this call
    // with Qt's own message. The check below handles only needed options that were left out.
    parser.process(app);
    if (!parser.isSet(server) || !parser.isSet(game) || !parser.isSet(seat) || !parser.isSet(pid)) {
        std::fputs("marvino-seat: --server, --game, --seat and --pid are needed\n", stderr);
        return 2;
    }
    // Set before the seat is created, so that the limit is in place ahead of its first request.
    // Without the option this call is skipped and the network code keeps its own value.
    if (parser.isSet(timeout))
        ServerNetwork::setTransferTimeoutMs(parser.value(timeout).toInt());

    SeatConfig config;
    config.serveraddress = parser.value(server);
    // Qt's conversions give 0 for text that is not a number, here and for the other numeric
    // options, and the value goes on to the seat as it is.
    config.gameId = parser.value(game).toLongLong();
    config.seat = parser.value(seat).toInt();
    config.pid = parser.value(pid);
    config.numgiocatori = parser.value(players).toInt();
    config.dbUrl = parser.value(db);
    config.gametoken = parser.value(token);
    config.tickMs = parser.value(tick).toInt();
    // The factor is read only together with --camp: --pfact alone changes nothing, and --camp
    // alone takes the default factor of 1.
    if (parser.isSet(camp)) {
        config.campionato = true;
        config.campId = parser.value(camp).toLongLong();
        config.pointsFactor = parser.value(pfact).toInt();
    }

    // Created on the heap because it is deleted from inside its own end signal, through
    // deleteLater, while main is still in the event loop.
    auto* seatDriver = new HeadlessSeat(config);
    // The handlers capture config and seatDriver by reference. Both are locals of main, which
    // stays in app.exec() for as long as the signals can arrive.
    QObject::connect(seatDriver, &HeadlessSeat::manoFinita, [&](const HeadlessSeat::Mano& m) {
        emetti({{"ev", "mano"},
                {"seat", config.seat},
                {"matchidx", m.matchidx},
                {"chiusoDa", m.chiusoDa},
                {"penalita", array(m.penalita)},
                {"totali", array(m.totali)},
                {"fuori", array(m.fuori)},
                {"fine", m.finePartita}});
    });
    QObject::connect(seatDriver, &HeadlessSeat::partitaFinita, [&] {
        // The session is reached through the driver, so everything the last line needs is read
        // before the driver is handed to deleteLater.
        gioco* g = seatDriver->sessione();
        emetti({{"ev", "fine"},
                {"seat", config.seat},
                {"esito", testoEsito(seatDriver->esito())},
                {"vincitore", g->vincitorepartita},
                {"sonovincitore", g->sonovincitore()},
                {"vitttavOK", g->vitttavOK},
                {"totali", array(seatDriver->totali())},
                {"fuori", array(seatDriver->fuori())}});
        // The session goes first (its own channels with it); the reports it
        // left behind travel on, and the process ends once they are out.
        seatDriver->deleteLater();
        // The first check comes one tick later, not at once, which gives the event loop a turn to
        // carry out the deleteLater above.
        auto* attesa = new Timer(50, 0, &app);
        static int giri = 0;
        QObject::connect(attesa, &Timer::tick, &app, [&app, attesa] {
            // The left side is tested first, so giri counts only the ticks that found a post still
            // under way. After 600 of them the next one quits anyway, so a post that never ends
            // cannot keep the process alive.
            if (!postInViaggio() || ++giri > 600) {
                attesa->stop();
                app.quit();
            }
        });
        attesa->start();
    });
    // Started only after both signals are connected, so nothing the seat reports can come before
    // its handler.
    seatDriver->start();
    return app.exec();
}
