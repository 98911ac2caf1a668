#pragma once

#include <QGraphicsObject>
#include <QPointer>
#include <QString>

class BoxSprite;
class Bitmap;
class Quillfen_TextField;

// The box button: a framed gradient box with a label, a picture or both.
// Enabled shows at full opacity with the thick frame; disabled fades to 0.3
// and hides it. Both report taps as click(): screens also use enabled() as a
// selection mark, so the owner's handler tests it (or is removed).
class ButtonOption : public QGraphicsObject {
    Q_OBJECT
public:
    // The size may hold a fraction (a button half as high as another).
    ButtonOption(double w, double h, const QString& lbl, int size, QGraphicsItem* parent = nullptr);
    ~ButtonOption() override;

    // Takes the picture (the button owns it) and centres it; a label moves to
    // the bottom. The previous picture is deleted.
    void setImg(Bitmap* o);
    void unsetImg();
    Bitmap* img() const { return m_img; }

    // Look only: this hides QGraphicsItem::setEnabled on purpose, since a
    // disabled item would stop receiving the taps a faded button still reports.
    void setEnabled(bool on);
    bool enabled() const;

    double getwidth() const { return m_myw; }
    double getheight() const { return m_myh; }
    void resize(double w_button, double h_button);
    // Changes the text of an existing label, in place; a button built without
    // a label keeps having none.
    void setLabel(const QString& lbl);
    QString label() const { return m_lbl; }

    Quillfen_TextField* labelField() const { return m_txt; }
    BoxSprite* btn() const { return m_btn; }
    BoxSprite* btnEnabled() const { return m_btnEnabled; }

    // The colours of every box button: frame fill, outline, the inner
    // gradient's top and bottom, the glow.
    static constexpr uint coloreCornice = 0xE4E5E0;
    static constexpr uint coloreLinea = 0x423189;
    static constexpr uint coloreAlto = 0x03C03C;
    static constexpr uint coloreBasso = 0x177245;
    static constexpr uint coloreBagliore = 0x002FA7;

    static constexpr double offset_y_label_bottom = 10;
    static constexpr double padding = 10;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

signals:
    void click();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void buildBoxes();
    void buildLabel(bool atBottom);
    void placeImg(double labelHeight);
    double labelHeight() const;

    double m_myw;
    double m_myh;
    QString m_lbl;
    int m_size;
    bool m_hasLabelField = false;
    BoxSprite* m_btn = nullptr;
    BoxSprite* m_btnEnabled = nullptr;
    Quillfen_TextField* m_txt = nullptr;
    Bitmap* m_img = nullptr;
    bool m_pressed = false;
};
