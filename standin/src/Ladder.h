#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The leaderboards' memory: every change of a player's ranking points with
// the moment it happened, and the ratings players gave each other. Boards
// and positions are computed from these when asked, never stored.
namespace standin {

class Core;
struct Game;

struct LadderEntry {
    int playerId = 0;
    std::int64_t atMs = 0; // on the stand-in's clock
    int points = 0;        // the change, signed
};

struct LadderState {
    std::vector<LadderEntry> entries;
    // votes[rated][voter] = the rating the voter gave.
    std::map<int, std::map<int, int>> votes;
};

// The one hook of a finished game (quick or championship): moves the
// players' points and records the changes for the period boards. Called
// once per game, when it is first marked over.
void ladderGameOver(Core& core, const Game& game);

} // namespace standin
