/*
 * Runs each download as one reply on a shared network manager, with picture decoding layered over
 * the plain byte transfer. The address is checked before the request and again at each redirect,
 * while the progress handler and a timer can abort the reply. An abort still emits finished, so
 * one handler there picks between onLoaded and onFailed and frees the reply.
 */
#include "Platform/PictureFetch.h"

#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

namespace PictureFetch {

namespace {
QNetworkAccessManager& manager() {
    // The application owns the manager; the QPointer turns null with it, so a later application
    // gets a new one.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

int g_inCorso = 0;
} // namespace

int inCorso() {
    return g_inCorso;
}

bool fetchable(const QUrl& url) {
    return (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           ServerNetwork::addressAllowed(url);
}

void get(const QUrl& url, QObject* owner, std::function<void(const QPixmap&)> onLoaded,
         std::function<void()> onFailed) {
    getBytes(
        url, owner, maxBytes,
        [onLoaded, onFailed](const QByteArray& bytes) {
            QPixmap picture;
            if (picture.loadFromData(bytes)) {
                if (onLoaded)
                    onLoaded(picture);
            } else if (onFailed) {
                onFailed();
            }
        },
        onFailed);
}

void getBytes(const QUrl& url, QObject* owner, qint64 limit,
              std::function<void(const QByteArray&)> onLoaded, std::function<void()> onFailed) {
    if (!owner)
        return;
    if (!fetchable(url)) {
        if (onFailed)
            onFailed();
        return;
    }
    QNetworkRequest request(url);
    // Under this policy a redirect waits for redirectAllowed, which leaves time to check its
    // target.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = manager().get(request);
    // The transfer runs to its end (bounded by the timeout and the size cap)
    // even when the owner goes first: only the owner's handlers die with it,
    // so no request is ever torn down half-way.
    ++g_inCorso;
    // Shared by both connections below: finished and destroyed can both fire for one reply, and
    // the flag lets only the first lower the count.
    auto contato = std::make_shared<bool>(true);
    const auto fine = [contato] {
        if (*contato) {
            *contato = false;
            --g_inCorso;
        }
    };
    QObject::connect(reply, &QObject::destroyed, fine);
    QObject::connect(reply, &QNetworkReply::finished, fine);
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& to) {
        if (fetchable(to))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, limit](qint64 got, qint64) {
                         // Exactly limit bytes pass; one more aborts.
                         if (got > limit)
                             reply->abort();
                     });
    QPointer<QNetworkReply> guard(reply);
    singleShot(ServerNetwork::transferTimeoutMs(), reply, [guard] {
        if (guard)
            guard->abort();
    });
    QPointer<QObject> ownerGuard(owner);
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, ownerGuard, onLoaded, onFailed] {
            // Deferred because the reply is still emitting, and ahead of the owner check so that
            // it is freed either way.
            reply->deleteLater();
            if (!ownerGuard)
                return;
            // Without an HTTP status this converts to 0, and error() alone decides.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            const bool ok = reply->error() == QNetworkReply::NoError && status < 400;
            if (ok && onLoaded)
                onLoaded(reply->readAll());
            else if (!ok && onFailed)
                onFailed();
        });
}

} // namespace PictureFetch
