#pragma once

#include "HandDeck.h"
#include "State.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The stand-in as referee: the rules of play written out on their own, so
// that a phone's fault in judging a meld, an opening or a joker shows as a
// violation instead of being trusted. Nothing here asks the phones' own
// validator; the robots plan their turns with the same rules.
namespace standin {

// Where a meld's joker stands: the suit letter and the number (1-14; 14 an
// ace above a king).
struct JokerPlace {
    char suit = 0;
    int number = 0;
};

// A legal meld: a run (one suit, consecutive numbers, the ace low or high,
// never both ends of a wrap) or a set (one number, each suit once, at most
// four cards), at least three cards with at most one joker.
struct MeldVerdict {
    bool run = false;
    std::optional<JokerPlace> joker; // the joker's place, when the meld holds one
};

// The verdict on the cards, or nullopt when they make no legal meld. A run
// joker takes `wanted` when that place fits (the place the sender wrote, or
// the one it had before an addition), else the gap, else the high end (the
// low end above an ace-high run). `keepJoker`: the joker may not move to
// another place, as on a meld already on the table.
std::optional<MeldVerdict> judgeMeld(const std::vector<std::string>& cards,
                                     const std::optional<JokerPlace>& wanted = {},
                                     bool keepJoker = false);

// What the meld is worth toward the 40-point opening: an ace in a run 1
// beside a two or three, else 11; a joker what it stands for (an ace 11,
// court cards 10); every other card its points.
int openingValue(const std::vector<std::string>& cards, const MeldVerdict& verdict);

constexpr int kOpeningPoints = 40;
constexpr int kSlotsPerArea = 4;

// The joker place a meld text names (its "#suit#number" pieces), when it
// names one.
std::optional<JokerPlace> writtenJoker(const std::string& meldText);

// The meld text of a meld as the phones write it.
std::string meldTextOf(int slot, int area, const std::vector<std::string>& cards,
                       const MeldVerdict& verdict);

// One hand followed move by move: the cards of every hand, the pile and the
// covered deck (by the phones' deck rules, the rebuilt covered deck
// included), every player's melds on the table, who has opened, and the
// jokers taken back. Each move is judged before it is applied; a move that
// breaks a rule is still applied, as the real server stores it.
class Arbitro {
public:
    struct Slot {
        std::vector<std::string> cards; // as the last text laid them
        std::optional<JokerPlace> joker;
        bool run = false;
    };

    Arbitro(const std::string& order, int seats, const std::set<int>& out = {});
    Arbitro(const Game& game, const Hand& hand);

    // Judges the move and applies it; the rules it breaks, none when fair.
    std::vector<std::string> play(int seat, int moveType, const std::string& payload);
    std::vector<std::string> play(const StoredMove& move) {
        return play(move.seat, move.moveType, move.payload);
    }

    const HandDeck& deck() const { return m_deck; }
    int seats() const { return m_deck.seats(); }
    bool closed() const { return m_closer != 0; }
    int closer() const { return m_closer; }
    const std::array<Slot, kSlotsPerArea>& melds(int seat) const {
        return m_table.at(static_cast<std::size_t>(seat - 1));
    }
    // Whether the seat has opened, or is laying its opening now.
    bool opened(int seat) const { return m_opened.count(seat) > 0 || m_openingSeat == seat; }
    // The joker the seat took back in this turn and has not laid again ("" none).
    const std::string& jokerTakenBack(int seat) const {
        return m_takenBack.at(static_cast<std::size_t>(seat - 1));
    }
    // The card the seat drew from the pile in this turn ("" none).
    const std::string& drawnFromPile(int seat) const {
        return m_drawnFromPile.at(static_cast<std::size_t>(seat - 1));
    }
    // The seat whose melds an area of a meld text names, counted from the mover.
    int areaSeat(int mover, int area) const;
    // The area number a mover writes for the melds of `owner`.
    int areaOf(int mover, int owner) const;

private:
    void meld(int seat, const std::string& payload, std::vector<std::string>& out);
    void discard(int seat, const std::string& card, std::vector<std::string>& out);
    // The opening in progress is over: its melds must be worth 40 and hold
    // the pile card drawn for it.
    void judgeOpening(std::vector<std::string>& out);

    HandDeck m_deck;
    std::vector<std::array<Slot, kSlotsPerArea>> m_table; // by seat - 1
    std::set<int> m_opened;
    std::vector<std::string> m_takenBack; // by seat - 1
    // The card each seat drew from the pile in its turn, until its discard
    // ("" none): that card may not be the discard.
    std::vector<std::string> m_drawnFromPile;
    int m_closer = 0;

    // This turn's pile draw by a player who had not opened ("" none).
    int m_pileSeat = 0;
    std::string m_pileCard;
    // The opening being laid: its mover and its slots. It is every meld the
    // mover lays on his own area in that turn until an addition to another
    // player's melds or the discard (the phones send it as one batch, and
    // may lay more melds of their own after it in the same turn).
    int m_openingSeat = 0;
    std::set<int> m_openingSlots;
};

// The rules a move breaks, judged after the moves the hand has stored.
std::vector<std::string> refereeBreaches(const Game& game, const Hand& hand,
                                         const StoredMove& move);

} // namespace standin
