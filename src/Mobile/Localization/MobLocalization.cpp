#include "Mobile/Localization/MobLocalization.h"

#include "Mobile/MobUtils/MobSettingsConfig.h"

namespace {

// A bold, underlined link; the address stands in single quotes, so a quote
// inside it is escaped before it can end the attribute.
QString link(const QString& path, const QString& label) {
    QString address = (MobSettingsConfig::websiteAddress() + path).toHtmlEscaped();
    address.replace(QLatin1Char('\''), QLatin1String("%27"));
    return QStringLiteral("<b><u><a href='") + address + QStringLiteral("'>") + label +
           QStringLiteral("</a></u></b>");
}

} // namespace

QString MobLocalization::gdprText() {
    return QStringLiteral("Facendo click su 'Vai al Gioco', i ") +
           link(QStringLiteral("website/index.php/termini-di-servizio/"),
                QStringLiteral("Termini di Servizio")) +
           QStringLiteral(" e l'") +
           link(QStringLiteral("website/index.php/privacy/"),
                QStringLiteral("Informativa sulla Privacy")) +
           QStringLiteral(" si intendono accettati e visionati.");
}
