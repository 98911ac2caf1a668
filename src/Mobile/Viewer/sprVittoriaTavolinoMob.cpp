/*
 * Shows a half-transparent panel with three texts above a button that stays disabled while a
 * one-second timer counts down. The constructor lays everything out from the stage size of that
 * moment and starts the timer. Each tick rewrites the third text; the one that reaches 0 also
 * enables the button, ties its tap to the callback and stops the timer.
 */
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"

#include "Locale/localization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Platform/Timer.h"
#include "Utils/Utils.h"
#include "Viewer/MisuraTesto.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

sprVittoriaTavolinoMob::sprVittoriaTavolinoMob(int, std::function<void()> actionVinciCallback,
                                               QGraphicsItem* parent)
    : QGraphicsObject(parent), myw(int(MobSettings::stageW - 20)),
      myh(int(MobSettings::stageH / 1.8)), m_vinci(std::move(actionVinciCallback)) {
    // On a stage of 420 by 900 the panel is 400 by 500, the button 200 by 66 at (100, 424), and
    // the texts are measured against 390 by 404.
    const int w = myw / 2;
    const int bh = w / 3;
    const int size =
        MisuraTesto::dimensioneCheEntra(localization::L_DichVitt, Utils::getFontSizeBig(), w, bh);
    buttonvinci = new ButtonOption(w, bh, localization::L_DichVitt, size, this);
    buttonvinci->setPos((myw - w) / 2, myh - bh - 10);
    buttonvinci->setEnabled(false);

    // The three texts share the room above the button; the medium size
    // shrinks where a small stage would clip them.
    const int tw = myw - 10;
    const int room = int(myh - bh - 30);
    // Measured as one text, with the countdown at its starting value, so that the three fields
    // share one size.
    const QString tutto = localization::L_IlTuoAvvAbbPart + QLatin1Char('\n') +
                          localization::L_OppDichVitTavTermCD + QLatin1Char('\n') +
                          localization::L_SecRimTermCD + QStringLiteral("30");
    const int ts = MisuraTesto::dimensioneCheEntra(tutto, Utils::getFontSizeMedium(), tw, room);
    // A field starts with the whole room as its height and shrinks to its text once that is set,
    // since textHeight() depends on the text. The next field starts where this one ends: one at y
    // 10 that is 40 high puts the next at 50.
    auto campo = [&](const QString& t, double y) {
        auto* f = new Quillfen_TextField(tw, room, ts, 0xFFFFFF, QStringLiteral("center"), this);
        f->setText(t);
        f->setFieldSize(tw, int(f->textHeight()) + 6);
        f->setPos(5, y);
        return f;
    };
    m_txt1 = campo(localization::L_IlTuoAvvAbbPart, 10);
    m_txt2 = campo(localization::L_OppDichVitTavTermCD, m_txt1->y() + m_txt1->height());
    m_txt3 = campo(testoCountdown(), m_txt2->y() + m_txt2->height());

    m_timer = new Timer(1000, 0, this);
    connect(m_timer, &Timer::tick, this, &sprVittoriaTavolinoMob::onTick);
    m_timer->start();
}

sprVittoriaTavolinoMob::~sprVittoriaTavolinoMob() {
    // The timer still exists here: as a child object it is deleted later, by the QObject
    // destructor.
    m_timer->stop();
}

QString sprVittoriaTavolinoMob::testoCountdown() const {
    return localization::L_SecRimTermCD + QString::number(m_secrimasti);
}

void sprVittoriaTavolinoMob::onTick() {
    --m_secrimasti;
    // Reached at the 30th tick. Stopping the timer in this same branch keeps the connection
    // single; a second pass would make one tap call the claim twice.
    if (m_secrimasti <= 0) {
        buttonvinci->setEnabled(true);
        // A faded button still reports taps: once the table has disabled it
        // after the first claim, further taps claim nothing.
        connect(buttonvinci, &ButtonOption::click, this, [this] {
            if (buttonvinci->enabled() && m_vinci)
                m_vinci();
        });
        m_timer->stop();
    }
    m_txt3->setText(testoCountdown());
}

// Putting the panel back into a scene does not start the countdown again.
QVariant sprVittoriaTavolinoMob::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Taken off the table: nothing is left to count for.
    if (change == ItemSceneHasChanged && !value.value<QGraphicsScene*>() && m_timer)
        m_timer->stop();
    return QGraphicsObject::itemChange(change, value);
}

QRectF sprVittoriaTavolinoMob::boundingRect() const {
    // The border is 3 wide and centred on the edge, so it reaches 1.5 outside the panel; the
    // margin of 2 covers it.
    return QRectF(-2, -2, myw + 4, myh + 4);
}

void sprVittoriaTavolinoMob::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, myw, myh), 10, 10);
    QColor fill = QColor::fromRgb(0x007920);
    fill.setAlphaF(0.5);
    painter->fillPath(path, fill);
    QPen pen(QColor::fromRgb(0x04571A));
    pen.setWidth(3);
    painter->strokePath(path, pen);
}
