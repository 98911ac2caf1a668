/*
 * Builds three data grids, each from a list of columns, a text style and a function that makes the
 * graphics item of a drawn cell. Columns with an empty title and 0 carry row data, such as the
 * profile address, that is read back on a tap. The grids are returned without a parent, so the
 * caller has to put them into the scene.
 */
#include "Mobile/Viewer/LadderColonne.h"

#include "Locale/localization.h"
#include "Mobile/Viewer/LadderDati.h"
#include "Utils/Utils.h"
#include "Viewer/GrigliaDati.h"
#include "Viewer/HitRendererVotiRicevuti.h"
#include "Viewer/MyRendererLadder.h"

namespace LadderColonne {

namespace {
using C = GrigliaDati::Colonna;
using namespace LadderDati;

GrigliaDati::Cella celleLadder(int size, uint colore) {
    // size and colore are captured by value, because the grid calls this function after
    // celleLadder() has returned.
    return [size, colore](const Riga& riga, int r, int c, QSizeF misura) -> QGraphicsItem* {
        auto* cella = new MyRendererLadder(misura, size, colore);
        cella->setData(riga);
        cella->setListData({r, c});
        return cella;
    };
}
} // namespace

GrigliaDati* grigliaClassifica() {
    const int size = Utils::getFontSizeMedium();
    // Nome must stay at index 1: LadderSchermo::toccoCella() opens the profile for that column
    // number.
    auto* g =
        new GrigliaDati({C{Posizione, localization::L_Posizione, 1, false, true},
                         C{Nome, localization::L_nome, 4, true, false}, C{PICTURE, QString(), 0},
                         C{PROFILE_URL, QString(), 0}, C{IDUSER, QString(), 0},
                         C{Punteggio, localization::L_Punteggio, 2, false, true}},
                        GrigliaDati::Stile{size, 0x000000, size, 0x000000, 80});
    g->setCella(celleLadder(size, 0x000000));
    return g;
}

GrigliaDati* grigliaAmici() {
    auto* g = new GrigliaDati(
        {C{Posizione, localization::L_Posizione, 1, false, true},
         C{Nome, localization::L_nome, 4, true, false}, C{PICTURE, QString(), 0},
         C{PROFILE_URL, QString(), 0}, C{Punteggio, localization::L_Punteggio, 2, false, true},
         C{IDUSER, QString(), 0}, C{vote, localization::L_voto, 2, true, true}},
        GrigliaDati::Stile{14, 0x000000, 14, 0x000000, 80});
    g->setCella(celleLadder(14, 0x000000));
    return g;
}

GrigliaDati* grigliaVoti() {
    auto* g =
        new GrigliaDati({C{u_name, localization::L_nome, 2, true, false}, C{pic, QString(), 0},
                         C{url, QString(), 0}, C{vote, localization::L_voto, 1, true, true}},
                        GrigliaDati::Stile{21, 0x000066, 17, 0x333366, 80});
    g->setCella([](const Riga& riga, int, int c, QSizeF misura) -> QGraphicsItem* {
        // Only u_name and vote are drawn, so a column other than 0 is taken as the vote; one more
        // drawn column would show the vote too.
        return new HitRendererVotiRicevuti(riga, c == 0 ? u_name : vote, misura, 17, 0x333366);
    });
    return g;
}

} // namespace LadderColonne
