#pragma once

#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"

class CampionatoDettaglio;
class LightBox;

// The partial classification of the running championship: the phone ranks
// the participants itself and shows 20 of them, the first 20 or those
// around the player.
class CampionatoClassificaParz : public ListaCampionato {
    Q_OBJECT
public:
    explicit CampionatoClassificaParz(CampionatoDettaglio* campdett,
                                      QGraphicsItem* parent = nullptr);
    void caricaClassifica();
    void orientationChange();
    LightBox* boxRete() const { return m_boxRete; }

    // The reply handler (also how the screenshot tool shows fixture rows).
    void rispostaClassifica(const UrlVars& vars);

protected:
    void indietro() override;
    void info() override;
    std::pair<int, int> oreRegole() const override;
    void vistaScelta() override { caricaClassifica(); }
    void dopoRotazione() override;

private:
    void _errore();

    CampionatoDettaglio* m_dettaglio;
    LightBox* m_boxRete = nullptr;
};
