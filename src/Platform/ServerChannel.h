#pragma once

#include "Platform/UrlVars.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

class Clock;
class QNetworkReply;

// What a failed request reports: refused or closed connection, HTTP status
// >= 400, the transfer timeout, a refused address.
struct ServerError {
    QString message;
    int httpStatus = 0; // 0 when no status arrived
    bool timedOut = false;
};

// Holds at most one pending request. A new post abandons the pending one:
// its handlers are disconnected first, then it is aborted, so none of them
// ever runs. Destroying the channel abandons its request the same way.
class ServerChannel : public QObject {
    Q_OBJECT
public:
    using OnReply = std::function<void(const QByteArray& body)>;
    using OnFailure = std::function<void(const ServerError& error)>;

    explicit ServerChannel(QObject* parent = nullptr);
    ~ServerChannel() override;

    // POSTs the form-encoded vars to url. Exactly one of the handlers runs,
    // once, unless the request is abandoned. Either may be empty.
    void post(const QUrl& url, const FormVars& vars, OnReply onReply, OnFailure onFailure);
    void abandon();
    bool pending() const;

private:
    void finish(QNetworkReply* reply);
    void timeOut();
    void fail(const ServerError& error);
    void stopTimeout();

    QPointer<QNetworkReply> m_reply;
    quint64 m_timeoutHandle = 0;
    Clock* m_timeoutClock = nullptr;
    // Bumped by every post and abandon: a refused address reports on a later
    // event-loop turn, and only if nothing was posted or abandoned meanwhile.
    quint64 m_generation = 0;
    bool m_refusedPending = false;
    OnReply m_onReply;
    OnFailure m_onFailure;
};

namespace ServerPost {

// Fire-and-forget post, owned by the app-wide network manager: it reaches the
// server even when the object that sent it is gone right after. Handlers, if
// given, run only while context is alive.
void send(const QUrl& url, const FormVars& vars, QObject* context = nullptr,
          ServerChannel::OnReply onReply = {}, ServerChannel::OnFailure onFailure = {});

} // namespace ServerPost

// Network settings shared by every request.
namespace ServerNetwork {

// The transfer timeout of every request (ms, on the installed Clock).
int transferTimeoutMs();
void setTransferTimeoutMs(int ms);

// Only https addresses, or plain http to a loopback address, may be posted
// to or downloaded from; anything else fails at once (on the failure path).
bool addressAllowed(const QUrl& url);

// Certificate authorities trusted for the server beside the system's: those
// of the PEM file named by MARVINO_SERVER_CA in the environment (how a test
// server's own authority is installed), read again whenever the variable
// changes (open connections are then dropped). None when it is unset or the
// file holds no certificate.
QList<QSslCertificate> extraAuthorities();

} // namespace ServerNetwork
