#include "Mobile/MobUtils/AppVersion.h"

#include <QStringList>

namespace AppVersion {

std::optional<qint64> number(const QString& version) {
    const QStringList parts = version.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        return std::nullopt;
    }
    qint64 total = 0;
    for (const QString& part : parts) {
        // Up to nine digits a group: enough for any real version, and the
        // sum below stays far inside 64 bits.
        if (part.isEmpty() || part.size() > 9) {
            return std::nullopt;
        }
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return std::nullopt;
            }
        }
        total = total * 1000 + part.toLongLong();
    }
    // total was built as ((a * 1000) + b) * 1000 + c.
    return total;
}

bool upgradeDue(const QString& installed, const QString& remote) {
    const auto local = number(installed);
    const auto server = number(remote);
    return local && server && *local < *server;
}

} // namespace AppVersion
