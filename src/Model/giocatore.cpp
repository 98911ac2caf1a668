/*
 * Holds what is known of one player and refreshes it from the server's texts. Construction goes
 * through resync, so both set the same fields; resetgiocatore puts placeholders in them instead.
 * The server's time arrives as text and passes through getDatalastkeepalive, which falls back on
 * the clock when leggiOraServer rejects it.
 */
#include "Model/giocatore.h"

#include "Locale/localization.h"
#include "Platform/Clock.h"

giocatore::giocatore(const QString& mypid, const QString& myimgurl, const QString& mynome,
                     const QString& mycognome, const QString& myprofileurl,
                     const std::optional<QString>& mylastkeepalive, const QString& myposclass,
                     const QString& regActiv)
    : activeRegalino(regActiv) {
    resync(mypid, myimgurl, mynome, mycognome, myprofileurl, mylastkeepalive, myposclass);
}

void giocatore::resync(const QString& mypid, const QString& myimgurl, const QString& mynome,
                       const QString& mycognome, const QString& myprofileurl,
                       const std::optional<QString>& mylastkeepalive, const QString& myposclass) {
    // puntclass and the abandon flags are left as they were, so a refresh does not clear them.
    posclass = myposclass;
    nome = mynome;
    cognome = mycognome;
    pid = mypid;
    imgurl = myimgurl;
    profileurl = myprofileurl;
    lastkeepalive = getDatalastkeepalive(mylastkeepalive);
    buongioco = QString("");
}

void giocatore::resetgiocatore() {
    pid = QStringLiteral("-1");
    posclass = QString("");
    nome = localization::L_InAttesa;
    cognome = localization::L_Sconosciuto;
    imgurl = localization::L_Sconosciuto;
    profileurl = localization::L_Sconosciuto;
    // Differs from resync, which leaves a valid time here, either read or current.
    lastkeepalive = QDateTime();
    buongioco = QString("");
}

std::optional<QDateTime> giocatore::leggiOraServer(const QString& text) {
    if (text.size() != 14)
        return std::nullopt;
    // toInt would also take a sign or blanks, so "+1" could pass as a month without this check.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const QDate data(text.mid(0, 4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    const QTime ora(text.mid(8, 2).toInt(), text.mid(10, 2).toInt(), text.mid(12, 2).toInt());
    // Digits alone do not make a time: month 13 or hour 24 gets this far and is rejected here.
    if (!data.isValid() || !ora.isValid())
        return std::nullopt;
    return QDateTime(data, ora, Qt::UTC);
}

QDateTime giocatore::getDatalastkeepalive(const std::optional<QString>& text) {
    if (text) {
        if (const auto ora = leggiOraServer(*text))
            return *ora;
    }
    // The phone's own time, on the same UTC footing as the server's times.
    return Clock::current().now().toUTC();
}
