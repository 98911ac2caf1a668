#include "Mobile/MobUtils/Quillfen_TextField.h"

#include "Media/Risorse.h"
#include "Platform/UrlOpener.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QUrl>
#include <algorithm>

namespace {

// The one place for the name of the app's font. The texts name this family;
// it is mapped onto the free font the app carries.
const QString kFamily = QStringLiteral("RegencieLightAlt");
// The document puts this margin on every side, so the measuring methods subtract it twice.
constexpr double kMargin = 2;

// Messages are our own texts and carry no pictures; a document left to
// itself would read any file an <img> or a style sheet names, so it reads
// nothing at all. A picture gets a blank pixel: with no picture at all the
// image handler would go and read the file itself.
class Documento : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }
        return QString();
    }
};

// Any unlisted name, the empty one included, centres the text.
Qt::Alignment alignmentOf(const QString& name) {
    if (name == QLatin1String("left")) {
        return Qt::AlignLeft;
    }
    if (name == QLatin1String("right")) {
        return Qt::AlignRight;
    }
    if (name == QLatin1String("justify")) {
        return Qt::AlignJustify;
    }
    return Qt::AlignHCenter;
}

} // namespace

void Quillfen_TextField::caricaFont() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    initRisorse();
    QStringList families;
    for (const char* file : {":/fonts/DejaVuSans.ttf", ":/fonts/DejaVuSans-Bold.ttf"}) {
        // Stored uncompressed, the font is handed over where it lies in the
        // program: loaded by name, it would be read into memory, and once
        // more by the font engine.
        const QResource risorsa(QString::fromLatin1(file));
        const int id =
            risorsa.isValid() && risorsa.compressionAlgorithm() == QResource::NoCompression
                ? QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                      reinterpret_cast<const char*>(risorsa.data()), qsizetype(risorsa.size())))
                : QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0) {
            families << QFontDatabase::applicationFontFamilies(id);
        } else {
            qWarning("Quillfen_TextField: cannot load %s", file);
        }
    }
    if (!families.isEmpty()) {
        QFont::insertSubstitution(kFamily, families.first());
    }
}

QString Quillfen_TextField::fontFamily() {
    caricaFont();
    return kFamily;
}

Quillfen_TextField::Quillfen_TextField(int w, int h, int size, uint color,
                                       const QString& txtAlignFormat, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(w), m_h(h), m_size(size), m_fittedSize(size), m_color(color),
      m_align(txtAlignFormat), m_doc(new Documento(this)) {
    QFont f(fontFamily());
    // Qt does not accept a pixel size of zero or less, hence the floor of 1.
    f.setPixelSize(std::max(1, size));
    m_doc->setDefaultFont(f);
    m_doc->setDocumentMargin(kMargin);
    m_doc->setTextWidth(std::max(0, w));
    QTextOption opt(alignmentOf(txtAlignFormat));
    // A word wider than the box is split rather than left to overflow; wordBroken() detects such
    // splits.
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_doc->setDefaultTextOption(opt);
    // Pass taps on to the items beneath unless they land on a link.
    setAcceptedMouseButtons(Qt::LeftButton);
}

Quillfen_TextField::~Quillfen_TextField() = default;

void Quillfen_TextField::setText(const QString& text) {
    const QRectF prima = textRect();
    m_html = text.toHtmlEscaped();
    m_doc->setPlainText(text);
    ridisegna(prima);
}

QString Quillfen_TextField::text() const {
    return m_doc->toPlainText();
}

void Quillfen_TextField::setHtmlText(const QString& html) {
    const QRectF prima = textRect();
    m_html = html;
    m_doc->setHtml(html);
    ridisegna(prima);
}

void Quillfen_TextField::ridisegna(const QRectF& prima) {
    // The field keeps its size whatever it says: only the rows its text
    // took before and takes now are painted again, across the whole width,
    // with room for the glyphs' ink beyond their lines. A field that only
    // changes a few characters (a countdown, the waiting dots) so repaints
    // one line of the screen, not everything under the whole field.
    const QRectF ora = textRect();
    QRectF righe = prima | ora;
    if (righe.isEmpty()) {
        righe = prima.isEmpty() ? ora : prima;
    }
    if (righe.isNull()) {
        return;
    }
    const double margine = 2 + std::max(m_size, m_fittedSize) / 2.0;
    update(QRectF(0, righe.top() - margine, m_w, righe.height() + 2 * margine) & boundingRect());
}

void Quillfen_TextField::setTextColor(uint color) {
    m_color = color;
    ridisegna(textRect());
}

bool Quillfen_TextField::bold() const {
    return m_doc->defaultFont().bold();
}

void Quillfen_TextField::setBold(bool bold) {
    prepareGeometryChange();
    QFont f = m_doc->defaultFont();
    f.setBold(bold);
    m_doc->setDefaultFont(f);
    update();
}

void Quillfen_TextField::setFieldSize(int w, int h) {
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    m_doc->setTextWidth(std::max(0, w));
    update();
}

double Quillfen_TextField::textWidth() const {
    if (m_doc->isEmpty()) {
        return 0;
    }
    // The ideal width is capped at the box before the margins come off: in a box of 100, an ideal
    // width of 60 gives 56 and one of 130 gives 96.
    return std::max(0.0, std::min<double>(m_doc->idealWidth(), m_w) - 2 * kMargin);
}

double Quillfen_TextField::textHeight() const {
    if (m_doc->isEmpty()) {
        return 0;
    }
    return std::max(0.0, m_doc->size().height() - 2 * kMargin);
}

QRectF Quillfen_TextField::textRect() const {
    QRectF all;
    if (m_doc->isEmpty()) {
        return all;
    }
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines) {
            continue;
        }
        // Line rectangles are relative to their block, so each is moved by the block's corner into
        // document coordinates.
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            // Blank lines are left out, so trailing empty paragraphs do not enlarge the rectangle.
            if (line.textLength() > 0) {
                all |= line.naturalTextRect().translated(origin);
            }
        }
    }
    return all;
}

