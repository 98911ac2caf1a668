#include "Controller/mazzo.h"

#include <QSet>

#include <algorithm>

namespace {

constexpr int kCarte = 108;

int modulo(int a, int m) {
    const int r = a % m;
    return r < 0 ? r + m : r;
}

} // namespace

bool mazzo::ordineValido(QStringView mazzostr) {
    if (mazzostr.size() != kCarte * 4)
        return false;
    QSet<QStringView> visti;
    visti.reserve(kCarte);
    for (int i = 0; i < kCarte; ++i) {
        const QStringView nome = mazzostr.mid(i * 4, 4);
        if (!carta::nomeValido(nome) || visti.contains(nome))
            return false;
        visti.insert(nome);
    }
    return true; // 108 distinct names of the deck are the whole deck
}

mazzo::mazzo(int mynumcarteinmano, int giocatore, const QString& tipo, const QString& mazzostr,
             int mytipopartita, const DizionarioGiocatoriFuori& dGiocatoriFuori, int myposition)
    : mytipo(tipo), numcarteinmano(mynumcarteinmano), tipopartita(mytipopartita),
      _mydGiocatoriFuori(dGiocatoriFuori) {
    const int posti = quattroPosti() ? 4 : 2;
    const int n = numcarteinmano;
    if (tipo.isEmpty() || n <= 0 || n * posti + 1 >= kCarte || !ordineValido(mazzostr))
        return;

    myMazzo.reserve(kCarte);
    for (int i = 0; i < kCarte; ++i)
        myMazzo.append(
            carta::daNome(QStringView(mazzostr).mid(i * 4, 4), mytipo, giocatore, &m_proprietario));

    auto fetta = [&](int k, DizionarioCarte& mano) {
        for (int i = k * n; i < (k + 1) * n; ++i)
            mano.insert(myMazzo.at(i)->nome, myMazzo.at(i));
    };
    if (!quattroPosti()) {
        fetta(modulo(giocatore - 1, 2), dmiecarte);
        fetta(modulo(giocatore, 2), davvcarte);
    } else {
        fetta(modulo(giocatore - 1, 4), dmiecarte);
        fetta(modulo(giocatore, 4), davv1carte);
        fetta(modulo(giocatore + 1, 4), davv2carte);
        fetta(modulo(giocatore + 2, 4), davv3carte);

        // The leftover pile: the hands of the players who are out, by suit
        // code descending (q, p, j, f, c) and, within one suit letter, by
        // position in the order string, so that every phone draws them alike.
        QList<int> posizioni;
        for (int key = 1; key <= 3; ++key) {
            if (!_mydGiocatoriFuori.value(key, false))
                continue;
            const int k = modulo(giocatore - 1 + key, 4);
            for (int i = k * n; i < (k + 1) * n; ++i)
                posizioni.append(i);
        }
        std::sort(posizioni.begin(), posizioni.end());
        std::stable_sort(posizioni.begin(), posizioni.end(), [this](int a, int b) {
            return myMazzo.at(a)->semenumeric > myMazzo.at(b)->semenumeric;
        });
        for (int i : posizioni)
            myMazzoAvanzate.append(myMazzo.at(i));
        dimMazzoAvanzate = int(myMazzoAvanzate.size());
    }

    carta* primo = myMazzo.at(n * posti);
    dmontedegliscarti.insert(primo->nome, primo);
    keytopmonte = primo->nome;
    numcartetoltedalmazzo = n * posti + 1;

    mazzocartecop = new carta(QStringLiteral("-1"), QString(), -1, QString(), 0, &m_proprietario);
    mazzocartecop->setcartadorsofrancese(myMazzo.at(numcartetoltedalmazzo)->numeromazzo);
}

mazzo::~mazzo() = default;

DizionarioCarte* mazzo::manoDelPosto(int seat, int miaposizione) {
    if (seat < 1 || seat > 4)
        return nullptr;
    switch (modulo(seat - miaposizione, 4)) {
    case 1:
        return &davv1carte;
    case 2:
        return &davv2carte;
    case 3:
        return &davv3carte;
    default:
        return nullptr;
    }
}

void mazzo::mettiInMano(carta* c, bool miop, int p, int miaposizione, int player) {
    DizionarioCarte* mano = nullptr;
    if (miop)
        mano = &dmiecarte;
    else if (!quattroPosti())
        mano = p == 1 ? &davvcarte : nullptr;
    else
        mano = manoDelPosto(player, miaposizione);
    if (mano)
        mano->insert(c->nome, c);
}

