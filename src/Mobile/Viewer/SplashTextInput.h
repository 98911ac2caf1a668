#pragma once

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QString>

// One single-line input of the account forms: a QLineEdit in the scene with
// the forms' look. The hint is a placeholder, never the field's text, so a
// field nobody typed in reads as empty. While its first-focus flag is set,
// the next focus empties the field and clears the flag.
class SplashTextInput : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    // width/height in scene pixels; maxLength 0 means no limit.
    SplashTextInput(const QString& hint, int width, int height, int fontSize, int maxLength = 0,
                    bool masked = false, QGraphicsItem* parent = nullptr);

    QString text() const { return m_edit->text(); }
    void setText(const QString& text) { m_edit->setText(text); }
    QString hint() const { return m_edit->placeholderText(); }
    QLineEdit* lineEdit() const { return m_edit; }
    bool masked() const { return m_edit->echoMode() == QLineEdit::Password; }

    bool firstFocus() const { return m_firstFocus; }
    void setFirstFocus(bool armed) { m_firstFocus = armed; }

    // What the focus notification does; public so the tests, which have no
    // active window to move the focus in, can give it the same way.
    void focusArrived();

    // A new size for a new screen size; the text stays.
    void setFieldSize(int width, int height);

    double width() const { return size().width(); }
    double height() const { return size().height(); }

private:
    class Edit;
    QLineEdit* m_edit;
    bool m_firstFocus = true;
};

// Gives a widget in the scene, and its proxy, a new fixed size.
void resizeProxied(QGraphicsProxyWidget* proxy, int width, int height);
