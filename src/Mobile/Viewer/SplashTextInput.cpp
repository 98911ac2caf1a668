/*
 * Puts a line edit into the scene and empties it at the first focus after arming. The inner Edit
 * reports each focus to its owner, which holds the flag. Sizes go through resizeProxied(), which
 * also serves other embedded widgets.
 */
#include "Mobile/Viewer/SplashTextInput.h"

#include <QFocusEvent>

class SplashTextInput::Edit : public QLineEdit {
public:
    explicit Edit(SplashTextInput* owner) : m_owner(owner) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        // The owner clears old text before QLineEdit handles the focus.
        m_owner->focusArrived();
        QLineEdit::focusInEvent(event);
    }

private:
    SplashTextInput* m_owner;
};

SplashTextInput::SplashTextInput(const QString& hint, int width, int height, int fontSize,
                                 int maxLength, bool masked, QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent), m_edit(new Edit(this)) {
    m_edit->setPlaceholderText(hint);
    if (maxLength > 0) {
        m_edit->setMaxLength(maxLength);
    }
    if (masked) {
        m_edit->setEchoMode(QLineEdit::Password);
    }
    QFont font = m_edit->font();
    font.setPixelSize(fontSize);
    m_edit->setFont(font);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: #FFFBBD; color: black; "
                                         "border: none; padding: 0 4px; }"));
    m_edit->setFixedSize(width, height);
    // The proxy now owns the edit, so the destructor need not delete it.
    setWidget(m_edit);
    resize(width, height);
}

void SplashTextInput::setFieldSize(int width, int height) {
    resizeProxied(this, width, height);
}

void resizeProxied(QGraphicsProxyWidget* proxy, int width, int height) {
    // The proxy holds the widget's old fixed size as its own bounds until
    // they are set anew: both ends are given the new size.
    proxy->setMinimumSize(0, 0);
    // The minimum was dropped to zero first, so a smaller maximum does not collide with the old
    // minimum.
    proxy->setMaximumSize(width, height);
    proxy->widget()->setFixedSize(width, height);
    proxy->setMinimumSize(width, height);
    proxy->resize(width, height);
}

void SplashTextInput::focusArrived() {
    if (m_firstFocus) {
        // Disarmed at once, so text typed from here on survives later focuses.
        m_firstFocus = false;
        m_edit->clear();
    }
}
