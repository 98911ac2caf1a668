#pragma once

#include "Controller/carta.h"
#include "Controller/risultatoAttacco.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class mazzo;
class Mossa;
class sprCombSeq;

// The table's own rules, apart from the scene: what a discard, a meld, a
// received move, an opening and a joker on the table may do, the four-seat
// map, and the count of a closed hand. Plain functions over the game's rule
// data (cards, slots' carteArray and risAttacco, the hand's deck and moves);
// nothing here draws, plays a sound or posts.
//
// Card identity (an ace, a joker, a card's points, the card drawn from the
// pile) is always read from the card's name: the validator rewrites seme,
// numero and numeroSostituto while it judges, the name never changes.
//
// How MarvinoMob uses it, in turn order:
//  - discard tap: verificaScarto (and attaccabile inside it) -> refuse with
//    testo(rifiuto), confirm the pending joker first, or discard;
//  - meld tap: preparaJollyInMano, verificaPrimaDelValidatore, then
//    prendeJollyIndietro / piazzaJolly, the validator, esitoValidatore,
//    seguitoGiocata; ripristinaOrdine on the slot when the meld is not laid;
//  - before the opening: valoreApertura over the own slots, esitoApertura;
//  - a pending joker: testoJolly, muoviJolly for "J Su ↑" / "J Giu ↓";
//  - a received move: motivoMossaNonValida, then the map (areaRicevuta,
//    vistaDellOffset) to lay it;
//  - a closed hand: _contaPunti / _contaPunti2v2, and _getMieiPunti at the end.
namespace RegoleTavolo {

// ---------------------------------------------------------------------------
// Rule messages: every refusal shows one of these in the rule box.

enum class Rifiuto {
    Nessuno,
    // discard, in the order the discard checks them
    JollyRipresoNonGiocato,
    ScartaUnaSola,
    CartaAppenaPescataMonte,
    CartaBuonaPerAttacco,
    NonHaiFatto40,
    // meld, in the order the meld checks them
    SelezionaAlmenoTre,
    AlmenoUnaDaScartare,
    UnicaCartaDalMonte,
    ChiudereColJolly,
    DueJolly,
    GiocataNonAmmessa,
    // opening
    CartaMonteNonUtile,
};

// The exact Italian text of a refusal ("" for Nessuno).
QString testo(Rifiuto r);

// ---------------------------------------------------------------------------
// The discard (own turn).

// What the discard looks at when it is tapped.
struct DatiScarto {
    QString chiaveJollyRipreso;   // _ChiaveJollyRipreso, "" when none
    int numcartepropriesel = 0;   // hand cards shown selected
    carta* candidato = nullptr;   // cartascartata
    QString solounacartasulmonte; // name of this turn's pile draw, "" when none
    int carteInMano = 0;          // size of dmiecarte
    bool checkApertura = false;   // an opening is in progress
    bool jollyInAttesa = false;   // a joker meld waits for "Conferma Jolly"
};

enum class EsitoScarto {
    Scarta,                 // post the discard now
    ConfermaJollyPoiScarta, // confirm the pending joker meld, discard once it is stored
    Rifiutato,              // show testo(rifiuto); nothing is posted
};

struct VerdettoScarto {
    EsitoScarto esito = EsitoScarto::Rifiutato;
    Rifiuto rifiuto = Rifiuto::Nessuno;
    // The joker taken back lies on a slot again: the caller clears its mark.
    bool jollyRitrovato = false;
    // Refused for "Seleziona una sola carta da scartare": the caller
    // deselects every hand card and empties the selection.
    bool deseleziona = false;
};

// Every slot the discard rule looks at, in its order: the four own slots,
// then the others' (two seats the opponent's four; four seats the areas
// with index 2, 3 and 4, four slots each). tutti holds the same slots.
using SlotInOrdine = QList<sprCombSeq*>;

// Whether the candidate alone extends some slot's meld to more than two
// cards, checking the slots in order and stopping at the first that takes
// it. Each check leaves the slot in display order and the cards with their
// face values, as they were.
bool attaccabile(carta* candidato, const SlotInOrdine& slot);

// The discard's checks in their order. Step 5 (attachability) runs only with
// more than one card in hand and records a refused attachable card in the
// session's two counters (countCartaBuonaPerAttacco and
// dCarteProvateAScartareKey of gioco): once as many different attachable
// cards as the hand holds cards minus one have been refused since the last
// posted move, any card may go.
VerdettoScarto verificaScarto(const DatiScarto& dati, const SlotInOrdine& slot,
                              int& countCartaBuonaPerAttacco,
                              QMap<QString, QString>& dCarteProvateAScartareKey);

// ---------------------------------------------------------------------------
// Melds and additions (own turn).

// Checks 1-3 of a meld tap, before the validator: a new meld needs three
// cards; one card must stay to discard, and that card may be neither the
// card drawn from the pile this turn nor a joker. carteSlot is the number of
// cards on the tapped slot.
Rifiuto verificaPrimaDelValidatore(int carteSlot, const DizionarioCarte& mano,
                                   const DizionarioCarte& selezione,
                                   const QString& solounacartasulmonte);

// The selection takes back the joker of the slot's meld v: it holds the card
// the joker stands for (same suit and number), or the ace of that suit while
// the joker stands for 14.
bool prendeJollyIndietro(const risultatoAttacco& v, const DizionarioCarte& selezione);

// The move places a joker whose position is not yet settled on the slot.
bool piazzaJolly(bool posizioneJollyDecisa, const DizionarioCarte& selezione);

// A stale joker order from an earlier set would hand the set's free suit to
// the wrong card: every joker of the hand starts from 5 before a check.
void preparaJollyInMano(const DizionarioCarte& mano);

// The cards a check touched back to their face values (_resetCartepinelleJolly).
void _resetCartepinelleJolly(const DizionarioCarte& carte);

// The validator sorts a slot's list in place even when it refuses: back to
// display order (by indicePosizioneInAttacco), for every check whose meld
// is not laid.
void ripristinaOrdine(sprCombSeq& slot);
void ripristinaOrdine(ListaCarte& carte);

enum class EsitoValidatore {
    Accettata,
    DueJolly,   // "Non sono ammessi 2 Jolly nella stessa combinazione"
    NonAmmessa, // "Attenzione giocata non ammessa"
    SoloErrore, // two jokers met in a run: the error sound alone
};
// Reads the validator's verdict w (its Duejolly flag included).
EsitoValidatore esitoValidatore(const risultatoAttacco& w);

enum class SeguitoGiocata {
    RipresaJolly,  // the joker goes back to the hand, then record and post
    ConfermaJolly, // ask where the joker stands before recording
    Registra,      // record and post (or add to the opening) now
};
// What follows an accepted meld w: a take-back first, then a joker placed
// in a set of fewer than four or at an end of a run waits for confirmation.
SeguitoGiocata seguitoGiocata(bool ripresa, bool piazza, const risultatoAttacco& w);

// ---------------------------------------------------------------------------
// The 40-point opening.

// Points of one card of a meld with verdict type tipo and joker number
// numerojolly; conDueOTre: some card of the meld is a 2 or a 3.
int valoreCarta(const carta& c, int tipo, const std::optional<QString>& numerojolly,
                bool conDueOTre);
// Points of a meld's cards under its verdict (type, joker number).
int valoreGiocata(const ListaCarte& carte, const risultatoAttacco& v);
// Points of the meld a verdict holds; 0 for no meld.
int valoreVerdetto(const risultatoAttacco& v);
// The opening's sum: the value of every meld on the own slots, the joker
// where it stands now (so a joker moved before its confirmation is valued
// where it is confirmed).
int valoreApertura(const SlotInOrdine& slotMiei);
// A card of that name lies on one of the slots.
bool cartaNegliSlot(const QString& nome, const SlotInOrdine& slot);

enum class EsitoApertura {
    Attendi,              // below 40: meld more or undo
    MancaCartaDelMonte,   // 40 reached without the pile card drawn for it
    InviaPresaPoiGiocate, // send the held-back pile draw, then the melds
    InviaGiocate,         // send the melds
};
// Once a meld is added to the opening: hoPescatoDalMonte is the held-back
// pile draw, cartaUsata whether that card lies in the own slots now.
EsitoApertura esitoApertura(int somma40, bool hoPescatoDalMonte, bool cartaUsata);

// ---------------------------------------------------------------------------
// Jokers on the table.

// Number name of a joker number: 1 and 14 "Asso", 11 "Jack", 12 "Donna",
// 13 "Kappa", any other the integer ("07" gives "7").
QString _getNumero(const std::optional<QString>& numerojolly);
// Suit name of a suit letter: "Cuori", "Quadri", "Fiori", "Picche", else "".
QString _getSegno(const std::optional<QString>& semejolly);
// "Jolly: 7 di Quadri".
QString testoJolly(const risultatoAttacco& v);

enum class Verso { Su, Giu }; // "J Su ↑", "J Giu ↓"

// Moves the joker of the slot's pending meld one step: in a set to another
// free suit (the slot's verdict semejolly follows), in a run from one end to
// the other (numerojolly follows). The slot's carteArray ends in the new
// display order and the verdict's card list with it. False when nothing
// could move.
bool muoviJolly(sprCombSeq& slot, Verso verso);

// The card of the meld standing for the joker: the card whose name is a
// joker, nullptr when none.
carta* jollyDi(const ListaCarte& carte);

// Where a joker was taken back from: the area index (1 own) and the slot,
// "21" for slot 1 of area 2 (_indiceAttaccoRipresoJolly).
QString indiceAttaccoRipreso(int indiceArea, int slot);

// The take-back mark (_ChiaveJollyRipreso, _indiceAttaccoRipresoJolly) after
// an accepted meld or addition on slot of area indiceArea: a take-back
// (ripreso, the joker now back in the hand) sets it, replacing an earlier
// one; any other accepted meld ends the obligation, whatever its cards.
void dopoGiocataAccettata(QString& chiaveJollyRipreso, QString& indiceAttaccoRipresoJolly,
                          const carta* ripreso, int indiceArea, int slot);

// ---------------------------------------------------------------------------
// Seats, areas and the four-seat map.

// (seat - mine) mod 4, in 0..3; 0 is the player himself.
int offset(int seat, int mioPosto);

// The meld areas of the table, by their names on MarvinoMob.
enum class Gestore { MIO, AVV, AVV1, AVV2, AVV3 };
// The badges, by their names on MarvinoMob.
enum class Badge {
    mioSpr,
    avvSpr1v1Landscape,
    avvSpr1v1Portrait,
    avvSpravv12v2,
    avvSpravv22v2,
    avvSpravv32v2,
};

// One seat as the four-seat table shows it.
struct VistaPosto {
    Gestore area;
    DizionarioCarte mazzo::*mano; // the hand in the hand's deck
    Badge badge;
};
// The four-seat map by offset (0..3).
VistaPosto vistaDellOffset(int offset);

// The area index a meld on that area carries, counted from the mover: 1 own;
// two seats 2 the opponent's; four seats AVV1 2, AVV2 3, AVV3 4.
int indiceArea(Gestore g);
// The area on the mover's own table with that index (the inverse).
Gestore gestoreDellIndice(int numgiocatori, int indiceArea);

// Four seats: the seat whose area a meld with that index from the sender
// lies in (1 the sender's own, 2 sender + 2, 3 sender + 3, 4 sender + 1).
int postoBersaglio(int mittente, int indiceArea);
// The area on this phone where a received meld lies. Two seats: index 1 is
// the sender's area, any other index mine.
Gestore areaRicevuta(int numgiocatori, int mioPosto, int mittente, int indiceArea);

// The hand count on a badge: four seats "n" + "c" at offset 1, "n c" at
// offsets 2 and 3; two seats "n c" in landscape, "n carte" in portrait.
QString testoCarteInMano(int numgiocatori, int offset, int n, bool portrait);

// ---------------------------------------------------------------------------
// A received move, before it is replayed.

// Where the sender's cards are: the hand's deck, whose slot a meld from the
// sender with that area index and slot lands on (nullptr: no such slot).
struct ContestoRicevuta {
    int numgiocatori = 2;
    int mioPosto = 1;
    const QMap<int, bool>* fuori = nullptr; // the players out at the deal, by offset
    const mazzo* deck = nullptr;
    std::function<const sprCombSeq*(int indiceArea, int slot)> slotBersaglio;
};
// Why the move cannot be replayed (an English line for the log), or nullopt
// when it can: the sender is a seat of the table, not mine and not out; the
// phase holds its move (a draw from the deck or from a pile that has a top,
// a meld, a discard); a meld's area index and slot exist, and each of its
// cards is in the sender's hand or already on the slot, which loses no card
// but its joker; a discard is in the sender's hand.
std::optional<QString> motivoMossaNonValida(const Mossa& m, const ContestoRicevuta& ctx);

// ---------------------------------------------------------------------------
// A closed hand and the end of the game.

// Penalty of one hand: 13 cards 100; one card its points, an ace 1; any
// other count the sum of the cards' points.
int _contaPuntiSingoloGiocatore(const DizionarioCarte& mano);
// Two seats, chiusura 1 I closed, 2 the opponent: {mine, the opponent's}.
QList<int> _contaPunti(int chiusura, const DizionarioCarte& mie, const DizionarioCarte& avv);
// Four seats: {mine, offset 1, offset 2, offset 3}; the closer's hand is empty.
QList<int> _contaPunti2v2(const mazzo& m);

// What the ranking points depend on.
struct PartitaPunti {
    int punteggiovittoriapartita = 1; // target score
    int numgiocatori = 2;
    bool guanto = false;     // a glove table (valorepartita 4) or a staked glove
    bool campionato = false; // championship games leave the points alone
};
// The new ranking points text after a game; a text that is no whole number
// is returned unchanged.
QString _getMieiPunti(const QString& mieiPunti, bool isVincitore, const PartitaPunti& p);

} // namespace RegoleTavolo
