#pragma once

#include <QObject>
#include <QPixmap>
#include <QUrl>
#include <functional>

// Pictures the server names (players' pictures): downloaded with a GET and
// decoded, on the app-wide transfer timeout. Only http and https addresses
// are ever asked for; anything else fails at once, without a request.
namespace PictureLoader {

using OnLoaded = std::function<void(const QPixmap& picture)>;
using OnFailed = std::function<void()>;

bool addressAllowed(const QUrl& url);

// Exactly one handler runs, and only while context is alive: onFailed for a
// refused address (before load returns), a network error, an HTTP status
// >= 400, the timeout or bytes that are no picture.
void load(const QUrl& url, QObject* context, OnLoaded onLoaded, OnFailed onFailed);

// Downloads not finished yet (a test waits for none before it ends).
int inCorso();

} // namespace PictureLoader
