/*
 * Feeds tables of raw server replies and typed emails to the sign-in rules and compares each
 * result with the expected one. The rules are plain functions from text to a result, so no window,
 * network or stored state is needed and the cases can run in any order.
 */
#include "Mobile/Viewer/SplashRules.h"

#include <gtest/gtest.h>

using namespace SplashRules;

// The reply is name=value pieces joined by "&". One piece without "=" spoils the whole reply, even
// after a good "1=0". Otherwise only the exact value "0" under "1" leads to Home, so "00" is
// refused.
TEST(SigninRules, PingReplies) {
    struct Case {
        const char* body;
        PingOutcome expected;
    };
    const Case cases[] = {
        {"1=0", PingOutcome::Home},
        {"0=x&1=0&2=y", PingOutcome::Home},
        {"1=1", PingOutcome::Refused},
        {"1=00", PingOutcome::Refused},
        {"1=", PingOutcome::Refused},
        {"1=0%20", PingOutcome::Refused},
        {"2=0", PingOutcome::Refused},
        {"", PingOutcome::Refused},          // readable, but no "1"
        {"<html>", PingOutcome::Unreadable}, // a piece without "="
        {"1=0&oops", PingOutcome::Unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ping(QByteArray(c.body)), c.expected) << c.body;
    }
}

// The checks have an order: an unreadable reply first, then an error other than empty or "0", then
// a missing or empty fbid. So "fbid=77&error=1" is refused despite its player, and "error=0" alone
// gives NoPlayer.
TEST(SigninRules, LoginReplies) {
    struct Case {
        const char* body;
        LoginOutcome expected;
    };
    const Case cases[] = {
        {"fbid=77&useridName=Mario", LoginOutcome::SignedIn},
        {"fbid=77&error=0", LoginOutcome::SignedIn},
        {"fbid=77&error=", LoginOutcome::SignedIn},
        {"fbid=77&error=1", LoginOutcome::Refused},
        {"error=1", LoginOutcome::Refused},
        {"error=0", LoginOutcome::NoPlayer},
        {"fbid=&useridName=Mario", LoginOutcome::NoPlayer},
        {"useridName=Mario", LoginOutcome::NoPlayer},
        {"fbid", LoginOutcome::Unreadable},
        {"Error: no database", LoginOutcome::Unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(login(QByteArray(c.body)).outcome, c.expected) << c.body;
    }
    EXPECT_EQ(login("fbid=77&useridName=Mario").vars.value("useridName"), "Mario");
}

// White space goes from anywhere in the text, letters become lower case, and then an "@" and a "."
// must both be present. Their order and place do not count, so ".@" passes.
TEST(SigninRules, EmailCheck) {
    struct Case {
        const char* typed;
        const char* cleaned; // nullptr: the check fails
    };
    const Case cases[] = {
        {"Mario.Rossi@Example.IT", "mario.rossi@example.it"},
        {"  mario @ example . it ", "mario@example.it"},
        {"ma\trio@ex\nample.it", "mario@example.it"},
        {"a@b.", "a@b."},
        {".@", ".@"},
        {"mario@example", nullptr},
        {"mario.example.it", nullptr},
        {"", nullptr},
        {"Email", nullptr},
    };
    for (const Case& c : cases) {
        const auto result = cleanEmail(QString::fromUtf8(c.typed));
        if (c.cleaned) {
            ASSERT_TRUE(result.has_value()) << c.typed;
            EXPECT_EQ(*result, QString::fromUtf8(c.cleaned));
        } else {
            EXPECT_FALSE(result.has_value()) << c.typed;
        }
    }
}

TEST(SigninRules, HtmlOfAnEmailIsEscaped) {
    // The ampersand has to be escaped before the rest, or "&lt;" would turn into "&amp;lt;".
    EXPECT_EQ(htmlEscaped("<b>x</b>@a.it&\"q\""), "&lt;b&gt;x&lt;/b&gt;@a.it&amp;&quot;q&quot;");
}
