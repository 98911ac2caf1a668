#pragma once

#include "Controller/carta.h"
#include "Controller/carteprese.h"
#include "Controller/risultatoAttacco.h"
#include "Events/EventDispatcher.h"
#include "Model/giocatore.h"
#include "Platform/UrlVars.h"
#include "Utils/IntRef.h"
#include "Utils/StringRef.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class mazzo;
class Mossa;
class sprCombSeq;
class Campionato;
class ServerChannel;
class Timer;
struct ServerError;

// The players out of a four-seat game, by offset from the own seat (0 = me).
// One object lives for the whole game and passes from hand to hand; an
// absent key counts as out.
using GiocatoriFuori = QMap<int, bool>;

// The players out of a four-seat hand from its deal, by offset from
// `miaposizione` (keys 1 to 3): those whose total at the start of the hand
// (by seat - 1, as the table info gives them) has reached the target. Out
// players' cards are the leftover pile the covered draws take first, so
// every phone and the server must lay the deal out with one set; the totals
// are what the table info hands all of them alike. A player flagged on the
// keep-alive is left out of it on purpose: each phone sees the flag on its
// own reply, before the deal or after it, so the flag only passes his turns
// (through the shared out-record) and his cards stay his for the hand.
GiocatoriFuori fuoriAllaDistribuzione(const QList<double>& totaliIniziali, int target,
                                      int miaposizione);

// The game session of one hand: runs the hand against the game server
// without a screen. The table creates one per hand, drives it from its own
// timers through the non-blocking polls and shares the public fields below
// as the hand's state. Events (giocoevents) are raised on the session itself.
class gioco : public QObject, public EventDispatcher {
    Q_OBJECT
public:
    gioco(const QString& mypid, const QString& myserveraddress, int mymiaposizione, qint64 mygid,
          int mynumgiocatori, const QString& mytipomazzo, int mytipopartita,
          std::shared_ptr<GiocatoriFuori> dGiocatoriFuori, const QString& myDbUrl,
          const Campionato* campionato);
    ~gioco() override;

    // --- hand counters, shared with the table ---
    int matchidx = 1;
    int moveidx = 0;
    int mano = 1;
    int fasegalmoro = 0;

    // --- the hand's state ---
    int miaposizione;
    int numgiocatori;
    QString tipomazzo;
    QString serveraddress;
    int dealer = 0;
    bool partitacompleta = false;
    bool richiestagiocatoripronticompl = false;
    bool mioturnoricostruzione = false;
    int giocatoredimano = 0;
    int giocatorechehascartato = -1;
    int punteggiovittoriapartita = 0;
    int valorepartita = 0;
    int vincitorepartita = 0;
    bool vitttavOK = false;
    int friendly = 0;
    QList<std::shared_ptr<giocatore>> giocatori; // by seat - 1; null until a reply names it
    std::shared_ptr<mazzo> mazzopartita;
    std::shared_ptr<Mossa> mossagiocata;
    std::optional<QList<std::shared_ptr<Mossa>>> mossericevute;
    carta* ultimaCartapresa = nullptr;
    std::shared_ptr<GiocatoriFuori> _dGiocatoriFuori;
    bool AperturaEffettuataOK = false;
    DizionarioCarte cartegiocata; // the selection the meld validator judges

    // --- table bookkeeping the session carries for the hand ---
    carta* cartascartata = nullptr;
    int enumGestoreSelezionato = 1;
    int countCartaBuonaPerAttacco = 0;
    QMap<QString, QString> dCarteProvateAScartareKey;
    int numseqcombsel = 0;
    int numseqcombselAVV = 0;
    int numseqcombselAVV1 = 0;
    int numseqcombselAVV2 = 0;
    int numseqcombselAVV3 = 0;
    carta* cartaPescataPrimoAttacco = nullptr;
    bool hoPescatoDalMontePrimoAttacco = false;
    bool bcartaPescataPrimoAttaccoUsata = false;

    // --- table info ---
    bool acquisisciinfogame();
    bool getgiocatoripronti(IntRef& mydealer, const QList<std::shared_ptr<giocatore>>& mygiocatori,
                            StringRef& myerr);
    bool ricostruiscistato();

    // --- cards and deck ---
    void setinfocarta(carta& c);
    bool isgiocataammessa(carta* c, bool dagiocare) { return true; }
    int addcartamazzogiocatorecarte(bool miop, int p = -1, int miaposizione = -1, int player = -1);
    void addmontescartigiocatorecarte(bool miop, int p = -1, int miaposizione = -1,
                                      int player = -1);
    void scartacarta(carta* c, bool miop, int p = -1);
    void scartacarta2v2(carta* c, bool miop, int miapos, int p = -1);

    // --- the meld validator, judging the selection cartegiocata ---
    risultatoAttacco verificaGiocataOK(sprCombSeq& sprAttacco, bool ripresajolly);
    risultatoAttacco verificaGiocataOKAVV(sprCombSeq& sprAttacco, bool ripresajolly);
    risultatoAttacco
    _verificaGiocataVergine(const risultatoAttacco* currentRisultatoAttacco = nullptr,
                            bool ripresaJolly = false);
    static QString _getSemeFromsemeOrdineNumerico(int semeOrdineNumerico);
    static int _getNumeroOrdineFromSeme(const QString& seme);

