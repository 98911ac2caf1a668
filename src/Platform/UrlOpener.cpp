/*
 * Opening goes through one replaceable opener: current() gives the installed one, or a desktop
 * opener built on first need, and both concrete openers put a URL through allowed() before acting
 * on it.
 */
#include "Platform/UrlOpener.h"

#include <QDesktopServices>

namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override { return allowed(url) && QDesktopServices::openUrl(url); }
};

UrlOpener* g_installed = nullptr;

} // namespace

UrlOpener& UrlOpener::current() {
    if (g_installed)
        return *g_installed;
    static DesktopUrlOpener production;
    return production;
}

void UrlOpener::install(UrlOpener* opener) {
    g_installed = opener;
}

bool UrlOpener::allowed(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A web address must name a host; a market: address is not held to that.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    return scheme == QLatin1String("market");
}

bool RecordingUrlOpener::open(const QUrl& url) {
    if (!allowed(url))
        return false;
    opened.append(url);
    return true;
}
