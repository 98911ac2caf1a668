#pragma once

class MarvinoMob;
class Stage;

// A table for the pictures, with no server behind it: built as the hub opens
// one (seat 1), then dealt from a fixed shuffle with named players.
namespace ShotTavolo {
MarvinoMob* tavolo(Stage& stage, int posti);
void distribuisci(MarvinoMob* t);
} // namespace ShotTavolo
