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
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "fixtures/PostoDiProva.h"
#include "fixtures/TavoloDiProva.h"
#include "support/GuidaTavolo.h"
#include "support/Tap.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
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

// When the seat's turn stands still in the discard phase (every card it may
// discard is refused, since each could go on a meld already on the table,
// and the strategy lays no additions), it lays one addition by taps: a card
// of the hand, then a meld on any slot, one pair per step until one is
// taken.
class Aggiunte : public QObject {
public:
    Aggiunte(MarvinoMob* t, Stage* stage) : m_t(t), m_stage(stage) {
        connect(&m_passo, &QTimer::timeout, this, [this] { passo(); });
        m_passo.start(300);
        m_fermo.start();
    }

private:
    void passo() {
        gioco* g = m_t->sgioco;
        if (!g || !g->mazzopartita || m_t->_partitaFinita)
            return;
        const int fase = g->fasegalmoro;
        const bool inScarto = m_t->statoPartita() == MarvinoMob::Stato::Nessuno && fase >= 2 &&
                              fase < 99 && m_t->_primoAttaccoAbilitato && !m_t->_checkApertura &&
                              !m_t->isPresaRunning && !m_t->giocataRunning && !m_t->isRunningScarto;
        const auto punto = std::make_pair(g->matchidx, g->moveidx);
        if (!inScarto || punto != m_punto) {
            m_punto = punto;
            m_tentativo = 0;
            m_fermo.restart();
            return;
        }
        if (m_fermo.elapsed() < 3000)
            return;
        mazzo& m = *g->mazzopartita;
        QList<carta*> carte;
        for (const auto& e : m.dmiecarte) {
            if (!e.second->isJolly())
                carte.append(e.second);
        }
        QList<sprCombSeq*> slot;
        for (int off = 0; off < m_t->numgiocatori; ++off) {
            if (gestoreAttacchi* a = m_t->areaDelOffset(off)) {
                for (sprCombSeq* sc : a->arraySprCombSeq) {
                    if (sc->isVisible() && !sc->carteArray.isEmpty())
                        slot.append(sc);
                }
            }
        }
        if (carte.isEmpty() || slot.isEmpty())
            return;
        const int k = m_tentativo++ % int(carte.size() * slot.size());
        for (const auto& e : m.dmiecarte) {
            if (e.second->selected)
                tocca(e.second);
        }
        tocca(carte[k / int(slot.size())]);
        Tap::on(*m_stage, slot[k % int(slot.size())]);
    }
    void tocca(const carta* c) {
        if (c->isVisible())
            Tap::at(*m_stage, c->mapToScene(QPointF(4, c->boundingRect().height() / 2)));
    }

    MarvinoMob* m_t;
    Stage* m_stage;
    QTimer m_passo;
    QElapsedTimer m_fermo;
    std::pair<int, int> m_punto{-1, -1};
    int m_tentativo = 0;
};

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
    PostoDiProva::prepara(p.value(server), p.value(pid), p.value(tick).toInt());
    Stage stage(PostoDiProva::stageW, PostoDiProva::stageH);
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
    Aggiunte aggiunte(t, &stage);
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