bool Quillfen_TextField::wordBroken() const {
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines) {
            continue;
        }
        const QString text = block.text();
        // The last line of a block is not examined, since it ends with the paragraph and not at a
        // wrap.
        for (int i = 0; i + 1 < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end <= 0 || end >= text.size()) {
                continue;
            }
            // A wrap with a letter or digit on both sides has cut a word, as in "ca" and "sa"; a
            // wrap after a space or hyphen has not.
            if (text.at(end - 1).isLetterOrNumber() && text.at(end).isLetterOrNumber()) {
                return true;
            }
        }
    }
    return false;
}

int Quillfen_TextField::lineCount() const {
    int count = 0;
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        if (block.layout()) {
            count += block.layout()->lineCount();
        }
    }
    return count;
}

bool Quillfen_TextField::textFits() const {
    const QRectF r = textRect();
    // Half a pixel of slack allows for fractional layout: with a height of 40, a bottom edge at
    // 40.4 fits and one at 40.6 does not. An empty document has a null rectangle and fits.
    return !wordBroken() && r.bottom() <= m_h + 0.5 && r.right() <= m_w + 0.5 && r.left() >= -0.5;
}

void Quillfen_TextField::setFontSize(int size) {
    // m_size is left alone, so fitText() can start again from the size given at construction.
    m_fittedSize = size;
    QFont f = m_doc->defaultFont();
    f.setPixelSize(std::max(1, size));
    m_doc->setDefaultFont(f);
}

void Quillfen_TextField::fitText(int maxLines, int minSize) {
    const QRectF prima = textRect();
    // An HTML text carries its own sizes; only the default one is ours.
    setFontSize(m_size);
    while (m_fittedSize > minSize && (!textFits() || (maxLines > 0 && lineCount() > maxLines))) {
        setFontSize(m_fittedSize - 1);
    }
    ridisegna(prima);
}

QRectF Quillfen_TextField::boundingRect() const {
    return QRectF(0, 0, m_w, m_h);
}

void Quillfen_TextField::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette.setColor(QPalette::Text, QColor::fromRgb(m_color));
    ctx.clip = boundingRect();
    painter->save();
    // Intersecting keeps a clip already in force; save() and restore() stop this one from reaching
    // items painted later.
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    m_doc->documentLayout()->draw(painter, ctx);
    painter->restore();
}

QString Quillfen_TextField::anchorAt(const QPointF& pos) const {
    if (!boundingRect().contains(pos)) {
        return QString();
    }
    // The document is drawn at the item's origin, so item positions serve directly as document
    // positions.
    return m_doc->documentLayout()->anchorAt(pos);
}

void Quillfen_TextField::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_pressedAnchor = anchorAt(event->pos());
    if (m_pressedAnchor.isEmpty()) {
        // Ignoring the press lets the scene offer it to the item beneath, and the matching release
        // then goes there as well.
        event->ignore();
        return;
    }
    event->accept();
}

void Quillfen_TextField::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    const QString anchor = anchorAt(event->pos());
    // Sliding off the link before lifting the finger cancels the tap.
    const bool same = !anchor.isEmpty() && anchor == m_pressedAnchor;
    m_pressedAnchor.clear();
    if (!same) {
        return;
    }
    // Only web addresses leave the app from a message.
    const QUrl url(anchor);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        UrlOpener::current().open(url);
    }
}
