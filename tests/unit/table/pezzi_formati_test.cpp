// Every piece at the six stage sizes of the phones we aim at, with the sizes
// the table gives it there: no text clipped, nothing off the stage, the
// parts of a piece inside it.
#include "Media/Bitmap.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/DimensioniTavolo.h"
#include "Mobile/Viewer/FotoGiocatore.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/giocatoreSprMob.h"
#include "Mobile/Viewer/giocatoreSprMobOriz.h"
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"
#include "Model/giocatore.h"
#include "Platform/Clock.h"
#include "Utils/BoxSprite.h"
#include "Viewer/giocatoreSpritePopup.h"
#include "Viewer/sprMostraInfoGameMob.h"
#include "Viewer/sprMostraMessaggioErrore.h"
#include "pezzi_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The first three sizes are portrait and the last three are the same sizes turned, so every piece
// is tried both ways up.
const QSize kFormati[] = {QSize(720, 1280), QSize(1080, 1920), QSize(480, 800),
                          QSize(1280, 720), QSize(1920, 1080), QSize(800, 480)};

// Works out the table's sizes from the stage size held in MobSettings and publishes them. A Palco
// of the wanted size must therefore exist before the call, and the pieces are built after it.
void dimensioniTavolo(int tipopartita) {
    const LayoutTavolo::Palco palco{MobSettings::stageW, MobSettings::stageH, tipopartita};
    const LayoutTavolo::Dimensioni d = LayoutTavolo::dimensioni(palco, MobSettings::w_sprGiocatore);
    pubblicaDimensioniTavolo(d);
}

// Each visible text of root holds its text, and lies within dentro.
void testiEntrano(const QGraphicsItem* root, const QRectF& dentro, const QString& dove) {
    // A std::function rather than a plain lambda, because the visitor has to call itself for the
    // children.
    std::function<void(const QGraphicsItem*)> visita = [&](const QGraphicsItem* it) {
        // Returning here skips the whole subtree, so texts under a hidden parent are not measured.
        if (!it->isVisible())
            return;
        if (auto* f = dynamic_cast<const Quillfen_TextField*>(it); f && !f->text().isEmpty()) {
            // Half a unit of slack absorbs rounding in the font's line heights.
            EXPECT_LE(f->textHeight(), f->height() + 0.5) << qPrintable(dove + ": " + f->text());
            // A box button's label field is the button's size, moved to
            // centre the text; only the text is the button's to keep in.
            if (!dynamic_cast<const ButtonOption*>(f->parentItem())) {
                // Fields sit at different depths, so each is mapped to scene coordinates. The
                // caller must give dentro in scene coordinates too.
                const QRectF r = f->mapRectToScene(QRectF(0, 0, f->width(), f->height()));
                // One unit of slack on each side: a box from 10 to 710 accepts a field from 9 to
                // 711.
                EXPECT_TRUE(dentro.adjusted(-1, -1, 1, 1).contains(r))
                    << qPrintable(dove + ": " + f->text());
            }
        }
        for (const QGraphicsItem* c : it->childItems())
            visita(c);
    };
    visita(root);
}

// A twelve-letter name and a four-digit figure, so the badge is measured with long content and not
// with texts that would fit anywhere.
giocatore seduto() {
    return giocatore(QStringLiteral("7"), QString(), QStringLiteral("Massimiliano"),
                     QStringLiteral("B"), QString(), std::nullopt, QStringLiteral("1234°"),
                     QStringLiteral("0"));
}

TEST(TavoloFormati, BadgesInEveryStateHoldTheirTexts) {
    SuoniRegistrati suoni;
    for (const QSize s : kFormati) {
        for (int tipo : {1, 2}) {
            Palco palco(s.width(), s.height());
            dimensioniTavolo(tipo);
            const QString dove =
                QStringLiteral("%1x%2 type %3").arg(s.width()).arg(s.height()).arg(tipo);
            // The badges own themselves here, not through the scene. Declared after palco, they
            // are destroyed before it, and a QGraphicsItem leaves its scene when it is destroyed.
            std::vector<std::unique_ptr<giocatoreSprBase>> badges;
            badges.emplace_back(new giocatoreSprMobOriz(true, QString(), tipo, 0));
            // The second kind of badge joins only for type 1 on a portrait stage, which is 3 of
            // the 12 combinations, so 15 badges are checked in all.
            if (tipo == 1 && s.height() > s.width())
                badges.emplace_back(new giocatoreSprMob(false, QString(), tipo, 1));
            for (auto& b : badges) {
                palco.stage.scene()->addItem(b.get());
                b->setInfo(seduto());
                b->showmessaggio(QStringLiteral("13 carte"));
                b->SetPunteggio(101);
                // Measured once, before the states change: the texts of the later states must
                // still fit the area the badge had at the start.
                const QRectF area = b->mapRectToScene(b->boundingRect());
                testiEntrano(b.get(), area, dove);
                // The wrapping in std::function gives the three lambdas one common type, which the
                // braced list needs. The states are applied one after the other to the same badge,
                // so each starts from what the previous one left.
                for (auto stato : {std::function<void()>([&] { b->setAbbandonato(true); }),
                                   std::function<void()>([&] { b->setAbbandonato(true, true); }),
                                   std::function<void()>([&] { b->setDisabled(); })}) {
                    stato();
                    testiEntrano(b.get(), area, dove);
                }
            }
        }
    }
}

