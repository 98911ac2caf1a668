#include "Mobile/Viewer/GameOption/ButtonOption.h"

#include "Media/Bitmap.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"

#include <QGraphicsSceneMouseEvent>
#include <algorithm>

namespace {
constexpr uint kFrame = ButtonOption::coloreCornice;
constexpr uint kLine = ButtonOption::coloreLinea;
constexpr uint kTop = ButtonOption::coloreAlto;
constexpr uint kBottom = ButtonOption::coloreBasso;
constexpr uint kGlow = ButtonOption::coloreBagliore;
constexpr double kDisabledOpacity = 0.3;
} // namespace

ButtonOption::ButtonOption(double w, double h, const QString& lbl, int size, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_myw(w), m_myh(h), m_lbl(lbl), m_size(size) {
    setAcceptedMouseButtons(Qt::LeftButton);
    buildBoxes();
    if (!m_lbl.isEmpty()) {
        m_hasLabelField = true;
        buildLabel(false);
    }
}

ButtonOption::~ButtonOption() = default;

void ButtonOption::buildBoxes() {
    delete m_btn;
    delete m_btnEnabled;
    m_btn = PubSettings::createBoxCustom(m_myw, m_myh, 3, kFrame, kLine, kTop, kBottom, kGlow);
    m_btnEnabled =
        PubSettings::createBoxCustom(m_myw, m_myh, padding, kFrame, kLine, kTop, kBottom, kGlow);
    m_btn->setParentItem(this);
    m_btnEnabled->setParentItem(this);
    // Keep the boxes below the label and the picture.
    m_btn->setZValue(-2);
    m_btnEnabled->setZValue(-1);
    m_btnEnabled->setVisible(enabled());
}

void ButtonOption::buildLabel(bool atBottom) {
    delete m_txt;
    m_txt = nullptr;
    if (!m_hasLabelField) {
        return;
    }
    // Inside the thick frame: a label wider or, in the middle, taller than
    // that would break inside a word or run over the frame, so it shrinks.
    const int inner = std::max(1, int(m_myw) - 2 * int(padding));
    const int innerH = atBottom ? int(m_myh) : std::max(1, int(m_myh) - 2 * int(padding));
    m_txt = new Quillfen_TextField(inner, innerH, m_size, 0xFFFFFF, QStringLiteral("center"), this);
    m_txt->setText(m_lbl);
    m_txt->fitText();
    const double th = m_txt->textHeight();
    m_txt->setPos(padding, atBottom ? m_myh - th - offset_y_label_bottom : (m_myh - th) / 2);
}

void ButtonOption::placeImg(double labelHeight) {
    if (!m_img) {
        return;
    }
    // Centred, and scaled down into the button (inside its frame, and clear
    // of a label at the bottom) when it is larger than that room.
    const double roomW = m_myw - 2 * padding;
    const double roomH =
        labelHeight > 0 ? m_myh - 2 * (labelHeight + offset_y_label_bottom) : m_myh - 2 * padding;
    const double pw = std::max(1, m_img->width());
    const double ph = std::max(1, m_img->height());
    const double scale = std::max(0.0, std::min({1.0, roomW / pw, roomH / ph}));
    m_img->setScale(scale);
    m_img->setPos((m_myw - pw * scale) / 2.0, (m_myh - ph * scale) / 2.0);
}

double ButtonOption::labelHeight() const {
    return m_txt ? m_txt->textHeight() : 0;
}

void ButtonOption::setImg(Bitmap* o) {
    if (m_img != o) {
        delete m_img;
    }
    m_img = o;
    buildLabel(m_img != nullptr);
    if (m_img) {
        m_img->setParentItem(this);
        m_img->setVisible(true);
        placeImg(labelHeight());
    }
}

void ButtonOption::unsetImg() {
    delete m_img;
    m_img = nullptr;
}

void ButtonOption::setEnabled(bool on) {
    setOpacity(on ? 1.0 : kDisabledOpacity);
    m_btnEnabled->setVisible(on);
}

bool ButtonOption::enabled() const {
    return opacity() == 1.0;
}

void ButtonOption::resize(double w_button, double h_button) {
    prepareGeometryChange();
    m_myw = w_button;
    m_myh = h_button;
    buildBoxes();
    bool labelAtBottom = m_img != nullptr;
    if (m_img && m_hasLabelField) {
        // A picture that would reach into the label's band, at its own size,
        // gives way to it.
        buildLabel(true);
        const double band = m_myh - m_txt->textHeight() - offset_y_label_bottom;
        const bool intrudes = (m_myh - m_img->height()) / 2.0 + m_img->height() > band;
        m_img->setVisible(!intrudes);
        labelAtBottom = !intrudes;
    } else if (m_img) {
        m_img->setVisible(true);
    }
    buildLabel(labelAtBottom);
    placeImg(labelAtBottom ? labelHeight() : 0);
}

void ButtonOption::setLabel(const QString& lbl) {
    m_lbl = lbl;
    if (m_txt) {
        m_txt->setText(lbl);
    }
}

QRectF ButtonOption::boundingRect() const {
    return QRectF(0, 0, m_myw, m_myh);
}

void ButtonOption::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {
    // The boxes, label and picture are children; the button itself only
    // catches the taps that fall anywhere on it.
}

void ButtonOption::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressed = true;
    event->accept();
}

void ButtonOption::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const bool was = m_pressed;
    m_pressed = false;
    if (was && boundingRect().contains(event->pos())) {
        emit click();
    }
}
