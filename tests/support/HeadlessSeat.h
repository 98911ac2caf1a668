#pragma once

// One seat of a game played through `gioco` without a screen, in the order
// the table drives the session: table info until every seat is filled, the
// deal, waiting for the turn while the others' moves are fetched and
// replayed, the draw, melds judged by the validator (the first ones held
// back until they are worth 40 and sent as the opening batch), the discard,
// the hand counted, the hand report, the next hand. Keep-alive replies are
// answered as the table does: forfeit claims at two seats, players put out
// at four.
//
//   HeadlessSeat seat(config);
//   seat.start();
//   ... run the event loop (and advance a manual clock) until seat.finita() ...
//
// Every timer runs on the platform Clock: on the real clock in a process of
// its own (marvino-seat), on a ManualClock inside a test.

#include "Arbitro.h"
#include "Controller/giocata.h"
#include "Controller/gioco.h"
#include "RobotsPlan.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Campionato;
class Timer;
class sprCombSeq;

struct SeatConfig {
    QString pid;
    QString serveraddress; // the main endpoint
    int seat = 1;
    qint64 gameId = 0;
    int numgiocatori = 2;
    QString dbUrl;
    QString gametoken;
    QString tipomazzo = QStringLiteral("F");
    int tickMs = 700;             // the match timer
    int keepAliveMs = 10000;      // the keep-alive period of the first hand
    int keepAliveLungoMs = 15000; // ... from mano 2 x seats or the second hand on
    int pannelloMs = 30000;       // the forfeit panel's countdown before the claim
    bool keepAlive = true;        // false: a phone that has gone silent
    // A championship game: the championship's id and points factor (the
    // session then ends the game with "GAMEOVERCAMP").
    bool campionato = false;
    qint64 campId = 0;
    int pointsFactor = 1;
    bool cala = true; // false: a seat that only draws and discards
};

class HeadlessSeat : public QObject {
    Q_OBJECT
public:
    // One hand as this seat saw it end.
    struct Mano {
        int matchidx = 0;
        int chiusoDa = 0;    // the seat that closed it
        QList<int> penalita; // by seat - 1
        QList<int> totali;   // running totals after the hand, by seat - 1
        QList<int> fuori;    // seats out after the hand (four seats)
        bool finePartita = false;
    };

    enum class Esito { InCorso, Punti, Forfeit, Disconnessione, Fuori };

    explicit HeadlessSeat(const SeatConfig& config, QObject* parent = nullptr);
    ~HeadlessSeat() override;

    void start();
    // Stops every timer; the session stays for reading.
    void stop();

    bool finita() const { return m_esito != Esito::InCorso; }
    Esito esito() const { return m_esito; }
    const QList<Mano>& mani() const { return m_mani; }
    // The session of the hand being played (the last one once finished).
    gioco* sessione() const { return m_gioco.get(); }
    const SeatConfig& config() const { return m_config; }
    // Seats of the forfeit claims sent (at most one) and of the players this
    // seat put out on keep-alive replies.
    bool haReclamato() const { return m_reclamato; }
    QList<int> messiFuori() const { return m_messiFuori; }
    // Running totals of the current session, by seat - 1.
    QList<int> totali() const;
    QList<int> fuori() const;
    // The covered deck as this phone has it: the cards still to be drawn,
    // in draw order (the leftover pile first).
    QStringList copertoRestante() const;

signals:
    void manoFinita(const HeadlessSeat::Mano& mano);
    // A move of the hand (own or received) applied to this phone's deck;
    // n counts them from 1 in each hand.
    void mossaApplicata(int n);
    void partitaFinita();

private:
    enum class Stato {
        InfoPrima,
        InfoSuccessiva,
        Attesa,
        AttesaPesca,
        Calate,
        AttesaCalata,
        AttesaApertura,
        AttesaScarto,
        Ferma
    };

    void nuovaSessione(int matchidx);
    void tick();
    void inizioMano(bool mioTurno);
    void iniziaTurno();
    void calate();
    bool apertura();
    bool gioca(const standin::robotplan::Play& play);
    void scarta();
    void rigioca();
    void posaRicevuta(int chi, const giocata& ricevuta);
    void ricostruisciSeFinito();
    void ombra(int fase, const QString& testo, int chi = 0);
    void fineMano(int chiusoDa);
    void fine(Esito esito);
    void keepAlive();
    void keepAliveCompleto();
    void reclama();

    DizionarioCarte* manoDi(int seat) const;
    ListaCarte carteInMano(int seat) const;
    int offsetDi(int seat) const;
    int postoDi(int offset) const;
    sprCombSeq* slotDi(int seat, int slot) const;
    carta* cartaDelMazzo(const QString& nome) const;
    void giocaVerdetto(int owner, int slot, const risultatoAttacco& verdetto, bool nuova);
    static void ripristina(DizionarioCarte& carte);

    SeatConfig m_config;
    std::unique_ptr<Campionato> m_campionato;
    std::shared_ptr<GiocatoriFuori> m_fuori;
    std::unique_ptr<gioco> m_gioco;
    Timer* m_timerPartita;
    Timer* m_timerKA;
    Timer* m_pannello = nullptr;
    Stato m_stato = Stato::Ferma;
    Esito m_esito = Esito::InCorso;
    bool m_aperto = false;
    bool m_kaLungo = false;
    bool m_reclamato = false;
    QList<int> m_messiFuori;
    QList<Mano> m_mani;
    QList<QList<sprCombSeq*>> m_aree; // every seat's meld area, by seat - 1
    // The hand as the stand-in's rules follow it: what the seat chooses to
    // play is chosen from it, and played through the session and validator.
    std::optional<standin::Arbitro> m_ombra;
    QString m_cartaMonte; // the pile card drawn this turn before opening
    int m_mosseApplicate = 0;
};