    // --- moves ---
    void eseguimossa();
    void eseguimossaPrimoAttacco();
    bool iseseguimossacompleto() const { return eseguimossacompleto; }
    bool eseguimossacompleto = false;
    bool getmosse();
    int getAvvDelay() const;

    // --- seats, turn order, totals ---
    int _getPosizioneRelativa(int playerPos) const;
    int _getPosizioneRelativaAvv(int playerPos) const;
    bool ismioturno() const;
    int CountGiocatoriINGioco() const;
    bool getpartitaterminata(double miopunteggio, double avvpunteggio);
    bool getpartitaterminata2v2(double miopunteggio, double avv1punteggio, double avv2punteggio,
                                double avv3punteggio);
    bool matchterminato() const { return moveidx >= 108; }
    void nuovomatch();
    bool sonovincitore() const;
    int getmiopunteggio() const;
    int getmiopunteggioreal() const;
    int getavvpunteggio() const;
    int getavvpunteggioreal() const;
    int getavv1punteggioreal() const;
    int getavv2punteggioreal() const;
    int getavv3punteggioreal() const;
    std::shared_ptr<giocatore> getmiogiocatore() const;
    std::shared_ptr<giocatore> getavvgiocatore() const;
    std::shared_ptr<giocatore> getavv12v2giocatore() const;
    std::shared_ptr<giocatore> getavv22v2giocatore() const;
    std::shared_ptr<giocatore> getavv32v2giocatore() const;

    // --- presence ---
    void keepAlive();
    void lasciatavolo();
    void abbandona();
    void lasciatavoloCamp();
    void abbandonaCamp();

    // --- results ---
    void vittoriaatavolino();
    // A forfeit claim has been posted and its answer has not been read yet.
    bool reclamoInViaggio() const;
    // Returns false (and changes nothing) while the totals are not loaded.
    bool sconfittaatavolino();

    // The totals holders (two seats by absolute seat, four seats by offset).
    const QList<carteprese>& presegiocatori() const { return m_presegiocatori; }

    // The session's own retry period of the move insert and the opening.
    static constexpr int timerper = 500;

private:
    bool championship() const { return m_campionato != nullptr; }
    QUrl mainUrl() const;
    static std::optional<double> numero(const QString& text);
    static bool valeNumero(const UrlVars& vars, const QString& key, double value);
    bool inGioco(int seat) const;
    double totale(int holder) const;
    double totaleInizio(int holder) const;
    std::shared_ptr<giocatore> seatRecord(int index) const;

    // table info
    void getgiocatoripronticomplete(const QByteArray& body);
    bool leggiInfoTavolo(const UrlVars& vars);
    void ricalcolaCompletezza();
    // moves
    void _eseguimossa();
    void _eseguimossaPrimoAttacco();
    FormVars formMossa() const;
    void inviocartacompleto(const QByteArray& body, bool primoAttacco);
    void getmossecomplete(const QByteArray& body);
    void rigaRifiutata(const QString& riga, std::optional<int> fase, std::optional<int> turno);
    // presence
    void keepAliveComplete(const QByteArray& body);
    bool resyncSeats(const UrlVars& vars);
    void lasciagamecampComplete(const QByteArray& body);
    // results
    int holderMio() const;
    int holderAvv() const;
    QString idAvversario(int offset) const;
    QString flagAbbandono(const std::shared_ptr<giocatore>& g) const;
    FormVars formGameOver(bool forfeit) const;
    FormVars formGameOverCamp(bool forfeit) const;
    void inviaRisultatoPunti2();
    void inviaRisultatoPunti4();
    void inviaCompensazione(bool vittoria);
    void vittoriaTavolinoComplete(std::optional<QByteArray> body);

    void raise(const QString& type);
    void fineMossaIO(bool primoAttacco);
    static void traccia(const QString& text);

    QString m_pid;
    qint64 m_gid;
    int m_tipopartita;
    QString m_dbUrl;
    std::shared_ptr<Campionato> m_campionato;
    int m_numteam = 2;
    QList<carteprese> m_presegiocatori;
    bool m_dichiaratavittoria = false;

    // The request channels: one shared by the move traffic, the table info
    // and the reports; one each for the opening batch, the keep-alive and the
    // forfeit claim. Other requests are fire-and-forget posts.
    ServerChannel* m_loader;
    ServerChannel* m_loaderPrimoAttacco;
    ServerChannel* m_loaderKA;
    ServerChannel* m_loaderVT;

    // move insert and poll (shared flags)
    bool m_eventocompleto = false;
    bool m_richiestainoltrata = false;
    bool m_eseguimossaerrore = false;
    Timer* m_timereseguimossa;
    std::optional<qint64> m_startgetmosse;
    // The last row the move poll refused, and the move index it came for:
    // the same row refused again will never be read.
    QString m_rigaRifiutata;
    int m_indiceRigaRifiutata = -1;
    // opening batch
    bool m_eventocompletoPrimoAttacco = false;
    bool m_richiestainoltrataPrimoAttacco = false;
    bool m_eseguimossaerrorePrimoAttacco = false;
    Timer* m_timereseguimossaPrimoAttacco;
    QList<int> m_fasiApertura; // the batch's melds by phase, ascending
    int m_countAttacchiEsaminatiApertura = 0;
    // table-info poll
    bool m_infoInoltrata = false;
    bool m_infoArrivata = false;
    // keep-alive
    std::optional<QDateTime> m_oraServerKA;

    friend class giocoTest;
};
