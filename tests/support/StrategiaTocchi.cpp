/*
 * Works out which melds a hand can lay and where a card or a joker can go on the table, for tests
 * that play a seat. conJolly and conCarta list candidate melds, attacca and accoglieJolly judge a
 * meld already laid, and rigiocaJolly and apertura combine them into the larger decisions. Cards
 * are handled as pointers that are not owned here and are compared by identity, while sorting by
 * nome keeps the candidates from depending on the hand's order.
 */
#include "support/StrategiaTocchi.h"

#include "support/SeatStrategy.h"

#include <QMap>

#include <algorithm>

namespace StrategiaTocchi {

using SeatStrategy::numeroDi;
using SeatStrategy::punti;
using SeatStrategy::semeDi;

namespace {

bool perNome(const carta* a, const carta* b) {
    return a->nome < b->nome;
}

ListaCarte ordinate(ListaCarte carte) {
    std::sort(carte.begin(), carte.end(), perNome);
    return carte;
}

// Compares pointers, so it removes that very card and leaves another of the same suit and number.
// A null in tolte removes nothing, which apertura relies on.
ListaCarte senza(const ListaCarte& carte, const ListaCarte& tolte) {
    ListaCarte out;
    for (carta* c : carte) {
        if (!tolte.contains(c))
            out.append(c);
    }
    return out;
}

carta* primoJolly(const ListaCarte& hand) {
    carta* j = nullptr;
    for (carta* c : hand) {
        if (c->isJolly() && (!j || c->nome < j->nome))
            j = c;
    }
    return j;
}

// The lowest and highest place a run covers, its joker included; an ace
// is high (14) beside a queen or a king.
std::pair<int, int> estremi(const MeldSulTavolo& m) {
    // Whether the ace is high is settled in a pass of its own, because the ace may come before the
    // queen or king in the list. Queen, king, ace gives {12, 14}; ace, 2, 3 gives {1, 3}.
    bool alto = m.jolly && m.numeroJolly >= 12;
    for (const carta* c : m.carte) {
        if (!c->isJolly() && numeroDi(c) >= 12)
            alto = true;
    }
    int basso = 99, cima = 0;
    auto segna = [&](int n) {
        basso = std::min(basso, n);
        cima = std::max(cima, n);
    };
    for (const carta* c : m.carte) {
        if (c->isJolly())
            continue;
        const int n = numeroDi(c);
        segna(n == 1 && alto ? 14 : n);
    }
    // A number of 0 means that the joker's place is not known, and it must not pull the lowest
    // place down to 0.
    if (m.jolly && m.numeroJolly > 0)
        segna(m.numeroJolly);
    return {basso, cima};
}

// Jokers are passed over, as they do not tell the suit of the meld; a null character comes back
// when there is no other card.
QChar semeDelMeld(const MeldSulTavolo& m) {
    for (const carta* c : m.carte) {
        if (!c->isJolly())
            return semeDi(c);
    }
    return {};
}

int numeroDelSet(const MeldSulTavolo& m) {
    for (const carta* c : m.carte) {
        if (!c->isJolly())
            return numeroDi(c);
    }
    return 0;
}

// Two cards that a joker turns into a meld: one suit one or two apart (an
// ace beside a two or three, or a queen or king), or one number in two suits.
bool coppiaPerJolly(const carta* a, const carta* b) {
    const int na = numeroDi(a), nb = numeroDi(b);
    // Two cards of the same suit and number end up here with a distance of 0 and are refused, so
    // the comparison of numbers below sees different suits only. 5 and 7 pass, with the joker as
    // 6; queen and ace pass as 12 and 14.
    if (semeDi(a) == semeDi(b)) {
        auto vicini = [](int x, int y) { return std::abs(x - y) == 1 || std::abs(x - y) == 2; };
        return vicini(na, nb) || (na == 1 && vicini(14, nb)) || (nb == 1 && vicini(na, 14));
    }
    return na == nb;
}

} // namespace

// Turns the verdict's optional joker fields into plain ones: an absent suit becomes an empty text
// and an absent number 0, the values estremi and attacca expect.
MeldSulTavolo daVerdetto(const risultatoAttacco& v, const ListaCarte& carte) {
    MeldSulTavolo m;
    m.tipo = v.myenumTipo;
    m.carte = carte;
    m.jolly = v.jollyusato;
    m.semeJolly = v.semejolly.value_or(QString());
    m.numeroJolly = v.numerojolly ? v.numerojolly->toInt() : 0;
    return m;
}

bool attacca(const MeldSulTavolo& m, const carta* c) {
    if (!c || c->isJolly() || m.carte.isEmpty())
        return false;
    // A set holds at most four cards, all of different suits. The suit the joker stands for counts
    // as taken, just like that of a real card.
    if (m.tipo == risultatoAttacco::Combinazione) {
        if (m.carte.size() >= 4 || numeroDi(c) != numeroDelSet(m))
            return false;
        if (m.jolly && m.semeJolly == QString(semeDi(c)))
            return false;
        for (const carta* x : m.carte) {
            if (!x->isJolly() && semeDi(x) == semeDi(c))
                return false;
        }
        return true;
    }
    if (m.tipo != risultatoAttacco::Scala || semeDi(c) != semeDelMeld(m) || m.carte.size() >= 13)
        return false;
    // The places include the joker's, so a card goes just outside them: on 5, 6, 7 only the 4 and
    // the 8 of that suit fit.
    const auto [basso, cima] = estremi(m);
    const int n = numeroDi(c);
    if (n == basso - 1)
        return true;
    // An ace-low run stops below the queen.
    const int sopra = n == 1 ? 14 : n;
    // Jack, queen, king takes the ace as 14. A run from ace to jack refuses the queen: 12 follows
    // 11, but its lowest place is 1.
    return sopra == cima + 1 && !(basso == 1 && sopra >= 12);
}

bool accoglieJolly(const MeldSulTavolo& m) {
    if (m.jolly || m.carte.isEmpty())
        return false;
    // Three cards without a joker leave one suit open for it; a set of four is full.
    if (m.tipo == risultatoAttacco::Combinazione)
        return m.carte.size() == 3;
    if (m.tipo != risultatoAttacco::Scala || m.carte.size() >= 13)
        return false;
    const auto [basso, cima] = estremi(m);
    // There is room below unless the run starts with a low ace, and room above such a run until it
    // reaches the jack. So ace to 10 still takes a joker, and ace to jack does not.
    return basso > 1 || cima < 11;
}

QList<ListaCarte> conJolly(const ListaCarte& hand) {
    // One joker is used, the first by name, and the others are ignored; rigiocaJolly has to allow
    // for this.
    carta* jolly = primoJolly(hand);
    if (!jolly)
        return {};
    ListaCarte carte;
    for (carta* c : ordinate(hand)) {
        if (!c->isJolly())
            carte.append(c);
    }
    QList<ListaCarte> out;
    for (int i = 0; i < carte.size(); ++i) {
        for (int k = i + 1; k < carte.size(); ++k) {
            if (coppiaPerJolly(carte[i], carte[k]))
                out.append({carte[i], carte[k], jolly});
        }
    }
    // Dearest pair first, with ties left in name order by the stable sort. It reads places 0 and 1
    // as the two plain cards, so the joker has to stay last and these melds are not sorted by
    // name.
    std::stable_sort(out.begin(), out.end(), [](const ListaCarte& a, const ListaCarte& b) {
        return punti(a[0]) + punti(a[1]) > punti(b[0]) + punti(b[1]);
    });
    return out;
}

// The card may be in the hand or not yet: it is skipped there by identity and put into every meld
// explicitly.
QList<ListaCarte> conCarta(const ListaCarte& hand, carta* c) {
    if (!c || c->isJolly())
        return {};
    const QChar seme = semeDi(c);
    const int n = numeroDi(c);
    // The first card (by name) of each suit and number in the hand.
    QMap<QPair<QChar, int>, carta*> prima;
    ListaCarte altre;
    for (carta* x : ordinate(hand)) {
        if (x == c || x->isJolly())
            continue;
        altre.append(x);
        const QPair<QChar, int> chiave{semeDi(x), numeroDi(x)};
        // Keeping one card per suit and number stops duplicates from giving the same run or set
        // twice. altre keeps them all, for the pairs with a joker.
        if (!prima.contains(chiave))
            prima.insert(chiave, x);
    }
    QList<ListaCarte> semplici;
    // Runs through the card, an ace low below the queen or high at the top.
    const QList<int> posti = n == 1 ? QList<int>{1, 14} : QList<int>{n};
    for (int posto : posti) {
        // a and b are the lowest and highest place of a window that contains the card and spans 3
        // to 13 places. For a 5, a = 4 and b = 6 tries 4, 5, 6.
        for (int a = std::max(1, posto - 12); a <= posto; ++a) {
            for (int b = std::max(posto, a + 2); b <= 14 && b - a < 13; ++b) {
                if (a == 1 && b > 11)
                    continue;
                ListaCarte meld{c};
                // The meld starts with the card itself, so it is empty only after a gap: clearing
                // it both ends this loop and fails the size test below.
                for (int k = a; k <= b && meld.size() > 0; ++k) {
                    if (k == posto)
                        continue;
                    carta* x = prima.value({seme, k == 14 ? 1 : k}, nullptr);
                    if (x)
                        meld.append(x);
                    else
                        meld.clear();
                }
                if (meld.size() >= 3)
                    semplici.append(ordinate(meld));
            }
        }
    }
    // Sets: two or three other suits of its number.
    ListaCarte stessi;
    for (QChar s : {QChar('c'), QChar('q'), QChar('f'), QChar('p')}) {
        if (s != seme && prima.contains({s, n}))
            stessi.append(prima.value({s, n}));
    }
    // Each bit of the mask picks one of the other suits. With three of them, masks 3, 5, 6 and 7
    // give three sets of three and one of four; a single bit gives two cards and is dropped. With
    // none the loop does not run.
    for (int mask = 1; mask < (1 << stessi.size()); ++mask) {
        ListaCarte meld{c};
        for (int k = 0; k < stessi.size(); ++k) {
            if (mask & (1 << k))
                meld.append(stessi[k]);
        }
        if (meld.size() >= 3)
            semplici.append(ordinate(meld));
    }
    // Longest first; the stable sort leaves runs ahead of sets of equal length. The joker melds
    // are added after this, so a caller taking the first that works spends a joker last.
    std::stable_sort(semplici.begin(), semplici.end(),
                     [](const ListaCarte& a, const ListaCarte& b) { return a.size() > b.size(); });
    QList<ListaCarte> out = semplici;
    if (carta* jolly = primoJolly(hand)) {
        for (carta* x : altre) {
            if (coppiaPerJolly(c, x))
                out.append(ordinate({c, x, jolly}));
        }
    }
    return out;
}

// Tells whether a card is left to discard: jokers do not count, nor does the blocked card. The
// blocked card is matched by name, the laid ones by identity.
bool restaScarto(const ListaCarte& hand, const ListaCarte& posate, const QString& bloccata) {
    for (const carta* c : senza(hand, posate)) {
        if (!c->isJolly() && c->nome != bloccata)
            return true;
    }
    return false;
}

// Asks whether the joker of da, once c has taken its place, can be laid again in the same turn
// with a discard left. It does not check that c fits that place, which is up to the caller.
bool rigiocaJolly(const ListaCarte& hand, carta* c, const MeldSulTavolo& da,
                  const QList<MeldSulTavolo>& altri, bool slotLibero, const QString& bloccata) {
    carta* jolly = nullptr;
    for (carta* x : da.carte) {
        if (x->isJolly())
            jolly = x;
    }
    if (!da.jolly || !jolly || !c || c->isJolly())
        return false;
    ListaCarte dopo = senza(hand, {c});
    dopo.append(jolly);
    if (slotLibero) {
        // A new meld with this joker (the hand's other jokers left aside).
        ListaCarte soloQuesto;
        for (carta* x : dopo) {
            if (!x->isJolly() || x == jolly)
                soloQuesto.append(x);
        }
        for (const ListaCarte& m : conJolly(soloQuesto)) {
            if (restaScarto(dopo, m, bloccata))
                return true;
        }
    }
    // From here on the joker would join a meld on the table, so everything else stays in the hand
    // and one discard among it is enough.
    if (!restaScarto(dopo, {jolly}, bloccata))
        return false;
    // A copy of the meld as it is after the swap, since it may take the joker back elsewhere: 4,
    // joker, 6 becomes 4, 5, 6 and has room at either end. Appending c at the end is fine, as
    // estremi ignores the order.
    MeldSulTavolo lasciato = da;
    lasciato.carte = senza(da.carte, {jolly});
    lasciato.carte.append(c);
    lasciato.jolly = false;
    lasciato.semeJolly.clear();
    lasciato.numeroJolly = 0;
    if (accoglieJolly(lasciato))
        return true;
    return std::any_of(altri.begin(), altri.end(),
                       [](const MeldSulTavolo& m) { return accoglieJolly(m); });
}

QList<ListaCarte> apertura(const ListaCarte& hand, carta* obbligata, const Giudice& valore) {
    auto piano = [&](const ListaCarte& primo) -> QList<ListaCarte> {
        // The compulsory card is taken out even when primo is empty; when it is null, nothing more
        // is removed.
        const ListaCarte resto = senza(hand, primo + ListaCarte{obbligata});
        QList<ListaCarte> melds;
        if (!primo.isEmpty())
            melds.append(primo);
        // An opening has at most four melds, so the first one lowers how many may be asked for
        // here.
        melds += SeatStrategy::melds(resto, 4 - int(melds.size()));
        ListaCarte usate;
        for (const ListaCarte& m : melds)
            usate += m;
        const ListaCarte avanzo = senza(resto, usate);
        if (melds.size() < 4) {
            // Adds at most one joker meld, from cards the others left over. conJolly lists the
            // dearest pairs first, so this is the best one that still leaves a discard.
            for (const ListaCarte& m : conJolly(avanzo)) {
                if (restaScarto(avanzo, m)) {
                    melds.append(m);
                    break;
                }
            }
        }
        int somma = 0;
        QList<ListaCarte> accettati;
        for (const ListaCarte& m : melds) {
            const int v = valore(m);
            // A negative value means the meld is refused. It is just left out, unless it is the
            // one with the compulsory card: without that the whole plan is void.
            if (v < 0) {
                if (!primo.isEmpty() && m == primo)
                    return {};
                continue;
            }
            somma += v;
            accettati.append(m);
        }
        // Only accepted melds count towards the 40: values of 15, -1 and 26 open with two melds at
        // 41, while 15 and 24 stop at 39 and give nothing.
        return somma >= 40 ? accettati : QList<ListaCarte>();
    };
    if (!obbligata)
        return piano({});
    // Takes the first plan that reaches 40 in the order of conCarta, not the one worth most. An
    // empty result means that no opening was found.
    for (const ListaCarte& primo : conCarta(hand, obbligata)) {
        const QList<ListaCarte> p = piano(primo);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

} // namespace StrategiaTocchi
