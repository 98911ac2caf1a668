/*
 * Posts form-encoded variables over one shared network manager and hands back either the reply
 * body or a ServerError. Both ways of sending check the address first, build the request in
 * startPost() and judge the finished reply with errorOf(). They differ in where the state lives:
 * the channel keeps it in members and replaces it with each post, while ServerPost::send() shares
 * it among its callbacks. The timeout runs on Clock, beside the reply, so whichever of the two
 * comes first has to disarm the other.
 */
#include "Platform/ServerChannel.h"

#include "Platform/Clock.h"
#include "Platform/FormCodec.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <memory>
#include <optional>
#include <utility>

namespace {

// Read when a request is scheduled, so a change leaves requests already under way on their old
// timeout.
int g_transferTimeoutMs = 30000;

// One manager for the whole app; its replies are its children, so a
// fire-and-forget post outlives whoever sent it.
QNetworkAccessManager& manager() {
    // The application object deletes the manager as its child; the QPointer then turns null, and a
    // later call makes a new manager instead of using a dangling one.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

QNetworkReply* startPost(const QUrl& url, const FormVars& vars) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect is followed only to an address we would post to ourselves.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // Plain http (only ever to loopback) needs no TLS: asking for the
    // request's TLS configuration would load the TLS backend and its
    // libraries for nothing.
    if (url.scheme() == QLatin1String("https")) {
        // Starts from the request's own configuration, so the extra authorities are added to the
        // system's and do not replace them.
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        const QList<QSslCertificate> extra = ServerNetwork::extraAuthorities();
        if (!extra.isEmpty())
            ssl.addCaCertificates(extra);
        request.setSslConfiguration(ssl);
    }

    QNetworkReply* reply = manager().post(request, FormCodec::encode(vars));
    // Under this policy Qt waits for redirectAllowed() before it follows. An abort finishes the
    // reply with an error, so a refused redirect reaches the caller through the ordinary failure
    // path.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
        if (ServerNetwork::addressAllowed(to))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    return reply;
}

// With no HTTP answer the status attribute is invalid and toInt() gives 0, so a refused connection
// reports Qt's own text with status 0. A 404 reports "HTTP 404" with status 404, whatever text Qt
// has for it.
std::optional<ServerError> errorOf(QNetworkReply* reply) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status < 400)
        return std::nullopt;
    ServerError error;
    error.httpStatus = status;
    error.message = status >= 400 ? QStringLiteral("HTTP %1").arg(status) : reply->errorString();
    return error;
}

ServerError refusedAddress() {
    return {QStringLiteral("address refused"), 0, false};
}
ServerError timedOut() {
    return {QStringLiteral("transfer timeout"), 0, true};
}

} // namespace

// ------------------------------------------------------------ ServerChannel

ServerChannel::ServerChannel(QObject* parent) : QObject(parent) {}

ServerChannel::~ServerChannel() {
    abandon();
}

void ServerChannel::post(const QUrl& url, const FormVars& vars, OnReply onReply,
                         OnFailure onFailure) {
    // Has to come before the new handlers are stored, because it clears both of them.
    abandon();
    m_onReply = std::move(onReply);
    m_onFailure = std::move(onFailure);
    // On a fresh channel abandon() makes the generation 1 and this makes it 2. A second post moves
    // it to 4, so a queued call still holding 2 does nothing.
    const quint64 generation = ++m_generation;

    if (!ServerNetwork::addressAllowed(url)) {
        m_refusedPending = true;
        // Queued, so the failure handler does not run inside post(), before the caller has
        // finished its own setup.
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation != m_generation || !m_refusedPending)
                    return;
                m_refusedPending = false;
                fail(refusedAddress());
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkReply* reply = startPost(url, vars);
    m_reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
    // Kept with the handle, because a timer has to be cancelled on the clock that issued it.
    m_timeoutClock = &Clock::current();
    m_timeoutHandle =
        m_timeoutClock->schedule(ServerNetwork::transferTimeoutMs(), [this, generation] {
            if (generation == m_generation)
                timeOut();
        });
}

void ServerChannel::abandon() {
    ++m_generation;
    m_refusedPending = false;
    stopTimeout();
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        // Disconnected before the abort: abort() finishes the reply at once,
        // and none of its handlers may run.
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_onReply = {};
    m_onFailure = {};
}

bool ServerChannel::pending() const {
    return m_reply || m_refusedPending;
}

void ServerChannel::stopTimeout() {
    // Handle 0 means no timer is set. The clock may be destroyed before the channel, so it is
    // asked for by alive() before it is used.
    if (m_timeoutHandle && Clock::alive(m_timeoutClock))
        m_timeoutClock->cancel(m_timeoutHandle);
    m_timeoutHandle = 0;
    m_timeoutClock = nullptr;
}

