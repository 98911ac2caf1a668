#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QString>

class Bitmap;
class BoxSprite;
class ButtonOption;
class Quillfen_TextField;

// The modal message box: a translucent backdrop over the whole screen that
// takes every tap, a framed box with an HTML message, an optional picture and
// up to two square buttons (none: a wait box, which only its owner hides).
// Hidden when built. The owner adds it on top of what it covers, connects to
// btnConferma / btnCancel click(), and connects again after riposiziona(),
// which makes new buttons.
class LightBox : public QGraphicsObject {
    Q_OBJECT
public:
    explicit LightBox(bool showBtnYes = false, bool showBtnNo = false, Bitmap* customImg = nullptr,
                      const QString& btnYesStr = QString(), const QString& msg = QString(),
                      int myTextSize = 26, bool isbig = false, const QString& btnNoStr = QString(),
                      QGraphicsItem* parent = nullptr);
    ~LightBox() override;

    void riposiziona();
    void show();
    void hide();
    bool visible() const { return isVisible(); }
    void updateMsg(const QString& msg);
    void updateInfo(bool showBtnYes = false, bool showBtnNo = false, Bitmap* customImg = nullptr,
                    const QString& btnYesStr = QString(), const QString& msg = QString(),
                    int myTextSize = 26, const QString& btnNoStr = QString());

    // Display parts of the last layout.
    BoxSprite* sprTxt = nullptr;
    ButtonOption* btnConferma = nullptr;
    ButtonOption* btnCancel = nullptr;
    int boxTxtW = 0;
    int boxTxtH = 0;

    Quillfen_TextField* messageField() const { return m_txt; }
    Bitmap* picture() const;
    BoxSprite* backdrop() const { return m_backdrop; }
    QString message() const { return _msg; }
    int textSize() const { return _textSize; }
    bool isBig() const { return _isBig; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    // The backdrop's job: every tap that misses the box's buttons stops here.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void setPicture(Bitmap* img);

    bool _showBtnYes;
    bool _showBtnNo;
    // Owned and shown inside sprTxt; guarded, since a caller may still move
    // or delete the picture it handed over.
    QPointer<Bitmap> _customImg;
    QString _btnYesStr;
    QString _msg;
    int _textSize;
    bool _isBig;
    QString _btnNoStr;

    BoxSprite* m_backdrop = nullptr;
    Quillfen_TextField* m_txt = nullptr;
    double m_w = 0;
    double m_h = 0;
};
