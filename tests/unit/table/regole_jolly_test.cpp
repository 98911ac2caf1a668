// A joker on the table: its text, the moves of "J Su ↑" and "J Giu ↓" and
// the move text of a confirmed joker meld.
#include "regole_fixture.h"

#include "Controller/giocata.h"
#include "Viewer/Mossa.h"

namespace {

using RegoleTavolo::Verso;

// The slot as the player sees it: the joker shown as "J".
QString mostrato(const sprCombSeq& s) {
    // In a set the suit letter is enough to tell the cards apart: c071 j151 f071 reads "c J f". In
    // a run the real cards share one suit, so the run tests compare full names instead.
    QStringList out;
    for (const carta* c : s.carteArray)
        out << (c->isJolly() ? QStringLiteral("J") : c->nome.left(1));
    return out.join(' ');
}

// The verdict is filled by hand because its number comes in several forms: 07 with the zero of a
// card name, and both 1 and 14 for the ace. The text drops the zero and names the ace and the
// figures; an unknown seme such as x leaves nothing after "di ".
TEST(RegoleJolly, JokerText) {
    struct Caso {
        const char* numero;
        const char* seme;
        const char* testo;
    } casi[] = {
        {"07", "q", "Jolly: 7 di Quadri"},   {"1", "p", "Jolly: Asso di Picche"},
        {"14", "c", "Jolly: Asso di Cuori"}, {"13", "c", "Jolly: Kappa di Cuori"},
        {"11", "f", "Jolly: Jack di Fiori"}, {"12", "p", "Jolly: Donna di Picche"},
        {"10", "x", "Jolly: 10 di "},
    };
    for (const Caso& c : casi) {
        risultatoAttacco v;
        v.numerojolly = QString::fromLatin1(c.numero);
        v.semejolly = QString::fromLatin1(c.seme);
        EXPECT_EQ(RegoleTavolo::testoJolly(v), QString::fromUtf8(c.testo));
    }
}

// Two real suits and a joker: where the validator puts the joker, and where
// each button moves it from there.
TEST(RegoleJolly, SixTwoSuitSetPlacements) {
    struct Caso {
        const char* reali;
        const char* primo; // display and joker suit as laid
        const char* semePrimo;
        // Two suits are missing in each case and each button stands for one of them, the joker as
        // laid already being at one of the two. For c071 q071 it is laid as p: Su keeps p, Giu
        // makes it f and shows it last. Su does not always mean first on display: with c071 f071
        // the joker stays in the middle.
        const char* dopoSu;
        const char* semeSu;
        const char* dopoGiu;
        const char* semeGiu;
    } casi[] = {
        {"c071 q071", "J c q", "p", "J c q", "p", "c q J", "f"},
        {"c071 f071", "c J f", "q", "c J f", "q", "c f J", "p"},
        {"c071 p071", "c p J", "f", "J c p", "q", "c p J", "f"},
        {"q071 f071", "J q f", "c", "J q f", "c", "q f J", "p"},
        {"q071 p071", "q J p", "f", "J q p", "c", "q J p", "f"},
        {"f071 p071", "J f p", "q", "J f p", "q", "f p J", "c"},
    };
    for (const Caso& c : casi) {
        for (const Verso verso : {Verso::Su, Verso::Giu}) {
            // A move changes the slot, so each direction starts from a newly laid meld and not
            // from where the other one left the joker.
            Carte carte;
            Slots banco;
            sprCombSeq& s = banco.con(carte, QString::fromLatin1(c.reali) + " j151");
            ASSERT_EQ(mostrato(s), QString::fromLatin1(c.primo)) << c.reali;
            ASSERT_EQ(testo(s.risAttacco.semejolly), QString::fromLatin1(c.semePrimo)) << c.reali;
            // The result is not checked on this first press, since whether anything moves depends
            // on the case: with c071 q071 the joker already stands where Su would put it.
            RegoleTavolo::muoviJolly(s, verso);
            const bool su = verso == Verso::Su;
            EXPECT_EQ(mostrato(s), QString::fromLatin1(su ? c.dopoSu : c.dopoGiu)) << c.reali;
            EXPECT_EQ(testo(s.risAttacco.semejolly), QString::fromLatin1(su ? c.semeSu : c.semeGiu))
                << c.reali;
            // The number stays the set's, the joker stays a joker.
            EXPECT_EQ(testo(s.risAttacco.numerojolly), QStringLiteral("07"));
            EXPECT_EQ(RegoleTavolo::jollyDi(s.carteArray)->seme, QStringLiteral("j"));
            // The player sees the slot's list, but a confirmed meld is built from the verdict's
            // list, so a move must reorder both alike.
            EXPECT_EQ(nomi(*s.risAttacco.myarrayCarte), nomi(s.carteArray));
            // The same button again changes nothing.
            const QString prima = mostrato(s);
            EXPECT_FALSE(RegoleTavolo::muoviJolly(s, verso)) << c.reali;
            EXPECT_EQ(mostrato(s), prima);
        }
    }
}

// One slot goes through the whole sequence, so each move starts from what the last one left: q as
// laid, c after Giu, q again after Su. The second Su finds the joker already there and must leave
// the text as it is.
TEST(RegoleJolly, ClubsAndSpadesBackAndForth) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "f071 p071 j151");
    EXPECT_EQ(RegoleTavolo::testoJolly(s.risAttacco), QStringLiteral("Jolly: 7 di Quadri"));
    EXPECT_TRUE(RegoleTavolo::muoviJolly(s, Verso::Giu));
    EXPECT_EQ(RegoleTavolo::testoJolly(s.risAttacco), QStringLiteral("Jolly: 7 di Cuori"));
    EXPECT_EQ(mostrato(s), QStringLiteral("f p J"));
    EXPECT_TRUE(RegoleTavolo::muoviJolly(s, Verso::Su));
    EXPECT_EQ(RegoleTavolo::testoJolly(s.risAttacco), QStringLiteral("Jolly: 7 di Quadri"));
    EXPECT_EQ(mostrato(s), QStringLiteral("J f p"));
    EXPECT_FALSE(RegoleTavolo::muoviJolly(s, Verso::Su));
    EXPECT_EQ(RegoleTavolo::testoJolly(s.risAttacco), QStringLiteral("Jolly: 7 di Quadri"));
}

