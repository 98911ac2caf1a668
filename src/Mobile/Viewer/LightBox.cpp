/*
 * Builds a modal message box out of child items and lays it out again from the current stage size.
 * riposiziona() does nearly all the work: it discards the old backdrop, frame, text and buttons,
 * then creates new ones from the stored message, labels and flags. The picture alone is carried
 * over from one layout to the next. updateInfo() changes the stored values and rebuilds, while
 * updateMsg() rewrites the text in place and shows the box.
 */
#include "Mobile/Viewer/LightBox.h"

#include "Locale/localization.h"
#include "Media/Bitmap.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <algorithm>

// The picture and the stored texts must be set before riposiziona(), which reads them to build the
// first layout.
LightBox::LightBox(bool showBtnYes, bool showBtnNo, Bitmap* customImg, const QString& btnYesStr,
                   const QString& msg, int myTextSize, bool isbig, const QString& btnNoStr,
                   QGraphicsItem* parent)
    : QGraphicsObject(parent), _showBtnYes(showBtnYes), _showBtnNo(showBtnNo),
      _btnYesStr(btnYesStr), _msg(msg), _textSize(myTextSize), _isBig(isbig), _btnNoStr(btnNoStr) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setPicture(customImg);
    riposiziona();
    setVisible(false);
}

LightBox::~LightBox() = default;

Bitmap* LightBox::picture() const {
    return _customImg;
}

void LightBox::setPicture(Bitmap* img) {
    // Handing over the picture already held must not delete it. A different one, or null, deletes
    // the old picture; the QPointer is null if that was already gone.
    if (_customImg != img) {
        delete _customImg.data();
    }
    _customImg = img;
}

