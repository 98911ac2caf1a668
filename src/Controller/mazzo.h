#pragma once

#include "Controller/carta.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringView>

// Players who are out at a four-seat table: key = offset from the local seat
// (0 = the local player), true = out. Empty at two seats.
using DizionarioGiocatoriFuori = QMap<int, bool>;

// The deck of one hand, laid out from the server's order string: 108 card
// names of four characters run together. A draw travels on the wire only as
// "covered deck" or "pile", so every phone at the table must take the same
// card for every draw; all the rules below depend only on the order string
// and on who is out, never on the local seat.
//
// Positions (hand size 13): two seats: 0-12 seat 1, 13-25 seat 2, 26 the
// pile, 27-107 covered. Four seats: 0-51 seats 1 to 4, 52 the pile, 53-107
// covered. At four seats the hands of the players already out form the
// leftover pile, drawn before the covered deck.
//
// The deck owns every card it builds (and its placeholder); cards that were
// deleted with a scene are simply gone from it.
class mazzo {
public:
    // giocatore and myposition are the local seat; tipo the deck style; an
    // order string that is not exactly the 108 cards (ordineValido) leaves
    // the deck empty, as does an empty style.
    mazzo(int mynumcarteinmano, int giocatore, const QString& tipo = QString(),
          const QString& mazzostr = QString(), int mytipopartita = 1,
          const DizionarioGiocatoriFuori& dGiocatoriFuori = {}, int myposition = 0);
    ~mazzo();
    mazzo(const mazzo&) = delete;
    mazzo& operator=(const mazzo&) = delete;

    // 432 characters forming exactly the two packs and four jokers.
    static bool ordineValido(QStringView mazzostr);
    // The deal took place (the order string was accepted).
    bool isValido() const { return !myMazzo.isEmpty(); }

    // The next covered card (at four seats the leftover pile first) into the
    // local hand (miop), at two seats the opponent's (p == 1), at four seats
    // the hand of seat player seen from miaposizione. nullptr, and nothing
    // changes, when no covered card is left.
    carta* pescaCartaDalMazzo(bool miop, int p = -1, int miaposizione = -1, int player = -1);
    // The pile card named keytopmonte into a hand, as above; nullptr when it
    // is not on the pile any more. keytopmonte keeps its name.
    carta* pescaCarteDalMonteDegliScarti(bool miop, int p = -1, int miaposizione = -1,
                                         int player = -1);
    // A discard of the local player, or of the opponent at two seats (p == 1).
    void scartacarta(carta* c, bool miop, int p = -1);
    // A discard at four seats: out of the hand of seat p seen from miaposizione.
    void scartacarta2v2(carta* c, bool miop, int miaposizione, int p);
    // Takes the names of d out of another player's hand (a received meld).
    void rimuovicarte(const DizionarioCarte& d, int numgiocRel, int miaposizione = -1,
                      int player = -1);

    // The count shown under the deck. At four seats it is one less than the
    // cards really left: every phone reaches 0 at the same draw.
    int getNumCarteCoperte() const;
    // The card the next covered draw takes from the order, nullptr if none.
    carta* topcartaMazzo() const;

    // The covered deck has run out: the pile's cards except its top, in
    // discard order, become the new covered sequence after any card still
    // undrawn; they leave the pile and the top stays. Returns the cards that
    // left the pile (empty: nothing to recycle, nothing changed).
    ListaCarte ricostruisciMazzoCoperto();

    // Hand of an absolute seat as seen from miaposizione at four seats
    // (offset 1, 2, 3 -> davv1carte, davv2carte, davv3carte); nullptr for the
    // local seat itself or a seat outside 1-4.
    DizionarioCarte* manoDelPosto(int seat, int miaposizione);
    // The players out at the deal, by offset, as the leftover pile was laid.
    const DizionarioGiocatoriFuori& fuoriAllaDistribuzione() const { return _mydGiocatoriFuori; }

    DizionarioCarte dmontedegliscarti; // in discard order; the last is the newest
    QString mytipo;
    carta* mazzocartecop = nullptr;
    int numcartetoltedalmazzo = 0;
    int numcartetoltedalmazzoAvanzate = 0;
    QString keytopmonte;
    ListaCarte myMazzo;         // the covered sequence; as dealt, card i of the order
    ListaCarte myMazzoAvanzate; // the leftover pile in draw order
    DizionarioCarte dmiecarte;
    DizionarioCarte davvcarte;
    DizionarioCarte davv1carte;
    DizionarioCarte davv2carte;
    DizionarioCarte davv3carte;

private:
    bool quattroPosti() const { return tipopartita == 2; }
    void mettiInMano(carta* c, bool miop, int p, int miaposizione, int player);
    // The discarded card goes on top of the pile.
    void sulMonte(carta* c);

    QObject m_proprietario; // parent of every card built here
    int numcarteinmano;
    int dimMazzoAvanzate = 1;
    int tipopartita;
    DizionarioGiocatoriFuori _mydGiocatoriFuori;
};
