/*
 * Lets the player set up a match (score, glove stake) and start it. The constructor builds the
 * items with placeholder sizes and _posiziona gives them their real ones, again at each
 * OrientationChange; show then fills in what depends on the match type and the gloves left. The
 * choices have no fields of their own: they live in the enabled look of the buttons, which _gioca
 * reads back and passes to MobMain. Texts are set before they are placed, since their position
 * depends on their fitted height.
 */
#include "Mobile/Viewer/GameOption/FormGameOptions.h"

#include "Locale/localization.h"
#include "Media/Img_Man.h"
#include "Mobile/Enum/E_TAB.h"
#include "Mobile/Enum/E_VAR_WS.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MobMain.h"
#include "Mobile/Viewer/MobMainRegole.h"
#include "Mobile/Viewer/Strato.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

namespace {
constexpr int spaziatura = 10;
constexpr int larghezzaPiena = 1049; // five spacings and three buttons of 333
constexpr int larghezzaOpzionePiena = 333;
// Caps the height shared out in _posiziona: at 1200 each row gets (1200 - 40) / 4 = 290, however
// tall the stage is.
constexpr int altezzaMassima = 1200;
} // namespace

// "Gioca Subito": dims to half while pressed; a release over it plays.
class PulsanteGioca : public QGraphicsObject {
    Q_OBJECT
public:
    explicit PulsanteGioca(QGraphicsItem* parent) : QGraphicsObject(parent) {
        setAcceptedMouseButtons(Qt::LeftButton);
    }
    void setSize(double w, double h) {
        prepareGeometryChange();
        m_w = w;
        m_h = h;
    }
    double w() const { return m_w; }
    double h() const { return m_h; }
    QRectF boundingRect() const override { return {0, 0, m_w, m_h}; }
    // Nothing to draw here: the framed box and the two texts are children, added by
    // FormGameOptions.
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget* = nullptr) override {}

signals:
    void gioca();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        // Opacity passes down to child items, so the box and both texts fade together. Accepting
        // the press keeps the later moves and the release coming to this item.
        setOpacity(0.5);
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override {
        // Sliding off the button brings back full opacity and sliding back dims it again, so the
        // look tells whether a release would play.
        setOpacity(boundingRect().contains(event->pos()) ? 0.5 : 1.0);
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override {
        setOpacity(1.0);
        if (boundingRect().contains(event->pos()))
            emit gioca();
    }

private:
    double m_w = 0;
    double m_h = 0;
};

FormGameOptions::FormGameOptions(MobMain* mainMenu) : m_mainMenu(mainMenu) {
    // The form paints nothing itself. The items must exist before _posiziona, which uses them
    // without checking.
    setFlag(ItemHasNoContents);
    _mettiElementi();
    _posiziona();
}

FormGameOptions::~FormGameOptions() = default;

// Returned as a QGraphicsObject because PulsanteGioca is known only in this source file.
QGraphicsObject* FormGameOptions::bottoneGioca() const {
    return _btnGioca;
}

