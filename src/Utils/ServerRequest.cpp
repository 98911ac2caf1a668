/*
 * Builds the forms for the server's two endpoints, sends them, and reads two shapes of reply.
 * Posting and sending share the same form builders, so a call looks alike on the wire whichever
 * way it goes; they differ in whether a given channel or ServerPost carries it. The reply readers
 * hold no state and work only on what they are passed.
 */
#include "Utils/ServerRequest.h"

#include "Mobile/MobUtils/MobSettings.h"
#include "Utils/PubSettings.h"

#include <algorithm>
#include <utility>

namespace ServerRequest {

namespace {

QString kindText(Kind kind) {
    switch (kind) {
    case Kind::Sp:
        return QStringLiteral("sp");
    case Kind::Spl:
        return QStringLiteral("spl");
    case Kind::Q:
        return QStringLiteral("q");
    case Kind::Ql:
        return QStringLiteral("ql");
    }
    // Reached only by a value outside the enum; it is then sent as a stored procedure.
    return QStringLiteral("sp");
}

QString nameVariable(Kind kind) {
    return kind == Kind::Q || kind == Kind::Ql ? QStringLiteral("query")
                                               : QStringLiteral("storeprocedure");
}

// Names are not checked for duplicates. A variable that repeats a fixed name is added as a second
// pair, and FormVars::value() still finds the fixed one, which comes first.
void append(FormVars& form, const FormVars& vars) {
    for (const auto& [name, value] : vars.pairs())
        form.add(name, value);
}

// A row number is plain digits with no leading zero: "01" or "+1" is some
// other variable, not row 1.
int rowNumber(const QString& name) {
    // Nine digits at most keep the sum below within an int: 999999999 fits, while ten digits could
    // overflow.
    if (name.isEmpty() || name.size() > 9)
        return -1;
    // "0" itself is a row; "01" is not, so no two names give the same number.
    if (name.size() > 1 && name.front() == QLatin1Char('0'))
        return -1;
    int number = 0;
    for (const QChar c : name) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // "12" goes from 0 to 1, then to 1 * 10 + 2 = 12.
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

} // namespace

// The address is read on every call, so a changed serveraddress applies from the next request.
QUrl mainUrl() {
    return QUrl(PubSettings::serveraddress);
}

QUrl entryUrl() {
    return QUrl(MobSettings::m_entry_point());
}

FormVars mainForm(Kind kind, const QString& name, const FormVars& vars) {
    FormVars form{{QStringLiteral("REQUEST"), QStringLiteral("dl")},
                  {QStringLiteral("dlRequest"), kindText(kind)},
                  {nameVariable(kind), name}};
    append(form, vars);
    return form;
}

FormVars entryForm(const QString& name, const FormVars& vars) {
    FormVars form{{QStringLiteral("storeprocedure"), name}};
    append(form, vars);
    return form;
}

void postMain(ServerChannel& channel, Kind kind, const QString& name, const FormVars& vars,
              ServerChannel::OnReply onReply, ServerChannel::OnFailure onFailure) {
    // The handlers are moved into the channel, so they are spent here after this call.
    channel.post(mainUrl(), mainForm(kind, name, vars), std::move(onReply), std::move(onFailure));
}

void postEntry(ServerChannel& channel, const QString& name, const FormVars& vars,
               ServerChannel::OnReply onReply, ServerChannel::OnFailure onFailure) {
    channel.post(entryUrl(), entryForm(name, vars), std::move(onReply), std::move(onFailure));
}

void sendMain(Kind kind, const QString& name, const FormVars& vars, QObject* context,
              ServerChannel::OnReply onReply, ServerChannel::OnFailure onFailure) {
    ServerPost::send(mainUrl(), mainForm(kind, name, vars), context, std::move(onReply),
                     std::move(onFailure));
}

void sendEntry(const QString& name, const FormVars& vars, QObject* context,
               ServerChannel::OnReply onReply, ServerChannel::OnFailure onFailure) {
    ServerPost::send(entryUrl(), entryForm(name, vars), context, std::move(onReply),
                     std::move(onFailure));
}

bool isBareOne(const QByteArray& body) {
    return body == QByteArrayLiteral("1");
}

QList<QStringList> listRows(const UrlVars& vars, int minFields) {
    QList<std::pair<int, QStringList>> numbered;
    // The hash gives the names in no useful order, so each row is collected with its number and
    // sorted afterwards.
    for (auto it = vars.constBegin(); it != vars.constEnd(); ++it) {
        const int number = rowNumber(it.key());
        if (number < 0)
            continue;
        // Empty fields are kept: "a;;b" counts as three fields, and an empty value as one empty
        // field.
        QStringList fields = it.value().split(QLatin1Char(';'));
        if (fields.size() < minFields)
            continue;
        numbered.append({number, std::move(fields)});
    }
    // Numbers must be compared as ints, since as text "10" would come before "2". They are unique,
    // so the sort has no ties to settle.
    std::sort(numbered.begin(), numbered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QStringList> rows;
    rows.reserve(numbered.size());
    // Numbers are dropped here and gaps close up: if rows 0 and 2 remain, row 2 ends at index 1.
    for (auto& [number, fields] : numbered)
        rows.append(std::move(fields));
    return rows;
}

} // namespace ServerRequest
