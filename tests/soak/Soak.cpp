#include "soak/Soak.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace soak {

// A process that has gone, or a status file without these lines, leaves the fields at -1, so a
// caller can print the result without checking it first.
Memoria memoriaDi(qint64 pid) {
    Memoria m;
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray& riga : f.readAll().split('\n')) {
        // The kernel pads these lines with tabs and spaces: "VmRSS:", a tab and "  5120 kB"
        // becomes "VmRSS:", "5120", "kB" once simplified, so the number is at index 1.
        const QList<QByteArray> parti = riga.simplified().split(' ');
        if (parti.size() < 2)
            continue;
        if (parti[0] == "VmRSS:")
            m.rss = parti[1].toLongLong();
        else if (parti[0] == "VmHWM:")
            m.hwm = parti[1].toLongLong();
    }
    return m;
}

// ------------------------------------------------------------------ Posto

Posto::Posto(const QStringList& args, std::function<void(const QJsonObject&)> riga)
    : m_riga(std::move(riga)) {
    m_p.setProgram(QStringLiteral(MARVINO_TAVOLO_SEAT_BIN));
    m_p.setArguments(args);
    // A soak stopped from outside (a time limit) takes its seats with it.
    m_p.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Both channels are connected before the process starts, so its first lines find their
    // handlers in place.
    connect(&m_p, &QProcess::readyReadStandardOutput, this, [this] { leggi(); });
    connect(&m_p, &QProcess::readyReadStandardError, this, [this] {
        // Stderr is drained as it comes and cut to its last 8192 bytes: a seat that logs for hours
        // costs no more memory than that, and the end, where a crash shows, is what stays.
        m_err += m_p.readAllStandardError();
        if (m_err.size() > 8192)
            m_err = m_err.right(8192);
    });
    m_p.start();
}

Posto::~Posto() {
    ferma();
}

// Kills outright, with no request to quit first, and waits up to 5 s for the process to be reaped.
// A second call finds it not running and does nothing, so the destructor can follow an explicit
// stop.
void Posto::ferma() {
    if (m_p.state() != QProcess::NotRunning) {
        m_p.kill();
        m_p.waitForFinished(5000);
    }
}

// A read can end in the middle of a line, so the tail without a newline stays in m_buffer for the
// next one: "{\"ev\":\"ta" waits until "volo\"}\n" completes it. A line that is not a JSON object
// is still handed on, as an empty object, and so counts as a sign of life from the seat.
void Posto::leggi() {
    m_buffer += m_p.readAllStandardOutput();
    int fine;
    while ((fine = int(m_buffer.indexOf('\n'))) >= 0) {
        const QByteArray r = m_buffer.left(fine).trimmed();
        m_buffer.remove(0, fine + 1);
        if (!r.isEmpty())
            m_riga(QJsonDocument::fromJson(r).object());
    }
}

// ----------------------------------------------------------------- Guasti

namespace {

// One kind of fault on one call. The same call appears once for each kind, so a call with more
// rows is drawn more often: 4 of the 9 rows are polls.
struct Guasto {
    const char* chiamata;
    Standin::Fault tipo;
    const char* nome;
    int attesaMs; // at least this long between two faults of the call, so
                  // that the one before has been used up
};

// The calls a phone makes all along its game, and what can go wrong with them.
const Guasto kGuasti[] = {
    {"getplayermove", Standin::Fault::Unanswered, "unanswered", 2000},
    {"getplayermove", Standin::Fault::Http500, "http500", 2000},
    {"getplayermove", Standin::Fault::Close, "close", 2000},
    {"getplayermove", Standin::Fault::Hold, "hold", 2000},
    {"INSERTMOVEGAME", Standin::Fault::Unanswered, "unanswered", 8000},
    {"INSERTMOVEGAME", Standin::Fault::Http500, "http500", 8000},
    {"INSERTMOVEGAME", Standin::Fault::Close, "close", 8000},
    {"KEEPALIVE", Standin::Fault::Http500, "http500", 40000},
    {"KEEPALIVE", Standin::Fault::Unanswered, "unanswered", 40000},
};

} // namespace

