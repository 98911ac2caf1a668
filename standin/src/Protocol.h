#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shape of the game server's protocol as the phones use it: two
// endpoints, the kinds of call, and the kind of every call the phones make.
namespace standin {

enum class Endpoint {
    Main,  // the server directory itself: "REQUEST" = "dl" and a "dlRequest"
    Entry, // m_index.php: the call is named by "storeprocedure" alone
};

enum class Kind {
    Entry, // a call of the entry point
    Sp,    // main endpoint, "dlRequest" = "sp", named by "storeprocedure"
    Spl,   // main endpoint, "dlRequest" = "spl", named by "storeprocedure"
    Q,     // main endpoint, "dlRequest" = "q", named by "query"
    Ql,    // main endpoint, "dlRequest" = "ql", named by "query"
};

const char* endpointName(Endpoint endpoint); // "main", "entry"
const char* kindName(Kind kind);             // "entry", "sp", "spl", "q", "ql"
// "an entry-point call", "a main \"sp\" call"...: for violation texts.
std::string describeKind(Kind kind);
Endpoint endpointOf(Kind kind);
// The kind a main-endpoint "dlRequest" value names, if any.
std::optional<Kind> kindFromDlRequest(std::string_view dlRequest);
// The variable that names a call of this kind: "storeprocedure" or "query".
const char* nameVariable(Kind kind);

// The kind of each call the phones make; nullopt for a name they never send.
std::optional<Kind> protocolKind(std::string_view name);

} // namespace standin
