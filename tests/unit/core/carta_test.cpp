/*
 * Checks a card both as rule data and as a picture on the table. The first tests read the suit,
 * number, pack, order and points that a card takes from its four-character name, and how those
 * values are put back after a game has changed them. The CartaVista tests then fix the card size
 * in the shared MobSettings and follow the face, back, outline and position through selection,
 * resizing and taps. Selection ties these together, since it moves the card as well as outlining
 * it, and other calls have to undo it.
 */
#include "Controller/carta.h"
#include "Media/Bitmap.h"
#include "Media/Img_Man.h"
#include "Media/OmbraCarta.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "core_fixture.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// ---- rule data ----

TEST(CartaDati, FieldsFromTheName) {
    // A name is a suit letter, two digits for the number and one for the pack: "q132" is suit q,
    // number 13, pack 2. semenumeric is the character code of the letter, so c gives 99, and
    // ordine ranks the suits c, q, f, p, j from 1 to 5. Aces score 11, tens and the cards above
    // them 10, jokers 25.
    const struct {
        const char* nome;
        const char* seme;
        const char* numero;
        int pack;
        int semenumeric;
        int ordine;
        double punti;
    } casi[] = {
        {"c011", "c", "01", 1, 99, 1, 11},  {"q132", "q", "13", 2, 113, 2, 10},
        {"f121", "f", "12", 1, 102, 3, 10}, {"p112", "p", "11", 2, 112, 4, 10},
        {"c021", "c", "02", 1, 99, 1, 2},   {"q102", "q", "10", 2, 113, 2, 10},
        {"j151", "j", "15", 1, 106, 5, 25}, {"j162", "j", "16", 2, 106, 5, 25},
    };
    Carte carte;
    for (const auto& c : casi) {
        carta* k = carte(c.nome);
        EXPECT_EQ(k->nome, c.nome);
        EXPECT_EQ(k->seme, c.seme);
        EXPECT_EQ(k->numero, c.numero);
        EXPECT_EQ(k->numeroSostituto, c.numero);
        EXPECT_EQ(k->numeromazzo, c.pack);
        EXPECT_EQ(k->semenumeric, c.semenumeric);
        EXPECT_EQ(k->semeOrdineNumerico, c.ordine);
        EXPECT_EQ(k->punteggio, c.punti) << c.nome;
        EXPECT_EQ(k->giocatore, 1);
        EXPECT_FALSE(k->usata);
        EXPECT_FALSE(k->selected);
    }
}

// Values with no entry in the tables do not fail. An unknown number gives NaN points, which needs
// isnan because NaN never equals itself, and an unknown suit gets order 0. The character code
// still works for an unknown letter and is 0 for an empty suit.
TEST(CartaDati, OutsideTheTables) {
    carta strana("99", "x", 1, "F", 0);
    EXPECT_TRUE(std::isnan(strana.punteggio));
    EXPECT_EQ(strana.semeOrdineNumerico, 0);
    EXPECT_EQ(strana.semenumeric, 'x');
    carta vuota("05", "", 1, "F", 0);
    EXPECT_EQ(vuota.semenumeric, 0);
}

TEST(CartaDati, Placeholder) {
    carta p;
    EXPECT_TRUE(p.nome.isEmpty());
    EXPECT_TRUE(p.numero.isEmpty());
    EXPECT_TRUE(std::isnan(p.punteggio));
    // Even a card with no name and no face carries the shadow effect.
    EXPECT_NE(qobject_cast<OmbraCarta*>(p.graphicsEffect()), nullptr);
    EXPECT_EQ(p.faccia(), nullptr);
}

TEST(CartaDati, NamesOfTheDeck) {
    const QList<QString>& tutti = carta::tuttiNomi();
    // Two packs, each with four suits of 13 cards and two jokers: 2 * (52 + 2) = 108. The set of
    // the same size shows that no name occurs twice.
    EXPECT_EQ(tutti.size(), 108);
    EXPECT_EQ(QSet<QString>(tutti.begin(), tutti.end()).size(), 108);
    for (const QString& n : tutti)
        EXPECT_TRUE(carta::nomeValido(n)) << n.toStdString();
    // Each name breaks one rule, such as a number out of range for its suit, a third pack, an
    // unknown or capital suit letter, a wrong length or a character that is not a digit. Numbers
    // 14 to 17 show that jokers accept only 15 and 16.
    for (const char* n :
         {"c001", "c141", "j141", "j171", "c013", "x011", "c01", "c0111", "C011", "c1a1", "c-11"})
        EXPECT_FALSE(carta::nomeValido(QString::fromLatin1(n))) << n;
}

