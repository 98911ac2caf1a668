/*
 * Answers the sign-in, registration and password calls by reading and changing the State that Core
 * holds. installAccountsModule ties the handlers to their call names and adds the control calls
 * that make accounts, edit players and read mails. Registration makes an account without a
 * password and records a code; checkResetPassword, given that code, stores the password that
 * emailLogin compares. Guest and e-mail sign-ins both end in loginReply, which starts the session.
 */
#include "CallCheck.h"
#include "ControlArgs.h"
#include "Core.h"
#include "Json.h"
#include "Modules.h"
#include "Secrets.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

// Accounts: guests, e-mail sign-in with a first and a second account per
// address, registration and password reset by a mailed code.
namespace standin {

namespace {

constexpr int kCodeTries = 5; // a mailed code dies after this many wrong tries

// Addresses are stored, looked up and used as keys of resetCodes in lower case, so those from a
// call pass through here first. The cast to unsigned char is needed because std::tolower is
// undefined for most negative values.
std::string normalEmail(std::string email) {
    std::transform(email.begin(), email.end(), email.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return email;
}

bool plausibleEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos;
}

// Splits at the first blank, so "A B C" gives "A" and "B C"; without a blank the whole text is the
// first name. A leading blank leaves the first name empty, which emailRegister then fills in.
void setName(Player& player, const std::string& name) {
    const auto blank = name.find(' ');
    player.firstName = name.substr(0, blank);
    player.lastName = blank == std::string::npos ? std::string() : name.substr(blank + 1);
}

// Call it after addPlayer, since the profile address holds the player's id. Values already set, as
// by the control call "account", are kept.
void givePictures(Core& core, Player& player) {
    if (player.picture.empty())
        player.picture = core.baseAddress() + "repository/pictures/giocatore.png";
    if (player.profile.empty())
        player.profile =
            core.baseAddress() + "repository/profili/" + std::to_string(player.id) + ".html";
}

// A new session and the reply every sign-in gets. The three identity values
// are escaped once more on top of the reply's own encoding: the phones
// decode them twice.
Reply loginReply(Core& core, Player& player) {
    State& state = core.state();
    // Each sign-in takes a new number, which replaces the player's earlier session.
    player.sessionId = state.nextSessionId++;
    Reply reply;
    reply.set("error", "0")
        .set("fbid", player.id)
        .set("useridName", percentEncode(player.displayName()))
        .set("userIdPic", percentEncode(player.picture))
        .set("userIdProfileurl", percentEncode(player.profile))
        .set("gamename", player.sessionId)
        .set("mieiPunti", player.points)
        .set("numgloves", player.gloves)
        .set("msgcount", player.termsPending ? "1" : "0")
        .set("tipomazzo", "F");
    if (state.login.sendTimerPer)
        reply.set("timerper", state.login.timerPer);
    if (state.login.sendSysPrms)
        reply.set("sys_prms", state.login.sysPrms);
    return reply;
}

Reply loginRefused() {
    return Reply().set("error", "1");
}

// Records the mail in State, where the control call "mails" reads it. An address has one code at a
// time: a new one overwrites the old and starts again at zero failed tries.
void mailCode(Core& core, const std::string& email, const std::string& purpose) {
    const std::string code = randomDigits(6);
    core.state().resetCodes[email] = ResetCode{code, 0};
    core.state().mails.push_back(SentMail{email, code, purpose});
    core.secretValue(code);
}

Reply guestLogin(Core& core, const Call& call) {
    expectVars(core, call, {});
    Player guest;
    guest.guest = true;
    guest.firstName = "Ospite";
    Player& player = core.state().addPlayer(guest);
    // The id is known once addPlayer has run, so the name is completed on the reference it
    // returned, not on the local guest. Player 7 becomes "Ospite" "7".
    player.lastName = std::to_string(player.id);
    givePictures(core, player);
    return loginReply(core, player);
}

Reply emailLogin(Core& core, const Call& call) {
    if (!expectVars(core, call, {"email", "password"}, {"secondAccount"}))
        return loginRefused();
    const bool second = call.has("secondAccount");
    if (second && call.get("secondAccount") != "1")
        core.violation("\"secondAccount\" is sent only as \"1\", got \"" +
                       call.get("secondAccount") + "\"");
    const std::vector<Player*> accounts = core.state().accountsOf(normalEmail(call.get("email")));
    if (accounts.empty())
        return loginRefused();
    // Without a second account the first one answers, as a server that
    // knows only one would.
    Player* player = second && accounts.size() > 1 ? accounts[1] : accounts[0];
    // The password is checked against the chosen account alone, so two accounts of one address may
    // have different ones.
    if (!checkPassword(PasswordHash{player->passwordSalt, player->passwordHash},
                       call.get("password")))
        return loginRefused();
    return loginReply(core, *player);
}

Reply emailRegister(Core& core, const Call& call) {
    if (!expectVars(core, call, {"email", "name"}))
        return Reply::bare("0");
    const std::string email = normalEmail(call.get("email"));
    // An address in use is refused, so a second account cannot come from here; the control call
    // "account" makes it.
    if (!plausibleEmail(email) || !core.state().accountsOf(email).empty())
        return Reply::bare("0");
    Player account;
    account.email = email;
    setName(account, call.get("name"));
    if (account.firstName.empty())
        account.firstName = "Giocatore";
    Player& player = core.state().addPlayer(account);
    givePictures(core, player);
    // The account exists by now, but gets its password when checkResetPassword receives this code.
    mailCode(core, email, "register");
    return Reply::bare("1");
}

Reply resetPassword(Core& core, const Call& call) {
    if (!expectVars(core, call, {"email"}))
        return Reply::bare("0");
    const std::string email = normalEmail(call.get("email"));
    if (core.state().accountsOf(email).empty())
        return Reply::bare("0");
    mailCode(core, email, "reset");
    return Reply::bare("1");
}

// Serves the codes of registration and of reset alike; the purpose of the mail is not looked at.
Reply checkResetPassword(Core& core, const Call& call) {
    if (!expectVars(core, call, {"email", "reset_token", "password"}))
        return Reply::bare("0");
    const std::string email = normalEmail(call.get("email"));
    auto& codes = core.state().resetCodes;
    const auto it = codes.find(email);
    if (it == codes.end())
        return Reply::bare("0");
    if (it->second.code != call.get("reset_token")) {
        // The fourth wrong try brings the count to 4 and the code lives on; the fifth makes it 5
        // and erases it, after which even the right code gets "0" until a new one is mailed.
        if (++it->second.failedTries >= kCodeTries)
            codes.erase(it);
        return Reply::bare("0");
    }
    // Tested after the code but before it is spent, so an empty password costs neither a try nor
    // the code.
    if (call.get("password").empty())
        return Reply::bare("0");
    // One code per address: the new password holds for each of its accounts.
    for (Player* player : core.state().accountsOf(email)) {
        const PasswordHash hash = hashPassword(call.get("password"));
        player->passwordSalt = hash.salt;
        player->passwordHash = hash.hash;
    }
    codes.erase(it);
    return Reply::bare("1");
}

// Changes just the fields the call names; points and gloves hand intArg their present value as the
// fallback. For "terms", a value other than "1" clears the flag.
void readPlayerFields(const Call& call, Player& player) {
    if (call.has("first"))
        player.firstName = call.get("first");
    if (call.has("last"))
        player.lastName = call.get("last");
    if (call.has("picture"))
        player.picture = call.get("picture");
    if (call.has("profile"))
        player.profile = call.get("profile");
    player.points = intArg(call, "points", -1000000000, 1000000000, player.points);
    player.gloves = intArg(call, "gloves", 0, 1000000, player.gloves);
    if (call.has("terms"))
        player.termsPending = call.get("terms") == "1";
}

ControlResult idResult(int id) {
    JsonWriter json;
    json.beginObject().key("id").value(id).endObject();
    return ControlResult{200, json.text()};
}

} // namespace

void installAccountsModule(Core& core) {
    core.serve(Kind::Entry, "getUserGhost", guestLogin);
    core.serve(Kind::Entry, "emailLogin", emailLogin);
    core.serve(Kind::Entry, "emailRegister", emailRegister);
    core.serve(Kind::Entry, "resetPassword", resetPassword);
    core.serve(Kind::Entry, "checkResetPassword", checkResetPassword);
    core.secretVariable("password");
    core.secretVariable("reset_token");

    // account: email, password, [first, last, points, gloves, terms, picture, profile] -> {"id"}
    // A second call with the same e-mail makes its second account.
    core.control("account", [](Core& c, const Call& call) {
        const std::string email = normalEmail(call.get("email"));
        if (!plausibleEmail(email) || call.get("password").empty())
            return ControlResult::error("account needs an e-mail and a password");
        Player account;
        account.email = email;
        account.firstName = email.substr(0, email.find('@'));
        readPlayerFields(call, account);
        c.secretValue(call.get("password"));
        const PasswordHash hash = hashPassword(call.get("password"));
        account.passwordSalt = hash.salt;
        account.passwordHash = hash.hash;
        // Existing accounts of the address are not looked for, which is how a second one arises.
        // emailLogin picks the first or the second, so a third could not sign in.
        Player& player = c.state().addPlayer(account);
        givePictures(c, player);
        return idResult(player.id);
    });
    // player: id, then any of the fields of "account" but the e-mail and password.
    core.control("player", [](Core& c, const Call& call) {
        Player* player = c.state().player(intArg(call, "id", 1, static_cast<int>(kMaxIntArg)));
        if (!player)
            return ControlResult::error("no such player");
        readPlayerFields(call, *player);
        return ControlResult{};
    });
    // login: [sys_prms=TEXT | no_sys_prms=1] [timerper=TEXT | no_timerper=1]
    core.control("login", [](Core& c, const Call& call) {
        LoginSettings& login = c.state().login;
        if (call.has("sys_prms")) {
            login.sendSysPrms = true;
            login.sysPrms = call.get("sys_prms");
        }
        // Read after the text, so switching off wins when a call carries both.
        if (call.get("no_sys_prms") == "1")
            login.sendSysPrms = false;
        if (call.has("timerper")) {
            login.sendTimerPer = true;
            login.timerPer = call.get("timerper");
        }
        if (call.get("no_timerper") == "1")
            login.sendTimerPer = false;
        return ControlResult{};
    });
    // mails: [email] -> [{"email","code","purpose"}], oldest first
    core.control("mails", [](Core& c, const Call& call) {
        // Stored addresses are in lower case, so the filter must be too. Without an address all
        // mails are listed, those with spent codes included.
        const std::string email = normalEmail(call.get("email"));
        JsonWriter json;
        json.beginArray();
        for (const SentMail& mail : c.state().mails) {
            if (!email.empty() && mail.email != email)
                continue;
            json.beginObject()
                .key("email")
                .value(mail.email)
                .key("code")
                .value(mail.code)
                .key("purpose")
                .value(mail.purpose)
                .endObject();
        }
        json.endArray();
        return ControlResult{200, json.text()};
    });
}

} // namespace standin