TEST(RegoleJolly, RunMoves) {
    struct Caso {
        const char* carte;
        const char* primo; // joker text as laid
        Verso verso;
        // False covers two situations: the joker is already at the end asked for, as the 5 after
        // c041 with Giu, or that end does not exist. Nothing goes below the ace in q011 q021 q031,
        // and nothing above it in p121 p131 p011, where the joker was laid as the jack.
        bool mosso;
        const char* dopo;
        const char* ordine; // display after the move
    } casi[] = {
        {"c021 c031 c041 j151", "Jolly: 5 di Cuori", Verso::Su, true, "Jolly: Asso di Cuori",
         "j151 c021 c031 c041"},
        {"c021 c031 c041 j151", "Jolly: 5 di Cuori", Verso::Giu, false, "Jolly: 5 di Cuori",
         "c021 c031 c041 j151"},
        {"q011 q021 q031 j151", "Jolly: 4 di Quadri", Verso::Su, false, "Jolly: 4 di Quadri",
         "q011 q021 q031 j151"},
        {"p121 p131 p011 j151", "Jolly: Jack di Picche", Verso::Giu, false, "Jolly: Jack di Picche",
         "j151 p121 p131 p011"},
        {"f111 f121 j151", "Jolly: Kappa di Fiori", Verso::Su, true, "Jolly: 10 di Fiori",
         "j151 f111 f121"},
    };
    for (const Caso& c : casi) {
        Carte carte;
        Slots banco;
        sprCombSeq& s = banco.con(carte, QString::fromLatin1(c.carte));
        EXPECT_EQ(RegoleTavolo::testoJolly(s.risAttacco), QString::fromUtf8(c.primo)) << c.carte;
        EXPECT_EQ(RegoleTavolo::muoviJolly(s, c.verso), c.mosso) << c.carte;
        EXPECT_EQ(RegoleTavolo::testoJolly(s.risAttacco), QString::fromUtf8(c.dopo)) << c.carte;
        EXPECT_EQ(nomi(s.carteArray), QString::fromLatin1(c.ordine)) << c.carte;
    }
}

TEST(RegoleJolly, UpAndDownAgainInARun) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "c021 c031 c041 j151");
    ASSERT_TRUE(RegoleTavolo::muoviJolly(s, Verso::Su));
    // In a run the number has no leading zero, "1" here, while in a set of sevens it is "07". Code
    // that compares or sends these texts meets both forms.
    EXPECT_EQ(testo(s.risAttacco.numerojolly), QStringLiteral("1"));
    ASSERT_TRUE(RegoleTavolo::muoviJolly(s, Verso::Giu));
    EXPECT_EQ(testo(s.risAttacco.numerojolly), QStringLiteral("5"));
    EXPECT_EQ(nomi(s.carteArray), QStringLiteral("c021 c031 c041 j151"));
    // Each card also stores its own position, which has to follow the list. Su puts the joker at 0
    // and c021 at 1; after Giu c021 must be back at 0 and the joker at 3.
    for (qsizetype i = 0; i < s.carteArray.size(); ++i)
        EXPECT_EQ(s.carteArray[i]->indicePosizioneInAttacco, i);
}

