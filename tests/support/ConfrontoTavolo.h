#pragma once

// Each phone's table held against the others' and the stand-in's: plain
// functions over the lines marvino-tavolo-seat prints and the stand-in's
// dump of the game (its `game` control).
//
//   std::map<int, QList<QJsonObject>> righe;   // by seat: that seat's lines
//   const Esito e = confronta(righe, standin.game(id));
//   EXPECT_TRUE(e.divergenze.isEmpty()) << e.divergenze.join('\n').toStdString();

#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <map>

namespace confronto {

// One table in the shape both sides are brought to: "hands" and "melds"
// per seat (seat 1 first; four slots each, every list of names sorted),
// "pile" in the order its cards came onto it, "covered", and "totals" per
// seat when the line carries them (empty otherwise).
QJsonObject daTelefono(const QJsonObject& riga);
QJsonObject daStandin(const QJsonObject& mano);

// One text per field where the two tables differ, none when they agree.
QStringList differenze(const QJsonObject& telefono, const QJsonObject& standin,
                       const QString& chiE = QStringLiteral("stand-in"));

struct Esito {
    int mani = 0;                // hands the stand-in holds closed
    int mosse = 0;               // moves stored in those hands
    int confrontiStandin = 0;    // a phone's closed hand held against the stand-in's
    int confrontiTelefoni = 0;   // two phones' tables after the same move
    QStringList divergenze;      // phone against phone or against the stand-in
    QStringList mosseIrregolari; // moves lost, or taken in twice
};

// Every closed hand of the game: each phone's table as it closed against the
// stand-in's (and the move count it took in against the moves stored), and
// every pair of phones after each move both took in. A phone that saw the
// end of its game (a "fine" line) owes no closed hand after it.
Esito confronta(const std::map<int, QList<QJsonObject>>& righe, const QJsonObject& partita);

// The lines of one kind ("tavolo", "chiusa") by (hand, move index).
std::map<std::pair<int, int>, QJsonObject> righeDi(const QList<QJsonObject>& righe,
                                                   const QString& ev);

} // namespace confronto
