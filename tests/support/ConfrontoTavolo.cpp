#include "support/ConfrontoTavolo.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace confronto {

namespace {

// Both sides are padded to this many meld slots, so a side that leaves out its empty slots still
// compares equal.
constexpr int kSlot = 4;

// Whatever is not an array goes through toInt(), so a value missing on one side is printed as 0.
QString testo(const QJsonValue& v) {
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return QString::number(v.toInt());
}

// Pads with empty lists, so [[a]] becomes [[a],[],[],[]]; a longer list is left as it is and its
// extra slots are compared too.
QJsonArray quattroSlot(QJsonArray slot) {
    while (slot.size() < kSlot)
        slot.append(QJsonArray());
    return slot;
}

QString chiave(int mano, int mossa) {
    return QStringLiteral("hand %1 move %2").arg(mano).arg(mossa);
}

} // namespace

QJsonObject daTelefono(const QJsonObject& riga) {
    const QJsonObject mani = riga.value("mani").toObject();
    const QJsonObject aree = riga.value("aree").toObject();
    QJsonArray hands;
    QJsonArray melds;
    // Seats are looked up by number, so the keys of "mani" must run from "1" without a gap. A seat
    // with no entry in "aree" gets four empty slots.
    for (int s = 1; s <= mani.size(); ++s) {
        hands.append(mani.value(QString::number(s)).toArray());
        melds.append(quattroSlot(aree.value(QString::number(s)).toArray()));
    }
    return {{"hands", hands},
            {"melds", melds},
            {"pile", riga.value("monte").toArray()},
            {"covered", riga.value("coperte").toInt()},
            {"totals", riga.value("totali").toArray()}};
}

// Card lists are copied in the order they come, and arrays compare in order, so both sides must
// have sorted their hands and melds beforehand.
QJsonObject daStandin(const QJsonObject& mano) {
    const QJsonObject t = mano.value("table").toObject();
    QJsonArray melds;
    for (const QJsonValue& m : t.value("melds").toArray())
        melds.append(quattroSlot(m.toArray()));
    return {{"hands", t.value("hands").toArray()},
            {"melds", melds},
            {"pile", t.value("pile").toArray()},
            {"covered", t.value("covered").toInt()},
            {"totals", t.value("totals").toArray()}};
}

QStringList differenze(const QJsonObject& telefono, const QJsonObject& standin,
                       const QString& chiE) {
    QStringList out;
    const auto diversi = [&](const QString& cosa, const QJsonValue& a, const QJsonValue& b) {
        // The texts go in with a single arg() call, so a percent sign inside one of them is not
        // taken for a place to fill.
        if (a != b)
            out << QStringLiteral("%1: phone %2, %3 %4").arg(cosa, testo(a), chiE, testo(b));
    };
    const QJsonArray ha = telefono.value("hands").toArray();
    const QJsonArray hb = standin.value("hands").toArray();
    // With different seat counts the loop below would pair seats that do not exist, so this one
    // difference is the whole answer.
    if (ha.size() != hb.size()) {
        out << QStringLiteral("seats: phone %1, %2 %3").arg(ha.size()).arg(chiE).arg(hb.size());
        return out;
    }
    const QJsonArray ma = telefono.value("melds").toArray();
    const QJsonArray mb = standin.value("melds").toArray();
    for (int s = 0; s < ha.size(); ++s) {
        diversi(QStringLiteral("hand of seat %1").arg(s + 1), ha[s], hb[s]);
        const QJsonArray sa = ma[s].toArray();
        const QJsonArray sb = mb[s].toArray();
        // Runs to the longer list: at() past the end gives an undefined value, which differs even
        // from an empty slot. Slots are numbered from 0 in the text, seats from 1.
        for (int k = 0; k < std::max(sa.size(), sb.size()); ++k)
            diversi(QStringLiteral("slot %1 of seat %2").arg(k).arg(s + 1), sa.at(k), sb.at(k));
    }
    diversi(QStringLiteral("pile"), telefono.value("pile"), standin.value("pile"));
    diversi(QStringLiteral("covered"), telefono.value("covered"), standin.value("covered"));
    const QJsonArray ta = telefono.value("totals").toArray();
    const QJsonArray tb = standin.value("totals").toArray();
    // Totals carried by one side alone count as a difference.
    if (!ta.isEmpty() || !tb.isEmpty())
        diversi(QStringLiteral("totals"), ta, tb);
    return out;
}

// If a phone prints the same hand and move twice, the later line replaces the earlier one.
std::map<std::pair<int, int>, QJsonObject> righeDi(const QList<QJsonObject>& righe,
                                                   const QString& ev) {
    std::map<std::pair<int, int>, QJsonObject> out;
    for (const QJsonObject& o : righe) {
        if (o.value("ev") == ev)
            out[{o.value("matchidx").toInt(), o.value("moveidx").toInt()}] = o;
    }
    return out;
}