Guasti::Guasti(Standin& standin, std::mt19937& caso, int ogniMs, const QStringList& tipi)
    : m_standin(standin), m_caso(caso), m_tipi(tipi) {
    m_da.start();
    if (ogniMs <= 0)
        return;
    connect(&m_timer, &QTimer::timeout, this, [this] { inietta(); });
    m_timer.start(ogniMs);
    // A held poll is timed from when it reached the stand-in, which can be
    // long after its fault went in: released from the fault's side, it
    // would often find nothing held yet and stay held until the phone's
    // own transfer timeout.
    connect(&m_rilascio, &QTimer::timeout, this, [this] {
        // Checked every 250 ms. The clock starts at the first check that sees a held poll: with
        // m_tieniMs at 1700 and a poll first seen at 5000, the check at 6500 lets it wait and the
        // one at 6750 releases it.
        if (!m_tenendo)
            return; // no hold injected: nothing to ask the stand-in
        if (m_standin.heldCount() == 0) {
            // Nothing is held at this check, so an earlier start time is dropped; otherwise the
            // next held poll would be timed from a previous one and released too early. m_tenendo
            // stays set, as the fault may not have met its poll yet.
            m_tenutoDa = -1;
        } else if (m_tenutoDa < 0) {
            m_tenutoDa = m_da.elapsed();
        } else if (m_da.elapsed() - m_tenutoDa >= m_tieniMs) {
            m_standin.release();
            m_tenutoDa = -1;
            m_tenendo = false;
        }
    });
    m_rilascio.start(250);
}

// One tick makes at most one fault. A drawn row that is filtered out or comes too soon is not
// drawn again, so the real rate is below one every ogniMs: with only "hold" allowed, about 1 tick
// in 9 gets past the filter.
void Guasti::inietta() {
    const Guasto& g = kGuasti[m_caso() % std::size(kGuasti)];
    const QString chiamata = QString::fromLatin1(g.chiamata);
    if (!m_tipi.isEmpty() && !m_tipi.contains(QLatin1String(g.nome)))
        return;
    // The spacing is kept by call and not by kind, so a "close" also delays a later "http500" on
    // the same call. After a poll fault at 3000 ms, a tick at 4500 is dropped (1500 < 2000) and
    // one at 6000 may go in.
    const auto ultimo = m_ultimo.find(chiamata);
    if (ultimo != m_ultimo.end() && m_da.elapsed() - ultimo->second < g.attesaMs)
        return;
    m_ultimo[chiamata] = m_da.elapsed();
    m_standin.injectFault(chiamata, g.tipo);
    ++m_contati[QStringLiteral("%1 %2").arg(g.nome, g.chiamata)];
    if (g.tipo == Standin::Fault::Hold) {
        // Released later: the phone's poll comes back long after it went.
        m_tieniMs = 1000 + int(m_caso() % 3000);
        m_tenendo = true;
    }
}

// ---------------------------------------------------------------- Partita

// What one tap seat has said of the hands not yet compared.
struct Partita::Voce {
    // The line callback of this process holds a raw pointer to the Voce around it. The Voce is on
    // the heap, so the pointer stays good when its unique_ptr moves into m_voci.
    std::unique_ptr<Posto> processo;
    QJsonObject ultima; // the last line it printed
    QElapsedTimer daUltima;
    // Only "tavolo" and "chiusa" lines, the ones the comparison reads. They can already belong to
    // the next hand when this one is compared.
    QList<QJsonObject> righe;
    // Numbers of the hands this seat has closed. They are kept after the comparison, as fineDopo
    // is taken from the highest of them.
    std::set<int> chiuse;
    int fineDopo = -1; // the last hand it closed before its "fine", -1 none yet
    // Set once the early end of this seat is in the totals. The tick comes back to the same dead
    // seat five times a second and would otherwise report it each time.
    bool segnalata = false;
};

Partita::Partita(const Opzioni& o, int mani, unsigned seme, Totali& tot)
    : m_o(o), m_mani(mani), m_caso(seme), m_tot(tot) {
    connect(&m_orologio, &QTimer::timeout, this, [this] { passo(); });
    QTimer::singleShot(0, this, [this] { avvia(); });
}

Partita::~Partita() {
    m_voci.clear();
    m_standin.reset(); // stopped: its log is whole
    if (!m_log.isEmpty() && QFile::exists(m_log))
        QProcess::startDetached(QStringLiteral("gzip"), {QStringLiteral("-f"), m_log});
}

