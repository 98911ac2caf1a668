#include "Core.h"
#include "Modules.h"

// The calls a phone makes before anyone signs in: the server check and the
// server's date for the guest limits.
namespace standin {

void installSystemModule(Core& core) {
    // "1" = "0" is the only answer a phone takes for a reachable server.
    core.serve(Kind::Entry, "ping", [](Core&, const Call&) { return Reply().set("1", "0"); });
    // The phones count the guest's day by the server's calendar, not their own.
    core.serve(Kind::Entry, "getServerDate",
               [](Core& c, const Call&) { return Reply().set("sdate", c.clock().dateStamp()); });
}

} // namespace standin
