#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QUrl>
#include <functional>

class QObject;

// Downloads a picture for the screen (players' pictures in the lists). Only
// http(s) addresses the network layer would reach are fetched; the transfer
// ends on the shared transfer timeout or past a size no player picture
// needs, and its handlers die with `owner`. onLoaded runs only for a picture
// that decoded;
// otherwise onFailed runs (at once, before get returns, for an address that
// is not fetched). Neither runs once the owner is gone.
namespace PictureFetch {

inline constexpr qint64 maxBytes = 2 * 1024 * 1024;

bool fetchable(const QUrl& url);
void get(const QUrl& url, QObject* owner, std::function<void(const QPixmap&)> onLoaded,
         std::function<void()> onFailed = {});
// The same transfer for any file of at most limit bytes: onLoaded gets its
// bytes when it arrived whole with a status below 400.
void getBytes(const QUrl& url, QObject* owner, qint64 limit,
              std::function<void(const QByteArray&)> onLoaded, std::function<void()> onFailed = {});

// Transfers not ended yet (a test waits for none before it ends).
int inCorso();

} // namespace PictureFetch
