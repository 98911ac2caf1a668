// The covered deck rebuilt from the pile keeps every card of the hand in
// the deck exactly once: a card drawn before the rebuild is still found by
// its name (a received meld with it is laid, the hand's end clears it).

#include "Controller/mazzo.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

namespace {

QString ordine(quint32 seme) {
    QStringList n = carta::tuttiNomi();
    QRandomGenerator gen(seme);
    std::shuffle(n.begin(), n.end(), gen);
    return n.join(QString());
}

QStringList nomiDelMazzo(const mazzo& m) {
    QStringList out;
    for (const carta* c : m.myMazzo)
        out.append(c->nome);
    return out;
}

TEST(MazzoRiciclo, EveryCardStaysInTheDeckOnceAcrossRebuilds) {
    for (const int posti : {2, 4}) {
        mazzo m(13, 1, "F", ordine(11), posti == 4 ? 2 : 1);
        // Each draw kept in the hand every other time, so that cards from
        // the tail of the deck are held when it is rebuilt; two rebuilds.
        QStringList tenute;
        int giro = 0;
        for (int rebuild = 0; rebuild < 2; ++rebuild) {
            while (m.getNumCarteCoperte() > 0) {
                carta* c = m.pescaCartaDalMazzo(true);
                ASSERT_NE(c, nullptr);
                if (++giro % 2 == 0) {
                    m.scartacarta(c, true);
                } else {
                    tenute.append(c->nome);
                }
            }
            const QString prossima = m.topcartaMazzo() ? m.topcartaMazzo()->nome : QString();
            ASSERT_FALSE(m.ricostruisciMazzoCoperto().isEmpty()) << posti;
            const QStringList nomi = nomiDelMazzo(m);
            EXPECT_EQ(QSet<QString>(nomi.begin(), nomi.end()).size(), 108) << posti;
            for (const QString& n : tenute)
                EXPECT_TRUE(nomi.contains(n)) << posti << " " << n.toStdString();
            // The draws go on where they were: the card still covered first.
            if (!prossima.isEmpty())
                EXPECT_EQ(m.topcartaMazzo()->nome, prossima) << posti;
        }
    }
}

} // namespace
