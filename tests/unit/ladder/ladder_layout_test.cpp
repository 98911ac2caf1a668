// The leaderboard screens fit every phone and tablet size, built there or
// rotated there: the bar inside the stage with no two buttons over each
// other, the grid below it, and no text cut or broken inside a word.
#include "unit/ladder/ladder_fixture.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace {

// Each test runs once per portrait size and swaps width and height itself, so a size covers both
// orientations. The checks read the stage size from MobSettings at the moment they run, so the
// layout must already be up to date when they are called.
class LadderLayout : public LadderFixture, public ::testing::WithParamInterface<QSize> {
protected:
    // A text field shows its whole text: every word on one line of its
    // width, every line within its height.
    static void interoTesto(const Quillfen_TextField* t, const QString& dove) {
        // Callers pass the result of a cast or of etichetta() directly, and both can be null, as
        // for a row without a rating. Such a field passes, as does an empty or hidden one.
        if (!t || t->text().isEmpty() || !t->isVisible())
            return;
        QFont f(Quillfen_TextField::fontFamily());
        f.setPixelSize(t->size());
        const QFontMetricsF m(f);
        static const QRegularExpression spazi(QStringLiteral("\\s+"));
        // Wrapping between words is allowed, so words are measured one by one: in a field 100 wide
        // a word may take up to 96. Too many wrapped lines are caught by the height check below.
        for (const QString& parola : t->text().split(spazi, Qt::SkipEmptyParts))
            EXPECT_LE(m.horizontalAdvance(parola), t->width() - 4)
                << qPrintable(dove) << ": \"" << qPrintable(parola) << "\"";
        EXPECT_LE(t->textHeight(), t->height())
            << qPrintable(dove) << ": " << qPrintable(t->text());
    }

    // Checks the layout as it stands, without changing it. Rectangles are in scene coordinates, so
    // items with different parents can be compared. Sharing an edge is accepted, both with the
    // stage border and between neighbours.
    void controlla(LadderSchermo* s, const QList<ButtonOption*>& barra) {
        const QRectF palco(0, 0, MobSettings::stageW, MobSettings::stageH);
        const QString misura =
            QStringLiteral("%1x%2").arg(MobSettings::stageW).arg(MobSettings::stageH);
        QList<QRectF> occupati;
        for (ButtonOption* b : barra) {
            const QRectF r = b->sceneBoundingRect();
            EXPECT_TRUE(palco.contains(r)) << qPrintable(misura + " " + b->label());
            // Each button is compared only with those before it, which covers every pair once:
            // five buttons give ten comparisons.
            for (const QRectF& o : occupati)
                EXPECT_FALSE(r.intersects(o)) << qPrintable(misura + " " + b->label());
            occupati << r;
            interoTesto(b->labelField(), misura + " " + b->label());
        }
        const QRectF g = s->griglia()->sceneBoundingRect();
        EXPECT_TRUE(palco.contains(g)) << qPrintable(misura);
        for (const QRectF& o : occupati)
            EXPECT_FALSE(g.intersects(o)) << qPrintable(misura);
        for (int c = 0; c < 7; ++c)
            interoTesto(s->griglia()->titolo(c), misura + " title");
        for (int r = 0; r < s->griglia()->righe().size(); ++r) {
            for (int c : {1, 6}) {
                if (auto* cella = dynamic_cast<MyRendererLadder*>(s->griglia()->cella(r, c)))
                    interoTesto(cella->etichetta(), misura + " cell");
            }
            interoTesto(dynamic_cast<Quillfen_TextField*>(s->griglia()->cella(r, 0)), misura);
        }
    }

    // Rows that strain the columns: positions up to 13332, points up to 1481472, and a long name
    // of several words alternating with a very short one. Row 3 has the player's own id and a
    // fractional vote, which on the friends' board gives the rating cell its longer label.
    static LadderDati::Righe righe() {
        LadderDati::Righe out;
        for (int i = 1; i <= 12; ++i)
            out.append({{"Posizione", QString::number(i * 1111)},
                        {"Nome", i % 2 ? QStringLiteral("Massimiliano Bartolomei Della Gherardesca")
                                       : QStringLiteral("Ugo")},
                        {"PICTURE", ""},
                        {"PROFILE_URL", "null"},
                        {"IDUSER", i == 3 ? PubSettings::pid : QString::number(i)},
                        {"Punteggio", QString::number(123456 * i)},
                        {"vote", i == 3 ? "4.5" : "5"}});
        return out;
    }

    // Changes only the stage size. The caller must then call onStage_OrientationChange on the
    // screen before checking it.
    void ruota(int w, int h) {
        MobSettings::stageW = w;
        MobSettings::stageH = h;
        m_stage->resize(w, h);
    }
};

