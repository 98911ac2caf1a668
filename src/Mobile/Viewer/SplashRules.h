#pragma once

#include "Platform/UrlVars.h"

#include <QByteArray>
#include <QString>
#include <optional>

// What the account screens decide from a reply or a field, kept apart from
// the screens so each rule can be checked on its own.
namespace SplashRules {

enum class PingOutcome {
    Unreadable, // not URL-encoded variables: the network box, status line unchanged
    Refused,    // readable, but "1" is not exactly "0": the network box
    Home,       // the server answers: on to the sign-in home
};
PingOutcome ping(const QByteArray& body);

enum class LoginOutcome {
    Unreadable, // not URL-encoded variables: the failure path
    NoPlayer,   // readable but without a non-empty "fbid": the failure path
    Refused,    // "error" = "1": wrong password or mail
    SignedIn,
};
struct LoginReply {
    LoginOutcome outcome = LoginOutcome::Unreadable;
    UrlVars vars;
};
LoginReply login(const QByteArray& body);

// The e-mail check: lower-cased, every white-space character removed; it
// passes when the result holds an "@" and a ".". nullopt when it fails.
std::optional<QString> cleanEmail(const QString& typed);

// Escapes outside text put into a message box's HTML.
QString htmlEscaped(const QString& text);

} // namespace SplashRules
