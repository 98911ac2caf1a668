#include "Platform/PictureFetch.h"

#include "Platform/ServerChannel.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

QNetworkAccessManager& manager() {
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return *nam;
}

} // namespace

namespace PictureFetch {

void fetch(const QUrl& url, QObject* context, std::function<void(const QPixmap&)> onPicture) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(ServerNetwork::transferTimeoutMs());
    QNetworkReply* reply = manager().get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, guard = QPointer<QObject>(context), fn = std::move(onPicture)] {
                         reply->deleteLater();
                         if (!guard || reply->error() != QNetworkReply::NoError)
                             return;
                         QPixmap pixmap;
                         if (pixmap.loadFromData(reply->readAll()) && fn)
                             fn(pixmap);
                     });
}

} // namespace PictureFetch
