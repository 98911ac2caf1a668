// Accounts on the stand-in's core: guests, e-mail sign-in with the first or
// second account, registration and reset by a mailed code.

#include "Core.h"
#include "Wire.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <map>

using namespace standin;

namespace {

using Vars = std::map<std::string, std::string>;

// Each test gets a fresh Core, so accounts, mails, settings and violations made by one test never
// reach another. The tests reach that core by two ways: post, reply and login send form requests
// as a client would, while account and lastCode go through runControl, which sets up or reads what
// a client reply doesn't show.
class Accounts : public ::testing::Test {
protected:
    // Posts through the same decoding the HTTP front uses.
    std::string post(const Pairs& vars) {
        return core.handle(Call::parse(Endpoint::Entry, encodeForm(vars)));
    }

    // Folds the decoded pairs into a map, so a name sent twice keeps its last value. It suits
    // replies made of name=value pairs; calls that answer with a bare "0" or "1" are checked
    // through post instead.
    Vars reply(const Pairs& vars) {
        Vars out;
        for (auto& [name, value] : decodeForm(post(vars)).pairs)
            out[name] = value;
        return out;
    }

    // secondAccount is sent only when the second account is wanted. Leaving it out is how the
    // first is asked for, since sending it as "0" counts as a violation.
    Vars login(const std::string& email, const std::string& password, bool second = false) {
        Pairs vars{{"storeprocedure", "emailLogin"}, {"email", email}, {"password", password}};
        if (second)
            vars.emplace_back("secondAccount", "1");
        return reply(vars);
    }

    // Creates an account through the control call and returns its id. Calling it again with the
    // same address adds that address's second account, so the order of calls decides which is
    // first. A bad status fails the test but doesn't stop it, and an id missing from the answer
    // comes back as 0.
    int account(const std::string& email, const std::string& password, const Pairs& more = {}) {
        Pairs vars{{"email", email}, {"password", password}};
        vars.insert(vars.end(), more.begin(), more.end());
        const ControlResult result = core.runControl("account", Call::plain(vars));
        EXPECT_EQ(result.status, 200) << result.json;
        return QJsonDocument::fromJson(QByteArray::fromStdString(result.json))
            .object()
            .value("id")
            .toInt();
    }

    // Returns the code of the last mail listed for the address, which the tests take as the
    // newest, or an empty string if there is none.
    std::string lastCode(const std::string& email) {
        const ControlResult result = core.runControl("mails", Call::plain({{"email", email}}));
        const QJsonArray mails =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.json)).array();
        return mails.isEmpty() ? std::string()
                               : mails.last().toObject().value("code").toString().toStdString();
    }

    void expectNoViolations() { EXPECT_TRUE(core.violations().empty()) << core.violationsJson(); }

    Core core;
};

TEST_F(Accounts, EachGuestSignInIsANewGuestWithAFullLoginReply) {
    const Vars first = reply({{"storeprocedure", "getUserGhost"}});
    const Vars second = reply({{"storeprocedure", "getUserGhost"}});
    EXPECT_NE(first.at("fbid"), second.at("fbid"));
    EXPECT_NE(first.at("gamename"), second.at("gamename"));
    // The map holds a name at most once, so a count of 1 only says that the field is present.
    for (const char* key :
         {"error", "fbid", "useridName", "userIdPic", "userIdProfileurl", "gamename", "mieiPunti",
          "numgloves", "msgcount", "tipomazzo", "timerper", "sys_prms"})
        EXPECT_EQ(first.count(key), 1u) << key;
    EXPECT_EQ(first.at("error"), "0");
    EXPECT_EQ(first.at("tipomazzo"), "F");
    EXPECT_EQ(first.at("timerper"), "700");
    // The name is escaped twice on the wire: once decoded it still holds %20.
    EXPECT_EQ(first.at("useridName"), "Ospite%20" + first.at("fbid"));
    // rfind with position 0 can match only at the start, so this is a prefix test. The colon and
    // slashes are still escaped after one decoding, as with the name.
    EXPECT_EQ(first.at("userIdPic").rfind("http%3A%2F%2F127.0.0.1", 0), 0u);
    expectNoViolations();
}

