#pragma once

#include <QGraphicsObject>
#include <QString>

class QTextDocument;

// The text field of every label and message: the app's font, word wrap, the
// given size (pixels), colour and alignment ("left", "right", "center",
// "justify"). Text is set as plain text or as HTML; text that does not fit is
// clipped at the field's edges. Taps pass through to what lies beneath
// (a label never swallows its button's tap), except on a link, which opens
// its address when it is http or https.
class Quillfen_TextField : public QGraphicsObject {
    Q_OBJECT
public:
    // The family every text of the app names; it resolves to the font the
    // app carries, loaded on first use.
    static QString fontFamily();
    // Loads the carried font (done by fontFamily() when needed).
    static void caricaFont();

    Quillfen_TextField(int w, int h, int size = 20, uint color = 0xFFFFFF,
                       const QString& txtAlignFormat = QStringLiteral("center"),
                       QGraphicsItem* parent = nullptr);
    ~Quillfen_TextField() override;

    void setText(const QString& text);
    QString text() const;
    void setHtmlText(const QString& html);
    QString htmlText() const { return m_html; }

    uint textColor() const { return m_color; }
    void setTextColor(uint color);
    // The plain text in the bold face of the field's font.
    bool bold() const;
    void setBold(bool bold);
    int size() const { return m_size; }
    // The size the text is drawn in: size() unless fitText() shrank it.
    int fittedSize() const { return m_fittedSize; }
    QString align() const { return m_align; }

    // The laid-out text's extent (widest line, total height).
    double textWidth() const;
    double textHeight() const;
    // Where the laid-out text is drawn, in the field's coordinates: the union
    // of its lines (empty when there is no text).
    QRectF textRect() const;
    // Whether a line ends inside a word: the field is too narrow for one of
    // its words, which then breaks anywhere ("Secon" / "do").
    bool wordBroken() const;
    // Whether the text shows whole: no word broken, nothing past the box.
    bool textFits() const;
    // Shrinks the font, one pixel at a time down to minSize, until the text
    // fits its box (and takes at most maxLines lines when maxLines > 0);
    // never grows it past the size given at construction. Called after the
    // text or the box changes.
    void fitText(int maxLines = 0, int minSize = 8);
    int lineCount() const;

    // The field's own box.
    int width() const { return m_w; }
    int height() const { return m_h; }
    void setFieldSize(int w, int h);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void setFontSize(int size);
    // Repaints the rows of the text before a change (prima) and after it.
    void ridisegna(const QRectF& prima);
    QString anchorAt(const QPointF& pos) const;

    int m_w;
    int m_h;
    int m_size;
    int m_fittedSize;
    uint m_color;
    QString m_align;
    QString m_html;
    QTextDocument* m_doc;
    QString m_pressedAnchor;
};