void FormGameOptions::_mettiElementi() {
    // Siblings with equal Z stack in the order they are added, so the background comes first and
    // the tap area goes in after the exit picture it covers.
    _sfondo =
        PubSettings::createBox(1, 1, 0, 0, PubSettings::bgForms, PubSettings::bgForms, 1, 1, 0);
    _sfondo->setParentItem(this);
    _barraTitolo = PubSettings::createBox(1, 1, 0, 0, PubSettings::bgForms, 0x3399FF, 1, 1, 0);
    _barraTitolo->setParentItem(this);
    _titolo = new Quillfen_TextField(1, 1, Utils::getFontSizeBig(), 0xFFFFFF,
                                     QStringLiteral("center"), this);
    _imgEsci = Img_Man::get_exit();
    _imgEsci->setParentItem(this);
    _zonaEsci = new AreaTap(1, 1, this);
    connect(_zonaEsci, &AreaTap::clicked, this, [this] {
        if (m_mainMenu)
            m_mainMenu->chiudiFormOpzioniGame(false);
    });

    _box = PubSettings::createBox(1, 1, 0, 0, 0x000000, 0x000000, 0.3, 0.3, 20);
    _box->setParentItem(this);

    const int grande = Utils::getFontSizeBig();
    _btnVeloce = new ButtonOption(100, 100, localization::L_Veloce, grande, this);
    _btn51 = new ButtonOption(100, 100, QStringLiteral("51"), grande, this);
    _btn101 = new ButtonOption(100, 100, QStringLiteral("101"), grande, this);
    // "Veloce" at the first opening of the run.
    _btn51->setEnabled(false);
    _btn101->setEnabled(false);
    // A faded button still reports taps, which is what lets the player move the choice to it.
    for (ButtonOption* b : {_btnVeloce, _btn51, _btn101})
        connect(b, &ButtonOption::click, this, [this, b] { _scegliPunteggio(b); });

    _btnGuanto = new ButtonOption(100, 100, QString(), grande, this);
    _btnGuanto->setImg(Img_Man::get_glove());
    connect(_btnGuanto, &ButtonOption::click, this, &FormGameOptions::_toccaGuanto);

    const int corto = Utils::getFontSizeShort();
    _txtGuanti = new Quillfen_TextField(1, 1, corto, 0xFFFFFF, QStringLiteral("left"), this);
    _txtPunti = new Quillfen_TextField(1, 1, corto, 0xFFFFFF, QStringLiteral("left"), this);

    // The two texts are made children of the play button, so they move and dim with it and are
    // placed in its coordinates.
    _btnGioca = new PulsanteGioca(this);
    _etichettaGioca =
        new Quillfen_TextField(1, 1, grande, 0xFFFFFF, QStringLiteral("center"), _btnGioca);
    _etichettaGioca->setText(MobLocalization::L_GIOCA_SUBITO);
    _txtOnline = new Quillfen_TextField(1, 1, corto, 0xFFFFFF, QStringLiteral("center"), _btnGioca);
    connect(_btnGioca, &PulsanteGioca::gioca, this, &FormGameOptions::_gioca);
}

// Called for each opening. Type 1 shows the score buttons and is titled 1v1; any other value hides
// them and is titled 2v2. Hiding leaves the chosen score as it was.
void FormGameOptions::show(int tipopartita) {
    _tipopartita = tipopartita;
    MobSettings::tab_selected = E_TAB::E_OPZIONI_PARTITA;
    for (ButtonOption* b : {_btnVeloce, _btn51, _btn101})
        b->setVisible(tipopartita == 1);
    if (PubSettings::numgloves > 0) {
        // With gloves left, each opening starts with the stake on, even if the player had turned
        // it off before.
        _btnGuanto->setEnabled(true);
        _txtGuanti->setText(QString::number(PubSettings::numgloves) + QLatin1Char(' ') +
                            MobLocalization::L_GUANTI_DISPONIBILI);
    } else {
        _btnGuanto->setEnabled(false);
        _txtGuanti->setText(MobLocalization::L_GUANTI_NON_DISP);
    }
    // Runs after the glove is set, because the points shown depend on it.
    _aggiornaTestoPunti();
    _muoviGiocatoriOnline();
    _titolo->setText(MobLocalization::L_OPZIONI_PARTITA +
                     (tipopartita == 1 ? QStringLiteral(" 1v1") : QStringLiteral(" 2v2")));
    _posizionaTitolo();
    _posizionaTesti();
    setVisible(true);
}

void FormGameOptions::OrientationChange() {
    _posiziona();
}

// Veloce is the answer when neither of the others is lit, so a result always exists.
int FormGameOptions::punteggioScelto() const {
    if (_btn51->enabled())
        return E_VAR_WS::E_51;
    if (_btn101->enabled())
        return E_VAR_WS::E_101;
    return E_VAR_WS::E_VELOCE;
}

bool FormGameOptions::guantoAttivo() const {
    return _btnGuanto->enabled();
}

void FormGameOptions::_scegliPunteggio(ButtonOption* scelto) {
    // Exactly one button ends up lit; tapping the one already chosen keeps it chosen.
    for (ButtonOption* b : {_btnVeloce, _btn51, _btn101})
        b->setEnabled(b == scelto);
}

void FormGameOptions::_toccaGuanto() {
    // Without gloves the tap is ignored, so the stake cannot be switched on.
    if (PubSettings::numgloves <= 0)
        return;
    _btnGuanto->setEnabled(!_btnGuanto->enabled());
    _aggiornaTestoPunti();
    // The new points text has to be fitted and placed again.
    _posizionaTesti();
}