// Confirmed, the meld goes on the wire as shown, with the joker as moved.
TEST(RegoleJolly, AConfirmedMeldIsSentInDisplayOrder) {
    Carte carte;
    Slots banco;
    sprCombSeq& s = banco.con(carte, "f071 p071 j151");
    RegoleTavolo::muoviJolly(s, Verso::Giu);
    giocata g(true, 0, *s.risAttacco.myarrayCarte, 2, 1);
    // The joker's fields must be copied after the move: as laid the joker stood for q, and only
    // after Giu does the verdict say c, which the text carries as #c#07.
    g.jollyusato = s.risAttacco.jollyusato;
    g.semejolly = s.risAttacco.semejolly;
    g.numerojolly = s.risAttacco.numerojolly;
    EXPECT_EQ(Mossa::serializeGiocata(g), QStringLiteral("0%1%1#c#07,f071p071j151"));

    // The other joker is used, because j151 already lies in the set above. It is laid as the 5 and
    // Su makes it the ace, so it is sent first, with number 1.
    sprCombSeq& run = banco.con(carte, "c021 c031 c041 j161");
    RegoleTavolo::muoviJolly(run, Verso::Su);
    giocata h(true, 1, *run.risAttacco.myarrayCarte, 3, 1);
    h.jollyusato = true;
    h.semejolly = run.risAttacco.semejolly;
    h.numerojolly = run.risAttacco.numerojolly;
    EXPECT_EQ(Mossa::serializeGiocata(h), QStringLiteral("1%1%1#c#1,j161c021c031c041"));
}

// A run 5♥ 6♥ joker 8♥ on another player's slot: the 7♥ takes the joker
// back; the discard is refused until the joker lies in a meld again or
// another meld or addition is accepted.
TEST(RegoleJolly, TakeBackObligation) {
    Carte carte;
    Slots banco;
    sprCombSeq& suo = banco.con(carte, "c051 c061 j151 c081", 2);
    sprCombSeq& mio = banco.con(carte, "q091 q101 q111", 1);
    // The name of the joker taken back and not yet played; while it is set, the discard depends on
    // that joker being on the table.
    QString chiave;
    QString indice;

    DizionarioCarte sel = carte.dizionario("c071");
    ASSERT_TRUE(RegoleTavolo::prendeJollyIndietro(suo.risAttacco, sel));
    // Kept now, because the new verdict replaces risAttacco a few lines below and with it the
    // slot's record of which joker was there.
    carta* jolly = suo.risAttacco.cartajolly;
    // The slot belongs to another player, so the check goes through verificaGiocataOKAVV and not
    // verificaGiocataOK, again with true for the take-back.
    const risultatoAttacco w = validatoregiocata(sel).verificaGiocataOKAVV(suo, true);
    ASSERT_TRUE(w.accettato());
    suo.risAttacco = w;
    suo.addCarte(*w.myarrayCarte);
    RegoleTavolo::dopoGiocataAccettata(chiave, indice, jolly, 2, suo.indexSeq);
    EXPECT_EQ(chiave, QStringLiteral("j151"));
    // The area followed by the slot's indexSeq: area 2 and the first slot, 0, give "20".
    EXPECT_EQ(indice, QStringLiteral("20"));

    // Tries the same discard each time, one card selected out of three. Only chiave and the slots
    // on the table, both read anew at each call, can change the answer; count and provate start
    // afresh, so no earlier attempt has a say.
    auto scarta = [&] {
        RegoleTavolo::DatiScarto d;
        d.chiaveJollyRipreso = chiave;
        d.numcartepropriesel = 1;
        d.candidato = carte("p131");
        d.carteInMano = 3;
        int count = 0;
        QMap<QString, QString> provate;
        return RegoleTavolo::verificaScarto(d, banco.tutti(), count, provate);
    };
    EXPECT_EQ(scarta().rifiuto, RegoleTavolo::Rifiuto::JollyRipresoNonGiocato);

    // Another addition, without the joker, ends the obligation.
    DizionarioCarte altra = carte.dizionario("q121");
    const risultatoAttacco a = validatoregiocata(altra).verificaGiocataOK(mio, false);
    ASSERT_TRUE(a.accettato());
    // Null says that this play took no joker back, and that is what clears chiave.
    RegoleTavolo::dopoGiocataAccettata(chiave, indice, nullptr, 1, mio.indexSeq);
    EXPECT_TRUE(chiave.isEmpty());
    EXPECT_EQ(scarta().esito, RegoleTavolo::EsitoScarto::Scarta);

    // The joker melded again: the discard finds it on the table.
    chiave = QStringLiteral("j151");
    EXPECT_EQ(scarta().rifiuto, RegoleTavolo::Rifiuto::JollyRipresoNonGiocato);
    Slots::posa(carte, banco.nuovo(1), "p051 p061 j151");
    const auto v = scarta();
    // verificaScarto receives only a copy of chiave and cannot clear it, so this flag is how the
    // caller learns that the joker was found.
    EXPECT_TRUE(v.jollyRitrovato);
    EXPECT_EQ(v.esito, RegoleTavolo::EsitoScarto::Scarta);
}

} // namespace
