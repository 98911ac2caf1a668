#pragma once

// A game session fed by hand, with no server: the replies the session would
// receive are handed to its readers directly.

#include "Controller/carta.h"
#include "Controller/gioco.h"
#include "Platform/UrlVars.h"

#include <QList>
#include <QString>

#include <memory>

// Reaches the reply readers directly, as a reply from the server would.
class giocoTest {
public:
    static bool info(gioco& g, const UrlVars& v) { return g.leggiInfoTavolo(v); }
    static void keepAlive(gioco& g, const QByteArray& body) { g.keepAliveComplete(body); }
    static void poll(gioco& g, const QByteArray& body) { g.getmossecomplete(body); }
};

namespace sessione_prova {

// The 108 names in their plain order: seat 1 gets the hearts, seat 2 the
// diamonds (at four seats seat 3 the clubs, seat 4 the spades).
inline QString mazzoValido() {
    return carta::tuttiNomi().join(QString());
}

// Seat mia of n, at an address nothing answers on; at four seats nobody is
// out unless fuori says so.
inline std::unique_ptr<gioco> sessione(int mia, int n,
                                       std::shared_ptr<GiocatoriFuori> fuori = nullptr) {
    if (!fuori) {
        fuori = std::make_shared<GiocatoriFuori>();
        if (n == 4) {
            for (int k = 0; k < 4; ++k)
                (*fuori)[k] = false;
        }
    }
    return std::make_unique<gioco>(QStringLiteral("77"), QStringLiteral("http://127.0.0.1:9/"), mia,
                                   1001, n, QStringLiteral("F"), n == 4 ? 2 : 1, fuori,
                                   QStringLiteral("db"), nullptr);
}

// A table-info reply of a full table with those totals, target 101.
inline UrlVars infoCompleta(int n, QList<int> scores = {}) {
    UrlVars v{{"dealer", "1"},     {"numteam", "2"},   {"deck", mazzoValido()}, {"matchidx", "1"},
              {"winscore", "101"}, {"winpoints", "2"}, {"friendly", "0"}};
    for (int k = 1; k <= n; ++k) {
        v.insert(QStringLiteral("score%1").arg(k), QString::number(scores.value(k - 1, 0)));
        v.insert(QStringLiteral("player%1").arg(k), QString::number(100 + k));
        v.insert(QStringLiteral("player%1name").arg(k), QStringLiteral("Nome%1 Cognome").arg(k));
        v.insert(QStringLiteral("p%1keepalive").arg(k), QStringLiteral("20261207100000"));
    }
    return v;
}

} // namespace sessione_prova
