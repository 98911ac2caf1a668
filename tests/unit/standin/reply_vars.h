#pragma once

#include "Wire.h"

#include <map>
#include <string>

namespace standin_test {

using Vars = std::map<std::string, std::string>;

// A form-encoded reply body as name -> value.
inline Vars decoded(const std::string& body) {
    Vars out;
    for (auto& [name, value] : standin::decodeForm(body).pairs)
        out[name] = value;
    return out;
}

} // namespace standin_test