Esito confronta(const std::map<int, QList<QJsonObject>>& righe, const QJsonObject& partita) {
    Esito e;
    // Each phone's closed hands by hand number, and the hand of its "fine".
    std::map<int, std::map<int, QJsonObject>> chiuse;
    std::map<int, int> finita;
    for (const auto& [seat, lista] : righe) {
        for (const QJsonObject& o : lista) {
            if (o.value("ev") == "chiusa") {
                const int mano = o.value("matchidx").toInt();
                if (chiuse[seat].count(mano))
                    e.mosseIrregolari
                        << QStringLiteral("seat %1 closed hand %2 twice").arg(seat).arg(mano);
                chiuse[seat][mano] = o;
            } else if (o.value("ev") == "fine" && !finita.count(seat)) {
                // Relies on the lines being in the order they were printed: it keeps the highest
                // hand closed before the first "fine", or 0 if there was none.
                finita[seat] = chiuse[seat].empty() ? 0 : chiuse[seat].rbegin()->first;
            }
        }
    }

    for (const QJsonValue& v : partita.value("hands").toArray()) {
        const QJsonObject mano = v.toObject();
        const int numero = mano.value("number").toInt();
        const QJsonObject tavolo = mano.value("table").toObject();
        const QJsonArray mosse = mano.value("moves").toArray();
        for (int i = 0; i < mosse.size(); ++i) {
            const int indice = mosse[i].toObject().value("index").toInt();
            // Indexes must run 1, 2, 3 and so on: stored as 1, 2, 4, the third gives "move 4
            // stored where 3 is due". Hands still open are checked as well, since this comes
            // before the closer test.
            if (indice != i + 1)
                e.mosseIrregolari << QStringLiteral("hand %1: move %2 stored where %3 is due")
                                         .arg(numero)
                                         .arg(indice)
                                         .arg(i + 1);
        }
        if (tavolo.value("closer").toInt() == 0)
            continue;
        ++e.mani;
        e.mosse += int(mosse.size());
        const int ultima = tavolo.value("lastMove").toInt();
        const QJsonObject lui = daStandin(mano);
        for (const auto& [seat, lista] : righe) {
            // The [] makes an empty map for a seat that closed nothing, so its missing hands are
            // still looked at below.
            const auto it = chiuse[seat].find(numero);
            if (it == chiuse[seat].end()) {
                const auto f = finita.find(seat);
                // A phone whose "fine" came after hand 3 is still charged with a missing hand 2,
                // but not with hand 4. Without a "fine" it owes every closed hand.
                if (f == finita.end() || f->second >= numero)
                    e.mosseIrregolari << QStringLiteral("seat %1 never closed hand %2 (%3 moves)")
                                             .arg(seat)
                                             .arg(numero)
                                             .arg(ultima);
                continue;
            }
            ++e.confrontiStandin;
            const int presa = it->second.value("moveidx").toInt();
            // A wrong move count is noted apart from the tables, which are compared all the same.
            if (presa != ultima)
                e.mosseIrregolari << QStringLiteral("seat %1 closed hand %2 after %3 moves, %4 "
                                                    "stored")
                                         .arg(seat)
                                         .arg(numero)
                                         .arg(presa)
                                         .arg(ultima);
            for (const QString& d : differenze(daTelefono(it->second), lui))
                e.divergenze
                    << QStringLiteral("seat %1 %2: %3").arg(seat).arg(chiave(numero, presa), d);
        }
    }

    // Every pair of phones after every move both took in.
    for (auto a = righe.begin(); a != righe.end(); ++a) {
        const auto ta = righeDi(a->second, QStringLiteral("tavolo"));
        // Starting after a takes each pair once: four phones make 6 pairs, two make 1.
        for (auto b = std::next(a); b != righe.end(); ++b) {
            const auto tb = righeDi(b->second, QStringLiteral("tavolo"));
            for (const auto& [k, riga] : ta) {
                const auto it = tb.find(k);
                // A move that one phone of the pair did not report is passed over and not counted
                // as a fault.
                if (it == tb.end())
                    continue;
                ++e.confrontiTelefoni;
                for (const QString& d : differenze(daTelefono(riga), daTelefono(it->second),
                                                   QStringLiteral("seat %1").arg(b->first)))
                    e.divergenze << QStringLiteral("seat %1 %2: %3")
                                        .arg(a->first)
                                        .arg(chiave(k.first, k.second), d);
            }
        }
    }
    return e;
}

} // namespace confronto