TEST_F(Accounts, TheFirstOrSecondAccountOfAnAddressSignsInWithItsOwnPassword) {
    const int first = account("anna@example.it", "uno",
                              {{"first", "Anna"}, {"last", "Rossi"}, {"points", "1500"}});
    const int second = account("anna@example.it", "due");
    const int single = account("solo@example.it", "tre");

    const Vars one = login("anna@example.it", "uno");
    EXPECT_EQ(one.at("fbid"), std::to_string(first));
    EXPECT_EQ(one.at("useridName"), "Anna%20Rossi");
    EXPECT_EQ(one.at("mieiPunti"), "1500");
    EXPECT_EQ(login("anna@example.it", "due", true).at("fbid"), std::to_string(second));
    EXPECT_EQ(login("ANNA@example.it", "uno").at("fbid"),
              std::to_string(first)); // address case does not matter
    // Only one account: asking for the second signs in the first.
    EXPECT_EQ(login("solo@example.it", "tre", true).at("fbid"), std::to_string(single));

    const Vars refused = login("anna@example.it", "due"); // the first account's password is "uno"
    // Comparing the whole map also proves that a refusal carries no field besides the error.
    EXPECT_EQ(refused, (Vars{{"error", "1"}}));
    // Unlike the address, the password must match in case.
    EXPECT_EQ(login("anna@example.it", "Uno"), (Vars{{"error", "1"}}));
    EXPECT_EQ(login("nobody@example.it", "uno"), (Vars{{"error", "1"}}));
    EXPECT_EQ(login("anna@example.it", ""), (Vars{{"error", "1"}}));
    expectNoViolations();

    // This comes after the check for no violations because it adds one on purpose, and the list
    // keeps it.
    reply({{"storeprocedure", "emailLogin"},
           {"email", "anna@example.it"},
           {"password", "uno"},
           {"secondAccount", "0"}});
    ASSERT_EQ(core.violations().size(), 1u);
    EXPECT_NE(core.violations()[0].problem.find("secondAccount"), std::string::npos);
}

TEST_F(Accounts, RegistrationMailsACodeThatSetsThePasswordOnce) {
    // The password holds characters that mean something in a form body: an unescaped & would split
    // it and a + would turn into a space. The sign-in further down succeeds only if it survives
    // encoding and decoding unchanged.
    const std::string password = "a+b&c=d%e f";
    EXPECT_EQ(post({{"storeprocedure", "emailRegister"},
                    {"email", "nuovo@example.it"},
                    {"name", "Ugo Foscolo Jr"}}),
              "1");
    const std::string code = lastCode("nuovo@example.it");
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(login("nuovo@example.it", "").at("error"), "1"); // no password before the code

    // The address is taken now, also while its code is pending.
    EXPECT_EQ(
        post({{"storeprocedure", "emailRegister"}, {"email", "nuovo@example.it"}, {"name", "X"}}),
        "0");

    // The wrong code is chosen to differ from the real one whatever that is: 000000, or 000001 if
    // the mailed code is 000000.
    const Pairs check{{"storeprocedure", "checkResetPassword"},
                      {"email", "nuovo@example.it"},
                      {"reset_token", code == "000000" ? "000001" : "000000"},
                      {"password", password}};
    EXPECT_EQ(post(check), "0");
    Pairs right = check;
    // Index 2 is reset_token, so the order of the pairs in check matters here.
    right[2].second = code;
    EXPECT_EQ(post(right), "1");
    EXPECT_EQ(post(right), "0"); // used up

    const Vars signedIn = login("nuovo@example.it", password);
    EXPECT_EQ(signedIn.at("error"), "0");
    EXPECT_EQ(signedIn.at("useridName"), "Ugo%20Foscolo%20Jr");

    // Neither the code nor the password is in a reply or the log.
    for (const std::string& record : core.requests()) {
        EXPECT_EQ(record.find(code), std::string::npos) << record;
        // Only the tail of the password is searched for, in its decoded form.
        EXPECT_EQ(record.find("d%e f"), std::string::npos) << record;
    }
    const std::string dump = core.stateJson();
    EXPECT_EQ(dump.find(code), std::string::npos);
    expectNoViolations();
}

TEST_F(Accounts, RegistrationRefusesAnImplausibleAddress) {
    // In turn: nothing at all, no @, no dot after the @, and nothing before the @.
    for (const char* email : {"", "nobody", "no@dot", "@example.it"})
        EXPECT_EQ(post({{"storeprocedure", "emailRegister"}, {"email", email}, {"name", "N"}}), "0")
            << email;
    // A refused registration must not leave a mail behind either.
    EXPECT_TRUE(core.state().mails.empty());
}

