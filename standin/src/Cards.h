#pragma once

#include "Random.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The cards of the game as the wire names them: four characters each, suit
// letter (c q f p, j for a joker), two-digit number and pack digit. A hand's
// deck travels as the 108 names run together, 432 characters.
namespace standin {

constexpr int kDeckCards = 108;
constexpr int kHandCards = 13;

bool validCardName(std::string_view name);
// The 108 names in a fixed order: pack 1 then pack 2, suits c q f p, 01-13,
// then the four jokers.
const std::vector<std::string>& allCardNames();
// True for 432 characters naming each card of the deck exactly once.
bool validDeckOrder(std::string_view order);
// A new order: our own Fisher-Yates over the fixed list.
std::string shuffledDeckOrder(Random& random);
// Card i (0-107) of an order string.
std::string cardAt(std::string_view order, int i);

// Penalty points of one card left in hand: ace 11, 2-10 their number, the
// court cards 10, a joker 25.
int cardPoints(std::string_view name);
// What a closed hand costs the player holding these cards: 100 for a whole
// hand of 13, an ace alone 1, otherwise the sum of the cards' points.
int handPenalty(const std::vector<std::string>& cards);

// A meld or addition as it travels: "slot%area%joker#suit#number,cards",
// the cards being the whole meld after the move.
struct MeldText {
    int slot = 0;
    int area = 0;
    std::vector<std::string> cards;
};
// nullopt when the text is not a meld text the phones can read, or names a
// card that does not exist, or has fewer than three cards.
std::optional<MeldText> parseMeldText(std::string_view text);

} // namespace standin
