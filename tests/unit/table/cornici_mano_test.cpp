// The frames on my hand as the table paints them, not only as the cards
// record them: a card tapped back down, or left by the pointer, shows no
// frame, and the cards still selected keep theirs. Each card draws through
// a drop shadow that keeps a picture of it between paints, so the pixels
// are checked on the painted stage, once before and once after.
#include "tavolo_fixture.h"

#include <QApplication>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

class CorniciMano : public TavoloFixture {
protected:
    // My turn after the draw, with the hand's cards from left to right.
    QList<carta*> manoInGioco() {
        MarvinoMob* t = costruisci(2, 720, 1280);
        distribuisci(ordineCon({}));
        t->sgioco->fasegalmoro = 2;
        t->setupEvents(true);
        QList<carta*> mano = t->sgioco->mazzopartita->dmiecarte.values();
        std::sort(mano.begin(), mano.end(), [](carta* a, carta* b) { return a->x() < b->x(); });
        return mano;
    }

    void toccaCarta(const carta* c) {
        ASSERT_NE(c, nullptr);
        Tap::at(*m_stage, c->mapToScene(QPointF(4, c->boundingRect().height() / 2)));
    }

    // The pointer moving over the view with no button down, as a mouse
    // does between taps.
    void puntaA(QPointF scenePos) {
        QGraphicsView* view = m_stage->view();
        const QPointF local(view->mapFromScene(scenePos));
        const QPointF global = view->viewport()->mapToGlobal(local);
        QMouseEvent e(QEvent::MouseMove, local, local, global, Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &e);
    }

    QImage dipingi() {
        QImage img(720, 1280, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        QPainter p(&img);
        m_stage->scene()->render(&p, QRectF(img.rect()), QRectF(img.rect()));
        return img;
    }

    // Pixels of the given kind in the band just above the card's top edge,
    // over its own strip (the next card lies over the rest): where the top
    // of a frame runs and nothing else of the hand is drawn.
    template <typename Tipo> static int sopraLaCarta(const QImage& img, const carta* c, Tipo tipo) {
        const QSizeF s = c->dimensioneMostrata();
        const QPoint a = c->mapToScene(QPointF(0.1 * s.width(), -8)).toPoint();
        const QPoint b = c->mapToScene(QPointF(0.3 * s.width(), -1)).toPoint();
        int n = 0;
        for (int y = a.y(); y <= b.y(); ++y) {
            for (int x = a.x(); x <= b.x(); ++x) {
                if (img.rect().contains(x, y) && tipo(QColor(img.pixel(x, y))))
                    ++n;
            }
        }
        return n;
    }

    static bool arancio(const QColor& k) {
        return k.red() > 200 && k.green() > 110 && k.green() < 190 && k.blue() < 110;
    }
    static bool grigio(const QColor& k) {
        return k.red() > 170 && k.green() > 170 && k.blue() > 170 &&
               std::abs(k.red() - k.blue()) < 20;
    }
};

TEST_F(CorniciMano, CardsTappedBackDownShowNoFrame) {
    const QList<carta*> mano = manoInGioco();
    ASSERT_GE(mano.size(), 13);
    const QList<carta*> tre{mano[2], mano[6], mano[10]};
    for (carta* c : tre)
        toccaCarta(c);
    const QImage su = dipingi();
    for (carta* c : tre) {
        ASSERT_TRUE(c->selected) << c->nome.toStdString();
        EXPECT_GT(sopraLaCarta(su, c, arancio), 20) << c->nome.toStdString();
    }

    toccaCarta(tre[0]);
    toccaCarta(tre[1]);
    const QImage giu = dipingi();
    for (carta* c : {tre[0], tre[1]}) {
        ASSERT_FALSE(c->selected) << c->nome.toStdString();
        EXPECT_EQ(sopraLaCarta(giu, c, arancio), 0) << c->nome.toStdString();
    }
    EXPECT_TRUE(tre[2]->selected);
    EXPECT_GT(sopraLaCarta(giu, tre[2], arancio), 20);
    EXPECT_EQ(m_tavolo->numcartepropriesel, 1);
    EXPECT_EQ(m_tavolo->sgioco->cartegiocata.keys(), QList<QString>{tre[2]->nome});
}

TEST_F(CorniciMano, ThePointersOutlineGoesWithThePointer) {
    const QList<carta*> mano = manoInGioco();
    ASSERT_GE(mano.size(), 13);
    carta* c = mano[5];
    const QPointF sulla = c->mapToScene(QPointF(4, c->boundingRect().height() / 2));
    puntaA(sulla);
    ASSERT_TRUE(c->hasOutline());
    EXPECT_GT(sopraLaCarta(dipingi(), c, grigio), 10);

    puntaA(QPointF(360, 300)); // off the hand, over the empty table
    ASSERT_FALSE(c->hasOutline());
    EXPECT_EQ(sopraLaCarta(dipingi(), c, grigio), 0);

    // Hovered, tapped up and tapped down again with the pointer still on it.
    puntaA(sulla);
    toccaCarta(c);
    ASSERT_TRUE(c->selected);
    EXPECT_GT(sopraLaCarta(dipingi(), c, arancio), 20);
    toccaCarta(c);
    ASSERT_FALSE(c->selected);
    EXPECT_EQ(sopraLaCarta(dipingi(), c, arancio), 0);
}

} // namespace