TEST_P(LadderLayout, TheLeaderboardFitsBuiltAndRotated) {
    const QSize s = GetParam();
    formGetLadderMob* l = apri(s.width(), s.height());
    ASSERT_TRUE(aspetta(l));
    // Set after the wait, so that the list just loaded cannot replace these rows. The same holds
    // for the second wait below.
    l->griglia()->setRighe(righe());
    const QList<ButtonOption*> barra{l->pulsanteHome(), l->tabMonth(), l->tabWeek(),
                                     l->tabOverall(), l->MyScore()};
    controlla(l, barra);
    l->toggle();
    ASSERT_TRUE(aspetta(l));
    l->griglia()->setRighe(righe());
    // 720x1280 becomes 1280x720. The screen is not built again, so the same button pointers are
    // checked in their new places.
    ruota(s.height(), s.width());
    l->onStage_OrientationChange();
    controlla(l, barra);
}

TEST_P(LadderLayout, TheFriendsBoardAndItsPopupFitBuiltAndRotated) {
    const QSize s = GetParam();
    formGetLadderFriendsMob* f = apriAmici(s.width(), s.height());
    f->griglia()->setRighe(righe());
    const QList<ButtonOption*> barra{f->pulsanteHome(), f->tabMonth(),    f->tabWeek(),
                                     f->tabOverall(),   f->cmdAggiorna(), f->cmdTutti()};
    // The first pass checks the board as built, the second after rotation. The size passed to
    // ruota is the same both times, so the last call leaves the stage as it is.
    for (int giro = 0; giro < 2; ++giro) {
        controlla(f, barra);
        HitVotiRicevutiMob* v = f->votiRicevuti();
        const QRectF palco(0, 0, MobSettings::stageW, MobSettings::stageH);
        EXPECT_TRUE(palco.contains(v->mapRectToScene(v->boundingRect())));
        interoTesto(v->titolo(), QStringLiteral("popup title"));
        EXPECT_FALSE(
            v->chiudi()->sceneBoundingRect().intersects(v->griglia()->sceneBoundingRect()));
        ruota(s.height(), s.width());
        f->onStage_OrientationChange();
    }
    // The popup asks for its votes when the board is opened, without refreshGrid, so the reply is
    // awaited before the test ends.
    ASSERT_TRUE(Tap::spinUntil([v = f->votiRicevuti()] { return v->caricato(); }));
}

// The bar's labels stay readable: where one row of six cannot hold them at
// 11 pixels the bar takes two rows of three, as high as one row, so the
// grid keeps its place.
TEST_P(LadderLayout, TheBarLabelsAreReadableBuiltAndRotated) {
    const QSize s = GetParam();
    for (bool diAmici : {false, true}) {
        LadderSchermo* schermo = nullptr;
        QList<ButtonOption*> etichette;
        if (diAmici) {
            formGetLadderFriendsMob* f = apriAmici(s.width(), s.height());
            schermo = f;
            // The order matters: the checks below take index 1 as the week tab and index 2 as the
            // overall tab, in both lists.
            etichette = {f->tabMonth(), f->tabWeek(), f->tabOverall(), f->cmdTutti()};
        } else {
            formGetLadderMob* l = apri(s.width(), s.height());
            ASSERT_TRUE(aspetta(l));
            schermo = l;
            etichette = {l->tabMonth(), l->tabWeek(), l->tabOverall(), l->MyScore()};
        }
        for (int giro = 0; giro < 2; ++giro) {
            const QString misura =
                QStringLiteral("%1x%2").arg(MobSettings::stageW).arg(MobSettings::stageH);
            // Read again on each pass, since rotation can change it: 480x800 is narrow as built
            // but not at 800x480. The other sizes are wide both ways.
            const bool stretto = MobSettings::stageW < 600;
            for (ButtonOption* b : etichette)
                EXPECT_GE(b->labelField()->size(), 11) << qPrintable(misura + " " + b->label());
            // Home and the first two tabs in the first row; the rest in the
            // second row on a narrow stage, else beside them.
            const double y = schermo->pulsanteHome()->y();
            EXPECT_EQ(etichette[1]->y(), y) << qPrintable(misura);
            EXPECT_EQ(etichette[2]->y() > y, stretto) << qPrintable(misura);
            // The overall tab is in the bar's last row in either arrangement, so its bottom edge
            // is the bar's. With a usable height of 700 the bar would end at 110 and the grid
            // start at 120, within one pixel for rounding.
            const double fondo = etichette[2]->y() + etichette[2]->getheight();
            EXPECT_NEAR(fondo, 10 + LadderSchermo::altezzaUtile() / 7, 1) << qPrintable(misura);
            EXPECT_NEAR(schermo->griglia()->y(), fondo + 10, 1) << qPrintable(misura);
            ruota(s.height(), s.width());
            schermo->onStage_OrientationChange();
        }
        if (diAmici) {
            ASSERT_TRUE(Tap::spinUntil([v = m_amici->votiRicevuti()] { return v->caricato(); }));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LadderLayout,
                         ::testing::Values(QSize(720, 1280), QSize(1080, 1920), QSize(480, 800)),
                         [](const auto& info) {
                             // Test names accept only letters, digits and underscores, hence the
                             // plain "x" between the two numbers.
                             return QStringLiteral("%1x%2")
                                 .arg(info.param.width())
                                 .arg(info.param.height())
                                 .toStdString();
                         });

} // namespace
