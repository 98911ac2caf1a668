// The three list screens: the partial classification's window and place
// numbering, the final classification's order and info box, the history's
// order and invitation, and what they share (the spinner as in-flight guard,
// the scroll limit, the positioning on the own row, rotation).
#include "unit/champ/champ_fixture.h"

namespace {

// n participants ranked by points, highest first; the player at index
// `proprio` (none when negative).
QString partecipanti(int n, int proprio) {
    QStringList pezzi;
    for (int j = 0; j < n; ++j) {
        const QString id = j == proprio ? PubSettings::pid : QString::number(900 + j);
        pezzi.append(QStringLiteral("%1=G%2;%3;%4;0;2026-12-21%2010:00:00")
                         .arg(j)
                         .arg(j, 2, 10, QLatin1Char('0'))
                         .arg(id)
                         .arg(100 - j));
    }
    return pezzi.join('&');
}

QStringList nomi(const ListaCampionato* l) {
    QStringList out;
    for (QGraphicsObject* r : l->righe())
        out.append(static_cast<BoxClassifica*>(r)->giocatore().nome());
    return out;
}

} // namespace

class ChampListScreens : public ChampFixture {
protected:
    CampionatoClassificaParz* parziale(const QString& body) {
        CampionatoDettaglio* d = dettaglio();
        risposta("getladderCampionatoParziale", body);
        tocca(d->btnClassifica());
        CampionatoClassificaParz* p = d->classificaParziale();
        EXPECT_TRUE(aspetta([&] { return !p->spinner()->isVisible(); }));
        return p;
    }
    void ricarica(ListaCampionato* l, ButtonOption* b, const QString& name, const QString& body) {
        risposta(name, body);
        tocca(b);
        EXPECT_TRUE(aspetta([&] { return !l->spinner()->isVisible(); }));
    }
};

TEST_F(ChampListScreens, PartialWindowAroundTheOwnRow) {
    struct Caso {
        int proprio;
        int righe;
        QString prima;
        int rigaPropria; // -1: no own row placed
    } casi[] = {{3, 20, "G00", 3}, {15, 20, "G05", 10}, {22, 13, "G12", 10}, {-1, 20, "G00", -1}};
    for (const Caso& c : casi) {
        CampionatoClassificaParz* p = parziale(partecipanti(25, c.proprio));
        EXPECT_EQ(MobSettings::tab_selected, 11);
        ASSERT_EQ(p->righe().size(), c.righe) << c.proprio;
        EXPECT_EQ(nomi(p).first(), c.prima);
        const double R = p->R();
        for (int j = 0; j < p->righe().size(); ++j) {
            auto* b = static_cast<BoxClassifica*>(p->righe()[j]);
            EXPECT_EQ(b->proprio(), j == c.rigaPropria) << c.proprio << " " << j;
            EXPECT_DOUBLE_EQ(b->y(), j * R);
            EXPECT_EQ(b->testoPosizione()->text(), QString::number(b->giocatore().position()));
        }
        const double offset = c.rigaPropria > 1 ? (c.rigaPropria - 1) * R : 0;
        EXPECT_NEAR(p->pannello()->verticalScrollPosition(), std::min(offset, p->maxScroll()), 1e-6)
            << c.proprio;
        EXPECT_DOUBLE_EQ(p->maxScroll(), std::max(c.righe * R - p->P(), R));
        // Back: the detail is the screen, refreshed by a silent entry.
        const int entrate = richieste("entraCamp");
        tocca(p->pulsanteIndietro());
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(MobSettings::tab_selected, 5);
        EXPECT_TRUE(aspettaRichieste("entraCamp", entrate + 1));
        EXPECT_FALSE(m_home->attesaIscrizione() && m_home->attesaIscrizione()->isVisible());
        calma();
        m_home.reset();
    }
}