void ServerChannel::finish(QNetworkReply* reply) {
    if (reply != m_reply)
        return;
    // Cleared before a handler runs, so pending() is already false inside it and a new post there
    // does not abort this finished reply.
    m_reply = nullptr;
    stopTimeout();
    reply->deleteLater();
    // Taken out first: a handler may post again on this channel or delete it.
    OnReply onReply = std::exchange(m_onReply, {});
    OnFailure onFailure = std::exchange(m_onFailure, {});
    if (const auto error = errorOf(reply)) {
        if (onFailure)
            onFailure(*error);
        return;
    }
    // The reply is still readable here, since deleteLater() waits for the event loop. No member is
    // touched after the handler, which may have deleted the channel.
    const QByteArray body = reply->readAll();
    if (onReply)
        onReply(body);
}

void ServerChannel::timeOut() {
    // The timer has just fired, so its handle is forgotten rather than cancelled.
    m_timeoutHandle = 0;
    m_timeoutClock = nullptr;
    if (QNetworkReply* reply = m_reply) {
        m_reply = nullptr;
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    fail(timedOut());
}

void ServerChannel::fail(const ServerError& error) {
    m_onReply = {};
    OnFailure onFailure = std::exchange(m_onFailure, {});
    if (onFailure)
        onFailure(error);
}

// --------------------------------------------------------------- ServerPost

namespace ServerPost {

namespace {

// State of one send(), kept alive by the callbacks that hold it, since no object owns the request.
struct Pending {
    // Tells "no context given" from "context destroyed", as the QPointer is null in both cases.
    // Without a context the handlers run; with one that has gone they are skipped.
    bool guarded = false;
    QPointer<QObject> context;
    ServerChannel::OnReply onReply;
    ServerChannel::OnFailure onFailure;
    Clock* clock = nullptr;
    Clock::Handle timeout = 0;
    QMetaObject::Connection finished;
    // Set by whichever of reply and timeout comes first; the other then returns at once.
    bool done = false;

    bool contextAlive() const { return !guarded || context; }
    void failWith(const ServerError& error) const {
        if (onFailure && contextAlive())
            onFailure(error);
    }
};

} // namespace

void send(const QUrl& url, const FormVars& vars, QObject* context, ServerChannel::OnReply onReply,
          ServerChannel::OnFailure onFailure) {
    auto state = std::make_shared<Pending>();
    state->guarded = context != nullptr;
    state->context = context;
    state->onReply = std::move(onReply);
    state->onFailure = std::move(onFailure);

    if (!ServerNetwork::addressAllowed(url)) {
        // Queued on the manager because context may be null; failWith() checks the context when
        // the call runs.
        QMetaObject::invokeMethod(
            &manager(), [state] { state->failWith(refusedAddress()); }, Qt::QueuedConnection);
        return;
    }

    QNetworkReply* reply = startPost(url, vars);
    // The reply is its own receiver, so the connection does not depend on the sender still
    // existing.
    state->finished = QObject::connect(reply, &QNetworkReply::finished, reply, [state, reply] {
        if (state->done)
            return;
        state->done = true;
        if (state->timeout && Clock::alive(state->clock))
            state->clock->cancel(state->timeout);
        reply->deleteLater();
        if (const auto error = errorOf(reply)) {
            state->failWith(*error);
            return;
        }
        if (state->onReply && state->contextAlive())
            state->onReply(reply->readAll());
    });

    // The timer can outlast the reply, which goes with the manager, so it must not hold a plain
    // pointer.
    QPointer<QNetworkReply> guardedReply(reply);
    state->clock = &Clock::current();
    state->timeout =
        state->clock->schedule(ServerNetwork::transferTimeoutMs(), [state, guardedReply] {
            if (state->done || !guardedReply)
                return;
            state->done = true;
            QObject::disconnect(state->finished);
            guardedReply->abort();
            // Needed here because the finished handler, which otherwise deletes the reply, has
            // just been disconnected.
            guardedReply->deleteLater();
            state->failWith(timedOut());
        });
}

} // namespace ServerPost

// ------------------------------------------------------------ ServerNetwork

namespace ServerNetwork {

int transferTimeoutMs() {
    return g_transferTimeoutMs;
}

void setTransferTimeoutMs(int ms) {
    // Zero and negative values become 1 ms; there is no value that turns the timeout off.
    g_transferTimeoutMs = std::max(ms, 1);
}

QList<QSslCertificate> extraAuthorities() {
    static QString loadedFrom;
    static QList<QSslCertificate> loaded;
    const QString path = qEnvironmentVariable("MARVINO_SERVER_CA").trimmed();
    // Only a changed path causes a read: a file rewritten under the same name is not noticed. With
    // the variable unset from the start, both strings are empty and the empty list is returned.
    if (path != loadedFrom) {
        loadedFrom = path;
        // Connections kept open were trusted under the old authorities.
        manager().clearConnectionCache();
        loaded = path.isEmpty() ? QList<QSslCertificate>()
                                : QSslCertificate::fromPath(
                                      path, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    }
    return loaded;
}

bool addressAllowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // setAddress() parses numeric addresses and looks no names up, so a host name other than
    // localhost is refused over plain http even if it resolves to this machine.
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

} // namespace ServerNetwork
