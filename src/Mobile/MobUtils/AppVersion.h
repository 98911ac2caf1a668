#pragma once

#include <QString>
#include <optional>

// Version texts of the form a.b.c compared as one number, a * 1000000 +
// b * 1000 + c, held in 64 bits so no version text can wrap round.
namespace AppVersion {

// nullopt for anything but three groups of digits separated by points.
std::optional<qint64> number(const QString& version);

// True only when both texts are readable and the installed one is older.
bool upgradeDue(const QString& installed, const QString& remote);

} // namespace AppVersion