TEST_F(ChampListScreens, PartialViewsAndTheInFlightGuard) {
    CampionatoClassificaParz* p = parziale(partecipanti(25, 15));
    EXPECT_TRUE(p->isMiaPos());
    EXPECT_FALSE(p->btnMiaPos()->enabled());
    ricarica(p, p->btnPrimi20(), "getladderCampionatoParziale", partecipanti(25, 15));
    EXPECT_FALSE(p->isMiaPos());
    EXPECT_TRUE(p->btnMiaPos()->enabled());
    EXPECT_EQ(nomi(p).first(), "G00");
    EXPECT_EQ(p->righe().size(), 20);
    EXPECT_DOUBLE_EQ(p->pannello()->verticalScrollPosition(), 0);
    // The dimmed button of the view on show loads it again.
    ricarica(p, p->btnPrimi20(), "getladderCampionatoParziale", "-1=norow");
    EXPECT_TRUE(p->righe().isEmpty());
    EXPECT_DOUBLE_EQ(p->maxScroll(), p->R());

    // A toggle tap while a request is out empties the list and posts nothing;
    // the reply then fills it under the view chosen last.
    const int prima = richieste("getladderCampionatoParziale");
    standin().injectFault("getladderCampionatoParziale", Standin::Fault::Hold);
    tocca(p->btnMiaPos());
    ASSERT_TRUE(standin().waitForHeld(1));
    tocca(p->btnPrimi20());
    EXPECT_TRUE(p->righe().isEmpty());
    calma();
    EXPECT_EQ(richieste("getladderCampionatoParziale"), prima);
    EXPECT_EQ(standin().heldCount(), 1);
    standin().release();
    ASSERT_TRUE(aspetta([&] { return !p->spinner()->isVisible(); }));
    EXPECT_FALSE(p->isMiaPos());
    EXPECT_EQ(richieste("getladderCampionatoParziale"), prima + 1);
}

TEST_F(ChampListScreens, PartialFailureShowsTheNetworkBox) {
    for (const char* rotta : {"", "rotto"}) {
        CampionatoDettaglio* d = dettaglio();
        if (*rotta)
            risposta("getladderCampionatoParziale", rotta);
        else
            standin().injectFault("getladderCampionatoParziale", Standin::Fault::Http500);
        tocca(d->btnClassifica());
        CampionatoClassificaParz* p = d->classificaParziale();
        ASSERT_TRUE(aspetta([&] { return p->boxRete() && p->boxRete()->isVisible(); }));
        EXPECT_FALSE(p->spinner()->isVisible());
        EXPECT_TRUE(p->righe().isEmpty());
        // A rotation takes the box away.
        ruota(1280, 720);
        EXPECT_FALSE(p->boxRete() && p->boxRete()->isVisible());
        MobSettings::stageW = 720;
        MobSettings::stageH = 1280;
        m_stage->resize(720, 1280);
        m_home.reset();
    }
}

TEST_F(ChampListScreens, RotationKeepsRowsOrderAndOffset) {
    CampionatoClassificaParz* p = parziale(partecipanti(25, 15));
    const QStringList prima = nomi(p);
    const double offset = p->pannello()->verticalScrollPosition();
    const double limite = p->maxScroll();
    ruota(1280, 720);
    EXPECT_EQ(nomi(p), prima);
    EXPECT_DOUBLE_EQ(p->pannello()->verticalScrollPosition(), offset);
    EXPECT_DOUBLE_EQ(p->maxScroll(), limite);
    EXPECT_DOUBLE_EQ(p->righe()[3]->y(), 3 * 720.0 / 7);
    EXPECT_DOUBLE_EQ(static_cast<BoxClassifica*>(p->righe()[0])->getW(), 1250);
    // The clamp: a drag beyond the limit stops there, never sideways.
    p->pannello()->setVerticalScrollPosition(limite + 500);
    emit p->pannello()->scrolled();
    EXPECT_DOUBLE_EQ(p->pannello()->verticalScrollPosition(), limite);
}

TEST_F(ChampListScreens, RowContent) {
    const QString io = PubSettings::pid;
    const QString body = "0=Uno;1;30;0;2026-12-21%2010:00:00&1=Due;" + io +
                         ";20;0&2=Tre;3;10;0&3=Quattro;4;5;0&4=Anche%20mio;" + io + ";1;0";
    CampionatoClassificaParz* p = parziale(body);
    ASSERT_EQ(p->righe().size(), 5);
    QList<BoxClassifica*> b;
    for (QGraphicsObject* r : p->righe())
        b.append(static_cast<BoxClassifica*>(r));
    EXPECT_NE(b[0]->coppa(), nullptr);
    EXPECT_NE(b[2]->coppa(), nullptr);
    EXPECT_EQ(b[3]->coppa(), nullptr);
    // Both rows of the player's id are bright; the later decides the offset.
    EXPECT_TRUE(b[1]->proprio());
    EXPECT_TRUE(b[4]->proprio());
    EXPECT_FALSE(b[0]->proprio());
    EXPECT_EQ(b[1]->testoNome()->text(), "Due");
    EXPECT_EQ(b[1]->testoPunti()->text(), "20");
    // No picture service: nothing is fetched, the square stays empty.
    EXPECT_TRUE(b[0]->picture()->indirizzo().isEmpty());
    EXPECT_FALSE(b[0]->picture()->caricata());
}

