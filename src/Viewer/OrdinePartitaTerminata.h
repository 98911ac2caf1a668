#pragma once

#include <array>

// Who stands where on the end-of-game panels. Lower totals are better. The
// winner code 99 marks a defeat by disconnection: the player himself never
// stands first then.
namespace OrdinePartitaTerminata {

inline constexpr int kSconfittaDisconnessione = 99;

struct DueGiocatori {
    bool mioSopra;      // the own line stands first, beside the laurel
    bool secondoAlloro; // the second line gets a laurel too (a tie)
};

// A forfeit puts the lower total first (the claimed win shows 0 for the
// winner and 101 for the other); equal totals otherwise put the opponent
// first with a laurel on both lines.
DueGiocatori dueGiocatori(int miopunt, int avvpunt, bool vittTav, int vincitore);

// Lines 0 own, 1 avv1, 2 avv2, 3 avv3.
struct QuattroGiocatori {
    std::array<int, 4> righe; // the lines top to bottom
    bool secondoAlloro;
};

// The lowest total first, ties to own, then avv1, avv2, avv3; below it the
// own line, then the others in seat order.
QuattroGiocatori quattroGiocatori(const std::array<int, 4>& punti, bool vittTav, int vincitore);

} // namespace OrdinePartitaTerminata
