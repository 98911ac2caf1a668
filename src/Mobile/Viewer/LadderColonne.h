#pragma once

class GrigliaDati;

// The grids of the leaderboard screens and of the votes popup, with their
// columns, text sizes and drawn cells.
namespace LadderColonne {

// Posizione, Nome (drawn), PICTURE, PROFILE_URL, IDUSER, Punteggio.
GrigliaDati* grigliaClassifica();
// Posizione, Nome (drawn), PICTURE, PROFILE_URL, Punteggio, IDUSER, vote (drawn).
GrigliaDati* grigliaAmici();
// u_name (drawn), pic, url, vote (drawn).
GrigliaDati* grigliaVoti();

} // namespace LadderColonne
