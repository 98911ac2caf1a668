#include "Controller/mazzo.h"
#include "core_fixture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <memory>

namespace {

// An order string: the 108 names shuffled by a fixed seed, as the server
// would send it.
QString ordine(quint32 seme = 7) {
    QStringList n = carta::tuttiNomi();
    QRandomGenerator gen(seme);
    std::shuffle(n.begin(), n.end(), gen);
    return n.join(QString());
}

QString alPosto(const QString& ord, int i) {
    return ord.mid(i * 4, 4);
}

// Names of positions [da, a] of the order string, in order.
QString posizioni(const QString& ord, int da, int a) {
    QStringList out;
    for (int i = da; i <= a; ++i)
        out.append(alPosto(ord, i));
    return out.join(' ');
}

DizionarioGiocatoriFuori fuori(std::initializer_list<int> offsets) {
    DizionarioGiocatoriFuori d{{0, false}, {1, false}, {2, false}, {3, false}};
    for (int o : offsets)
        d[o] = true;
    return d;
}

// The seat at offset k from the local seat.
int postoA(int locale, int k) {
    return (locale - 1 + k) % 4 + 1;
}

TEST(Mazzo, OrderStringIsChecked) {
    const QString ok = ordine();
    EXPECT_TRUE(mazzo::ordineValido(ok));
    QString doppia = ok;
    doppia.replace(0, 4, alPosto(ok, 1)); // a card twice, one missing
    const QString casi[] = {
        QString(),
        ok.left(428),
        ok + "c011",
        doppia,
        QString(ok).replace(0, 4, "c141"),
        QString(ok).replace(0, 4, "x011"),
        QString(ok).replace(0, 4, "j171"),
        QString(ok).replace(0, 4, "c013"),
        QString(ok).replace(0, 4, "c0 1"),
        QString(ok).replace(ok.indexOf("j151"), 4, "j153"),
    };
    for (const QString& c : casi) {
        EXPECT_FALSE(mazzo::ordineValido(c)) << c.left(12).toStdString();
        mazzo m(13, 1, "F", c, 1);
        EXPECT_FALSE(m.isValido());
        EXPECT_EQ(m.getNumCarteCoperte(), 0);
        EXPECT_EQ(m.pescaCartaDalMazzo(true), nullptr);
        EXPECT_TRUE(m.dmiecarte.isEmpty());
    }
    mazzo senzaStile(13, 1, "", ok, 1);
    EXPECT_FALSE(senzaStile.isValido());
}

TEST(Mazzo, TwoSeatsFromEitherSeat) {
    const QString ord = ordine();
    for (int locale : {1, 2}) {
        mazzo m(13, locale, "F", ord, 1);
        const int mia = locale - 1;
        const int sua = 1 - mia;
        EXPECT_EQ(nomi(m.dmiecarte), posizioni(ord, mia * 13, mia * 13 + 12)) << locale;
        EXPECT_EQ(nomi(m.davvcarte), posizioni(ord, sua * 13, sua * 13 + 12)) << locale;
        EXPECT_EQ(nomi(m.dmontedegliscarti), alPosto(ord, 26));
        EXPECT_EQ(m.keytopmonte, alPosto(ord, 26));
        EXPECT_EQ(m.getNumCarteCoperte(), 81);
        EXPECT_EQ(m.topcartaMazzo()->nome, alPosto(ord, 27));
        ASSERT_NE(m.mazzocartecop, nullptr);
        EXPECT_TRUE(m.mazzocartecop->nome.isEmpty());
        EXPECT_EQ(m.pescaCartaDalMazzo(true)->nome, alPosto(ord, 27));
        EXPECT_EQ(m.dmiecarte.size(), 14);
        EXPECT_EQ(m.pescaCartaDalMazzo(false, 1)->nome, alPosto(ord, 28));
        EXPECT_EQ(m.davvcarte.size(), 14);
        EXPECT_EQ(m.getNumCarteCoperte(), 79);
    }
}

TEST(Mazzo, FourSeatsFromEverySeat) {
    const QString ord = ordine();
    for (int locale = 1; locale <= 4; ++locale) {
        mazzo m(13, locale, "F", ord, 2, fuori({}), locale);
        auto fetta = [&](int seat) {
            return posizioni(ord, (seat - 1) * 13, (seat - 1) * 13 + 12);
        };
        EXPECT_EQ(nomi(m.dmiecarte), fetta(locale));
        EXPECT_EQ(nomi(m.davv1carte), fetta(postoA(locale, 1)));
        EXPECT_EQ(nomi(m.davv2carte), fetta(postoA(locale, 2)));
        EXPECT_EQ(nomi(m.davv3carte), fetta(postoA(locale, 3)));
        EXPECT_EQ(m.keytopmonte, alPosto(ord, 52));
        EXPECT_EQ(m.getNumCarteCoperte(), 54);
        EXPECT_TRUE(m.myMazzoAvanzate.isEmpty());
        // Another player's draw lands in that player's hand.
        const int altro = postoA(locale, 2);
        carta* c = m.pescaCartaDalMazzo(false, 1, locale, altro);
        EXPECT_EQ(c->nome, alPosto(ord, 53));
        EXPECT_TRUE(m.davv2carte.contains(c->nome));
        EXPECT_EQ(m.numcartetoltedalmazzo, 54);
    }
}

TEST(Mazzo, CountsAfterTheDealWithPlayersOut) {
    const QString ord = ordine();
    EXPECT_EQ(mazzo(13, 3, "F", ord, 2, fuori({}), 3).getNumCarteCoperte(), 54);
    EXPECT_EQ(mazzo(13, 3, "F", ord, 2, fuori({2}), 3).getNumCarteCoperte(), 67);
    EXPECT_EQ(mazzo(13, 3, "F", ord, 2, fuori({1, 3}), 3).getNumCarteCoperte(), 80);
}

// Seat 1 of seat 3 at offset 2: his 13 cards form the leftover pile, by suit
// code descending (q, p, j, f, c), within one letter by position in the order.
TEST(Mazzo, LeftoverPileIsDrawnFirstInAFixedOrder) {
    const QString ord = ordine();
    mazzo m(13, 3, "F", ord, 2, fuori({2}), 3);
    QList<int> attese;
    for (int i = 0; i < 13; ++i)
        attese.append(i); // seat 1 = positions 0..12
    std::stable_sort(attese.begin(), attese.end(), [&](int a, int b) {
        return ord.at(a * 4).unicode() > ord.at(b * 4).unicode();
    });
    QStringList attesi;
    for (int i : attese)
        attesi.append(alPosto(ord, i));
    EXPECT_EQ(nomi(m.myMazzoAvanzate), attesi.join(' '));
    EXPECT_EQ(m.davv2carte.size(), 13); // his slice stays in his hand
    QStringList pescate;
    for (int i = 0; i < 13; ++i)
        pescate.append(m.pescaCartaDalMazzo(true)->nome);
    EXPECT_EQ(pescate.join(' '), attesi.join(' '));
    EXPECT_EQ(m.numcartetoltedalmazzo, 53);
    EXPECT_EQ(m.pescaCartaDalMazzo(true)->nome, alPosto(ord, 53));
}

// The same order string with the same player out (the same seat, seen from
// each phone at its own offset) gives every phone the same draws.
TEST(Mazzo, SameDrawsFromEveryLocalSeat) {
    const QString ord = ordine(11);
    for (int assente = 1; assente <= 4; ++assente) {
        QStringList riferimento;
        for (int locale = 1; locale <= 4; ++locale) {
            if (locale == assente)
                continue;
            const int offset = (assente - locale + 4) % 4;
            mazzo m(13, locale, "F", ord, 2, fuori({offset}), locale);
            QStringList pescate;
            while (carta* c = m.pescaCartaDalMazzo(true))
                pescate.append(c->nome);
            if (riferimento.isEmpty())
                riferimento = pescate;
            EXPECT_EQ(pescate, riferimento) << "absent " << assente << " local " << locale;
        }
        EXPECT_EQ(riferimento.size(), 13 + 55);
    }
}

TEST(Mazzo, DrawThatEmptiesTheCoveredDeck) {
    const QString ord = ordine();
    mazzo due(13, 1, "F", ord, 1);
    for (int i = 0; i < 80; ++i)
        due.pescaCartaDalMazzo(true);
    EXPECT_EQ(due.getNumCarteCoperte(), 1);
    EXPECT_EQ(due.pescaCartaDalMazzo(true)->nome, alPosto(ord, 107));
    EXPECT_EQ(due.getNumCarteCoperte(), 0);
    EXPECT_EQ(due.topcartaMazzo(), nullptr);
    EXPECT_EQ(due.pescaCartaDalMazzo(true), nullptr); // refused, nothing changes
    EXPECT_EQ(due.dmiecarte.size(), 13 + 81);

    // Four seats count one less: 0 while position 107 is still covered.
    mazzo quattro(13, 2, "F", ord, 2, fuori({}), 2);
    for (int i = 0; i < 54; ++i)
        quattro.pescaCartaDalMazzo(true);
    EXPECT_EQ(quattro.getNumCarteCoperte(), 0);
    EXPECT_EQ(quattro.topcartaMazzo()->nome, alPosto(ord, 107));
    // With nothing recycled the last card can still be drawn; the count stays 0.
    EXPECT_EQ(quattro.pescaCartaDalMazzo(true)->nome, alPosto(ord, 107));
    EXPECT_EQ(quattro.getNumCarteCoperte(), 0);
    EXPECT_EQ(quattro.pescaCartaDalMazzo(true), nullptr);
}

TEST(Mazzo, DiscardAndPileDraw) {
    const QString ord = ordine();
    mazzo m(13, 1, "F", ord, 1);
    carta* mia = *m.dmiecarte.find(alPosto(ord, 0));
    m.scartacarta(mia, true);
    EXPECT_FALSE(m.dmiecarte.contains(mia->nome));
    EXPECT_EQ(m.keytopmonte, mia->nome);
    EXPECT_EQ(nomi(m.dmontedegliscarti), alPosto(ord, 26) + " " + mia->nome);

    EXPECT_EQ(m.pescaCarteDalMonteDegliScarti(false, 1), mia); // the same object
    EXPECT_TRUE(m.davvcarte.contains(mia->nome));
    EXPECT_EQ(m.keytopmonte, mia->nome);                       // kept until the next discard
    EXPECT_EQ(m.pescaCarteDalMonteDegliScarti(true), nullptr); // no second pile draw

    // A received discard: the hand's card leaves, the card built from the
    // move goes on the pile in its place.
    Carte carte;
    carta* ricevuta = carte(alPosto(ord, 13));
    m.scartacarta(ricevuta, false, 1);
    EXPECT_FALSE(m.davvcarte.contains(ricevuta->nome));
    EXPECT_EQ(m.dmontedegliscarti.value(ricevuta->nome), ricevuta);
}

TEST(Mazzo, FourSeatDiscardAndMeldRemoval) {
    const QString ord = ordine();
    mazzo m(13, 3, "F", ord, 2, fuori({}), 3);
    // Seat 1 is at offset 2 from seat 3.
    carta* suo = *m.davv2carte.find(alPosto(ord, 0));
    m.scartacarta2v2(suo, false, 3, 1);
    EXPECT_FALSE(m.davv2carte.contains(suo->nome));
    EXPECT_EQ(m.keytopmonte, suo->nome);

    Carte carte;
    DizionarioCarte meld = carte.dizionario(posizioni(ord, 1, 3) + " " + alPosto(ord, 40));
    m.rimuovicarte(meld, 1, 3, 1);
    EXPECT_EQ(m.davv2carte.size(), 9);
    EXPECT_EQ(m.davv1carte.size(), 13); // a name of another hand is ignored
}

// The covered deck rebuilt from the pile: the pile's cards except its top,
// in discard order, after anything still undrawn; the same on every seat.
TEST(Mazzo, RecycledDeckIsTheSameOnEverySeat) {
    const QString ord = ordine(3);
    QStringList riferimento;
    for (int locale = 1; locale <= 4; ++locale) {
        mazzo m(13, locale, "F", ord, 2, fuori({}), locale);
        // Every seat discards in turn: seat 1, 4, 3, 2, ..., drawing first.
        QStringList scartate;
        int turno = 0;
        const int giro[] = {1, 4, 3, 2};
        while (m.getNumCarteCoperte() > 0) {
            const int chi = giro[turno++ % 4];
            const bool mio = chi == locale;
            carta* c = m.pescaCartaDalMazzo(mio, 1, locale, chi);
            ASSERT_NE(c, nullptr);
            m.scartacarta2v2(c, mio, locale, chi);
            scartate.append(c->nome);
        }
        const QString top = m.keytopmonte;
        const QString primaRimasta = m.topcartaMazzo()->nome;
        const ListaCarte riciclate = m.ricostruisciMazzoCoperto();
        ASSERT_FALSE(riciclate.isEmpty());
        EXPECT_EQ(nomi(m.dmontedegliscarti), top);
        EXPECT_EQ(riciclate.size(), scartate.size()); // the first pile card included
        EXPECT_EQ(riciclate.last()->nome, scartate.at(scartate.size() - 2));
        EXPECT_EQ(m.topcartaMazzo()->nome, primaRimasta); // undrawn first
        QStringList nuove;
        while (carta* c = m.pescaCartaDalMazzo(true))
            nuove.append(c->nome);
        EXPECT_EQ(nuove.size(), riciclate.size() + 1);
        if (riferimento.isEmpty())
            riferimento = nuove;
        EXPECT_EQ(nuove, riferimento) << locale;
    }
}

TEST(Mazzo, NothingToRecycleRefusesTheDraw) {
    const QString ord = ordine();
    mazzo m(13, 1, "F", ord, 1);
    while (m.pescaCartaDalMazzo(true)) {
    }
    EXPECT_TRUE(m.ricostruisciMazzoCoperto().isEmpty()); // only the top is there
    EXPECT_EQ(m.pescaCartaDalMazzo(true), nullptr);

    carta* c = m.dmiecarte.at(0).second;
    m.scartacarta(c, true);
    const ListaCarte r = m.ricostruisciMazzoCoperto();
    EXPECT_EQ(nomi(r), alPosto(ord, 26));
    EXPECT_EQ(m.getNumCarteCoperte(), 1);
    EXPECT_EQ(m.keytopmonte, c->nome);
    EXPECT_EQ(m.pescaCartaDalMazzo(true)->nome, alPosto(ord, 26));
}

} // namespace
