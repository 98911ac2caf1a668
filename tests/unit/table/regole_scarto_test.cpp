// The discard's table rules: their order, the attachability check and its
// counter of refused attachable cards.
#include "regole_fixture.h"

namespace {

using RegoleTavolo::DatiScarto;
using RegoleTavolo::EsitoScarto;
using RegoleTavolo::Rifiuto;

// A table with a run of hearts on my slot 0 and, on the opponent's slot, a
// set of fives. The other six banco are empty.
struct Tavolo {
    Carte carte;
    Slots banco;
    RegoleTavolo::SlotInOrdine ordine;
    Tavolo() {
        banco.con(carte, "c071 c081 c091", 1);
        for (int i = 0; i < 3; ++i)
            banco.nuovo(1);
        banco.con(carte, "q051 f051 p051", 2);
        for (int i = 0; i < 3; ++i)
            banco.nuovo(2);
        ordine = banco.tutti();
    }
    DatiScarto dati(carta* candidato, int inMano) {
        DatiScarto d;
        d.numcartepropriesel = 1;
        d.candidato = candidato;
        d.carteInMano = inMano;
        return d;
    }
};

TEST(RegoleScarto, AttachableToOwnOrOpponentsMeldsOnly) {
    Tavolo t;
    struct Caso {
        const char* carta;
        bool attaccabile;
    } casi[] = {
        {"c061", true},  // below my run
        {"c101", true},  // above it
        {"c052", true},  // the set's missing suit, on the opponent's slot
        {"c121", false}, // fits nowhere
        {"q052", false}, // a set holds each suit once
        {"j151", true},  // a joker extends the run
    };
    for (const Caso& c : casi) {
        carta* k = t.carte(QString::fromLatin1(c.carta));
        EXPECT_EQ(RegoleTavolo::attaccabile(k, t.ordine), c.attaccabile) << c.carta;
        // The check leaves nothing behind: display order and face values.
        EXPECT_EQ(nomi(t.ordine[0]->carteArray), QStringLiteral("c071 c081 c091"));
        EXPECT_EQ(nomi(t.ordine[4]->carteArray), QStringLiteral("q051 f051 p051"));
        EXPECT_EQ(k->numero, k->nome.mid(1, 2));
        if (k->isJolly()) {
            EXPECT_EQ(k->semeOrdineNumerico, 5);
            EXPECT_EQ(k->seme, QStringLiteral("j"));
        }
    }
}

TEST(RegoleScarto, EmptySlotsNeverTakeASingleCard) {
    Carte carte;
    Slots banco;
    for (int i = 0; i < 8; ++i)
        banco.nuovo(i < 4 ? 1 : 2);
    EXPECT_FALSE(RegoleTavolo::attaccabile(carte("c011"), banco.tutti()));
    EXPECT_FALSE(RegoleTavolo::attaccabile(carte("j161"), banco.tutti()));
}

TEST(RegoleScarto, ChecksInTheirOrder) {
    Tavolo t;
    carta* libera = t.carte("c121"); // fits nowhere
    carta* buona = t.carte("c101");  // extends my run
    carta* dalMonte = t.carte("f131");
    struct Caso {
        const char* nome;
        DatiScarto dati;
        EsitoScarto esito;
        Rifiuto rifiuto;
    };
    auto d = [&](carta* c, auto&& cambia) {
        DatiScarto x = t.dati(c, 5);
        cambia(x);
        return x;
    };
    const Caso casi[] = {
        {"joker taken back and still in hand",
         d(buona,
           [](auto& x) {
               x.chiaveJollyRipreso = "j151";
               x.numcartepropriesel = 3;
               x.checkApertura = true;
           }),
         EsitoScarto::Rifiutato, Rifiuto::JollyRipresoNonGiocato},
        {"no card selected", d(nullptr, [](auto& x) { x.numcartepropriesel = 0; }),
         EsitoScarto::Rifiutato, Rifiuto::ScartaUnaSola},
        {"two cards selected", d(libera, [](auto& x) { x.numcartepropriesel = 2; }),
         EsitoScarto::Rifiutato, Rifiuto::ScartaUnaSola},
        {"the card just drawn from the pile",
         d(dalMonte, [](auto& x) { x.solounacartasulmonte = "f131"; }), EsitoScarto::Rifiutato,
         Rifiuto::CartaAppenaPescataMonte},
        {"attachable, before the opening check", d(buona, [](auto& x) { x.checkApertura = true; }),
         EsitoScarto::Rifiutato, Rifiuto::CartaBuonaPerAttacco},
        {"opening in progress", d(libera, [](auto& x) { x.checkApertura = true; }),
         EsitoScarto::Rifiutato, Rifiuto::NonHaiFatto40},
        {"joker meld pending", d(libera, [](auto& x) { x.jollyInAttesa = true; }),
         EsitoScarto::ConfermaJollyPoiScarta, Rifiuto::Nessuno},
        {"after a deck draw no card is blocked", d(dalMonte, [](auto&) {}), EsitoScarto::Scarta,
         Rifiuto::Nessuno},
        {"a single card left skips attachability", d(buona, [](auto& x) { x.carteInMano = 1; }),
         EsitoScarto::Scarta, Rifiuto::Nessuno},
    };
    for (const Caso& c : casi) {
        int count = 0;
        QMap<QString, QString> provate;
        const auto v = RegoleTavolo::verificaScarto(c.dati, t.ordine, count, provate);
        EXPECT_EQ(v.esito, c.esito) << c.nome;
        EXPECT_EQ(v.rifiuto, c.rifiuto) << c.nome;
        EXPECT_EQ(v.deseleziona, c.rifiuto == Rifiuto::ScartaUnaSola) << c.nome;
    }
}

TEST(RegoleScarto, TakenBackJokerFoundOnTheTableEndsTheObligation) {
    Tavolo t;
    Slots::posa(t.carte, *t.ordine[1], "p011 p021 j151");
    DatiScarto d = t.dati(t.carte("c121"), 4);
    d.chiaveJollyRipreso = "j151";
    int count = 0;
    QMap<QString, QString> provate;
    const auto v = RegoleTavolo::verificaScarto(d, t.ordine, count, provate);
    EXPECT_TRUE(v.jollyRitrovato);
    EXPECT_EQ(v.esito, EsitoScarto::Scarta);
    // The other copy of the joker does not count.
    d.chiaveJollyRipreso = "j152";
    const auto w = RegoleTavolo::verificaScarto(d, t.ordine, count, provate);
    EXPECT_FALSE(w.jollyRitrovato);
    EXPECT_EQ(w.rifiuto, Rifiuto::JollyRipresoNonGiocato);
}

// Attempts in turn, each with the hand size; '+' refused as attachable,
// '=' discarded.
struct Sequenza {
    const char* nome;
    int inMano;
    std::vector<std::pair<const char*, char>> tentativi;
};

TEST(RegoleScarto, AttachableCardsCountUntilAllButOneWereRefused) {
    const Sequenza casi[] = {
        // Two cards, both attachable: 1 + 1 = 2 on the second try.
        {"two cards", 2, {{"c061", '+'}, {"c101", '='}}},
        {"two cards, the same twice", 2, {{"c061", '+'}, {"c061", '='}}},
        // Three cards: the same card is refused however often, until a
        // second different card has been refused too.
        {"three cards",
         3,
         {{"c061", '+'}, {"c061", '+'}, {"c061", '+'}, {"c101", '+'}, {"c061", '='}}},
        {"three cards, another", 3, {{"c061", '+'}, {"c101", '+'}, {"c052", '='}}},
    };
    for (const Sequenza& s : casi) {
        Tavolo t;
        int count = 0;
        QMap<QString, QString> provate;
        QMap<QString, carta*> carte;
        for (const auto& [nome, atteso] : s.tentativi) {
            carta*& c = carte[QString::fromLatin1(nome)];
            if (!c)
                c = t.carte(QString::fromLatin1(nome));
            const auto v =
                RegoleTavolo::verificaScarto(t.dati(c, s.inMano), t.ordine, count, provate);
            EXPECT_EQ(v.esito, atteso == '=' ? EsitoScarto::Scarta : EsitoScarto::Rifiutato)
                << s.nome << " " << nome;
            if (atteso == '+') {
                EXPECT_EQ(v.rifiuto, Rifiuto::CartaBuonaPerAttacco) << s.nome << " " << nome;
            }
        }
    }
}

TEST(RegoleScarto, APostedMoveStartsTheCountAgain) {
    Tavolo t;
    int count = 0;
    QMap<QString, QString> provate;
    carta* c = t.carte("c061");
    RegoleTavolo::verificaScarto(t.dati(c, 2), t.ordine, count, provate);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(provate.keys(), QStringList{"c061"});
    // What every posted move does to the session's two counters.
    count = 0;
    provate.clear();
    const auto v = RegoleTavolo::verificaScarto(t.dati(c, 2), t.ordine, count, provate);
    EXPECT_EQ(v.rifiuto, Rifiuto::CartaBuonaPerAttacco);
}

} // namespace
