#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One seat of a table as the server describes it, kept up to date by the
// table-info and keep-alive replies.
class giocatore {
public:
    giocatore(const QString& mypid, const QString& myimgurl, const QString& mynome,
              const QString& mycognome, const QString& myprofileurl,
              const std::optional<QString>& mylastkeepalive, const QString& myposclass,
              const QString& regActiv);

    // Same assignments as the constructor; the gift marker keeps its value.
    void resync(const QString& mypid, const QString& myimgurl, const QString& mynome,
                const QString& mycognome, const QString& myprofileurl,
                const std::optional<QString>& mylastkeepalive, const QString& myposclass);
    // Empties the seat; the abandon flags and the gift marker stay.
    void resetgiocatore();

    // A server time, 14 digits yyyyMMddhhmmss. Times are compared with each
    // other only, so they are read as UTC: a daylight-saving change on the
    // phone can never shift one against another. nullopt for any other text.
    static std::optional<QDateTime> leggiOraServer(const QString& text);

    QString pid;
    QString imgurl;
    QString nome;
    QString cognome;
    QString profileurl;
    QDateTime lastkeepalive; // invalid for an emptied seat
    bool abbandonato = false;
    QString buongioco;
    QString puntclass;
    QString posclass;
    QString activeRegalino;
    bool abbandonoimmediato = false;

private:
    // A missing time is read as the phone's own current time.
    static QDateTime getDatalastkeepalive(const std::optional<QString>& text);
};
