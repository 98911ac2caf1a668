/*
 * Numbers the app's screens from 0 to 12 with no gaps or repeats. A new screen needs a number not
 * yet used, since two screens with the same one could not be told apart.
 */
#pragma once

// The screen numbers kept in MobSettings::tab_selected.
class E_TAB {
public:
    static constexpr int E_MAIN_EXIT = 0;
    static constexpr int E_MAIN = 1;
    static constexpr int E_CLASSIFICA = 2;
    static constexpr int E_CAMPO_GIOCO = 3;
    static constexpr int E_OPZIONI_PARTITA = 4;
    static constexpr int E_CAMPIONATO_DETT = 5;
    static constexpr int E_CAMPIONATO_HP = 6;
    static constexpr int E_CAMPO_GIOCO_CAMP = 7;
    static constexpr int E_CAMPIONATO_RIS = 8;
    static constexpr int E_CAMPIONATO_REGOLAMENTO = 9;
    static constexpr int E_CAMPIONATO_LADDER = 10;
    static constexpr int E_CAMPIONATO_LADDER_RUN = 11;
    static constexpr int E_CAMPIONATO_HISTORY = 12;
};
