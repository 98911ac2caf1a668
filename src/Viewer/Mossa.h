#pragma once

#include "Controller/carta.h"
#include "Controller/giocata.h"

#include <QString>

#include <map>

class QObject;

// One move of a turn (a draw, a meld or addition, or the discard) and its
// text on the wire, which every phone writes and reads to the character:
//
//   draw     "1" covered deck, "2" pile
//   discard  the card's name, such as "c121"
//   meld     slot % area % joker flag # joker suit # joker number , card names
//            e.g. "0%1%0#null#null,p051p061p071"
//
// The readers check what they read; a text that fails is unreadable: the
// reader returns false, logs why, and leaves the move as it was.
class Mossa {
public:
    explicit Mossa(int myplayer = -1);

    void setPresa(int mypresa) { presa = mypresa; }
    void setScarto(carta* myscarto) { scarto = myscarto; }
    // Stores the meld under lastfase, replacing any meld kept there.
    void addGiocata(const giocata& mygiocata);

    // Text of the meld under lastfase; empty when there is none. The area the
    // player tapped is already in the record, the argument is not needed.
    QString serializeLastGiocata(int enumAttaccoSelezionato = 0) const;
    QString serializeScarto() const;
    QString serializePresa() const { return QString::number(presa); }
    static QString serializeGiocata(const giocata& gioc);

    // "1" or "2" into presa.
    bool setPresaSerialized(const QString& testo);
    // A meld text into a new record under lastfase. faseb is the move's phase,
    // pl the mover's seat, tipom the deck style, numgiocatori 2 or 4 (areas 3
    // and 4 exist only at four seats); new cards belong to proprietario.
    bool addGiocataSerialized(const QString& mygSer, int faseb, int pl, const QString& tipom,
                              int numgiocatori, QObject* proprietario);
    // A discard text into a new card of the mover's seat.
    bool setScartoSerialized(const QString& myscarto, int pl, const QString& tipom,
                             QObject* proprietario);

    int presa = 0;
    std::map<int, giocata> g; // by the phase the meld was made at
    carta* scarto = nullptr;
    int player;
    int lastfase = 0;
};
