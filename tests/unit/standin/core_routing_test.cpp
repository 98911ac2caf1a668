// The envelope as the stand-in reads it: which endpoint, which kind and which
// name variable route a call, and what counts as a protocol violation.

#include "Core.h"
#include "Wire.h"

#include <gtest/gtest.h>

using namespace standin;

namespace {

// Options for a core whose clock source stands still, so the date changes only through the clock
// offset. The time is built as local time because the server date is checked in local time.
Core::Options fixedClock() {
    Core::Options options;
    // 2024-02-29 23:59:30 local time, a leap day just before midnight.
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 mean February 2024.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 1;
    when.tm_mday = 29;
    when.tm_hour = 23;
    when.tm_min = 59;
    when.tm_sec = 30;
    // A negative value lets mktime work out whether daylight saving applies in the zone of the
    // machine running the test.
    when.tm_isdst = -1;
    const auto tp = std::chrono::system_clock::from_time_t(std::mktime(&when));
    // tp is captured by value because the lambda is called after this function has returned.
    options.clockSource = [tp] { return tp; };
    return options;
}

// One request body with its expected outcome. The label becomes part of the test name, so it must
// be unique and use only letters, digits and underscores.
struct RouteCase {
    const char* label;
    Endpoint endpoint;
    const char* body;
    const char* reply;     // exact body expected
    const char* violation; // substring of the one violation expected, or nullptr for none
};

class Routing : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Routing, AnswersOrRecordsTheViolation) {
    const RouteCase& c = GetParam();
    Core core;
    EXPECT_EQ(core.handle(Call::parse(c.endpoint, c.body)), c.reply);
    if (c.violation == nullptr) {
        EXPECT_TRUE(core.violations().empty()) << core.violationsJson();
    } else {
        // Fatal on purpose: the lines below index the first violation, which must exist.
        ASSERT_EQ(core.violations().size(), 1u) << core.violationsJson();
        EXPECT_NE(core.violations()[0].problem.find(c.violation), std::string::npos)
            << core.violations()[0].problem;
        // A violation carries the number of the request that caused it, and each case sends a
        // single request to a fresh core.
        EXPECT_EQ(core.violations()[0].seq, 1);
    }
}

