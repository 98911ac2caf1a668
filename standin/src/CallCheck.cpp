/*
 * Compares a call's variables with what its handler expects and looks up the player it names.
 * Mismatches go to core.violation, and the return value tells the handler whether it can go on.
 */
#include "CallCheck.h"

#include "Core.h"

#include <algorithm>

namespace standin {

namespace {

bool isEnvelopeVariable(const Call& call, const std::string& name) {
    if (call.endpoint == Endpoint::Entry)
        return name == "storeprocedure";
    // Without a kind the name variable cannot be told apart, so it would count as unexpected.
    return name == "REQUEST" || name == "dlRequest" ||
           (call.kind && name == nameVariable(*call.kind));
}

bool listed(std::initializer_list<const char*> names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

} // namespace

bool expectVars(Core& core, const Call& call, std::initializer_list<const char*> required,
                std::initializer_list<const char*> optional) {
    bool complete = true;
    for (const char* name : required) {
        if (!call.has(name)) {
            core.violation("\"" + call.name + "\" without \"" + name + "\"");
            complete = false;
        }
    }
    for (const auto& [name, value] : call.vars) {
        // An unexpected variable is recorded but leaves complete alone, so only a missing one
        // stops the handler.
        if (!isEnvelopeVariable(call, name) && !listed(required, name) && !listed(optional, name))
            core.violation("\"" + call.name + "\" with unexpected variable \"" + name + "\"");
    }
    return complete;
}

Player* namedPlayer(Core& core, const Call& call, const std::string& variable) {
    const auto id = call.number(variable);
    // Text that is no whole number and an id without a player end alike, in one violation and
    // nullptr.
    Player* player = id ? core.state().player(static_cast<int>(*id)) : nullptr;
    if (!player)
        core.violation("\"" + call.name + "\" names no known player in \"" + variable + "\": \"" +
                       call.get(variable) + "\"");
    return player;
}

} // namespace standin
