#pragma once

#include <QString>

// A box for a text out-parameter; "" until someone writes it.
class StringRef {
public:
    QString val;
};
