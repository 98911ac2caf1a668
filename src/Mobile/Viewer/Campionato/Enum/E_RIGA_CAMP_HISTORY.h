#pragma once

// The fields of one past result on the wire, ";"-separated.
class E_RIGA_CAMP_HISTORY {
public:
    static constexpr int E_START_DATE = 0;
    static constexpr int E_POSITION = 1;
    static constexpr int E_POINTS = 2;
};