void Partita::avvia() {
    Standin::Options so;
    so.robots = true;
    // From 1 to 100000, drawn from the game's generator, so the game's seed fixes it. It is also
    // in the log's name, which ties a log to its deal.
    const QString seme = QString::number(m_caso() % 100000 + 1);
    so.extraArguments = {"--robot-move-ms", "0", "--seed", seme};
    if (!m_o.cartellaLog.isEmpty()) {
        m_log = QStringLiteral("%1/%2seats-game%3-seed%4.jsonl")
                    .arg(m_o.cartellaLog)
                    .arg(m_o.posti)
                    .arg(m_tot.partite + 1, 5, 10, QLatin1Char('0'))
                    .arg(seme);
        so.logFile = m_log;
    }
    m_standin = std::make_unique<Standin>(so);
    if (!m_standin->running()) {
        m_tot.guai << QStringLiteral("the stand-in did not start");
        return ferma();
    }
    Standin& standin = *m_standin;
    // Two seats: seat 1 taps and 2 is a robot. Four seats: 1 and 3 tap, so two phones can also be
    // compared with each other, and 2 and 4 are robots. A robot goes into the players list as 0
    // and is named a robot by game_seat below.
    const QList<int> tocchi = m_o.posti == 2 ? QList<int>{1} : QList<int>{1, 3};
    QStringList giocatori;
    std::map<int, int> pid;
    for (int s = 1; s <= m_o.posti; ++s) {
        if (!tocchi.contains(s)) {
            giocatori << QStringLiteral("0");
            continue;
        }
        pid[s] = standin.createAccount(QStringLiteral("soak%1@marvino.test").arg(s),
                                       QStringLiteral("segreta%1").arg(s),
                                       {{"first", QStringLiteral("Posto%1").arg(s)}});
        giocatori << QString::number(pid[s]);
    }
    const QJsonObject t =
        standin
            .control("game_new", {{"seats", QString::number(m_o.posti)},
                                  {"target", QString::number(m_o.posti == 4 ? 101 : m_o.target)},
                                  {"players", giocatori.join(',')}})
            .object();
    m_id = t.value("id").toInt();
    for (int s = 1; s <= m_o.posti; ++s) {
        if (!tocchi.contains(s))
            standin.control(
                "game_seat",
                {{"game", QString::number(m_id)}, {"seat", QString::number(s)}, {"robot", "1"}});
    }
    ++m_tot.partite;

    // Started before the seats, so the silence is measured from here even if no seat ever prints a
    // line.
    m_silenzio.start();
    for (int s : tocchi) {
        auto v = std::make_unique<Voce>();
        Voce* voce = v.get();
        const QStringList args{
            "--server",  standin.baseAddress(),       "--game", QString::number(m_id),
            "--seat",    QString::number(s),          "--pid",  QString::number(pid[s]),
            "--players", QString::number(m_o.posti),  "--db",   t.value("dbUrl").toString(),
            "--token",   t.value("token").toString(), "--tick", QString::number(m_o.tick)};
        v->processo = std::make_unique<Posto>(args, [this, voce](const QJsonObject& r) {
            // The silence clock belongs to the whole game: a line of any kind from any seat
            // restarts it.
            m_silenzio.restart();
            voce->ultima = r;
            voce->daUltima.start();
            const QString ev = r.value("ev").toString();
            if (ev == "chiusa")
                voce->chiuse.insert(r.value("matchidx").toInt());
            // With hands 1 to 3 closed this becomes 3. With none closed it is 0, below the first
            // hand, so the seat is not waited for at hand 1. Only the first "fine" counts.
            if (ev == "fine" && voce->fineDopo < 0)
                voce->fineDopo = voce->chiuse.empty() ? 0 : *voce->chiuse.rbegin();
            if (ev == "tavolo" || ev == "chiusa")
                voce->righe.append(r);
            // Moves of another hand are left out: a seat already in the next hand must not add to
            // the length of the one still to be compared.
            if (ev == "tavolo" && r.value("matchidx").toInt() == m_mano)
                m_mossaMax = std::max(m_mossaMax, r.value("moveidx").toInt());
        });
        m_voci[s] = std::move(v);
    }
    m_guasti = std::make_unique<Guasti>(standin, m_caso, m_o.guastiOgniMs, m_o.tipiGuasto);
    m_orologio.start(200);
}

