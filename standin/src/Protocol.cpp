/*
 * Keeps one table that ties each call name to its kind, and derives from a kind its endpoint, its
 * texts and the variable that carries the call's name. The kind a name ought to have comes from
 * protocolKind, the kind a request claims from kindFromDlRequest, so the two can be compared.
 * Nothing here changes state, and an unknown name or value gives nullopt.
 */
#include "Protocol.h"

#include <utility>

namespace standin {

namespace {

// One line per call the phones make, with the endpoint and kind they use.
constexpr std::pair<std::string_view, Kind> kCalls[] = {
    {"ping", Kind::Entry},
    {"getServerDate", Kind::Entry},
    {"getUserGhost", Kind::Entry},
    {"emailLogin", Kind::Entry},
    {"emailRegister", Kind::Entry},
    {"resetPassword", Kind::Entry},
    {"checkResetPassword", Kind::Entry},
    {"entra1v1", Kind::Entry},
    {"entra2v2", Kind::Entry},
    {"sottraiGuanto", Kind::Entry},
    {"compensaClass", Kind::Entry},
    {"firstLogin", Kind::Sp},
    {"getOnlinPl", Kind::Q},
    {"getCampCurr", Kind::Sp},
    {"CREATEGAME_1", Kind::Sp},
    {"INSERTMOVEGAME", Kind::Spl},
    {"getplayermove", Kind::Ql},
    {"getGRInfo", Kind::Q},
    {"KEEPALIVE", Kind::Sp},
    {"leaveTable", Kind::Sp},
    {"ABBANDONA", Kind::Sp},
    {"lasciagamecamp", Kind::Sp},
    {"abbandonagamecamp", Kind::Sp},
    {"UPDATEGAMEMATCH", Kind::Sp},
    {"GAMEOVER", Kind::Sp},
    {"GAMEOVERCAMP", Kind::Sp},
    {"UPDATETIMER", Kind::Sp},
    {"entraCamp", Kind::Sp},
    {"getCampTerminato", Kind::Sp},
    {"refreshUserInfoCamp", Kind::Sp},
    {"entra1v1campionato", Kind::Sp},
    {"getladderCampionatoParziale", Kind::Sp},
    {"getladderCampionatoFinale", Kind::Sp},
    {"getMyHistory", Kind::Sp},
    {"GetLadderY", Kind::Q},
    {"GetLadderM", Kind::Q},
    {"GetLadderW", Kind::Q},
    {"GetLadderYMypos", Kind::Q},
    {"GetLadderMMypos", Kind::Q},
    {"GetLadderWMypos", Kind::Q},
    {"FGetLadderY", Kind::Q},
    {"FGetLadderM", Kind::Q},
    {"FGetLadderW", Kind::Q},
    {"getVotiRicevuti", Kind::Q},
};

} // namespace

const char* endpointName(Endpoint endpoint) {
    return endpoint == Endpoint::Main ? "main" : "entry";
}

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Entry:
        return "entry";
    case Kind::Sp:
        return "sp";
    case Kind::Spl:
        return "spl";
    case Kind::Q:
        return "q";
    case Kind::Ql:
        return "ql";
    }
    // The switch has no default, so a compiler can warn about a new Kind left out of it; only a
    // value outside the enumerators gets here.
    return "?";
}

std::string describeKind(Kind kind) {
    if (kind == Kind::Entry)
        return "an entry-point call";
    return std::string("a main \"") + kindName(kind) + "\" call";
}

Endpoint endpointOf(Kind kind) {
    return kind == Kind::Entry ? Endpoint::Entry : Endpoint::Main;
}

// The inverse of kindName for the main endpoint only: "entry" gives nullopt, because an
// entry-point call has no "dlRequest".
std::optional<Kind> kindFromDlRequest(std::string_view dlRequest) {
    if (dlRequest == "sp")
        return Kind::Sp;
    if (dlRequest == "spl")
        return Kind::Spl;
    if (dlRequest == "q")
        return Kind::Q;
    if (dlRequest == "ql")
        return Kind::Ql;
    return std::nullopt;
}

// Entry calls fall on the "storeprocedure" side together with Sp and Spl.
const char* nameVariable(Kind kind) {
    return kind == Kind::Q || kind == Kind::Ql ? "query" : "storeprocedure";
}

// A linear search for the exact name, case included: "GAMEOVER" gives Sp, "gameover" gives
// nullopt.
std::optional<Kind> protocolKind(std::string_view name) {
    for (const auto& [call, kind] : kCalls)
        if (call == name)
            return kind;
    return std::nullopt;
}

} // namespace standin