TEST(TavoloFormati, PopupInfoForfeitAndRuleBoxStayOnTheStage) {
    // The clock stands still for the whole test, so no countdown or timed change can alter a piece
    // between two checks.
    ScopedManualClock tempo;
    for (const QSize s : kFormati) {
        Palco palco(s.width(), s.height());
        dimensioniTavolo(1);
        const QRectF stage(0, 0, s.width(), s.height());
        const QString dove = QStringLiteral("%1x%2").arg(s.width()).arg(s.height());

        giocatoreSpritePopup popup{QString()};
        palco.stage.scene()->addItem(&popup);
        popup.show(QStringLiteral("Massimiliano"), QStringLiteral("1234° in classifica"),
                   QStringLiteral("101"));
        const QRectF box = popup.box()->mapRectToScene(popup.box()->boundingRect());
        testiEntrano(&popup, box, dove + " popup");
        EXPECT_TRUE(box.contains(popup.foto()->mapRectToScene(popup.foto()->boundingRect())))
            << qPrintable(dove);
        EXPECT_TRUE(stage.contains(popup.chiudi()->mapRectToScene(popup.chiudi()->boundingRect())))
            << qPrintable(dove);
        // Taken off so the next piece is alone on the stage. The popup is a local, so the scene
        // must not be left to delete it.
        palco.stage.scene()->removeItem(&popup);

        sprMostraInfoGameMob info;
        palco.stage.scene()->addItem(&info);
        info.mostra(1, 1, 2, QStringLiteral("Partita Veloce"));
        const QRectF ibox = info._box->mapRectToScene(info._box->boundingRect());
        EXPECT_TRUE(stage.contains(ibox)) << qPrintable(dove);
        testiEntrano(&info, ibox, dove + " info");
        giocatoreSprMobOriz mio(true, QString(), 1, 0);
        mio.setParentItem(info._box);
        // The position is relative to the info box, the badge's parent. The check below is made in
        // scene coordinates, where both rectangles compare directly.
        mio.setPos(10, 120);
        EXPECT_TRUE(ibox.contains(mio.mapRectToScene(mio.boundingRect()))) << qPrintable(dove);
        // Detached, the badge no longer leaves with info or belongs to its box. It is a local as
        // well and goes at the end of the loop turn, before palco.
        mio.setParentItem(nullptr);
        palco.stage.scene()->removeItem(&info);

        sprVittoriaTavolinoMob tav(1, [] {});
        // Centred with the half unit dropped: a panel of 700 by 711 on a 720x1280 stage lands at
        // 10, 284.
        tav.setPos(int((s.width() - tav.myw) / 2), int((s.height() - tav.myh) / 2));
        palco.stage.scene()->addItem(&tav);
        const QRectF tbox = tav.mapRectToScene(QRectF(0, 0, tav.myw, tav.myh));
        EXPECT_TRUE(stage.contains(tbox)) << qPrintable(dove);
        testiEntrano(&tav, tbox, dove + " forfeit");
        const QRectF btn = tav.buttonvinci->mapRectToScene(tav.buttonvinci->boundingRect());
        // The y axis grows downwards, so a text clears the button when its bottom is not greater
        // than the button's top.
        for (const Quillfen_TextField* f : tav.testi())
            EXPECT_LE(f->mapRectToScene(f->boundingRect()).bottom(), btn.top()) << qPrintable(dove);
        palco.stage.scene()->removeItem(&tav);

        sprMostraMessaggioErrore regola;
        // The longest of the twelve rule messages, so if this one fits the field the shorter ones
        // have room too. Only heights are compared, which needs no scene.
        regola.cartaMonteNonUtile();
        EXPECT_LE(regola.lblTesto()->textHeight(), regola.lblTesto()->height()) << qPrintable(dove);
    }
}

} // namespace