// The hand in play, once every seat still in the game has closed it:
// compared, and its lines dropped. False while a seat has still to close it.
bool Partita::confrontaMano() {
    // Closed hands are looked up first, so a seat that closed this hand and then exited still has
    // its lines compared. With m_mano at 5, a seat with fineDopo 4 is passed over, and a live seat
    // that has not closed 5 makes the whole hand wait.
    bool qualcuna = false;
    for (auto& [s, v] : m_voci) {
        if (v->chiuse.count(m_mano)) {
            qualcuna = true;
        } else if (v->fineDopo >= 0 && v->fineDopo < m_mano) {
            // Its game ended before this hand.
        } else if (!v->processo->vivo()) {
            if (!v->segnalata) {
                v->segnalata = true;
                m_tot.guai << QStringLiteral("game %1 seat %2 ended at hand %3 without its "
                                             "game's end:\n%4")
                                  .arg(m_id)
                                  .arg(s)
                                  .arg(m_mano)
                                  .arg(QString::fromUtf8(v->processo->erroriRecenti().right(2000)));
            }
        } else {
            return false;
        }
    }
    // No seat closed the hand, as when all of them have ended. Returning false leaves m_mano where
    // it is and also ends the loop in passo.
    if (!qualcuna)
        return false;
    std::map<int, QList<QJsonObject>> righe;
    for (auto& [s, v] : m_voci) {
        if (!v->chiuse.count(m_mano))
            continue;
        // Lines of this hand move to the comparison and the rest go back to the seat, since it may
        // have played on into the next hand between two ticks.
        QList<QJsonObject>& mie = righe[s];
        QList<QJsonObject> resto;
        for (const QJsonObject& r : v->righe)
            (r.value("matchidx").toInt() == m_mano ? mie : resto).append(r);
        v->righe = resto;
        if (m_o.memoriaAlle.count(m_mano)) {
            const Memoria m = memoriaDi(v->processo->pid());
            std::printf("soak: memory seats=%d game=%d seat=%d hand=%d VmRSS=%lld kB "
                        "VmHWM=%lld kB\n",
                        m_o.posti, m_id, s, m_mano, m.rss, m.hwm);
            std::fflush(stdout);
        }
    }
    QJsonObject partita = m_standin->game(m_id);
    QJsonArray sola;
    for (const QJsonValue& h : partita.value("hands").toArray()) {
        if (h.toObject().value("number").toInt() == m_mano)
            sola.append(h);
    }
    partita.insert("hands", sola);
    const confronto::Esito e = confronto::confronta(righe, partita);
    m_tot.mani += e.mani;
    m_tot.mosse += e.mosse;
    m_tot.confrontiStandin += e.confrontiStandin;
    m_tot.confrontiTelefoni += e.confrontiTelefoni;
    const QString dove = QStringLiteral("game %1 (%2 seats) ").arg(m_id).arg(m_o.posti);
    for (const QString& d : e.divergenze)
        m_tot.divergenze << dove + d;
    for (const QString& d : e.mosseIrregolari)
        m_tot.mosseIrregolari << dove + d;
    if (e.mani == 0)
        m_tot.mosseIrregolari
            << dove + QStringLiteral("hand %1 closed on a phone, open on the stand-in").arg(m_mano);
    m_giocate += e.mani;
    ++m_mano;
    m_mossaMax = 0;
    return true;
}

// The stand-in's game and every seat's lines not yet compared, for a look
// at a game that went wrong.
void Partita::salva(const QJsonObject& partita) const {
    if (m_o.cartella.isEmpty())
        return;
    QFile f(QStringLiteral("%1/game-%2-%3seats.json").arg(m_o.cartella).arg(m_id).arg(m_o.posti));
    if (!f.open(QIODevice::WriteOnly))
        return;
    QJsonObject righe;
    for (const auto& [s, v] : m_voci) {
        QJsonArray a;
        for (const QJsonObject& r : v->righe)
            a.append(r);
        righe.insert(QString::number(s), a);
    }
    f.write(QJsonDocument(QJsonObject{{"standin", partita}, {"seats", righe}}).toJson());
}

