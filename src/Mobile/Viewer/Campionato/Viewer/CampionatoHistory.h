#pragma once

#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"

class FormCampionato;

// "Palmares": the player's own results in past championships, the newest
// first, or an invitation when there are none.
class CampionatoHistory : public ListaCampionato {
    Q_OBJECT
public:
    explicit CampionatoHistory(FormCampionato* formCamp, QGraphicsItem* parent = nullptr);
    void caricaHistory();
    void orientationChange();
    Quillfen_TextField* invito() const { return m_invito; }

    // The reply handler (also how the screenshot tool shows fixture rows).
    void rispostaHistory(const UrlVars& vars);

protected:
    void indietro() override;
    void info() override;
    std::pair<int, int> oreRegole() const override;
    void dopoRotazione() override;

private:
    void _mettiInvito(bool visibile);

    FormCampionato* m_home;
    Quillfen_TextField* m_invito = nullptr;
};
