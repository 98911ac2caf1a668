/*
 * Fetches a picture over http or https, decodes it and hands it to a callback, giving up when the
 * shared transfer timeout runs out. Each load puts two handlers in a race, the reply's finished
 * signal and a timeout on the current Clock; they share a small state whose done flag lets the
 * first one settle the load and turns the other into a no-op. The context is watched through a
 * QPointer, so its death silences the callbacks but does not stop the download.
 */
#include "Platform/PictureLoader.h"

#include "Platform/Clock.h"
#include "Platform/ServerChannel.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <memory>

namespace PictureLoader {

namespace {

QNetworkAccessManager& manager() {
    // The manager is a child of the application object and dies with it; the QPointer then reads
    // null and the next call makes a fresh one.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

// Goes up once per request sent and down in whichever handler settles it; a refused address is not
// counted.
int g_inCorso = 0;

} // namespace

int inCorso() {
    return g_inCorso;
}

bool addressAllowed(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void load(const QUrl& url, QObject* context, OnLoaded onLoaded, OnFailed onFailed) {
    QPointer<QObject> guard(context);
    if (!addressAllowed(url)) {
        if (guard && onFailed)
            onFailed();
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager().get(request);
    ++g_inCorso;
    QPointer<QNetworkReply> guardedReply(reply);

    struct State {
        bool done = false;
        Clock* clock = nullptr;
        Clock::Handle timeout = 0;
    };
    // Shared by both lambdas, so it lives as long as either of them does.
    auto state = std::make_shared<State>();
    state->clock = &Clock::current();
    state->timeout = state->clock->schedule(ServerNetwork::transferTimeoutMs(),
                                            [state, guardedReply, guard, onFailed] {
                                                if (state->done)
                                                    return;
                                                state->done = true;
                                                --g_inCorso;
                                                // done is already set and the reply's signals are
                                                // cut, so the finished that abort() emits cannot
                                                // settle the load a second time.
                                                if (guardedReply) {
                                                    guardedReply->disconnect();
                                                    guardedReply->abort();
                                                    guardedReply->deleteLater();
                                                }
                                                if (guard && onFailed)
                                                    onFailed();
                                            });
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [state, reply, guard, onLoaded, onFailed] {
            reply->deleteLater();
            if (state->done)
                return;
            state->done = true;
            --g_inCorso;
            if (Clock::alive(state->clock))
                state->clock->cancel(state->timeout);
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            QPixmap picture;
            // The checks run left to right, so the body of a 404 is not read or decoded.
            const bool ok = reply->error() == QNetworkReply::NoError && status < 400 &&
                            picture.loadFromData(reply->readAll());
            if (!guard)
                return;
            if (ok && onLoaded)
                onLoaded(picture);
            else if (!ok && onFailed)
                onFailed();
        });
}

} // namespace PictureLoader
