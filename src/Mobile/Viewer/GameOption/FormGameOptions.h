#pragma once

#include <QGraphicsObject>

class AreaTap;
class Bitmap;
class BoxSprite;
class ButtonOption;
class MobMain;
class PulsanteGioca;
class Quillfen_TextField;

// The quick-game options: the target score (two seats only), the glove stake
// and "Gioca Subito". Built at the first quick-game tap and kept for the run;
// the selections survive hiding and relayouts.
class FormGameOptions : public QGraphicsObject {
    Q_OBJECT
public:
    explicit FormGameOptions(MobMain* mainMenu);
    ~FormGameOptions() override;

    // Prepares and shows the screen for type 1 (two seats) or 2 (four seats).
    void show(int tipopartita);
    // Rebuilds the layout for the screen size, keeping the selections.
    void OrientationChange();

    int tipopartita() const { return _tipopartita; }
    // The target of the selected button: 1, 51 or 101.
    int punteggioScelto() const;
    bool guantoAttivo() const;

    ButtonOption* bottoneVeloce() const { return _btnVeloce; }
    ButtonOption* bottone51() const { return _btn51; }
    ButtonOption* bottone101() const { return _btn101; }
    ButtonOption* bottoneGuanto() const { return _btnGuanto; }
    QGraphicsObject* bottoneGioca() const;
    AreaTap* zonaEsci() const { return _zonaEsci; }
    Quillfen_TextField* titolo() const { return _titolo; }
    Quillfen_TextField* testoGuanti() const { return _txtGuanti; }
    Quillfen_TextField* testoPunti() const { return _txtPunti; }
    Quillfen_TextField* testoOnline() const { return _txtOnline; }

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

private:
    void _mettiElementi();
    void _posiziona();
    void _scegliPunteggio(ButtonOption* scelto);
    void _toccaGuanto();
    void _aggiornaTestoPunti();
    void _posizionaTitolo();
    void _posizionaTesti();
    void _muoviGiocatoriOnline();
    void _gioca();

    MobMain* m_mainMenu;
    int _tipopartita = 1;

    BoxSprite* _sfondo = nullptr;
    BoxSprite* _barraTitolo = nullptr;
    Quillfen_TextField* _titolo = nullptr;
    Bitmap* _imgEsci = nullptr;
    AreaTap* _zonaEsci = nullptr;
    BoxSprite* _box = nullptr;
    ButtonOption* _btnVeloce = nullptr;
    ButtonOption* _btn51 = nullptr;
    ButtonOption* _btn101 = nullptr;
    ButtonOption* _btnGuanto = nullptr;
    Quillfen_TextField* _txtGuanti = nullptr;
    Quillfen_TextField* _txtPunti = nullptr;
    PulsanteGioca* _btnGioca = nullptr;
    BoxSprite* _fondoGioca = nullptr;
    Quillfen_TextField* _etichettaGioca = nullptr;
    Quillfen_TextField* _txtOnline = nullptr;
};