TEST_F(ChampListScreens, FinalClassificationOrderInfoBoxAndReopening) {
    ChampFixture::home(nullptr);
    auto* c = new CampionatoClassifica(nullptr, record(true));
    m_stage->scene()->addItem(c);
    EXPECT_TRUE(c->boxInfo()->isVisible());
    EXPECT_EQ(c->boxInfo()->message(), "Ecco la classifica del campionato appena concluso! Torna "
                                       "lunedì per il prossimo campionato");
    risposta("getladderCampionatoFinale",
             "0=C;903;10;3&1=A;" + PubSettings::pid + ";30;1&2=Z;909;50&3=B;902;20;2");
    c->caricaClassifica(1);
    EXPECT_TRUE(c->spinner()->isVisible());
    ASSERT_TRUE(aspetta([&] { return !c->spinner()->isVisible(); }));
    EXPECT_EQ(nomi(c), (QStringList{"Z", "A", "B", "C"}));
    EXPECT_EQ(static_cast<BoxClassifica*>(c->righe()[0])->testoPosizione()->text(), "0");
    EXPECT_EQ(static_cast<BoxClassifica*>(c->righe()[0])->coppa(), nullptr);
    EXPECT_EQ(standin().requests("getladderCampionatoFinale").last().vars.value("miapos"), "1");
    tocca(c->boxInfo()->btnConferma);
    EXPECT_FALSE(c->boxInfo()->isVisible());

    // "Primi 20" while "Mia posizione" is out: no second request; the rows
    // arrive under "Primi 20", at the top.
    standin().injectFault("getladderCampionatoFinale", Standin::Fault::Hold);
    c->caricaClassifica(1);
    ASSERT_TRUE(standin().waitForHeld(1));
    tocca(c->btnPrimi20());
    calma();
    EXPECT_EQ(standin().heldCount(), 1);
    standin().release();
    ASSERT_TRUE(aspetta([&] { return !c->spinner()->isVisible(); }));
    EXPECT_FALSE(c->isMiaPos());
    EXPECT_DOUBLE_EQ(c->pannello()->verticalScrollPosition(), 0);
    const int fatte = richieste("getladderCampionatoFinale");

    // The same championship again: nothing; another one: info box and the
    // rows around the player again.
    c->aggiornaSeNecessario(record(true));
    calma();
    EXPECT_EQ(richieste("getladderCampionatoFinale"), fatte);
    EXPECT_FALSE(c->boxInfo()->isVisible());
    c->aggiornaSeNecessario(record(true, 18, 21, 2, 78));
    EXPECT_TRUE(c->boxInfo()->isVisible());
    EXPECT_TRUE(c->isMiaPos());
    ASSERT_TRUE(aspettaRichieste("getladderCampionatoFinale", fatte + 1));
    EXPECT_EQ(standin().requests("getladderCampionatoFinale").last().vars.value("miapos"), "1");
    ASSERT_TRUE(aspetta([&] { return !c->spinner()->isVisible(); }));
    // A rotation makes the info box anew, hidden.
    c->orientationChange();
    EXPECT_FALSE(c->boxInfo()->isVisible());
    // A failure ends without a message and lets the next load run.
    standin().injectFault("getladderCampionatoFinale", Standin::Fault::Http500);
    c->caricaClassifica(0);
    ASSERT_TRUE(aspetta([&] { return !c->spinner()->isVisible(); }));
    EXPECT_TRUE(c->righe().isEmpty());
    delete c;
}

TEST_F(ChampListScreens, HistoryNewestFirstAndTheInvitation) {
    FormCampionato* h = ChampFixture::home(record());
    risposta("getMyHistory", "-1=norow");
    tocca(h->btnPalmares());
    CampionatoHistory* s = h->history();
    ASSERT_TRUE(aspetta([&] { return !s->spinner()->isVisible(); }));
    EXPECT_TRUE(s->invito()->isVisible());
    EXPECT_TRUE(s->righe().isEmpty());
    // A rotation keeps the invitation's visibility.
    ruota(1280, 720);
    EXPECT_TRUE(s->invito()->isVisible());
    ruota(720, 1280);

    risposta("getMyHistory", "0=2019-02-25%2000:00:00;12;20&1=2019-03-04%2000:00:00;1;48");
    tocca(s->pulsanteIndietro());
    tocca(h->btnPalmares());
    ASSERT_TRUE(aspetta([&] { return !s->spinner()->isVisible() && !s->righe().isEmpty(); }));
    EXPECT_FALSE(s->invito()->isVisible());
    ASSERT_EQ(s->righe().size(), 2);
    auto* prima = static_cast<BoxHistory*>(s->righe()[0]);
    auto* seconda = static_cast<BoxHistory*>(s->righe()[1]);
    EXPECT_EQ(prima->testoData()->text(), "4-3-2019");
    EXPECT_NE(prima->coppa(), nullptr);
    EXPECT_EQ(seconda->coppa(), nullptr);
    EXPECT_DOUBLE_EQ(prima->y(), 5);
    EXPECT_DOUBLE_EQ(seconda->y(), 5 + s->R());
    EXPECT_DOUBLE_EQ(s->pannello()->verticalScrollPosition(), 0);
    ruota(1280, 720);
    EXPECT_EQ(static_cast<BoxHistory*>(s->righe()[0])->testoData()->text(), "4-3-2019");

    // Values with too few fields are no rows: the invitation again.
    risposta("getMyHistory", "0=a;b&1=x");
    tocca(s->pulsanteIndietro());
    tocca(h->btnPalmares());
    ASSERT_TRUE(aspetta([&] { return !s->spinner()->isVisible() && s->invito()->isVisible(); }));
    EXPECT_TRUE(s->righe().isEmpty());
}