TEST(CartaDati, JokersAndAcesGoBackToTheirNames) {
    Carte carte;
    carta* j = carte("j161");
    j->seme = "q";
    j->numero = "07";
    j->numeroSostituto = "07";
    j->semeOrdineNumerico = 0;
    carta* a = carte("p011");
    a->numero = "14";
    a->numeroSostituto = "14";
    carta* cinque = carte("p051");
    cinque->numeroSostituto = "x";
    // Only the joker and the ace should change. The five keeps its "x", so an ordinary card's
    // substitute number is not put right by this call.
    for (carta* c : {j, a, cinque})
        c->ripristinaDaNome();
    EXPECT_EQ(j->seme, "j");
    EXPECT_EQ(j->numero, "16");
    EXPECT_EQ(j->numeroSostituto, "16");
    EXPECT_EQ(j->semeOrdineNumerico, 0); // a set joker's place is kept
    EXPECT_EQ(a->numero, "01");
    EXPECT_EQ(a->numeroSostituto, "01");
    EXPECT_EQ(cinque->numeroSostituto, "x"); // only jokers and aces
}

TEST(CartaDati, SlotLaysCardsAndRestoresThem) {
    Carte carte;
    sprCombSeq slot(1, 1, 1);
    EXPECT_EQ(slot.risAttacco.myenumTipo, 0);
    EXPECT_FALSE(slot.risAttacco.myarrayCarte.has_value());
    ListaCarte meld = carte.lista("j151 c121 c131 c011");
    // Both values are spoiled on purpose, so the checks after addCarte can tell restored cards
    // from cards that were merely stored.
    meld.at(0)->numeroSostituto = "00";
    meld.at(3)->numero = "14";
    slot.addCarte(meld);
    EXPECT_EQ(nomi(slot.carteArray), "j151 c121 c131 c011");
    EXPECT_EQ(meld.at(0)->numeroSostituto, "15");
    EXPECT_EQ(meld.at(3)->numero, "01");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(meld.at(i)->indicePosizioneInAttacco, i);
    slot.risAttacco = risultatoAttacco(meld, 2);
    // Puts the slot back to the result it had when new: type 0 and no list of cards.
    slot.resetSpriteAttacco();
    EXPECT_EQ(slot.risAttacco.myenumTipo, 0);
    EXPECT_FALSE(slot.risAttacco.myarrayCarte.has_value());
}

// ---- display ----

class CartaVista : public ::testing::Test {
protected:
    void SetUp() override {
        // The sizes are static and shared with other tests, so the old values are kept here and
        // put back in TearDown.
        m_w = MobSettings::realCartaW;
        m_h = MobSettings::realCartaH;
        MobSettings::realCartaW = 80;
        MobSettings::realCartaH = 100;
    }
    void TearDown() override {
        MobSettings::realCartaW = m_w;
        MobSettings::realCartaH = m_h;
    }
    double m_w = 0, m_h = 0;
};

TEST_F(CartaVista, FaceAndBackAtTheCardHeight) {
    Carte carte;
    carta* c = carte("f131");
    ASSERT_NE(c->faccia(), nullptr);
    ASSERT_NE(c->dorso(), nullptr);
    EXPECT_FALSE(c->dorso()->isVisible());
    EXPECT_TRUE(c->faccia()->isVisible());
    // Compares the longer side, so the check holds whichever way round the picture lies.
    EXPECT_EQ(std::max(c->faccia()->width(), c->faccia()->height()), 100);
    EXPECT_EQ(c->dimensioneMostrata(), QSizeF(c->faccia()->width(), c->faccia()->height()));
}

TEST_F(CartaVista, JokersOfAPackShareAPicture) {
    Carte carte;
    const QImage j151 = carte("j151")->faccia()->pixmap().toImage();
    const QImage j161 = carte("j161")->faccia()->pixmap().toImage();
    const QImage j152 = carte("j152")->faccia()->pixmap().toImage();
    EXPECT_EQ(j151, j161);
    EXPECT_NE(j151, j152);
    // Another style has no faces of its own: the pack-1 joker.
    carta altro("05", "c", 1, "X", 0);
    EXPECT_EQ(altro.faccia()->pixmap().toImage(), j151);
}

TEST_F(CartaVista, SmallPictureKeepsItsSize) {
    // Far taller than the source picture, so the face has to stop at its own size instead of being
    // stretched.
    MobSettings::realCartaH = 10000;
    Carte carte;
    carta* c = carte("c051");
    EXPECT_EQ(c->faccia()->pixmap().size(), Img_Man::cartaSize());
}

TEST_F(CartaVista, PlaceholderShowsTheBackOfAPack) {
    carta p;
    p.setcartadorsofrancese(2);
    ASSERT_NE(p.dorso(), nullptr);
    EXPECT_TRUE(p.dorso()->isVisible());
    // The expected back is built at the size actually shown, because images of different sizes
    // would never compare equal.
    EXPECT_EQ(p.dorso()->pixmap().toImage(),
              Img_Man::cartaPixmap(Img_Man::dorsoAsset(2), p.dorso()->pixmap().size()).toImage());
    EXPECT_EQ(std::max(p.dorso()->width(), p.dorso()->height()), 100);
    p.setselected();
    // With no face to measure, the size shown is that of the back.
    const QSizeF s = p.dimensioneMostrata();
    EXPECT_EQ(s, QSizeF(p.dorso()->width(), p.dorso()->height()));
    EXPECT_EQ(p.outlineColor(), 0xFF9933u);
}

