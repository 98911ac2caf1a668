#pragma once

// The opening and the jokers on a real table against a real stand-in on
// loopback, on the manual clock. I sit at seat 1 and play first; the other
// seat is an account that never plays, so every request the stand-in logs
// in the first turn is mine.

#include "Mobile/Viewer/RegoleTavolo.h"
#include "table_fixture.h"

namespace regole_e2e {

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// A two-seat deck: my 13 cards, the pile card, then the covered cards in
// draw order; the opponent gets 13 of the rest.
inline QString mazzo2(const QString& mie, const QString& monte, const QString& pescate) {
    QStringList io = mie.split(' ', Qt::SkipEmptyParts);
    QStringList coperte = pescate.split(' ', Qt::SkipEmptyParts);
    QStringList resto;
    for (const QString& n : carta::tuttiNomi()) {
        if (!io.contains(n) && n != monte && !coperte.contains(n))
            resto.append(n);
    }
    QStringList out = io;
    for (int i = 0; i < 13; ++i)
        out.append(resto.takeFirst());
    out.append(monte);
    out += coperte;
    out += resto;
    return out.join(QString());
}

class TavoloRegole : public tavolo::TableFixture {
protected:
    void SetUp() override {
        tavolo::TableFixture::SetUp();
        avvia();
        m_altro = conto(QStringLiteral("altro"));
    }

    void TearDown() override {
        m_tavolo = nullptr;
        tavolo::TableFixture::TearDown();
        m_standin->expectNoViolations();
        PubSettings::serveraddress.clear();
    }

    // My table at a game dealt with that deck, my turn begun.
    void siedi(const QString& deck) {
        const tavolo::Gioco g =
            nuovoGioco(2, 101, {m_io, m_altro}, {{"deck", deck}, {"dealer", "1"}});
        m_tavolo = tavolo::TableFixture::siedi(g, 1, 2, m_io);
        ASSERT_TRUE(gira([&] { return fase() == 1 && carte().mazzocartecop; }));
    }

    int fase() const { return m_tavolo->sgioco ? m_tavolo->sgioco->fasegalmoro : -1; }
    ::mazzo& carte() const { return *m_tavolo->sgioco->mazzopartita; }
    sprCombSeq* mio(int i) const { return m_tavolo->gestoreAttacchiMIO->slot(i); }

    // The deck draw tapped, and stored.
    void pescaDalMazzo() {
        tocca(carte().mazzocartecop);
        ASSERT_TRUE(gira([&] { return fase() == 2 && !m_tavolo->isPresaRunning; }));
    }

    // The named hand cards selected by taps, then own slot i tapped.
    void cala(int i, const QString& nomi) {
        for (const QString& n : nomi.split(' ', Qt::SkipEmptyParts)) {
            carta* c = carte().dmiecarte.value(n, nullptr);
            ASSERT_NE(c, nullptr) << n.toStdString();
            toccaCarta(c);
            ASSERT_TRUE(c->selected) << n.toStdString();
        }
        tocca(mio(i));
    }

    // My move inserts in the order stored: MOVE, MOVETYPE, MOVEIDX.
    QList<QStringList> inserti() const {
        QList<QStringList> out;
        for (const Standin::Record& r : m_standin->requests("INSERTMOVEGAME")) {
            if (r.vars.value("PLAYERTYPE") == "1")
                out.append(
                    {r.vars.value("MOVE"), r.vars.value("MOVETYPE"), r.vars.value("MOVEIDX")});
        }
        // A retried insert repeats its index: one row per index.
        QList<QStringList> unici;
        for (const QStringList& r : out) {
            if (unici.isEmpty() || unici.last()[2] != r[2])
                unici.append(r);
        }
        return unici;
    }

    MarvinoMob* m_tavolo = nullptr;
    int m_altro = 0;
};

} // namespace regole_e2e