TEST_F(Accounts, AResetSetsTheNewPasswordOnEveryAccountOfTheAddress) {
    account("due@example.it", "vecchia");
    account("due@example.it", "altra");
    EXPECT_EQ(post({{"storeprocedure", "resetPassword"}, {"email", "ignoto@example.it"}}), "0");
    EXPECT_EQ(post({{"storeprocedure", "resetPassword"}, {"email", "due@example.it"}}), "1");
    const std::string first = lastCode("due@example.it");
    EXPECT_EQ(post({{"storeprocedure", "resetPassword"}, {"email", "due@example.it"}}), "1");
    const std::string code = lastCode("due@example.it");

    // Two codes can come out equal by chance, and then the first would rightly be accepted, so the
    // check runs only when they differ.
    if (first != code) { // a new request replaces the earlier code
        EXPECT_EQ(post({{"storeprocedure", "checkResetPassword"},
                        {"email", "due@example.it"},
                        {"reset_token", first},
                        {"password", "nuova"}}),
                  "0");
    }
    EXPECT_EQ(post({{"storeprocedure", "checkResetPassword"},
                    {"email", "due@example.it"},
                    {"reset_token", code},
                    {"password", "nuova"}}),
              "1");
    EXPECT_EQ(login("due@example.it", "nuova").at("error"), "0");
    // The address has two accounts, so this really signs in the second and shows that its password
    // changed too.
    EXPECT_EQ(login("due@example.it", "nuova", true).at("error"), "0");
    EXPECT_EQ(login("due@example.it", "vecchia").at("error"), "1");
    expectNoViolations();
}

TEST_F(Accounts, ACodeDiesAfterFiveWrongTries) {
    account("tre@example.it", "x");
    post({{"storeprocedure", "resetPassword"}, {"email", "tre@example.it"}});
    const std::string code = lastCode("tre@example.it");
    const std::string wrong = code == "999999" ? "999998" : "999999";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(post({{"storeprocedure", "checkResetPassword"},
                        {"email", "tre@example.it"},
                        {"reset_token", wrong},
                        {"password", "y"}}),
                  "0");
    // The sixth try brings the right code and is still refused, because the five wrong ones used
    // it up.
    EXPECT_EQ(post({{"storeprocedure", "checkResetPassword"},
                    {"email", "tre@example.it"},
                    {"reset_token", code},
                    {"password", "y"}}),
              "0");
}

TEST_F(Accounts, TheLoginSettingsOfATestReachEveryLoginReply) {
    core.runControl("login", Call::plain({{"sys_prms", "MOB_ISADBANNER=1,MOB_APPID=9.9.9"},
                                          {"timerper", "abc"}}));
    Vars guest = reply({{"storeprocedure", "getUserGhost"}});
    EXPECT_EQ(guest.at("sys_prms"), "MOB_ISADBANNER=1,MOB_APPID=9.9.9");
    EXPECT_EQ(guest.at("timerper"), "abc");
    // The no_ settings remove the fields from the reply altogether instead of sending them empty,
    // hence the counts of 0 below.
    core.runControl("login", Call::plain({{"no_sys_prms", "1"}, {"no_timerper", "1"}}));
    guest = reply({{"storeprocedure", "getUserGhost"}});
    EXPECT_EQ(guest.count("sys_prms"), 0u);
    EXPECT_EQ(guest.count("timerper"), 0u);

    const int id = account("t@example.it", "p", {{"terms", "1"}, {"gloves", "0"}});
    EXPECT_EQ(login("t@example.it", "p").at("msgcount"), "1");
    EXPECT_EQ(login("t@example.it", "p").at("numgloves"), "0");
    // A change to an existing player shows at its next login, with no new account needed.
    EXPECT_EQ(core.runControl("player", Call::plain({{"id", std::to_string(id)}, {"gloves", "7"}}))
                  .status,
              200);
    EXPECT_EQ(login("t@example.it", "p").at("numgloves"), "7");
    EXPECT_EQ(core.runControl("player", Call::plain({{"id", "1"}, {"gloves", "7"}})).status, 400);
    EXPECT_EQ(
        core.runControl("player", Call::plain({{"id", std::to_string(id)}, {"gloves", "many"}}))
            .status,
        400);
}

TEST_F(Accounts, MissingOrUnexpectedVariablesAreViolations) {
    post({{"storeprocedure", "emailLogin"}, {"email", "x@y.it"}});
    post({{"storeprocedure", "getUserGhost"}, {"PLAYERID", "1"}});
    // Misnaming one variable makes two problems, email missing and mail unexpected, which share
    // one record whose count is 2.
    post({{"storeprocedure", "resetPassword"}, {"mail", "x@y.it"}});
    // One record per request: the last names both of its problems.
    ASSERT_EQ(core.violations().size(), 3u) << core.violationsJson();
    EXPECT_NE(core.violations()[0].problem.find("without \"password\""), std::string::npos);
    EXPECT_NE(core.violations()[1].problem.find("unexpected variable \"PLAYERID\""),
              std::string::npos);
    EXPECT_NE(core.violations()[2].problem.find("without \"email\""), std::string::npos);
    EXPECT_NE(core.violations()[2].problem.find("unexpected variable \"mail\""), std::string::npos);
    EXPECT_EQ(core.violations()[2].count, 2u);
}

} // namespace
