#pragma once

// The penalty totals of one seat: the running total of the game and the
// total it had when the hand began.
class carteprese {
public:
    explicit carteprese(int posizione) : miaposizione(posizione) {}

    double punteggiomatch = 0;
    double miopunteggioiniziomatch = 0;
    // Position of the holder in the session's totals list, plus 1.
    int miaposizione;
};
