// A joker taken back from a meld returns to the mover's hand, so he may
// meld or discard it again; a meld that keeps its joker gives nothing back.
#include "HandDeck.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

using gametest::deckStarting;

TEST(PresaJolly, AJokerLeavingItsSlotGoesToTheMoversHand) {
    // Seat 1: the nines and the joker.
    HandDeck deck(deckStarting({"f091", "q091", "p091", "j151", "c091"}), 2);
    ASSERT_TRUE(deck.valid());
    deck.meldOnSlot(1, 1, 0, {"f091", "q091", "p091", "j151"});
    EXPECT_FALSE(deck.discard(1, "j151")); // on the table
    // The fourth nine takes it back.
    deck.meldOnSlot(1, 1, 0, {"f091", "q091", "p091", "c091"});
    EXPECT_TRUE(deck.discard(1, "j151"));

    // Another slot, or the opponent's area, is another meld.
    HandDeck other(deckStarting({"c051", "j151", "c071", "c061"}), 2);
    other.meldOnSlot(1, 1, 0, {"c051", "j151", "c071"});
    other.meldOnSlot(1, 1, 1, {"c051", "c061", "c071"});
    EXPECT_FALSE(other.discard(1, "j151"));
}

} // namespace
} // namespace standin
