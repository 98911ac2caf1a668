#pragma once

#include "Controller/carta.h"

#include <QString>

#include <optional>

// The verdict of the meld validator on a selection of cards: refused, a set or
// a run, where its joker stands and in which order the meld is shown.
//
// The joker's text fields start as "NOTHING"; an accepted verdict writes them
// all, and a meld without a joker carries no value (nullopt), which a move
// text writes as "null".
class risultatoAttacco {
public:
    enum Tipo { Rifiutato = 0, Combinazione = 1, Scala = 2, JollyRifiutato = 10 };

    // No list at all (nullopt) is a refusal of its own kind, apart from an
    // empty list: the table tells them apart.
    explicit risultatoAttacco(std::optional<ListaCarte> arrayCarte = ListaCarte(),
                              int enumTipo = Rifiutato);

    // Neither refused (type 0) nor empty: the only verdicts the table lays.
    bool accettato() const;

    int myenumTipo = Rifiutato;
    bool jollyusato = false;
    std::optional<QString> semejolly = QStringLiteral("NOTHING");
    std::optional<QString> numerojolly = QStringLiteral("NOTHING");
    carta* cartajolly = nullptr; // read only when jollyusato
    std::optional<QString> cartajollyKey = QStringLiteral("NOTHING");
    QString semeTentataScala = QStringLiteral("no");
    QString numeroTentataCombinazione = QStringLiteral("no");
    bool Duejolly = false;
    std::optional<ListaCarte> myarrayCarte;
};
