#pragma once

#include <QList>
#include <QUrl>

// Opens an address in the browser or the phone's store. Only http, https and
// the store's market: scheme are opened; anything else is refused (false).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url) = 0;

    static UrlOpener& current();
    static void install(UrlOpener* opener); // not owned; nullptr restores the desktop opener
    static bool allowed(const QUrl& url);
};

class RecordingUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
    QList<QUrl> opened;
};
