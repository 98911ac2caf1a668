#pragma once

// The soak's pieces: seat processes read line by line while they play,
// faults injected now and then on the phones' calls, and one game run to
// its end or to the hands asked for, each closed hand compared as it comes.

#include "support/ConfrontoTavolo.h"
#include "support/Standin.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace soak {

// Resident memory of a process, kB, from /proc/<pid>/status (-1 unknown).
struct Memoria {
    qint64 rss = -1;
    qint64 hwm = -1;
};
Memoria memoriaDi(qint64 pid);

// One tap seat: a marvino-tavolo-seat process whose lines are handed on as
// they come.
class Posto : public QObject {
public:
    Posto(const QStringList& args, std::function<void(const QJsonObject&)> riga);
    ~Posto() override;
    qint64 pid() const { return m_p.processId(); }
    bool vivo() const { return m_p.state() != QProcess::NotRunning; }
    bool uscitoBene() const {
        return m_p.exitStatus() == QProcess::NormalExit && m_p.exitCode() == 0;
    }
    QByteArray erroriRecenti() const { return m_err; }
    void ferma();

private:
    void leggi();

    QProcess m_p;
    QByteArray m_buffer;
    QByteArray m_err; // the last few kB of stderr
    std::function<void(const QJsonObject&)> m_riga;
};

// Faults on the phones' calls, one every so often: lost replies, HTTP 500s,
// a closed connection, polls held and released a little later.
class Guasti : public QObject {
public:
    // tipi: the kinds of fault used ("unanswered", "http500", "close",
    // "hold"); empty for all.
    Guasti(Standin& standin, std::mt19937& caso, int ogniMs, const QStringList& tipi = {});
    std::map<QString, int> contati() const { return m_contati; }

private:
    void inietta();

    Standin& m_standin;
    std::mt19937& m_caso;
    QStringList m_tipi;
    QTimer m_timer;
    QTimer m_rilascio;
    qint64 m_tenutoDa = -1; // when the stand-in was first seen holding a poll
    int m_tieniMs = 2000;   // how long the poll held now is kept
    bool m_tenendo = false; // a hold went in and its poll is not yet released
    QElapsedTimer m_da;
    std::map<QString, qint64> m_ultimo; // by call: when its last fault went in
    std::map<QString, int> m_contati;
};

struct Opzioni {
    int posti = 2;
    int target = 10000; // two seats; four seats always play to 101
    int tick = 120;
    int guastiOgniMs = 1500; // 0: no faults
    QStringList tipiGuasto;  // empty: every kind
    QString cartella;        // where a game that went wrong is written, empty none
    QString cartellaLog;     // where every stand-in's request log is kept, empty none
    // A game whose seats say nothing for this long hangs: past the table's
    // own automatic move (ten 10 s ticks of its turn timer) and the turn
    // that follows it.
    int silenzioMaxMs = 160000;
    int insieme = 64; // games played at once
    // A hand this long is one of the rare deals nobody can end (every hand
    // left holds sets of four and a card or two): its game is left there.
    int mosseMax = 400;
    std::set<int> memoriaAlle; // hands at which each seat's memory is printed
};

struct Totali {
    int mani = 0;
    // Every game stops once the hands compared reach this (0: no limit but
    // each game's own), so that all of them play until the last hand.
    int obiettivo = 0;
    int mosse = 0;
    int partite = 0;
    int confrontiStandin = 0;
    int confrontiTelefoni = 0;
    int violazioni = 0;
    int senzaFine = 0; // games left in a hand nobody could end
    QStringList divergenze;
    QStringList mosseIrregolari;
    QStringList guai; // hangs, crashes, a seat that could not start
    std::map<QString, int> guasti;
};

// One game on a stand-in of its own: tap seats and robots, until the game is
// over or `mani` hands have closed; every closed hand compared as soon as all
// the phones still in it have closed it. `fatto` is called once at its end;
// it starts at the next turn of the event loop.
class Partita : public QObject {
public:
    Partita(const Opzioni& o, int mani, unsigned seme, Totali& tot);
    ~Partita() override;
    // The hands it closed so far.
    int giocate() const { return m_giocate; }
    // Left in a hand nobody could end.
    bool senzaFine() const { return m_senzaFine; }
    void setFatto(std::function<void()> fatto) { m_fatto = std::move(fatto); }
    // Ends it now: the seats stopped, its violations and faults counted.
    void ferma();

private:
    struct Voce;
    void avvia();
    void passo();
    bool confrontaMano();
    void salva(const QJsonObject& partita) const;
    // Who waited for what when the game stopped: each seat (tap or robot),
    // the seat on turn by the stored moves, each seat's last move and
    // keep-alive, the last polls, the held requests.
    QString attese(const QJsonObject& partita) const;

    const Opzioni& m_o;
    int m_mani;
    std::mt19937 m_caso;
    Totali& m_tot;
    std::function<void()> m_fatto;
    std::unique_ptr<Standin> m_standin;
    QString m_log; // its request log, gzipped once it has stopped
    std::unique_ptr<Guasti> m_guasti;
    std::map<int, std::unique_ptr<Voce>> m_voci;
    int m_id = 0;
    int m_mano = 1;
    int m_giocate = 0;
    int m_mossaMax = 0; // the highest move index of the hand in play a seat took in
    bool m_chiusa = false;
    bool m_senzaFine = false;
    QElapsedTimer m_silenzio;
    QTimer m_orologio;
};

} // namespace soak
