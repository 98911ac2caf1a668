#pragma once

#include <QPixmap>
#include <QUrl>
#include <functional>

class QObject;

// Downloads a picture for the screen (players' pictures in the lists). Only
// http(s) addresses the network layer would reach are fetched; the transfer
// dies with `owner`, on the shared transfer timeout, or past a size no
// player picture needs. onLoaded runs only for a picture that decoded.
namespace PictureFetch {

inline constexpr qint64 maxBytes = 2 * 1024 * 1024;

bool fetchable(const QUrl& url);
void get(const QUrl& url, QObject* owner, std::function<void(const QPixmap&)> onLoaded);

} // namespace PictureFetch
