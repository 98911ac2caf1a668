#pragma once

#include <QGraphicsObject>
#include <memory>

class AreaTap;
class Campionato;
class MobMain;
class SchermoProvvisorio;

// PLACEHOLDER of the championship home: only the contract the main menu relies on (build, update,
// back).
class FormCampionato : public QGraphicsObject {
    Q_OBJECT
public:
    FormCampionato(MobMain* mainMenu, std::shared_ptr<Campionato> championship);
    ~FormCampionato() override;

    void aggiornaCampionato(std::shared_ptr<Campionato> championship);
    void OrientationChange();

    std::shared_ptr<Campionato> campionato() const { return m_campionato; }
    AreaTap* pulsanteIndietro() const;
    int aggiornamenti() const { return m_aggiornamenti; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    MobMain* m_mainMenu;
    std::shared_ptr<Campionato> m_campionato;
    SchermoProvvisorio* m_schermo;
    int m_aggiornamenti = 0;
};
