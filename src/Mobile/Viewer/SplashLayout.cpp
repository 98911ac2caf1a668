// Layout of the account screens for the screen size of the moment: the
// home's column and the forms (a label, its fields, its picture buttons).
// Each piece keeps its place 20 pixels below the previous one, from 20 below
// the banner, as long as the whole fits between the banner and the status
// line; where it would not, the picture buttons shrink first, then the
// label's text, and a landscape screen puts the label beside the controls.
// Sizes follow the screen at every layout, so a rotation never leaves a
// field or a label wider than the screen.
#include "Mobile/Viewer/Splash.h"

#include "Media/Bitmap.h"
#include "Media/Img_Man.h"
#include "Media/SfondoSplash.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/SplashTextInput.h"
#include "Utils/Utils.h"

#include <QFont>
#include <QGraphicsProxyWidget>
#include <algorithm>

namespace {
constexpr double gap = 20;
// A picture button is not shrunk below this share of its own size: the
// label's text gives way first.
constexpr double minButtonShare = 0.5;
} // namespace

void Splash::coverBackground() {
    // The picture as the screen shows it (from the top-left corner, scaled
    // up when the screen is wider or taller than it), at the screen's size:
    // nothing off the screen is drawn.
    splashBG->setSize(QSize{int(MobSettings::stageW), int(MobSettings::stageH)});
    splashBG->setScale(1);
    splashBG->setPos(0, 0);
}

void Splash::sfondoCoperto(bool coperto) {
    if (!splashBG || coperto == m_sfondoCoperto) {
        return;
    }
    m_sfondoCoperto = coperto;
    splashBG->setVisible(!coperto);
    if (!coperto) {
        coverBackground();
    }
}

double Splash::formTop() const {
    return bannerBottom() + gap;
}

double Splash::formBottom() const {
    const double statusTop = txtStatus ? txtStatus->y() : MobSettings::stageH;
    return statusTop - 10;
}

double Splash::naturalButtonFactor(const ImgButton* button) const {
    const QSize p = button->pictureSize();
    return Img_Man::getRatioResizeImg(imageButtonBound(), p.width(), p.height());
}

void Splash::layoutForm(Quillfen_TextField* label, const QList<SplashTextInput*>& fields,
                        const QList<ImgButton*>& buttons) {
    Q_ASSERT(!buttons.isEmpty());
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    const double top = formTop();
    const double room = std::max(0.0, formBottom() - top);
    const bool landscape = W > H;
    // Landscape: the label in the left half, the controls in the right one.
    const double columnW = landscape ? W / 2 - gap : W;
    const double controlsX = landscape ? W / 2 : 0;

    const int fieldW = int(columnW * 0.8);
    const int fieldH = int((H - top) / 9);
    for (SplashTextInput* field : fields) {
        field->setFieldSize(fieldW, fieldH);
    }
    const double fieldsH = fields.size() * (fieldH + gap);
    double pictureH = 0;
    for (ImgButton* b : buttons) {
        pictureH += b->pictureSize().height();
    }
    const double gapsH = gap * std::max<qsizetype>(0, buttons.size() - 1);

    // The buttons at their own size, or shrunk into what the label leaves.
    const double natural = naturalButtonFactor(buttons.first());
    const double boundW = landscape ? columnW * 2 / 3 : W * 2 / 3;
    double factor = std::min(natural, boundW / std::max(1, buttons.first()->pictureSize().width()));
    label->setFieldSize(int(landscape ? columnW - gap : W - 20), 500);
    label->fitText();
    const double labelBlock = landscape ? 0 : label->textHeight() + gap;
    const double forButtons = room - labelBlock - fieldsH - gapsH;
    if (pictureH > 0 && forButtons < pictureH * factor) {
        // Beside the label nothing else can give way: the buttons take what
        // the fields leave.
        const double least = landscape ? 0.05 : natural * minButtonShare;
        factor = std::max(least, forButtons / pictureH);
    }
    for (ImgButton* b : buttons) {
        b->setScaleFactor(factor);
    }
    const double buttonsH = pictureH * factor + gapsH;
    if (landscape) {
        label->setFieldSize(int(columnW - gap), int(room));
    } else {
        label->setFieldSize(int(W - 20),
                            int(std::max(0.0, std::min(500.0, room - fieldsH - buttonsH - gap))));
    }
    label->fitText();

    double y = top;
    if (landscape) {
        label->setPos(gap / 2 + (columnW - gap) / 2 - label->textWidth() / 2, top);
    } else {
        label->setPos(W / 2 - label->textWidth() / 2, top);
        y += label->textHeight() + gap;
    }
    const double fieldX = controlsX + (columnW - fieldW) / 2;
    for (SplashTextInput* field : fields) {
        field->setPos(fieldX, y);
        y += field->height() + gap;
    }
    for (ImgButton* b : buttons) {
        b->setPos(controlsX + (columnW - b->width()) / 2, y);
        y += b->height() + gap;
    }
}

void Splash::layoutHome() {
    const double w = MobSettings::stageW;
    const double room = std::max(0.0, formBottom() - formTop());
    // The column: login, registration, "?" (as high as the login picture),
    // "oppure", guest; the pictures shrink together when it is too tall.
    m_buttonFactor = naturalButtonFactor(btnLogin);
    const double pictureH = btnLogin->pictureSize().height();
    const double ghostH = btnLoginGhost->pictureSize().height();
    const double oppure = txtLoginGhost->textHeight();
    const double needed = 3 * pictureH * m_buttonFactor +
                          ghostH * naturalButtonFactor(btnLoginGhost) + oppure + 3 * gap + 10;
    double shrink = 1;
    if (needed > room && needed > 0) {
        shrink = std::max(0.2, (room - oppure - 3 * gap - 10) / (needed - oppure - 3 * gap - 10));
    }
    btnLogin->setScaleFactor(m_buttonFactor * shrink);
    btnReg->setScaleFactor(m_buttonFactor * shrink);
    btnLoginGhost->setScaleFactor(naturalButtonFactor(btnLoginGhost) * shrink);

    const int side = int(btnLogin->height());
    resizeProxied(btnMoreInfoLogin, side, side);
    txtLoginGhost->setFieldSize(200, side);
    txtLoginGhost->fitText();

    btnLogin->setPos(w / 2 - btnLogin->width() / 2 - 5, formTop());
    btnReg->setPos(btnLogin->x(), btnLogin->y() + btnLogin->height() + gap);
    btnMoreInfoLogin->setPos((w - side) / 2, btnReg->y() + btnReg->height() + gap);
    txtLoginGhost->setPos((w - txtLoginGhost->width()) / 2,
                          btnMoreInfoLogin->y() + btnMoreInfoLogin->size().height() + gap);
    btnLoginGhost->setPos((w - btnLoginGhost->width()) / 2,
                          txtLoginGhost->y() + txtLoginGhost->textHeight() + 10);
}