// Built for a person to read after a hang. The turn is worked out from the stored moves alone, so
// it can be set against what each seat said last.
QString Partita::attese(const QJsonObject& g) const {
    const QJsonArray seats = g.value("seat").toArray();
    const int n = int(seats.size());
    QSet<int> fuori;
    for (const QJsonValue& x : g.value("out").toArray())
        fuori.insert(x.toInt());
    const QJsonArray mani = g.value("hands").toArray();
    const QJsonObject mano = mani.isEmpty() ? QJsonObject() : mani.last().toObject();
    const QJsonArray mosse = mano.value("moves").toArray();
    // On turn: the mover until his discard, then the next seat in play
    // (the other one, or going down at four seats); the dealer first.
    int turno = mano.value("dealer").toInt(1);
    if (!mosse.isEmpty()) {
        const QJsonObject ultima = mosse.last().toObject();
        turno = ultima.value("seat").toInt();
        if (ultima.value("moveType").toInt() == 99) {
            // Passes the turn on past players who are out, in at most n steps. At four seats a
            // discard by 1 gives 4, and if 4 is out, 3; at two seats 3 - turno swaps 1 and 2.
            for (int k = 0; k < n; ++k) {
                turno = n == 2 ? 3 - turno : (turno <= 1 ? 4 : turno - 1);
                if (!fuori.contains(turno))
                    break;
            }
        }
    }
    // The stand-in's last word to each player, and the polls (which name
    // no player).
    const QJsonArray log = m_standin->control("requests").array();
    // Later entries overwrite earlier ones, so after the loop each player is left with the last
    // request in the log's order.
    std::map<QString, QJsonObject> ultimaMossa, ultimoKeepAlive;
    QStringList poll;
    for (const QJsonValue& x : log) {
        const QJsonObject r = x.toObject();
        const QJsonObject vars = r.value("vars").toObject();
        const QString nome = r.value("name").toString();
        if (nome == "INSERTMOVEGAME")
            ultimaMossa[vars.value("PLAYERID").toString()] = r;
        else if (nome == "KEEPALIVE")
            ultimoKeepAlive[vars.value("PLAYERID").toString()] = r;
        else if (nome == "getplayermove")
            poll << QStringLiteral("MOVEIDX %1 at %2 -> %3")
                        .arg(vars.value("MOVEIDX").toString(),
                             r.value("time").toVariant().toString(),
                             r.value("reply").toString().left(80));
    }
    const auto breve = [](const QJsonObject& r) {
        if (r.isEmpty())
            return QStringLiteral("none in the log");
        const QJsonObject vars = r.value("vars").toObject();
        return QStringLiteral("%1 MOVEIDX %2 MOVETYPE %3 MOVE %4 at %5 -> %6")
            .arg(r.value("name").toString(), vars.value("MOVEIDX").toString(),
                 vars.value("MOVETYPE").toString(), vars.value("MOVE").toString(),
                 r.value("time").toVariant().toString(),
                 r.value("reply").isString() ? r.value("reply").toString().left(80)
                                             : QStringLiteral("(no reply)"));
    };
    QString out = QStringLiteral("who waited for what (hand %1, %2 moves stored, %3 requests "
                                 "held):")
                      .arg(mano.value("number").toInt())
                      .arg(mosse.size())
                      .arg(m_standin->heldCount());
    for (int s = 1; s <= n; ++s) {
        const QJsonObject seat = seats[s - 1].toObject();
        const QString player = QString::number(seat.value("playerId").toInt());
        const bool robot = seat.value("robot").toBool();
        out += QStringLiteral("\n  seat %1 (%2, player %3): ")
                   .arg(s)
                   .arg(robot ? QStringLiteral("robot") : QStringLiteral("tap seat"), player);
        if (fuori.contains(s))
            out += QStringLiteral("out of the game");
        else if (s == turno)
            out +=
                QStringLiteral("on turn, the stand-in waits for its move %1").arg(mosse.size() + 1);
        else
            out +=
                QStringLiteral("waits for move %1, from seat %2").arg(mosse.size() + 1).arg(turno);
        out += QStringLiteral("; its last move posted: ") + breve(ultimaMossa[player]);
        const QJsonObject ka = ultimoKeepAlive[player];
        out += QStringLiteral("; its last keep-alive at %1")
                   .arg(ka.isEmpty() ? QStringLiteral("(none in the log)")
                                     : ka.value("time").toVariant().toString());
        // Only tap seats are in m_voci, so a robot gets no last line. A tap seat that has not
        // printed yet shows -1 s.
        const auto voce = m_voci.find(s);
        if (voce != m_voci.end())
            out +=
                QStringLiteral("; its last line, %1 s ago: %2")
                    .arg(voce->second->daUltima.isValid() ? voce->second->daUltima.elapsed() / 1000
                                                          : -1)
                    .arg(QString::fromUtf8(QJsonDocument(voce->second->ultima)
                                               .toJson(QJsonDocument::Compact)
                                               .left(300)));
    }
    // The last four at most: of 10 polls it takes those from index 6, and with only 2 the start is
    // held at 0.
    out += QStringLiteral("\n  the last polls (any seat): ") +
           poll.mid(std::max<qsizetype>(0, poll.size() - 4)).join("; ");
    return out;
}

