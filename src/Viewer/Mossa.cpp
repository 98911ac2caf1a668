/*
 * Converts the moves of a turn to and from their text form. The writers join fields with fixed
 * separators, and the readers take the same text apart. A reader checks the whole text before it
 * changes the move or builds a card, so a refused text leaves no trace but a log entry. Melds are
 * kept by phase, and both writing and reading use the entry under lastfase, which must therefore
 * be set beforehand.
 */
#include "Viewer/Mossa.h"

#include "Mobile/MobUtils/MobUtils.h"

#include <QSet>
#include <QStringList>

namespace {

const QString kNull = QStringLiteral("null");

// The result is false in every case, so a reader can log and refuse in one return statement.
bool illeggibile(const QString& funzione, const QString& motivo, const QString& testo) {
    // The text comes from another phone: only a short piece of it is logged.
    MobUtils::log(motivo + QLatin1String(": ") + testo.left(80), QStringLiteral("ERROR"), funzione);
    return false;
}

} // namespace

Mossa::Mossa(int myplayer) : player(myplayer) {}

void Mossa::addGiocata(const giocata& mygiocata) {
    g.insert_or_assign(lastfase, mygiocata);
}

// The separators have to match those that addGiocataSerialized splits on. An unset joker suit or
// number is written as the word null, which keeps the count of # fields fixed.
QString Mossa::serializeGiocata(const giocata& gioc) {
    QString out = QString::number(gioc.indicesequenza) + QLatin1Char('%') +
                  QString::number(gioc.typeOfSlot) + QLatin1Char('%') +
                  (gioc.jollyusato ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('#') +
                  gioc.semejolly.value_or(kNull) + QLatin1Char('#') +
                  gioc.numerojolly.value_or(kNull) + QLatin1Char(',');
    for (const carta* c : gioc.carte)
        out += c->nome;
    return out;
}

QString Mossa::serializeLastGiocata(int) const {
    const auto it = g.find(lastfase);
    return it == g.end() ? QString() : serializeGiocata(it->second);
}

QString Mossa::serializeScarto() const {
    return scarto ? scarto->nome : QString();
}

bool Mossa::setPresaSerialized(const QString& testo) {
    if (testo == QLatin1String("1") || testo == QLatin1String("2")) {
        presa = testo.toInt();
        return true;
    }
    return illeggibile(QStringLiteral("setPresaSerialized"), QStringLiteral("draw not 1 or 2"),
                       testo);
}

bool Mossa::addGiocataSerialized(const QString& mygSer, int faseb, int pl, const QString& tipom,
                                 int numgiocatori, QObject* proprietario) {
    const QString fn = QStringLiteral("addGiocataSerialized");
    const qsizetype virgola = mygSer.indexOf(QLatin1Char(','));
    if (virgola < 0)
        return illeggibile(fn, QStringLiteral("meld without ','"), mygSer);
    // The comma found above guarantees at least two pieces, so both at() calls are in range.
    const QStringList pezzi = mygSer.split(QLatin1Char(','));
    const QString& testa = pezzi.at(0);
    const QString& nomi = pezzi.at(1); // a further piece is ignored

    const QStringList campi = testa.split(QLatin1Char('%'));
    if (campi.size() < 3)
        return illeggibile(fn, QStringLiteral("meld with fewer than three fields"), mygSer);
    const QString& slot = campi.at(0);
    // Exactly one digit is accepted, which rules out signs, spaces and forms such as 01, and lets
    // toInt below succeed.
    if (slot.size() != 1 || slot.at(0) < QLatin1Char('0') || slot.at(0) > QLatin1Char('3'))
        return illeggibile(fn, QStringLiteral("slot not 0 to 3"), mygSer);
    const QChar ultimaArea = numgiocatori == 4 ? QLatin1Char('4') : QLatin1Char('2');
    const QString& area = campi.at(1);
    if (area.size() != 1 || area.at(0) < QLatin1Char('1') || area.at(0) > ultimaArea)
        return illeggibile(fn, QStringLiteral("area out of range"), mygSer);

    // Card names have four characters and no separator, so p051p061p071 is three cards. The length
    // check makes each slice below a full name.
    if (nomi.isEmpty() || nomi.size() % 4 != 0)
        return illeggibile(fn, QStringLiteral("cards not in groups of four"), mygSer);
    // The set holds views into nomi, which stays alive and unchanged through the loop.
    QSet<QStringView> visti;
    for (qsizetype i = 0; i < nomi.size(); i += 4) {
        const QStringView nome = QStringView(nomi).mid(i, 4);
        if (!carta::nomeValido(nome))
            return illeggibile(fn, QStringLiteral("not a card"), mygSer);
        if (visti.contains(nome))
            return illeggibile(fn, QStringLiteral("a card twice"), mygSer);
        visti.insert(nome);
    }

    // Everything is checked: only now are cards built.
    ListaCarte carte;
    for (qsizetype i = 0; i < nomi.size(); i += 4)
        carte.append(carta::daNome(QStringView(nomi).mid(i, 4), tipom, pl, proprietario));

    const int numArea = area.toInt();
    giocata letta(true, slot.toInt(), carte, faseb, numArea);
    const QStringList jolly = campi.at(2).split(QLatin1Char('#'));
    // Any flag other than 0 counts as a joker used. Split always yields a first element, so at(0)
    // is valid even for an empty field.
    letta.jollyusato = jolly.at(0) != QLatin1String("0");
    // The word null is kept as text and not turned into an empty optional; only a missing field
    // gives nullopt. Serialized again, both come out as null.
    letta.semejolly = jolly.size() > 1 ? std::optional<QString>(jolly.at(1)) : std::nullopt;
    letta.numerojolly = jolly.size() > 2 ? std::optional<QString>(jolly.at(2)) : std::nullopt;
    // Filed under lastfase; faseb goes into the record but does not choose the key.
    addGiocata(letta);
    return true;
}

bool Mossa::setScartoSerialized(const QString& myscarto, int pl, const QString& tipom,
                                QObject* proprietario) {
    // Checked before scarto is touched, so a bad name keeps the earlier discard.
    if (!carta::nomeValido(myscarto))
        return illeggibile(QStringLiteral("setScartoSerialized"),
                           QStringLiteral("discard not a card"), myscarto);
    scarto = carta::daNome(myscarto, tipom, pl, proprietario);
    return true;
}
