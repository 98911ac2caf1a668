// Faults are taken per call name, exactly as many times as injected, and the
// log says what happened to each request.

#include "Core.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace standin;

namespace {

// Parses the newest entry of the request log, where each entry is one JSON object kept as text. At
// least one request must have been logged before, since back() on an empty container is undefined.
QJsonObject lastRecord(const Core& core) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(core.requests().back())).object();
}

TEST(Faults, AreTakenForTheNamedCallExactlyCountTimesInInjectionOrder) {
    Core core;
    core.injectFault("ping", 2, Fault{FaultType::Http500, 0, {}});
    core.injectFault("ping", 1, Fault{FaultType::Body, 0, "x"});
    // Asking for a call that has no fault queued yields nothing and uses up none of the three
    // waiting for ping.
    EXPECT_FALSE(core.takeFault("getServerDate"));
    EXPECT_EQ(core.takeFault("ping")->type, FaultType::Http500);
    EXPECT_EQ(core.takeFault("ping")->type, FaultType::Http500);
    // Kept in a variable because each take consumes a fault: a second takeFault for the body check
    // would already find the queue empty.
    const auto third = core.takeFault("ping");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->type, FaultType::Body);
    EXPECT_EQ(third->body, "x");
    EXPECT_FALSE(core.takeFault("ping"));
}

TEST(Faults, AStarFaultMatchesAnyCall) {
    Core core;
    // The count belongs to the star entry and not to each name: ping and getOnlinPl use up one
    // each, so the third take finds nothing.
    core.injectFault("*", 2, Fault{FaultType::Close, 0, {}});
    EXPECT_TRUE(core.takeFault("ping"));
    EXPECT_TRUE(core.takeFault("getOnlinPl"));
    EXPECT_FALSE(core.takeFault("ping"));
}

TEST(Faults, AnUnhandledFaultRunsNoHandlerAndIsLoggedAsSuch) {
    Core::Options options;
    // Without the modules, the counting handler below is the only one for ping, so runs shows
    // whether any handler was called.
    options.installModules = false;
    Core core(options);
    int runs = 0;
    core.serve(Kind::Entry, "ping", [&](Core&, const Call&) {
        ++runs;
        return Reply().set("1", "0");
    });
    const Call call = Call::parse(Endpoint::Entry, "storeprocedure=ping");
    // This only writes the log entry. With an Http500 fault no reply body went out, so "reply" is
    // null rather than an empty string.
    core.recordUnhandled(call, Fault{FaultType::Http500, 0, {}});
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(lastRecord(core).value("handled").toBool());
    EXPECT_TRUE(lastRecord(core).value("reply").isNull());
    EXPECT_EQ(lastRecord(core).value("fault").toString(), "http500");

    // A Body fault does send something, so its text is logged as the reply although no handler
    // ran.
    core.recordUnhandled(call, Fault{FaultType::Body, 0, "1\n"});
    EXPECT_EQ(lastRecord(core).value("reply").toString(), "1\n");

    // Unanswered differs from the faults above: the call goes through handle, the handler runs and
    // its effects stay, and the log names the fault beside handled = true.
    const Fault unanswered{FaultType::Unanswered, 0, {}};
    core.handle(call, &unanswered);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(lastRecord(core).value("handled").toBool());
    EXPECT_EQ(lastRecord(core).value("fault").toString(), "unanswered");
}

TEST(Faults, ControlCommandsSetFaultsClockAndResetEverything) {
    Core core;
    EXPECT_EQ(
        core.runControl(
                "fault",
                Call::plain({{"name", "ping"}, {"type", "delay"}, {"ms", "250"}, {"count", "1"}}))
            .status,
        200);
    // A fault set by command lands in the same queue as one from injectFault, with "ms" read into
    // delayMs.
    const auto fault = core.takeFault("ping");
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->type, FaultType::Delay);
    EXPECT_EQ(fault->delayMs, 250);

    // Bad values get 400: an unknown type, a count of zero, a delay without "ms", and an offset in
    // exponent form. An unknown command gets 404 instead.
    EXPECT_EQ(core.runControl("fault", Call::plain({{"name", "ping"}, {"type", "explode"}})).status,
              400);
    EXPECT_EQ(
        core.runControl("fault", Call::plain({{"name", "ping"}, {"type", "hold"}, {"count", "0"}}))
            .status,
        400);
    EXPECT_EQ(core.runControl("fault", Call::plain({{"name", "ping"}, {"type", "delay"}})).status,
              400);
    EXPECT_EQ(core.runControl("clock", Call::plain({{"offset", "1e3"}})).status, 400);
    EXPECT_EQ(core.runControl("nothing", Call::plain({})).status, 404);

    core.runControl("clock", Call::plain({{"offset", "-5000"}}));
    EXPECT_EQ(core.clock().offsetMs(), -5000);
    // From here the test fills the state that reset must empty: queued faults, a moved clock, a
    // logged request and a violation.
    core.injectFault("ping", 3, Fault{});
    core.handle(Endpoint::Entry, {{"storeprocedure", "nope"}});
    // Without this check, the later test for empty violations could pass with nothing to clear.
    ASSERT_FALSE(core.violations().empty());

    core.runControl("reset", Call::plain({}));
    EXPECT_EQ(core.clock().offsetMs(), 0);
    EXPECT_FALSE(core.takeFault("ping"));
    EXPECT_TRUE(core.violations().empty());
    EXPECT_TRUE(core.requests().empty());
    // The request for "nope" already took a number, so seq 1 here shows that reset restarts the
    // numbering as well.
    core.handle(Endpoint::Entry, {{"storeprocedure", "ping"}});
    EXPECT_EQ(lastRecord(core).value("seq").toInt(), 1);
}

TEST(Faults, ViolationsCanBeReadAndClearedInOneCall) {
    Core core;
    core.handle(Endpoint::Entry, {{"storeprocedure", "nope"}});
    // The reply holds the list as it stood before clearing, so the one violation is still readable
    // here while the core's own list is already empty.
    const ControlResult first = core.runControl("violations", Call::plain({{"clear", "1"}}));
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(first.json));
    ASSERT_TRUE(doc.isArray());
    EXPECT_EQ(doc.array().size(), 1);
    EXPECT_EQ(doc.array()[0].toObject().value("name").toString(), "nope");
    EXPECT_TRUE(core.violations().empty());
}

} // namespace