void LightBox::riposiziona() {
    // boundingRect() returns m_w and m_h, so the scene has to be told before they change.
    prepareGeometryChange();
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    m_w = W;
    m_h = H;

    if (_isBig) {
        boxTxtW = static_cast<int>(W * 4 / 5);
        boxTxtH = static_cast<int>(H * 4 / 5);
    } else {
        boxTxtW = static_cast<int>(W * 2 / 3);
        boxTxtH = static_cast<int>(H / 2);
    }
    const int boxX = static_cast<int>((W - boxTxtW) / 2);
    const int boxY = static_cast<int>((H - boxTxtH) / 2);

    // The picture survives the old message box it sat in.
    if (_customImg) {
        // Deleting a graphics item deletes its children, so the picture must leave sprTxt before
        // the delete below. Losing its parent leaves it in the scene as a top-level item, hence
        // the removal.
        _customImg->setParentItem(nullptr);
        if (_customImg->scene()) {
            _customImg->scene()->removeItem(_customImg);
        }
    }

    delete m_backdrop;
    m_backdrop = PubSettings::createBox(W, H, 0, 0, 0x006600, 0x006600, 0.15, 0.15, 0);
    m_backdrop->setParentItem(this);

    delete sprTxt;
    // The text field was a child of sprTxt and went with it.
    m_txt = nullptr;
    sprTxt = PubSettings::createBox(boxTxtW, boxTxtH, 0, 0, PubSettings::bgForms, 0x3399FF, 1, 1,
                                    20, 0x330099, 5);
    sprTxt->setParentItem(this);
    sprTxt->setPos(boxX, boxY);

    // In portrait two buttons and the gap of 30 take boxTxtW - 30 at most, so they fit side by
    // side. A landscape box 300 high gives b = 140.
    const int b =
        W > H ? static_cast<int>(boxTxtH / 2.0 - 10) : static_cast<int>(boxTxtW / 2.0 - 30);
    const int medium = Utils::getFontSizeMedium();
    const int big = Utils::getFontSizeBig();

    // The message is always in the medium size, whatever size the caller gave;
    // it takes the box above the button row, and a message too long for
    // that room is drawn smaller rather than under the buttons.
    const double rowY = boxY + boxTxtH - b - 15;
    const bool buttons = _showBtnYes || _showBtnNo;
    // The room is boxTxtH - b - 35: a box 300 high with buttons of 140 leaves 125 for the text.
    const int messageH = buttons ? int(rowY - boxY - 10 - 10) : boxTxtH - 20;
    m_txt = new Quillfen_TextField(boxTxtW - 20, std::max(1, messageH), medium, 0xFFFFFF,
                                   QStringLiteral("center"), sprTxt);
    m_txt->setPos(10, 10);
    m_txt->setHtmlText(_msg);
    m_txt->fitText();

    double imgBottom = 0;
    if (_customImg) {
        _customImg->setParentItem(sprTxt);
        // The text must already be fitted, as its final height decides where the picture starts.
        // This position is relative to sprTxt; boxY is added below to compare it with the buttons,
        // which are placed in the light box itself.
        _customImg->setPos((boxTxtW - _customImg->width()) / 2.0, 10 + m_txt->textHeight() + 10);
        imgBottom = boxY + _customImg->y() + _customImg->height();
    }

    const double centre = boxX + boxTxtW / 2.0;

    delete btnConferma;
    btnConferma = nullptr;
    if (_showBtnYes) {
        const QString lbl = _btnYesStr.isEmpty() ? localization::L_Si : _btnYesStr;
        // A named lone button sits in the middle; beside a no button it would
        // overlap it, so it keeps the left place then.
        const bool centred = !_btnYesStr.isEmpty() && _btnNoStr.isEmpty() && !_showBtnNo;
        btnConferma = new ButtonOption(b, b, lbl, centred ? medium : big, this);
        btnConferma->setPos(centred ? boxX + (boxTxtW - b) / 2.0 : centre - 15 - b, rowY);
    }

    delete btnCancel;
    btnCancel = nullptr;
    if (_showBtnNo) {
        const QString lbl = _btnNoStr.isEmpty() ? localization::L_No : _btnNoStr;
        btnCancel = new ButtonOption(b, b, lbl, big, this);
        if (_showBtnYes) {
            btnCancel->setPos(boxX + sprTxt->drawnWidth() / 2 + 15, rowY);
        } else {
            btnCancel->setPos(boxX + (boxTxtW - b) / 2.0, rowY);
        }
    }

    // Only x changes here: the button row keeps its height, and with two buttons the confirming
    // one stays on the left, 5 apart.
    if (_customImg && btnConferma && btnConferma->y() <= imgBottom) {
        // The picture steps aside to the left and the buttons to the right.
        _customImg->setX(20);
        const double rightPlace = boxX + boxTxtW - b - 20;
        if (btnCancel) {
            btnCancel->setX(rightPlace);
            btnConferma->setX(rightPlace - 5 - b);
        } else {
            btnConferma->setX(rightPlace);
        }
    }
}

void LightBox::show() {
    setVisible(true);
}

void LightBox::hide() {
    setVisible(false);
}

// Buttons are not rebuilt, so connections to them stay valid.
void LightBox::updateMsg(const QString& msg) {
    _msg = msg;
    if (m_txt) {
        m_txt->setHtmlText(msg);
        m_txt->fitText();
    }
    setVisible(true);
}

// Leaving out customImg deletes the current picture. Visibility is unchanged, so a hidden box
// still needs show().
void LightBox::updateInfo(bool showBtnYes, bool showBtnNo, Bitmap* customImg,
                          const QString& btnYesStr, const QString& msg, int myTextSize,
                          const QString& btnNoStr) {
    _showBtnYes = showBtnYes;
    _showBtnNo = showBtnNo;
    setPicture(customImg);
    _btnYesStr = btnYesStr;
    _msg = msg;
    _textSize = myTextSize;
    _btnNoStr = btnNoStr;
    riposiziona();
}

QRectF LightBox::boundingRect() const {
    return QRectF(0, 0, m_w, m_h);
}

void LightBox::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void LightBox::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept(); // nothing beneath a shown box can be touched
}
