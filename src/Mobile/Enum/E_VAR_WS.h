#pragma once

// A quick game's target score, sent as "ws".
class E_VAR_WS {
public:
    static constexpr int E_VELOCE = 1; // one hand, shown as "Veloce"
    static constexpr int E_51 = 51;
    static constexpr int E_101 = 101;

    explicit constexpr E_VAR_WS(int value) : enum_(value) {}

    // "enum" is a keyword here; the field keeps the name with a trailing "_".
    int enum_;
};