carta* mazzo::pescaCartaDalMazzo(bool miop, int p, int miaposizione, int player) {
    carta* c = nullptr;
    if (quattroPosti() && numcartetoltedalmazzoAvanzate < myMazzoAvanzate.size()) {
        c = myMazzoAvanzate.at(numcartetoltedalmazzoAvanzate++);
    } else if (numcartetoltedalmazzo >= 0 && numcartetoltedalmazzo < myMazzo.size()) {
        c = myMazzo.at(numcartetoltedalmazzo++);
    } else {
        return nullptr;
    }
    mettiInMano(c, miop, p, miaposizione, player);
    return c;
}

carta* mazzo::pescaCarteDalMonteDegliScarti(bool miop, int p, int miaposizione, int player) {
    carta* c = dmontedegliscarti.value(keytopmonte, nullptr);
    if (!c)
        return nullptr;
    dmontedegliscarti.remove(keytopmonte);
    // At two seats a pile card not taken by the local player goes to the
    // opponent whatever p says.
    mettiInMano(c, miop, quattroPosti() ? p : 1, miaposizione, player);
    return c;
}

void mazzo::scartacarta(carta* c, bool miop, int p) {
    if (!c)
        return;
    if (miop)
        dmiecarte.remove(c->nome);
    else if (!quattroPosti() && p == 1)
        davvcarte.remove(c->nome);
    sulMonte(c);
}

void mazzo::scartacarta2v2(carta* c, bool miop, int miaposizione, int p) {
    if (!c)
        return;
    if (miop) {
        dmiecarte.remove(c->nome);
    } else if (DizionarioCarte* mano = manoDelPosto(p, miaposizione)) {
        mano->remove(c->nome);
    }
    sulMonte(c);
}

void mazzo::sulMonte(carta* c) {
    // Taken out first so that the pile's order stays the discard order.
    dmontedegliscarti.remove(c->nome);
    dmontedegliscarti.insert(c->nome, c);
    keytopmonte = c->nome;
}

void mazzo::rimuovicarte(const DizionarioCarte& d, int, int miaposizione, int player) {
    DizionarioCarte* mano = quattroPosti() ? manoDelPosto(player, miaposizione) : &davvcarte;
    if (!mano)
        return;
    for (const auto& e : d)
        mano->remove(e.first);
}

int mazzo::getNumCarteCoperte() const {
    if (!isValido())
        return 0;
    if (!quattroPosti())
        return kCarte - numcartetoltedalmazzo;
    // One less than what is left, so never below 0: the last card, drawn when
    // nothing could be recycled, must not show a count of -1.
    return std::max(0, kCarte - numcartetoltedalmazzo + (dimMazzoAvanzate - 1) -
                           numcartetoltedalmazzoAvanzate);
}

carta* mazzo::topcartaMazzo() const {
    if (numcartetoltedalmazzo < 0 || numcartetoltedalmazzo >= myMazzo.size())
        return nullptr;
    return myMazzo.at(numcartetoltedalmazzo);
}

ListaCarte mazzo::ricostruisciMazzoCoperto() {
    ListaCarte riciclate;
    for (const auto& e : dmontedegliscarti) {
        if (e.first != keytopmonte)
            riciclate.append(e.second);
    }
    if (riciclate.isEmpty() || !isValido())
        return {};

    ListaCarte sequenza;
    for (int i = std::max(numcartetoltedalmazzo, 0); i < myMazzo.size(); ++i)
        sequenza.append(myMazzo.at(i));
    // The names are distinct, so this never cuts a real pile; it only keeps a
    // pile filled from outside the deck within the 108 places.
    const qsizetype posto = kCarte - sequenza.size();
    if (riciclate.size() > posto)
        riciclate.resize(posto);
    if (riciclate.isEmpty())
        return {};
    sequenza.append(riciclate);

    // The deck stays every card of the hand once (cards in hands and melds
    // are looked up in it): the cards drawn and not recycled move in front,
    // in their order, so that overwriting the tail never drops one.
    ListaCarte davanti;
    for (int i = 0; i < std::max(numcartetoltedalmazzo, 0) && i < myMazzo.size(); ++i) {
        if (!riciclate.contains(myMazzo.at(i)))
            davanti.append(myMazzo.at(i));
    }
    const int inizio = kCarte - int(sequenza.size());
    if (davanti.size() == inizio && myMazzo.size() == kCarte) {
        for (int i = 0; i < inizio; ++i)
            myMazzo[i] = davanti.at(i);
    }
    for (int i = 0; i < sequenza.size(); ++i)
        myMazzo[inizio + i] = sequenza.at(i);
    numcartetoltedalmazzo = inizio;
    for (carta* c : riciclate)
        dmontedegliscarti.remove(c->nome);
    return riciclate;
}
