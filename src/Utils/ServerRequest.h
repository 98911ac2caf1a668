#pragma once

#include "Platform/ServerChannel.h"
#include "Platform/UrlVars.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QObject;

// The envelope of every call of the game server. The main endpoint names a
// call by its kind ("dlRequest") and by "storeprocedure" or "query"; the
// mobile entry point only by "storeprocedure". The call's own variables
// follow the fixed ones.
namespace ServerRequest {

enum class Kind {
    Sp,  // "sp": a stored procedure
    Spl, // "spl": the move insert
    Q,   // "q": a query
    Ql,  // "ql": the move poll
};

QUrl mainUrl();  // PubSettings::serveraddress
QUrl entryUrl(); // MobSettings::m_entry_point()

// The whole form of a call: the fixed variables, then vars.
FormVars mainForm(Kind kind, const QString& name, const FormVars& vars = {});
FormVars entryForm(const QString& name, const FormVars& vars = {});

// On a channel: a new post abandons the channel's pending one.
void postMain(ServerChannel& channel, Kind kind, const QString& name, const FormVars& vars,
              ServerChannel::OnReply onReply, ServerChannel::OnFailure onFailure);
void postEntry(ServerChannel& channel, const QString& name, const FormVars& vars,
               ServerChannel::OnReply onReply, ServerChannel::OnFailure onFailure);

// Fire-and-forget: reaches the server even when the sender is gone right
// after; handlers, if any, run only while context lives.
void sendMain(Kind kind, const QString& name, const FormVars& vars, QObject* context = nullptr,
              ServerChannel::OnReply onReply = {}, ServerChannel::OnFailure onFailure = {});
void sendEntry(const QString& name, const FormVars& vars, QObject* context = nullptr,
               ServerChannel::OnReply onReply = {}, ServerChannel::OnFailure onFailure = {});

// Replies that mean success by the bare text "1": the whole body, nothing
// around it (not even a line break).
bool isBareOne(const QByteArray& body);

// The rows of a list reply: the variables named "0", "1", "2"... in the
// order of their numbers, each split on ";". Rows with fewer than minFields
// fields are skipped; reserved names ("-1", "@ID", ...) are not rows.
QList<QStringList> listRows(const UrlVars& vars, int minFields);

} // namespace ServerRequest
