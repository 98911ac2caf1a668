// The deck operations the table calls through the session.
#include "Controller/gioco.h"
#include "Controller/mazzo.h"

// Passes the table's draws and discards on to mazzopartita and keeps the session's own record of
// the last drawn card and the last discarder. Without a deck nothing is moved, and a draw reports
// 3.
void gioco::setinfocarta(carta& c) {
    c.punteggio = carta::punteggioPerNumero(c.numero);
}

int gioco::addcartamazzogiocatorecarte(bool miop, int p, int miaposizione, int player) {
    if (!mazzopartita)
        return 3;
    if (carta* c = mazzopartita->pescaCartaDalMazzo(miop, p, miaposizione, player))
        ultimaCartapresa = c;
    // Judged after the draw: taking the last covered card already returns 3.
    return mazzopartita->getNumCarteCoperte() > 0 ? 0 : 3;
}

void gioco::addmontescartigiocatorecarte(bool miop, int p, int miaposizione, int player) {
    if (mazzopartita)
        mazzopartita->pescaCarteDalMonteDegliScarti(miop, p, miaposizione, player);
}

void gioco::scartacarta(carta* c, bool miop, int p) {
    if (mazzopartita)
        mazzopartita->scartacarta(c, miop, p);
    if (miop)
        giocatorechehascartato = miaposizione;
}

void gioco::scartacarta2v2(carta* c, bool miop, int miapos, int p) {
    if (mazzopartita)
        mazzopartita->scartacarta2v2(c, miop, miapos, p);
    // At four seats p names the discarder.
    giocatorechehascartato = miop ? miaposizione : p;
}