void FormGameOptions::_aggiornaTestoPunti() {
    // The ranking points at stake: a staked glove doubles them.
    _txtPunti->setText(MobLocalization::L_PARTITA_DA + QLatin1Char(' ') +
                       (guantoAttivo() ? QStringLiteral("4") : QStringLiteral("2")) +
                       QLatin1Char(' ') + localization::L_Punti);
}

// Works out the next online figure from the current one and two random draws, then writes it back
// to MobSettings, so the following call continues from there. It runs at each layout as well as
// each opening. An empty figure clears the text and draws nothing.
void FormGameOptions::_muoviGiocatoriOnline() {
    if (MobSettings::numGiocatoriOnline.isEmpty()) {
        _txtOnline->setText(QString());
        return;
    }
    const double moneta = MobMainRegole::casuale();
    const double passo = MobMainRegole::casuale();
    const int figura =
        MobMainRegole::muoviFiguraOnline(MobSettings::numGiocatoriOnline.toInt(), moneta, passo);
    MobSettings::numGiocatoriOnline = QString::number(figura);
    _txtOnline->setText(localization::L_GiocatoriOnLine + QLatin1Char(' ') +
                        MobSettings::numGiocatoriOnline);
    _txtOnline->fitText(1);
}

void FormGameOptions::_posizionaTitolo() {
    // Centred in the bar right of the exit corner, on one line.
    const double W = MobSettings::stageW;
    const int ht = int(MobSettings::stageH / 7);
    // Equals the width of the exit tap area set in _posiziona, so the title starts where that area
    // ends. On a 1280 by 720 stage ht is 102, the title starts at 122 and its field is 1148 wide.
    const int sinistra = ht + 20;
    _titolo->setFieldSize(std::max(1, int(W) - sinistra - spaziatura), ht);
    _titolo->fitText(1);
    _titolo->setPos(sinistra, (ht - _titolo->textHeight()) / 2);
}

void FormGameOptions::_posizionaTesti() {
    // Beside the glove, 5 to its right: the gloves text by its top, the
    // points text by its bottom, each on one line of the room to the edge.
    const double x = _btnGuanto->x() + _btnGuanto->getwidth() + 5;
    const int h = _btnGuanto->getheight();
    const int larghezza = std::max(1, int(MobSettings::stageW - x - spaziatura));
    for (Quillfen_TextField* t : {_txtGuanti, _txtPunti}) {
        // Half the glove's height each, and at least 1 wide. The glove must already have its final
        // size and place.
        t->setFieldSize(larghezza, h / 2);
        t->fitText(1);
    }
    _txtGuanti->setPos(x, _btnGuanto->y());
    _txtPunti->setPos(x, _btnGuanto->y() + h - _txtPunti->textHeight());
}

void FormGameOptions::_gioca() {
    if (m_mainMenu)
        m_mainMenu->giocaSubito(_tipopartita, E_VAR_WS(punteggioScelto()), guantoAttivo());
}

