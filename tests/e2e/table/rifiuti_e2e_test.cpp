// The table's own answer to a refused discard or meld on the real table
// against the stand-in: the rule box and its 2 s, the error sound, what
// stays selected, the busy flags, and nothing posted; a tap on the pile's
// base outside the turn; and the sounds of the player's own moves.
#include "Utils/BoxSprite.h"
#include "Viewer/sprMostraMessaggioErrore.h"
#include "regole_e2e_fixture.h"

namespace regole_e2e {
namespace {

// 21 + 18 + 6 open; c121, f091, p131 and q111 make nothing; the covered
// p081 extends the run of spades.
const char* kMano = "c071 q071 f071 p051 p061 p071 q011 q021 q031 c121 f091 p131 q111";

class Rifiuti : public TavoloRegole {
protected:
    void seleziona(const QString& nomi) {
        for (const QString& n : nomi.split(' ', Qt::SkipEmptyParts)) {
            carta* c = carte().dmiecarte.value(n, nullptr);
            ASSERT_NE(c, nullptr) << n.toStdString();
            toccaCarta(c);
            ASSERT_TRUE(c->selected) << n.toStdString();
        }
    }

    QStringList selezionate() const {
        QStringList out;
        for (const auto& e : carte().dmiecarte) {
            if (e.second->selected)
                out << e.first;
        }
        out.sort();
        return out;
    }

    QStringList selezione() const {
        QStringList out = m_tavolo->sgioco->cartegiocata.keys();
        out.sort();
        return out;
    }

    qsizetype errori() const { return m_suoni.played.count(soundman::nomeSuono("error")); }

    QString testoBox() const {
        return m_tavolo->_sprMsgErr ? m_tavolo->_sprMsgErr->testo() : QString();
    }

    // A refusal just shown: the box with its text, one more error sound, no
    // move busy. The box then goes at its 2 s.
    void rifiutato(const QString& testo, qsizetype erroriPrima) {
        EXPECT_EQ(testoBox(), testo);
        EXPECT_EQ(errori(), erroriPrima + 1);
        EXPECT_FALSE(m_tavolo->giocataRunning);
        EXPECT_FALSE(m_tavolo->isRunningScarto);
        EXPECT_FALSE(m_tavolo->isPresaRunning);
        m_clock.clock.advance(2000);
        EXPECT_FALSE(m_tavolo->_sprMsgErr);
    }

    void toccaMonte() { tocca(carte().dmontedegliscarti.value(carte().keytopmonte)); }
};

TEST_F(Rifiuti, RefusedMeldsAndDiscardsShowTheRuleAndPostNothing) {
    siedi(mazzo2(kMano, "f131", "p081"));
    pescaDalMazzo();
    ASSERT_EQ(inserti().size(), 1);

    // Two cards on an empty slot: refused, both stay selected.
    seleziona("c121 f091");
    qsizetype e = errori();
    tocca(mio(0));
    rifiutato("Seleziona almeno 3 carte", e);
    EXPECT_EQ(selezionate(), (QStringList{"c121", "f091"}));
    EXPECT_EQ(selezione(), selezionate());
    EXPECT_EQ(m_tavolo->numcartepropriesel, 2);
    EXPECT_TRUE(mio(0)->carteArray.isEmpty());

    // Three that make nothing: the validator's refusal; hand and slot as
    // they were.
    seleziona("p131");
    e = errori();
    tocca(mio(0));
    rifiutato("Attenzione giocata non ammessa", e);
    EXPECT_EQ(selezionate(), (QStringList{"c121", "f091", "p131"}));
    EXPECT_EQ(selezione(), selezionate());
    EXPECT_TRUE(mio(0)->carteArray.isEmpty());
    EXPECT_EQ(carte().dmiecarte.size(), 14);

    // Three selected and a tap on the pile: refused, and nothing stays
    // selected.
    e = errori();
    toccaMonte();
    rifiutato("Seleziona una sola carta da scartare", e);
    EXPECT_TRUE(selezionate().isEmpty());
    EXPECT_TRUE(selezione().isEmpty());
    EXPECT_EQ(m_tavolo->numcartepropriesel, 0);
    EXPECT_EQ(m_tavolo->sgioco->cartascartata, nullptr);
    EXPECT_EQ(carte().keytopmonte, "f131");

    // Opened, a card that extends a meld cannot go: it stays selected.
    cala(0, "c071 q071 f071");
    cala(1, "p051 p061 p071");
    cala(2, "q011 q021 q031");
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    ASSERT_EQ(inserti().size(), 4);
    seleziona("p081");
    e = errori();
    toccaMonte();
    rifiutato("Non puoi scartare, poichè si può attaccare", e);
    EXPECT_EQ(selezionate(), QStringList{"p081"});
    EXPECT_EQ(selezione(), selezionate());
    EXPECT_EQ(m_tavolo->numcartepropriesel, 1);
    EXPECT_TRUE(carte().dmiecarte.contains("p081"));
    EXPECT_EQ(carte().keytopmonte, "f131");
    EXPECT_EQ(m_tavolo->sgioco->fasegalmoro, 5);

    // None of the refusals reached the server.
    gira([] { return false; }, 300);
    EXPECT_EQ(inserti().size(), 4);
}

TEST_F(Rifiuti, TwoRefusalsWithinTwoSecondsShareOneBoxThatGoesWithTheFirst) {
    siedi(mazzo2(kMano, "f131", "p081"));
    pescaDalMazzo();
    seleziona("c121 f091");
    tocca(mio(0));
    const QPointer<sprMostraMessaggioErrore> box = m_tavolo->_sprMsgErr;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->testo(), "Seleziona almeno 3 carte");