// Two outcomes appear here. A call that cannot be routed gets an empty reply, while the last three
// cases have a flaw beside a usable name, so ping still answers "1=0" and the violation is only
// recorded. The name variable depends on the kind: with dlRequest=q it is read from "query", so
// storeprocedure=getOnlinPl counts as having no name at all.
INSTANTIATE_TEST_SUITE_P(
    Envelope, Routing,
    ::testing::Values(
        RouteCase{"ping_at_entry", Endpoint::Entry, "storeprocedure=ping", "1=0", nullptr},
        RouteCase{"ping_with_other_vars", Endpoint::Entry, "x=1&storeprocedure=ping&y=", "1=0",
                  nullptr},
        RouteCase{"entry_call_on_main", Endpoint::Main,
                  "REQUEST=dl&dlRequest=sp&storeprocedure=ping", "",
                  "is an entry-point call, sent as a main \"sp\" call"},
        RouteCase{"main_call_on_entry", Endpoint::Entry, "storeprocedure=getOnlinPl", "",
                  "is a main \"q\" call, sent as an entry-point call"},
        RouteCase{"sp_named_as_q", Endpoint::Main,
                  "REQUEST=dl&dlRequest=sp&storeprocedure=getOnlinPl", "",
                  "is a main \"q\" call, sent as a main \"sp\" call"},
        RouteCase{"spl_call_as_sp", Endpoint::Main,
                  "REQUEST=dl&dlRequest=sp&storeprocedure=INSERTMOVEGAME", "",
                  "is a main \"spl\" call"},
        RouteCase{"q_named_by_storeprocedure", Endpoint::Main,
                  "REQUEST=dl&dlRequest=q&storeprocedure=getOnlinPl", "",
                  "without a name in \"query\""},
        RouteCase{"unknown_name", Endpoint::Entry, "storeprocedure=pong", "",
                  "unknown request \"pong\""},
        RouteCase{"name_is_case_sensitive", Endpoint::Entry, "storeprocedure=Ping", "",
                  "unknown request"},
        RouteCase{"no_name", Endpoint::Entry, "foo=bar", "",
                  "without a name in \"storeprocedure\""},
        RouteCase{"no_REQUEST", Endpoint::Main, "dlRequest=sp&storeprocedure=firstLogin", "",
                  "without \"REQUEST\" = \"dl\""},
        RouteCase{"unknown_dlRequest", Endpoint::Main,
                  "REQUEST=dl&dlRequest=sq&storeprocedure=firstLogin", "", "unknown \"dlRequest\""},
        RouteCase{"piece_without_equals", Endpoint::Entry, "storeprocedure=ping&flag", "1=0",
                  "without \"=\""},
        RouteCase{"malformed_escape", Endpoint::Entry, "storeprocedure=ping&v=%G1", "1=0",
                  "malformed percent escape"},
        RouteCase{"variable_twice", Endpoint::Entry, "storeprocedure=ping&storeprocedure=ping",
                  "1=0", "sent twice"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Routing, AKnownCallWithNoHandlerIsAViolationWithAnEmptyReply) {
    Core::Options options;
    // The name ping is still known without its module, which is why the problem reads "not served"
    // and not "unknown request".
    options.installModules = false;
    Core core(options);
    EXPECT_EQ(core.handle(Endpoint::Entry, {{"storeprocedure", "ping"}}), "");
    ASSERT_EQ(core.violations().size(), 1u);
    EXPECT_NE(core.violations()[0].problem.find("not served"), std::string::npos);
}

TEST(Routing, RegisteringACallUnderAnotherKindThanThePhonesUseIsRefused) {
    Core core;
    // Registration checks the kind against the known calls and throws, so a wrong kind or a
    // misspelt name shows up when the handler is registered instead of when a phone first calls
    // it.
    EXPECT_THROW(core.serve(Kind::Sp, "ping", [](Core&, const Call&) { return Reply(); }),
                 std::logic_error);
    EXPECT_THROW(core.serve(Kind::Entry, "noSuchCall", [](Core&, const Call&) { return Reply(); }),
                 std::logic_error);
}

TEST(Routing, AHandlerThatThrowsAnswersEmptyAndIsRecorded) {
    Core core;
    // This takes the place of the ping handler the core installed itself. The return type must be
    // written out, because a lambda that only throws would be deduced as void.
    core.serve(Kind::Entry, "ping",
               [](Core&, const Call&) -> Reply { throw std::runtime_error("boom"); });
    // The exception does not leave handle: the phone gets an empty reply, and the exception's text
    // goes into the violation.
    EXPECT_EQ(core.handle(Endpoint::Entry, {{"storeprocedure", "ping"}}), "");
    ASSERT_EQ(core.violations().size(), 1u);
    EXPECT_NE(core.violations()[0].problem.find("boom"), std::string::npos);
}

TEST(ServerDate, IsTheDateOfTheStandinClockInLocalTimeAndFollowsTheOffset) {
    Core core(fixedClock());
    EXPECT_EQ(core.handle(Endpoint::Entry, {{"storeprocedure", "getServerDate"}}),
              "sdate=20240229");
    core.clock().setOffsetMs(30'000); // midnight: 1 March, not 30 February
    EXPECT_EQ(core.handle(Endpoint::Entry, {{"storeprocedure", "getServerDate"}}),
              "sdate=20240301");
    // The offset replaces the earlier one instead of adding to it. Sixty days before 29 February
    // 23:59:30 is 31 December 23:59:30; with the earlier 30 seconds still counted it would be 1
    // January. LL is needed because 5,184,000,000 ms does not fit in a 32-bit int.
    core.clock().setOffsetMs(-60LL * 24 * 3600 * 1000);
    EXPECT_EQ(core.handle(Endpoint::Entry, {{"storeprocedure", "getServerDate"}}),
              "sdate=20231231");
}

} // namespace