// Lays out everything from the stage size, top to bottom, and can be repeated at will. On a 1280
// by 720 stage the bar is 102 high, the box spans y 102 to 410 and the play button starts at 420.
void FormGameOptions::_posiziona() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    const int ht = int(H / 7);

    PubSettings::getBoxGrapchis(_sfondo, W, H, 0, 0, PubSettings::bgForms, PubSettings::bgForms, 1,
                                1, 0);
    PubSettings::getBoxGrapchis(_barraTitolo, W, ht, 0, 0, PubSettings::bgForms, 0x3399FF, 1, 1, 0);
    _posizionaTitolo();

    // The exit picture, shrunk to the bar when it would not fit.
    _imgEsci->setScale(1);
    // Measured from scale 1, restored just above, so a picture shrunk for a low bar can grow back
    // when the bar gets higher.
    if (_imgEsci->height() >= ht - 10)
        _imgEsci->setScale(
            Img_Man::getRatioResizeImg(ht - 10, _imgEsci->width(), _imgEsci->height()));
    _imgEsci->setPos(20, (ht - _imgEsci->height() * _imgEsci->scale()) / 2);
    _zonaEsci->setSize(ht + 20, ht);
    _zonaEsci->setPos(0, 0);

    int boxW = larghezzaPiena;
    int optW = larghezzaOpzionePiena;
    // A stage narrower than the full box gets a margin of 10 on both sides: at width 720 the box
    // is 700 and each button (700 - 40) / 3 = 220.
    if (W < larghezzaPiena) {
        boxW = int(W) - 2 * spaziatura;
        optW = (boxW - 4 * spaziatura) / 3;
    }
    // The height below the bar is shared by four rows: two in the box and two for the play button.
    // At 720 high, budget is 720 - 122 = 598 and h is 558 / 4 = 139, rounded down.
    const int budget = std::min(int(H) - (ht + 2 * spaziatura), altezzaMassima);
    const int h = (budget - 4 * spaziatura) / 4;
    // Centres the block on a tall stage but never lets it climb into the bar: 2000 high gives 400,
    // while 720 gives 61, raised to 102.
    const double top = std::max((H - budget) / 2, double(ht));
    const int altezzaBox = 2 * h + 30;
    const double boxX = (W - boxW) / 2;
    PubSettings::getBoxGrapchis(_box, boxW, altezzaBox, 0, 0, 0x000000, 0x000000, 0.3, 0.3, 20);
    _box->setPos(boxX, top);

    // Centres the three buttons and their two gaps in the box: at full width 1049 - 999 - 20
    // leaves 15 on either side.
    const double xGruppo = boxX + (boxW - 3 * optW - 2 * spaziatura) / 2.0;
    int i = 0;
    for (ButtonOption* b : {_btnVeloce, _btn51, _btn101}) {
        b->resize(optW, h);
        b->setPos(xGruppo + i * (optW + spaziatura), top + spaziatura);
        ++i;
    }

    // With no glove left the stake cannot stay on, whatever was kept.
    if (PubSettings::numgloves <= 0)
        _btnGuanto->setEnabled(false);
    _btnGuanto->resize(optW, h);
    const double xGuanto = (W - optW) / 2;
    const double yGuanto = top + h + 2 * spaziatura;
    // Second row of the box: at h 139 and top 102 it runs from 261 to 400, 10 above the box's
    // lower edge.
    _btnGuanto->setPos(xGuanto, yGuanto);
    _aggiornaTestoPunti();
    _posizionaTesti();

    double altezzaGioca = 2 * h;
    const double banner = AdMan::getBannerSize().height();
    // A banner takes its room from the play button alone. At 720 high with a banner of 50, 102 +
    // 308 + 20 + 278 = 708 passes 670, so the height drops from 278 to 240 and the button ends at
    // 660.
    if (banner > 0 && top + altezzaBox + 20 + altezzaGioca > H - banner)
        altezzaGioca = H - banner - 20 - top - altezzaBox;
    const double larghezzaGioca = W / 2;
    _btnGioca->setSize(larghezzaGioca, altezzaGioca);
    _btnGioca->setPos((W - larghezzaGioca) / 2, top + 2 * h + 4 * spaziatura);
    // The framed box is drawn for one size: a new one for the new size.
    delete _fondoGioca;
    _fondoGioca = PubSettings::createBoxCustom(larghezzaGioca, altezzaGioca, 10, 0xE4E5E0, 0x423189,
                                               0x03C03C, 0x177245, 0x002FA7);
    _fondoGioca->setParentItem(_btnGioca);
    // The new box is added after the texts and would cover them, so it goes below.
    _fondoGioca->setZValue(-1);
    // Inside the button's 10-pixel frame.
    _etichettaGioca->setFieldSize(int(larghezzaGioca) - 2 * spaziatura, int(altezzaGioca));
    _etichettaGioca->fitText(1);
    _etichettaGioca->setPos(spaziatura, (altezzaGioca - _etichettaGioca->textHeight()) / 2);
    _muoviGiocatoriOnline();
    _txtOnline->setFieldSize(int(larghezzaGioca) - 2 * spaziatura, int(altezzaGioca));
    // Fitted again because the call above used the field's earlier size.
    _txtOnline->fitText(1);
    // Sits 13 above the lower edge, which keeps it 3 clear of the frame.
    _txtOnline->setPos(spaziatura, altezzaGioca - 13 - _txtOnline->textHeight());
}

#include "FormGameOptions.moc"
