#pragma once

#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"

#include <memory>

class Campionato;
class LightBox;
class MobMain;

// The final classification of the championship just ended: the server
// picks the rows and their places, the phone orders them by place.
class CampionatoClassifica : public ListaCampionato {
    Q_OBJECT
public:
    CampionatoClassifica(MobMain* mobmain, std::shared_ptr<Campionato> myCamp,
                         QGraphicsItem* parent = nullptr);
    ~CampionatoClassifica() override;

    // miapos 1: the rows around the player's place; 0: the first 20.
    void caricaClassifica(int miapos);
    // Reloads around the player's place only for another championship.
    void aggiornaSeNecessario(std::shared_ptr<Campionato> myCamp);
    void orientationChange();

    double idCamp() const { return m_idCamp; }
    LightBox* boxInfo() const { return m_boxInfo; }
    // How often a load was asked for, and with which view last.
    int caricamenti() const { return m_caricamenti; }
    int ultimaMiapos() const { return m_ultimaMiapos; }

    // The reply handler (also how the screenshot tool shows fixture rows).
    void rispostaClassifica(const UrlVars& vars);

protected:
    void indietro() override;
    void info() override;
    std::pair<int, int> oreRegole() const override;
    void vistaScelta() override { caricaClassifica(_isMiaPos ? 1 : 0); }
    void dopoRotazione() override;

private:
    void _mettiBoxInfo();

    MobMain* m_mobmain;
    std::shared_ptr<Campionato> m_camp;
    double m_idCamp;
    LightBox* m_boxInfo = nullptr;
    int m_caricamenti = 0;
    int m_ultimaMiapos = -1;
};