    m_clock.clock.advance(1000);
    ASSERT_TRUE(box);
    toccaMonte();
    // The same box, with the second text and a second error sound.
    EXPECT_EQ(m_tavolo->_sprMsgErr, box);
    EXPECT_EQ(box->testo(), "Seleziona una sola carta da scartare");
    EXPECT_EQ(errori(), 2);
    ASSERT_EQ(m_tavolo->_secondoLev->childItems().count(box.data()), 1);

    m_clock.clock.advance(999);
    EXPECT_TRUE(box);
    m_clock.clock.advance(1);
    EXPECT_FALSE(box);
    EXPECT_FALSE(m_tavolo->_sprMsgErr);
}

TEST_F(Rifiuti, ATapOnThePilesBaseOutsideTheTurnOnlyShowsTheRule) {
    // The other seat deals and plays first; it never moves.
    const tavolo::Gioco g = nuovoGioco(2, 101, {m_io, m_altro},
                                       {{"deck", mazzo2(kMano, "f131", "p081")}, {"dealer", "2"}});
    m_tavolo = tavolo::TableFixture::siedi(g, 1, 2, m_io);
    ASSERT_TRUE(gira([&] {
        return m_tavolo->primacartatirata &&
               m_tavolo->statoPartita() == MarvinoMob::Stato::verificamioturno;
    }));
    ASSERT_TRUE(m_tavolo->_baseMonteScarti->isVisible());
    tocca(m_tavolo->_tapBaseMonte);
    EXPECT_EQ(testoBox(), "Seleziona una sola carta da scartare");
    EXPECT_EQ(errori(), 1);
    EXPECT_FALSE(m_tavolo->isRunningScarto);
    EXPECT_EQ(m_tavolo->statoPartita(), MarvinoMob::Stato::verificamioturno);
    EXPECT_EQ(carte().dmiecarte.size(), 13);
    EXPECT_EQ(carte().dmontedegliscarti.size(), 1);
    EXPECT_EQ(carte().keytopmonte, "f131");
    gira([] { return false; }, 300);
    EXPECT_TRUE(inserti().isEmpty());
}

TEST_F(Rifiuti, OnlyTheOwnMeldsSoundOwnDrawsAndDiscardsAreSilent) {
    siedi(mazzo2(kMano, "f131", "p081"));
    const QStringList prima = m_suoni.played;
    pescaDalMazzo();
    EXPECT_EQ(m_suoni.played, prima); // the own draw
    cala(0, "c071 q071 f071");
    cala(1, "p051 p061 p071");
    cala(2, "q011 q021 q031");
    ASSERT_TRUE(
        gira([&] { return m_tavolo->sgioco->AperturaEffettuataOK && !m_tavolo->giocataRunning; }));
    const QString tiracarta = soundman::nomeSuono("tiracarta");
    EXPECT_EQ(m_suoni.played.mid(prima.size()), (QStringList{tiracarta, tiracarta, tiracarta}));
    const qsizetype dopoMeld = m_suoni.played.size();

    // The own discard: stored, and no sound.
    seleziona("c121");
    toccaMonte();
    ASSERT_TRUE(gira([&] {
        return m_tavolo->statoPartita() == MarvinoMob::Stato::verificamioturno &&
               !m_tavolo->isRunningScarto;
    }));
    EXPECT_EQ(carte().keytopmonte, "c121");
    EXPECT_EQ(m_suoni.played.size(), dopoMeld);
}

} // namespace
} // namespace regole_e2e
