#pragma once

// The fields of a classification row on the wire, ";"-separated.
class E_RIGA_CLASSIFICA {
public:
    static constexpr int E_NOME = 0;
    static constexpr int E_IDUSER = 1;
    static constexpr int E_POINTS = 2;
    static constexpr int E_POSITION = 3;
    static constexpr int E_DATE = 4;
};
