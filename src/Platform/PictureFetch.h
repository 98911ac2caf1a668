#pragma once

#include <QObject>
#include <QPixmap>
#include <QUrl>
#include <functional>

// Downloads a picture (GET) and hands it over decoded. Only http and https
// addresses are fetched; anything else, a failure or data that is no
// picture ends silently. The handler runs only while context lives.
namespace PictureFetch {

void fetch(const QUrl& url, QObject* context, std::function<void(const QPixmap&)> onPicture);

} // namespace PictureFetch
