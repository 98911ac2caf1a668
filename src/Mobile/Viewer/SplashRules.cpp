/*
 * Turns reply bodies and typed addresses into decisions. Each function works on its argument
 * alone, so they can be called in any order. A body that FormCodec cannot decode ends as
 * Unreadable before any variable is looked at.
 */
#include "Mobile/Viewer/SplashRules.h"

#include "Platform/FormCodec.h"

namespace SplashRules {

PingOutcome ping(const QByteArray& body) {
    const auto vars = FormCodec::decode(body);
    if (!vars) {
        return PingOutcome::Unreadable;
    }
    const auto it = vars->constFind(QStringLiteral("1"));
    // A missing "1" counts like a wrong one: "1=0" gives Home, "1=1" gives Refused.
    if (it == vars->constEnd() || *it != QLatin1String("0")) {
        return PingOutcome::Refused;
    }
    return PingOutcome::Home;
}

LoginReply login(const QByteArray& body) {
    LoginReply reply;
    auto vars = FormCodec::decode(body);
    if (!vars) {
        // The outcome is still the default, Unreadable.
        return reply;
    }
    reply.vars = std::move(*vars);
    // Tested before the id, so "error=1&fbid=7" is Refused.
    if (reply.vars.value(QStringLiteral("error")) == QLatin1String("1")) {
        reply.outcome = LoginOutcome::Refused;
    } else if (reply.vars.value(QStringLiteral("fbid")).isEmpty()) {
        // Without a player id there is nobody to sign in; going on would
        // leave the session with an empty id that every later call sends.
        reply.outcome = LoginOutcome::NoPlayer;
    } else {
        reply.outcome = LoginOutcome::SignedIn;
    }
    return reply;
}

std::optional<QString> cleanEmail(const QString& typed) {
    QString cleaned;
    cleaned.reserve(typed.size());
    for (QChar c : typed.toLower()) {
        if (!c.isSpace()) {
            cleaned.append(c);
        }
    }
    if (!cleaned.contains(QLatin1Char('@')) || !cleaned.contains(QLatin1Char('.'))) {
        return std::nullopt;
    }
    return cleaned;
}

QString htmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace SplashRules
