#pragma once

#include <QGraphicsObject>
#include <memory>

class AreaTap;
class Campionato;
class MobMain;
class SchermoProvvisorio;

// PLACEHOLDER of the final classification: only the contract the main menu relies on (build, load,
// update, back).
class CampionatoClassifica : public QGraphicsObject {
    Q_OBJECT
public:
    CampionatoClassifica(MobMain* mainMenu, std::shared_ptr<Campionato> championship);
    ~CampionatoClassifica() override;

    // miapos 1: the rows around the player's place; 0: the first 20.
    void caricaClassifica(int miapos);
    // Reloads around the player's place only for another championship.
    void aggiornaSeNecessario(std::shared_ptr<Campionato> championship);
    void orientationChange();

    double idCamp() const { return m_idCamp; }
    int caricamenti() const { return m_caricamenti; }
    int ultimaMiapos() const { return m_ultimaMiapos; }
    AreaTap* pulsanteIndietro() const;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    MobMain* m_mainMenu;
    double m_idCamp;
    SchermoProvvisorio* m_schermo;
    int m_caricamenti = 0;
    int m_ultimaMiapos = -1;
};
