#pragma once

// A box for an int out-parameter: the table hands a fresh one to each
// table-info poll and reads the dealer's seat from it.
class IntRef {
public:
    int val = 0;
};
