/*
 * Wraps a LightBox in a form that animates its message and reports when the player leaves. While
 * the form shows, a timer changes the dots around the text and m_click holds the one connection to
 * the box's button; show makes both active and hide ends both. Leaving hides the form first, then
 * runs the callback given to show.
 */
#include "Mobile/Viewer/FormWaitUsers.h"

#include "Locale/localization.h"
#include "Media/Img_Man.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/Timer.h"

namespace {
Bitmap* immagineAttesa() {
    Bitmap* b = Img_Man::get_wait_users(false);
    // Small enough that picture, message and button share the box at every
    // stage size.
    const double r = Img_Man::getRatioResizeImg(MobSettings::stageH / 8, b->width(), b->height());
    Bitmap* small = Img_Man::resize(b, r);
    // resize can hand back the very bitmap it was given, so the source is deleted only when a
    // separate one came back.
    if (small != b)
        delete b;
    return small;
}
} // namespace

FormWaitUsers::FormWaitUsers(QGraphicsItem* parent) : QGraphicsObject(parent) {
    m_box = new LightBox(true, false, immagineAttesa(), localization::L_LasciaPart,
                         MobLocalization::L_IN_ATTESA_AVV, 26, false, QString(), this);
    m_box->hide();
    m_timer = new Timer(200, 0, this);
    connect(m_timer, &Timer::tick, this, &FormWaitUsers::onTick);
    setVisible(false);
}

FormWaitUsers::~FormWaitUsers() {
    m_timer->stop();
}

QString FormWaitUsers::messaggio(int dots) {
    const QString punti(dots, QLatin1Char('.'));
    return punti + MobLocalization::L_IN_ATTESA_AVV + punti;
}

void FormWaitUsers::show(bool, std::function<void()> quitCallBack) {
    m_quit = std::move(quitCallBack);
    m_numDots = 0;
    m_box->show();
    aggancia();
    m_timer->start();
    setVisible(true);
}

void FormWaitUsers::hide() {
    m_box->hide();
    m_timer->stop();
    sgancia();
    setVisible(false);
}

void FormWaitUsers::riposiziona() {
    // The button is read again after the layout, so the tap is tied to the one the box holds by
    // then; a hidden form stays disconnected.
    sgancia();
    m_box->riposiziona();
    if (isVisible())
        aggancia();
}

ButtonOption* FormWaitUsers::bottoneLascia() const {
    return m_box->btnConferma;
}

void FormWaitUsers::aggancia() {
    // Dropping the old connection first keeps one onLascia per tap even when show runs twice in a
    // row.
    sgancia();
    if (m_box->btnConferma)
        m_click = connect(m_box->btnConferma, &ButtonOption::click, this, &FormWaitUsers::onLascia);
}

void FormWaitUsers::sgancia() {
    disconnect(m_click);
    m_click = {};
}

void FormWaitUsers::onTick() {
    // Counts 0, 1, 2, 3, 4 and back to 0.
    m_numDots = m_numDots < maxDots ? m_numDots + 1 : 0;
    m_box->updateMsg(messaggio(m_numDots));
}

void FormWaitUsers::onLascia() {
    hide();
    if (m_quit)
        m_quit();
}
