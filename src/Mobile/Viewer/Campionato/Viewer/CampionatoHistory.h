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

protected:
    void indietro() override;
    void info() override;
    std::pair<int, int> oreRegole() const override;
    void dopoRotazione() override;

private:
    void _mettiInvito(bool visibile);
    void _risposta(const UrlVars& vars);

    FormCampionato* m_home;
    Quillfen_TextField* m_invito = nullptr;
};