// Back and open again while the list's request is out: the screen is hidden
// meanwhile, yet nothing more is posted and the one pending reply fills it.
TEST_F(ChampListScreens, AListReopenedWhileItsRequestIsOutPostsNothingMore) {
    struct Caso {
        const char* richiesta;
        bool dalDettaglio;                      // opened from the detail screen, else from the home
        std::function<ListaCampionato*()> apri; // opens the screen (again)
    };
    CampionatoDettaglio* d = nullptr;
    FormCampionato* h = nullptr;
    const Caso casi[] = {
        {"getMyHistory", false,
         [&]() -> ListaCampionato* {
             tocca(h->btnPalmares());
             return h->history();
         }},
        {"getladderCampionatoParziale", true,
         [&]() -> ListaCampionato* {
             tocca(d->btnClassifica());
             return d->classificaParziale();
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.richiesta);
        if (c.dalDettaglio)
            d = dettaglio();
        else
            ChampFixture::home(record());
        h = m_home.get();
        const int prima = richieste(c.richiesta);
        standin().injectFault(c.richiesta, Standin::Fault::Hold);
        ListaCampionato* l = c.apri();
        ASSERT_TRUE(standin().waitForHeld(1));
        tocca(l->pulsanteIndietro());
        EXPECT_FALSE(l->isVisible());
        EXPECT_EQ(c.apri(), l);
        calma();
        EXPECT_EQ(standin().heldCount(), 1);
        EXPECT_EQ(richieste(c.richiesta), prima);
        standin().release();
        ASSERT_TRUE(aspetta([&] { return !l->spinner()->isVisible(); }));
        calma();
        EXPECT_EQ(richieste(c.richiesta), prima + 1);
        m_home.reset();
    }
}

// The invitation keeps the visibility it had through a rotation made while
// the history is hidden, and through a reload that fails.
TEST_F(ChampListScreens, HistoryInvitationSurvivesARotationWhileHidden) {
    FormCampionato* h = ChampFixture::home(record());
    risposta("getMyHistory", "-1=norow");
    tocca(h->btnPalmares());
    CampionatoHistory* s = h->history();
    ASSERT_TRUE(aspetta([&] { return !s->spinner()->isVisible(); }));
    ASSERT_TRUE(s->invito()->isVisible());
    tocca(s->pulsanteIndietro());
    ruota(1280, 720);
    EXPECT_TRUE(s->invito()->isVisibleTo(s));
    standin().injectFault("getMyHistory", Standin::Fault::Http500);
    tocca(h->btnPalmares());
    ASSERT_TRUE(aspettaRichieste("getMyHistory", 2));
    ASSERT_TRUE(aspetta([&] { return !s->spinner()->isVisible(); }));
    EXPECT_TRUE(s->righe().isEmpty());
    EXPECT_TRUE(s->invito()->isVisible());
}

TEST_F(ChampListScreens, LongHistoryGrowsItsContent) {
    FormCampionato* h = ChampFixture::home(record());
    QStringList righe;
    for (int j = 0; j < 40; ++j)
        righe.append(QStringLiteral("%1=2019-01-%2%2000:00:00;%3;1").arg(j).arg(j % 28 + 1).arg(j));
    risposta("getMyHistory", righe.join('&'));
    tocca(h->btnPalmares());
    CampionatoHistory* s = h->history();
    ASSERT_TRUE(aspetta([&] { return s->righe().size() == 40; }));
    // 40 rows of 1280 / 7 need more than the fixed 4000.
    EXPECT_GE(s->contenuto()->getH(), 5 + 40 * s->R());
    EXPECT_DOUBLE_EQ(s->maxScroll(), 40 * s->R() - s->P());
}
