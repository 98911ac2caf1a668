#pragma once

#include "Call.h"

#include <initializer_list>
#include <string>

namespace standin {

class Core;

// Checks a call's own variables against the ones the phones send for it:
// each missing required one and each variable not in either list (beside
// the envelope's fixed ones) is a violation. True when nothing required is
// missing, so the handler can go on.
bool expectVars(Core& core, const Call& call, std::initializer_list<const char*> required,
                std::initializer_list<const char*> optional = {});

// The player a call names under `variable`, or nullptr (a violation: the
// phones only name players the server gave them).
struct Player;
Player* namedPlayer(Core& core, const Call& call, const std::string& variable);

} // namespace standin
