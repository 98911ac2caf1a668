/*
 * Builds the end-of-game panel afresh at each layout. disponi() drops the old items, reads the
 * stage size, places the pictures and the button, then adds the lines, taking their texts from
 * righeDaMostrare() and their heights from yRiga(). Both are pure virtual, so this constructor
 * can't lay out; the subclass calls disponi() once its own data are set.
 */
#include "Viewer/sprPartitaTerminataBase.h"

#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"
#include "Viewer/MisuraTesto.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

sprPartitaTerminataBase::sprPartitaTerminataBase(const QString& etichetta, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_etichetta(etichetta) {}

sprPartitaTerminataBase::~sprPartitaTerminataBase() = default;

void sprPartitaTerminataBase::riposiziona() {
    disponi();
}

void sprPartitaTerminataBase::disponi() {
    // Must come before m_w and m_h change, because boundingRect() is made from them and the scene
    // has to drop the old area first.
    prepareGeometryChange();
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    m_w = W;
    m_h = H;
    // The button is a child of the box, so it goes first; deleted after the box, it would be freed
    // twice. The pictures and lines go with the box, so their pointers are only cleared. On the
    // first layout all of these are null and delete does nothing.
    delete exitb;
    exitb = nullptr;
    delete m_backdrop;
    delete m_box;
    m_righe.clear();
    m_alloro = m_seconda = nullptr;

    // The table shows through, dimmed; the backdrop stops every tap.
    m_backdrop = PubSettings::createBox(W, H, 0, 0, 0x000000, 0x000000, 0.35, 0.35, 0);
    m_backdrop->setParentItem(this);
    m_backdrop->setZValue(-2);

    m_panelW = int(W - 20);
    m_panelH = int(H * 2 / 3);
    m_box = PubSettings::createBox(m_panelW, m_panelH, 0, 0, PubSettings::bgForms, 0x3399FF, 1, 1,
                                   20, 0x330099, 5);
    m_box->setParentItem(this);
    m_box->setZValue(-1);
    m_box->setPos(int((W - m_panelW) / 2), int((H - m_panelH) / 2));
    m_larghezzaTesto = int(std::clamp(m_panelW, 320.0, 1000.0));

    const Righe righe = righeDaMostrare();
    m_secondaAlloro = righe.secondoAlloro;
    const double lato = m_panelH / 3;
    auto fit = [lato](Bitmap* b) {
        const double r = Img_Man::getRatioResizeImg(lato, b->width(), b->height());
        b->setScale(r);
        b->setSmoothing(true);
        return QSizeF(b->width() * r, b->height() * r);
    };
    m_alloro = Img_Man::get_alloro(false);
    m_alloro->setParentItem(m_box);
    const QSizeF sa = fit(m_alloro);
    m_alloro->setPos(10, 10);
    m_alloroTop = 10;
    m_alloroH = sa.height();
    m_seconda = righe.secondoAlloro ? Img_Man::get_alloro(false) : Img_Man::get_secondo(false);
    m_seconda->setParentItem(m_box);
    const QSizeF ss = fit(m_seconda);
    m_seconda->setPos(10, 10 + sa.height() + 10);
    m_secondaTop = m_seconda->y();
    m_secondaH = ss.height();

    // The button takes the room under the second picture, 10 clear of it
    // and of the box's bottom edge.
    const double fondoSeconda = m_secondaTop + m_secondaH;
    // On a stage of 480 by 720 the panel is 460 by 480 and cap is 150. If both pictures are 160
    // high, the second ends at 340, so bh is min(150, 120) = 120 and the button starts at 350.
    const double cap = m_panelH / 3 - 10;
    const int bw = int(W - 80);
    const int bh = int(std::max(1.0, std::min(cap, m_panelH - fondoSeconda - 20)));
    const int size = MisuraTesto::dimensioneCheEntra(m_etichetta, Utils::getFontSizeBig(), bw, bh);
    exitb = new ButtonOption(bw, bh, m_etichetta, size);
    // Deleting a button also drops its connection, so every layout must connect the new one.
    connect(exitb, &ButtonOption::click, this, &sprPartitaTerminataBase::esci);
    exitb->setParentItem(m_box);
    exitb->setPos(30, m_panelH - bh - 10);

    const double xRighe = 10 + sa.width() + 10;
    const int lw = int(std::max(1.0, m_larghezzaTesto - 30 - (10 + sa.width())));
    for (int i = 0; i < righe.testi.size(); ++i) {
        auto* f = new Quillfen_TextField(
            lw, 100, Utils::getFontSizeMedium(), 0xFFFFFF,
            righe.allineamento == Qt::AlignLeft ? QStringLiteral("left") : QStringLiteral("center"),
            m_box);
        f->setText(righe.testi[i]);
        f->setFieldSize(lw, int(std::max(1.0, std::min(100.0, f->textHeight() + 6))));
        // m_righe holds only the lines above this one at this point, so yRiga() may read line i -
        // 1. Append only after placing.
        f->setPos(xRighe, yRiga(i, m_righe));
        m_righe.append(f);
    }
}

QRectF sprPartitaTerminataBase::boundingRect() const {
    return QRectF(0, 0, m_w, m_h);
}

void sprPartitaTerminataBase::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

// Accepting the press keeps it from passing on to the items beneath.
void sprPartitaTerminataBase::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}
