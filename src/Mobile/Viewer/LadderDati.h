#pragma once

#include "Platform/UrlVars.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The leaderboards' data without any drawing: the rows of the replies, their
// order, the friends' placeholder rows, the per-run cache and the votes
// received. Field names are the server's own.
namespace LadderDati {

// One row of a list: field name -> text, exactly as the server sent it. A
// field the row does not have (the vote of a placeholder row) is absent.
using Riga = QMap<QString, QString>;
using Righe = QList<Riga>;

inline const QString Posizione = QStringLiteral("Posizione");
inline const QString Nome = QStringLiteral("Nome");
inline const QString PICTURE = QStringLiteral("PICTURE");
inline const QString PROFILE_URL = QStringLiteral("PROFILE_URL");
inline const QString IDUSER = QStringLiteral("IDUSER");
inline const QString Punteggio = QStringLiteral("Punteggio");
inline const QString vote = QStringLiteral("vote");
inline const QString u_name = QStringLiteral("u_name");
inline const QString pic = QStringLiteral("pic");
inline const QString url = QStringLiteral("url");

// The period queries and the view suffix.
inline const QString GetLadderY = QStringLiteral("GetLadderY");
inline const QString GetLadderM = QStringLiteral("GetLadderM");
inline const QString GetLadderW = QStringLiteral("GetLadderW");
inline const QString Mypos = QStringLiteral("Mypos");

inline constexpr int campiClassifica = 7; // fields of a leaderboard reply row
inline constexpr int campiAmici = 8;      // ... of a friends' row (with the vote)
inline constexpr int righeAmici = 20;     // a friends' list is filled up to this
inline constexpr int sogliaCache = 8;     // a list of more rows than this is kept

// The rows of a reply: every variable whose value has exactly `campi` fields
// separated by ";" (Nome, PICTURE, PROFILE_URL, IDUSER, Punteggio,
// Posizione, then the vote with 8 fields). Nothing when the body is not URL
// variables.
std::optional<Righe> righeDaRisposta(const QByteArray& body, int campi);

// By position as a number, ascending (stable).
void ordinaPerPosizione(Righe& righe);

// A friends' list as shown: filled with placeholder rows up to 20, by points
// highest first, places numbered from 1 in that order.
Righe classificaAmici(Righe amici, const QString& fotoSegnaposto);
// The placeholder row that invites the player to bring his friends.
Riga segnaposto(const QString& foto);
inline const QString testoSegnaposto = QStringLiteral("Fai click qui per aggiungere i tuoi Amici");

// A text the player may open or the app may load: only http(s) addresses.
bool indirizzoWeb(const QString& text);

// The cache of one run: one slot per period and view, kept only for lists
// of more than 8 rows. A slot keeps its own copy.
class Cache {
public:
    bool caricato(const QString& chiave) const { return m_slot.contains(chiave); }
    Righe lista(const QString& chiave) const { return m_slot.value(chiave); }
    void salva(const QString& chiave, const Righe& righe) { m_slot.insert(chiave, righe); }
    void svuota() { m_slot.clear(); }
    int slotCaricati() const { return int(m_slot.size()); }

private:
    QMap<QString, Righe> m_slot;
};

// The ratings a player received: rows of u_name, pic, url and vote in the
// order met, and their average once a reply has been read.
struct Voti {
    Righe righe;
    bool caricato = false;
    double media = 0; // NaN when a vote is no number; 0 without voters
};
// Every variable with more than 2 fields is a voter, in the order of the
// reply's numbering; nothing when the body is not URL variables.
std::optional<Voti> votiDaRisposta(const QByteArray& body);

} // namespace LadderDati
