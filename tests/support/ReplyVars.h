#pragma once

#include "Platform/UrlVars.h"

#include <initializer_list>
#include <utility>

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// A decoded server reply written out in a test: {{"name", "value"}, ...}.
inline UrlVars vars(Pairs pairs) {
    UrlVars v;
    for (const auto& [name, value] : pairs)
        v.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return v;
}
