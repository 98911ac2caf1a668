/*
 * Picks melds, discards and scores for a hand of cards, reading suit and number out of each card's
 * name. The meld choice is an exhaustive search: melds gives the hand to a Ricerca, which sorts
 * the cards that are not jokers and then settles them from the lowest up, trying the melds each
 * free card can join and also leaving it in hand. The whole recursion shares one set of used flags
 * and one list of current melds, so a branch must put both back before it returns. The scoring
 * functions stand apart from the search and keep no state.
 */
#include "support/SeatStrategy.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace SeatStrategy {

// The number is the second and third characters of the name; toInt gives 0 when they are not
// digits.
int numeroDi(const carta* c) {
    return c->nome.mid(1, 2).toInt();
}

// The name must not be empty, since at(0) has no fallback.
QChar semeDi(const carta* c) {
    return c->nome.at(0);
}

// A NaN score counts 0 here, because converting NaN to int is undefined behaviour.
int punti(const carta* c) {
    const double p = carta::punteggioPerNumero(c->nome.mid(1, 2));
    return std::isnan(p) ? 0 : int(p);
}

namespace {

// Numbers come first and the whole name breaks ties, so an ace sorts as 1 even when a run uses it
// above the king.
bool precede(const carta* a, const carta* b) {
    const int na = numeroDi(a), nb = numeroDi(b);
    return na != nb ? na < nb : a->nome < b->nome;
}

// The search over one hand: for the first card not yet placed, either leave
// it in hand or lay it in one of the melds it can belong to.
class Ricerca {
public:
    Ricerca(const ListaCarte& hand, int maxMelds) : m_maxMelds(maxMelds) {
        for (carta* c : hand) {
            if (!c->isJolly())
                m_carte.append(c);
        }
        std::sort(m_carte.begin(), m_carte.end(), precede);
        // This also sizes the flags to match m_carte, so one index serves both lists.
        m_usata.fill(false, m_carte.size());
    }

    QList<ListaCarte> risultato() {
        cerca(0, 0, 0);
        return m_migliore;
    }

private:
    // Cards before da are settled; coperte and valore are the count and points of the cards in
    // m_corrente.
    void cerca(int da, int coperte, int valore) {
        while (da < m_carte.size() && m_usata[da])
            ++da;
        if (da >= m_carte.size()) {
            valuta(coperte, valore);
            return;
        }
        // Once the limit is reached, the remaining cards can only be left in hand, and the
        // recursion runs on to a leaf.
        if (int(m_corrente.size()) < m_maxMelds) {
            // The candidates are built before any flag changes, so marking cards below does not
            // disturb the list being walked.
            for (const QList<int>& meld : meldCon(da)) {
                int v = 0;
                for (int i : meld) {
                    m_usata[i] = true;
                    v += punti(m_carte[i]);
                }
                m_corrente.append(meld);
                cerca(da + 1, coperte + int(meld.size()), valore + v);
                // Undoing the meld and its flags lets the next candidate start from the same
                // state.
                m_corrente.removeLast();
                for (int i : meld)
                    m_usata[i] = false;
            }
        }
        // The mark stops later melds from taking this card, so a meld is only ever tried from its
        // lowest free card and the same layout is not searched again in another order.
        m_usata[da] = true; // left in hand
        cerca(da + 1, coperte, valore);
        m_usata[da] = false;
    }

    void valuta(int coperte, int valore) {
        // One card that is not a joker must stay for the discard.
        if (coperte >= m_carte.size())
            return;
        // More cards win first, then more points: 6 cards worth 40 replace 6 worth 35, and 7 worth
        // 30 replace both. A full tie keeps the layout found earlier.
        if (coperte < m_coperteMigliori ||
            (coperte == m_coperteMigliori && valore <= m_valoreMigliore))
            return;
        m_coperteMigliori = coperte;
        m_valoreMigliore = valore;
        m_migliore.clear();
        for (const QList<int>& meld : m_corrente) {
            ListaCarte carte;
            for (int i : meld)
                carte.append(m_carte[i]);
            // The search lists a high ace last and a set from its first card; sorting puts the ace
            // of a queen, king, ace run in front.
            std::sort(carte.begin(), carte.end(), precede);
            m_migliore.append(carte);
        }
    }

    // The first free card of the given suit and number, -1 when none.
    int libera(QChar seme, int numero, int escludi) const {
        for (int i = 0; i < m_carte.size(); ++i) {
            if (i == escludi || m_usata[i])
                continue;
            if (semeDi(m_carte[i]) == seme && numeroDi(m_carte[i]) == numero)
                return i;
        }
        return -1;
    }