void Partita::passo() {
    // Runs before any test for the end, so hands closed just before the seats finished are still
    // compared. It loops because more than one hand can have closed since the last tick.
    while (m_giocate < m_mani && confrontaMano()) {
    }
    // Either limit ends the game: its own number of hands, or the run's total, which other games
    // raise too.
    bool finita = m_giocate >= m_mani || (m_tot.obiettivo > 0 && m_tot.mani >= m_tot.obiettivo);
    if (!finita && m_mossaMax > m_o.mosseMax) {
        ++m_tot.senzaFine;
        m_senzaFine = true;
        finita = true;
    }
    // True when no seat has anything left to say, by its "fine" or by its exit. The game then
    // closes normally and its silence is not taken for a hang.
    bool tutti = true;
    for (auto& [s, v] : m_voci)
        tutti = tutti && (!v->processo->vivo() || v->fineDopo >= 0);
    if (!finita && !tutti && m_silenzio.elapsed() > m_o.silenzioMaxMs) {
        // What the stand-in holds and what the seats said last, to tell
        // where the game stopped.
        const QJsonObject g = m_standin->game(m_id);
        salva(g);
        const QJsonArray mani = g.value("hands").toArray();
        const QJsonArray mosse =
            mani.isEmpty() ? QJsonArray() : mani.last().toObject().value("moves").toArray();
        QString stato =
            QStringLiteral("stand-in: %1, hand %2, %3 moves, the last %4")
                .arg(g.value("status").toString())
                .arg(g.value("currentHand").toInt())
                .arg(mosse.size())
                .arg(QString::fromUtf8(
                    QJsonDocument(mosse.isEmpty() ? QJsonObject() : mosse.last().toObject())
                        .toJson(QJsonDocument::Compact)));
        stato += QStringLiteral("\n") + attese(g);
        for (auto& [s, v] : m_voci)
            stato += QStringLiteral("\nseat %1 stderr:\n%2")
                         .arg(s)
                         .arg(QString::fromUtf8(v->processo->erroriRecenti().right(1500)));
        m_tot.guai << QStringLiteral("game %1 (%2 seats): no seat moved on for %3 s at hand %4\n%5")
                          .arg(m_id)
                          .arg(m_o.posti)
                          .arg(m_o.silenzioMaxMs / 1000)
                          .arg(m_mano)
                          .arg(stato);
        finita = true;
    }
    if (finita || tutti)
        ferma();
}

// Can be reached from the tick, from a failed start and from the owner. m_chiusa is set before
// anything else, so a second call, even from inside the callback, returns at once and nothing is
// counted twice.
void Partita::ferma() {
    if (m_chiusa)
        return;
    m_chiusa = true;
    m_orologio.stop();
    for (auto& [s, v] : m_voci)
        v->processo->ferma();
    if (m_guasti) {
        for (const auto& [nome, n] : m_guasti->contati())
            m_tot.guasti[nome] += n;
        m_guasti.reset();
    }
    if (m_standin && m_standin->running()) {
        m_standin->release();
        const QJsonArray violazioni = m_standin->takeViolations();
        m_tot.violazioni += int(violazioni.size());
        // Each violation is both counted and added to guai, so one is enough to make the owner
        // stop the other games.
        for (const QJsonValue& x : violazioni) {
            const QJsonObject v = x.toObject();
            m_tot.guai << QStringLiteral("game %1 violation by \"%2\": %3")
                              .arg(m_id)
                              .arg(v.value("name").toString(), v.value("problem").toString());
        }
    }
    // Last, as the owner may schedule this object's deletion from here.
    if (m_fatto)
        m_fatto();
}

} // namespace soak
