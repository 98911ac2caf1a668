#pragma once

#include <functional>

class MarvinoMob;
class Stage;

// A table for the pictures, with no server behind it: built as the hub opens
// one (seat 1), then dealt from a fixed shuffle with named players.
namespace ShotTavolo {
MarvinoMob* tavolo(Stage& stage, int posti);
void distribuisci(MarvinoMob* t);
// The table of costruisci built on the stage turned the other way, its long
// side stretched by allunga, then turned back to the stage's size and laid
// out as after a rotation.
void dopoRotazione(Stage& stage, const std::function<MarvinoMob*(Stage&)>& costruisci,
                   double allunga = 1);
} // namespace ShotTavolo