    // Returns index lists into m_carte, each holding indice itself and otherwise only cards still
    // free.
    QList<QList<int>> meldCon(int indice) const {
        QList<QList<int>> out;
        const carta* c = m_carte[indice];
        const QChar seme = semeDi(c);
        const int n = numeroDi(c);
        // Runs through the card: windows [a, b] of its suit. An ace is low in
        // a window that starts at 1 and stays below the queen, high as 14 at
        // the top of a window; never both.
        const QList<int> posti = n == 1 ? QList<int>{1, 14} : QList<int>{n};
        for (int posto : posti) {
            // For a 5, a goes from 1 to 5 and b starts at least two above a, so a = 5 begins with
            // 5-6-7 and a = 3 with 3-4-5.
            for (int a = std::max(1, posto - 13); a <= posto; ++a) {
                for (int b = std::max(posto, a + 2); b <= 14; ++b) {
                    if (a == 1 && b > 11)
                        continue;
                    if (b - a + 1 > 13)
                        continue;
                    QList<int> meld;
                    bool ok = true;
                    for (int k = a; k <= b && ok; ++k) {
                        if (k == posto) {
                            meld.append(indice);
                            continue;
                        }
                        // Position 14 is the high ace, whose name carries the number 1.
                        const int i = libera(seme, k == 14 ? 1 : k, indice);
                        if (i < 0 || meld.contains(i))
                            ok = false;
                        else
                            meld.append(i);
                    }
                    if (ok)
                        out.append(meld);
                }
            }
        }
        // Sets: the card with two or three free cards of its number in other
        // suits, one of each suit.
        QList<int> altri;
        // Starting with the card's own suit keeps its twin from the second deck out of the set.
        QSet<QChar> semi{seme};
        for (int i = 0; i < m_carte.size(); ++i) {
            if (i == indice || m_usata[i] || numeroDi(m_carte[i]) != n)
                continue;
            if (semi.contains(semeDi(m_carte[i])))
                continue;
            semi.insert(semeDi(m_carte[i]));
            altri.append(i);
        }
        // Each bit of mask picks one of the other cards. With three others, masks 3, 5 and 6 give
        // the three-card sets and 7 the four-card one; single bits make only a pair and are
        // dropped.
        for (int mask = 1; mask < (1 << altri.size()); ++mask) {
            QList<int> meld{indice};
            for (int k = 0; k < altri.size(); ++k) {
                if (mask & (1 << k))
                    meld.append(altri[k]);
            }
            if (meld.size() >= 3)
                out.append(meld);
        }
        return out;
    }

    ListaCarte m_carte;
    int m_maxMelds;
    // True for cards in a current meld and for those the branch has decided to leave in hand.
    QList<bool> m_usata;
    QList<QList<int>> m_corrente;
    QList<ListaCarte> m_migliore;
    // With 0 and -1 a leaf without melds still counts as an improvement, and a leaf with a meld
    // beats it.
    int m_coperteMigliori = 0;
    int m_valoreMigliore = -1;
};

} // namespace

QList<ListaCarte> melds(const ListaCarte& hand, int maxMelds) {
    if (maxMelds <= 0)
        return {};
    return Ricerca(hand, maxMelds).risultato();
}

int valoreApertura(const risultatoAttacco& verdetto) {
    if (!verdetto.myarrayCarte)
        return 0;
    const ListaCarte& carte = *verdetto.myarrayCarte;
    bool dueOTre = false;
    // A two or three shows that an ace in a run is low; jokers are left out of this test.
    for (const carta* c : carte) {
        const int n = numeroDi(c);
        if (!c->isJolly() && (n == 2 || n == 3))
            dueOTre = true;
    }
    const int numeroJolly = verdetto.numerojolly ? verdetto.numerojolly->toInt() : 0;
    int totale = 0;
    for (const carta* c : carte) {
        if (c->isJolly()) {
            // A joker as a high ace (14), or as an ace in a set, adds 11; from 11 to 13 it adds
            // 10; otherwise its own number, so a low ace in a run adds 1.
            if (numeroJolly == 14 ||
                (verdetto.myenumTipo == risultatoAttacco::Combinazione && numeroJolly == 1))
                totale += 11;
            else if (numeroJolly >= 11)
                totale += 10;
            else
                totale += numeroJolly;
        } else if (numeroDi(c) == 1 && verdetto.myenumTipo == risultatoAttacco::Scala) {
            totale += dueOTre ? 1 : 11;
        } else {
            totale += punti(c);
        }
    }
    return totale;
}

// Returns null for an empty hand. The name decides ties, so the order of the hand does not matter
// when names differ.
carta* scarto(const ListaCarte& hand) {
    carta* scelta = nullptr;
    for (carta* c : hand) {
        if (!scelta) {
            scelta = c;
            continue;
        }
        // A joker gives way to the first other card and never replaces one.
        if (scelta->isJolly() != c->isJolly()) {
            if (scelta->isJolly())
                scelta = c;
            continue;
        }
        const int pc = punti(c), ps = punti(scelta);
        if (pc > ps || (pc == ps && c->nome < scelta->nome))
            scelta = c;
    }
    return scelta;
}

int penalita(const ListaCarte& hand) {
    if (hand.size() == 13)
        return 100;
    // An ace alone counts 1 but 11 in a larger hand; an empty hand falls through to the sum and
    // gives 0.
    if (hand.size() == 1)
        return numeroDi(hand.first()) == 1 ? 1 : punti(hand.first());
    int totale = 0;
    for (const carta* c : hand)
        totale += punti(c);
    return totale;
}

} // namespace SeatStrategy