TEST_F(CartaVista, SelectionRaisesAndOutlines) {
    Carte carte;
    carta* c = carte("q071");
    c->setPos(10, 50);
    // Selecting toggles: the first call returns 1 and lifts the card by 20, from 50 to 30, and the
    // second returns -1 and lowers it again.
    EXPECT_EQ(c->setselected(), 1);
    EXPECT_TRUE(c->selected);
    EXPECT_EQ(c->y(), 30);
    EXPECT_EQ(c->outlineColor(), 0xFF9933u);
    EXPECT_EQ(c->outlineWidth(), 8);
    c->sethighlightsize(); // nothing while selected
    EXPECT_EQ(c->outlineWidth(), 8);
    // The normal size removes a highlight but leaves the outline of a selected card alone.
    c->setnormalsize();
    EXPECT_TRUE(c->hasOutline());
    EXPECT_EQ(c->setselected(), -1);
    EXPECT_EQ(c->y(), 50);
    EXPECT_FALSE(c->hasOutline());

    c->sethighlightsize();
    EXPECT_EQ(c->outlineColor(), 0xCFCFCFu);
    EXPECT_EQ(c->outlineWidth(), 3);
    c->setnormalsize();
    EXPECT_FALSE(c->hasOutline());
    c->sethighlightsizeOrange(1);
    EXPECT_EQ(c->outlineWidth(), 8);
    // The card was outlined in orange without being selected or lifted, so clearing takes the
    // outline away and must not lower it.
    c->clearSelection();
    EXPECT_FALSE(c->hasOutline());
    EXPECT_EQ(c->y(), 50);
}

TEST_F(CartaVista, ResizeDeselectsFirst) {
    Carte carte;
    carta* c = carte("p101");
    c->setPos(0, 40);
    c->setselected();
    // Lifts the card from 40 to 20. The resize has to undo that, or the card would stay 20 too
    // high with nothing left to lower it.
    c->resizeCarta(50);
    EXPECT_FALSE(c->selected);
    EXPECT_EQ(c->y(), 40);
    EXPECT_EQ(std::max(c->faccia()->width(), c->faccia()->height()), 50);
    // Only the face follows the size asked for. The back keeps the height from MobSettings.
    EXPECT_EQ(std::max(c->dorso()->width(), c->dorso()->height()), 100); // the card height
    c->resizeCarta(100000);
    EXPECT_EQ(c->faccia()->pixmap().size(), Img_Man::cartaSize()); // never enlarged
}

TEST_F(CartaVista, TapsAndHoverFollowSetEvents) {
    QGraphicsScene scene;
    Carte carte;
    carta* c = carte("c091");
    scene.addItem(c);
    int tocchi = 0;
    carta* toccata = nullptr;
    // Sends a press and a release straight to the card. It lies at the origin, so the scene
    // position and the card's own position are the same point.
    auto tocca = [&] {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setButton(Qt::LeftButton);
        press.setScenePos(QPointF(5, 5));
        press.setPos(QPointF(5, 5));
        scene.sendEvent(c, &press);
        QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
        release.setButton(Qt::LeftButton);
        release.setScenePos(QPointF(5, 5));
        release.setPos(QPointF(5, 5));
        scene.sendEvent(c, &release);
    };
    c->setEvents(
        true,
        [&](carta* k) {
            ++tocchi;
            toccata = k;
        },
        {}, true);
    tocca();
    EXPECT_EQ(tocchi, 1);
    EXPECT_EQ(toccata, c);
    EXPECT_TRUE(c->acceptHoverEvents());

    c->setselected();
    c->setEvents(false);
    EXPECT_FALSE(c->selected);
    EXPECT_FALSE(c->hasOutline());
    // Switching events off deselects and removes the outline but leaves the card lifted, at 0 -
    // 20. Unlike a second setselected or a resize, it does not restore the position, so a caller
    // has to place the card itself.
    EXPECT_EQ(c->y(), -20); // not moved back
    tocca();
    EXPECT_EQ(tocchi, 1);
    EXPECT_FALSE(c->acceptHoverEvents());
    // A scene deletes the items it still holds, and removing the card hands ownership back before
    // the scene goes away.
    scene.removeItem(c);
}

TEST_F(CartaVista, OutlineIsMeasuredOnThePicture) {
    Carte carte;
    carta* c = carte("c091");
    c->sethighlightsize();
    const QSizeF s = c->dimensioneMostrata();
    // Relies on the outline being the last child added to the card.
    const auto* contorno = c->childItems().last();
    const QRectF r = contorno->boundingRect();
    // A little larger than the picture and centred on it (plus half the pen).
    EXPECT_NEAR(r.left(), -0.05 * s.width() - 1.5, 0.01);
    EXPECT_NEAR(r.top(), -0.025 * s.height() - 1.5, 0.01);
    EXPECT_NEAR(r.width(), 1.1 * s.width() + 3, 0.01);
    EXPECT_NEAR(r.height(), 1.05 * s.height() + 3, 0.01);
}

} // namespace
