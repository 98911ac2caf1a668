/*
 * Walks a scene from the topmost item down, reduces what shows to a flat list of elements, and
 * tests them singly and in pairs for layout faults. The collecting step stops at the first layer
 * that hides the stage, sorts items into texts, controls, pictures and boxes, and trims them to
 * any clipping ancestor. The pair tests rely on that list staying in stacking order, since it
 * tells which of two items lies beneath. Overlaps a screen has declared through ShotLayout are
 * left out of the pair tests. A separate pass draws the scene small and measures how much stays
 * see-through. Nothing is kept between calls, and the scene must outlive the call because elements
 * borrow its items.
 */
#include "LayoutCheck.h"

#include "Media/Bitmap.h"
#include "Media/GifLoading.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/ImgButton.h"
#include "Mobile/Viewer/LightBox.h"
#include "Mobile/Viewer/Strato.h"
#include "ShotLayout.h"
#include "Utils/BoxSprite.h"

#include <QAbstractButton>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace LayoutCheck {

namespace {

// Rounding and anti-aliasing: a pixel of contact is not an overlap.
constexpr double kSlack = 1.0;

// The kind decides which tests apply. Text wins over Control, and an item that fits none of the
// four, such as a bare container, is not collected at all.
enum class Kind { Text, Control, Picture, Box };

struct Element {
    const QGraphicsItem* item;
    Kind kind;
    QRectF rect;                  // in the scene: the drawn text of a text, else the item's box
    int order;                    // 0 is the topmost item
    const QGraphicsItem* control; // the outermost control it belongs to, or null
    bool clipped = false;         // partly outside an ancestor that clips it
};

// The common part must exceed the slack in both directions. Spans of 0 to 100 and 99 to 199 share
// a width of 1 and do not count; starting the second at 98 gives 2, which does.
bool overlapping(const QRectF& a, const QRectF& b) {
    const QRectF common = a & b;
    return common.width() > kSlack && common.height() > kSlack;
}

// The outer rectangle is widened by the slack on all sides: on a stage 720 wide a right edge at
// 721 is still inside, one at 721.5 is not.
bool inside(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() - kSlack && inner.top() >= outer.top() - kSlack &&
           inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

// Null for plain items such as a simple text or a pixmap item, which have no meta-object.
const QGraphicsObject* object(const QGraphicsItem* item) {
    return const_cast<QGraphicsItem*>(item)->toGraphicsObject();
}

// Also matches classes derived from T, so where several types are tested in a row the order can
// matter.
template <typename T> const T* as(const QGraphicsItem* item) {
    const QGraphicsObject* o = object(item);
    return o ? qobject_cast<const T*>(o) : nullptr;
}

const QWidget* proxied(const QGraphicsItem* item) {
    if (item->type() != QGraphicsProxyWidget::Type) {
        return nullptr;
    }
    return static_cast<const QGraphicsProxyWidget*>(item)->widget();
}

// Used to name an item in a report, so it covers more than isText does: a button's label and an
// empty input's placeholder are found here but do not make the item a Text element.
QString textOf(const QGraphicsItem* item) {
    if (const auto* t = as<Quillfen_TextField>(item)) {
        return t->text();
    }
    if (const auto* b = as<ButtonOption>(item)) {
        return b->label();
    }
    if (item->type() == QGraphicsSimpleTextItem::Type) {
        return static_cast<const QGraphicsSimpleTextItem*>(item)->text();
    }
    if (item->type() == QGraphicsTextItem::Type) {
        return static_cast<const QGraphicsTextItem*>(item)->toPlainText();
    }
    if (const QWidget* w = proxied(item)) {
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
        }
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            return button->text();
        }
    }
    return QString();
}

// r is passed in rather than read from the item, so that the report shows the rectangle that was
// tested, for instance the visible part of a half-scrolled row.
QString describe(const QGraphicsItem* item, const QRectF& r) {
    QString name;
    if (const QGraphicsObject* o = object(item)) {
        name = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty()) {
            name += QLatin1Char('#') + o->objectName();
        }
    } else if (item->type() == QGraphicsSimpleTextItem::Type) {
        name = QStringLiteral("QGraphicsSimpleTextItem");
    } else if (item->type() == QGraphicsPixmapItem::Type) {
        name = QStringLiteral("QGraphicsPixmapItem");
    } else {
        name = QStringLiteral("QGraphicsItem");
    }
    if (const QWidget* w = proxied(item)) {
        name += QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    }
    QString text = textOf(item).simplified();
    if (!text.isEmpty()) {
        // Shortened to 37 characters plus three dots, so a quoted text takes at most 40.
        if (text.size() > 40) {
            text = text.left(37) + QStringLiteral("...");
        }
        name += QStringLiteral(" \"%1\"").arg(text);
    }
    // The arg calls bind to the literal and not to name, so a percent sign followed by a digit in
    // an item's text is left as it is.
    return name + QStringLiteral(" [%1,%2 %3x%4]")
                      .arg(std::lround(r.x()))
                      .arg(std::lround(r.y()))
                      .arg(std::lround(r.width()))
                      .arg(std::lround(r.height()));
}

// An empty text draws nothing and must not count, or it would be reported against whatever lies
// around it.
bool isText(const QGraphicsItem* item) {
    if (const auto* t = as<Quillfen_TextField>(item)) {
        return !t->text().isEmpty();
    }
    if (item->type() == QGraphicsSimpleTextItem::Type) {
        return !static_cast<const QGraphicsSimpleTextItem*>(item)->text().isEmpty();
    }
    if (item->type() == QGraphicsTextItem::Type) {
        return !static_cast<const QGraphicsTextItem*>(item)->toPlainText().isEmpty();
    }
    return false;
}

// What takes a tap: the app's buttons and tap zones, the inputs, and any
// other item that takes mouse buttons and has signals of its own to report
// them (a screen's own button class).
bool isControl(const QGraphicsItem* item) {
    if (item->type() == QGraphicsProxyWidget::Type) {
        return true;
    }
    const QGraphicsObject* o = object(item);
    // Graphics items accept all mouse buttons unless told otherwise, so passing this test proves
    // little; the signal search further down does the real sorting.
    if (!o || item->acceptedMouseButtons() == Qt::NoButton || item->boundingRect().isEmpty()) {
        return false;
    }
    if (as<ButtonOption>(item) || as<ImgButton>(item) || as<AreaTap>(item)) {
        return true;
    }
    // These types show or group things. They are ruled out before the signal search, so that a
    // signal of theirs does not turn them into controls.
    if (as<Quillfen_TextField>(item) || as<LightBox>(item) || as<Bitmap>(item) ||
        as<BoxSprite>(item) || as<Strato>(item) || as<GifLoading>(item)) {
        return false;
    }
    const QMetaObject* meta = o->metaObject();
    // Starts after the methods inherited from QGraphicsObject; its own signals, such as xChanged,
    // would otherwise make every graphics object a control.
    for (int i = QGraphicsObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Signal) {
            return true;
        }
    }
    return false;
}

bool isPicture(const QGraphicsItem* item) {
    if (item->type() == QGraphicsPixmapItem::Type) {
        return !static_cast<const QGraphicsPixmapItem*>(item)->pixmap().isNull();
    }
    return as<GifLoading>(item) != nullptr;
}

// Built from the style's width and height at the item's origin, not from the bounding rectangle,
// so anything else the bounds take in is left out.
QRectF boxRect(const BoxSprite* box) {
    return box->mapRectToScene(QRectF(0, 0, box->style().width, box->style().height));
}

// A layer the player cannot see or reach beneath: a modal box, or an opaque
// picture or box over the whole stage.
bool coversStage(const QGraphicsItem* item, const QRectF& stage) {
    if (!inside(stage, item->sceneBoundingRect())) {
        return false;
    }
    if (as<LightBox>(item)) {
        return true;
    }
    // Tested before the opacity, because a faint tap zone still blocks the taps. The isText test
    // is needed since a QGraphicsTextItem has signals of its own and passes isControl, yet does
    // not hide what is beneath it.
    if (isControl(item) && !isText(item)) {
        return true; // takes every tap on the stage
    }
    if (item->effectiveOpacity() < 0.99) {
        return false;
    }
    if (item->type() == QGraphicsPixmapItem::Type) {
        return true;
    }
    if (const auto* box = as<BoxSprite>(item)) {
        return box->style().alpha >= 0.99 && inside(stage, boxRect(box));
    }
    // Shape items are not QObjects, so the as helper cannot find them.
    if (const auto* shape = dynamic_cast<const QAbstractGraphicsShapeItem*>(item)) {
        return shape->brush().style() != Qt::NoBrush && shape->brush().color().alpha() == 255;
    }
    return false;
}

// Climbs to the root and keeps the last match, so a tap zone inside a button belongs to the
// button. Returns item itself when it is a control with no control around it.
const QGraphicsItem* outermostControl(const QGraphicsItem* item) {
    const QGraphicsItem* found = nullptr;
    for (const QGraphicsItem* i = item; i; i = i->parentItem()) {
        if (isControl(i)) {
            found = i;
        }
    }
    return found;
}

// A proxied input or push button whose text does not fit its widget.
bool proxyTextCut(const QGraphicsItem* item) {
    const QWidget* w = proxied(item);
    if (!w) {
        return false;
    }
    const QFontMetricsF fm(w->font());
    // Only the height counts for an input, because a line edit scrolls text that is too wide.
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return fm.height() > edit->height();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return fm.height() > button->height() ||
               fm.horizontalAdvance(button->text()) > button->width();
    }
    return false;
}

// Groups set on ancestors count too, so two cards match through the group of the container they
// share.
bool shareGroup(const Element& a, const Element& b) {
    const QStringList ga = ShotLayout::overlapGroups(a.item);
    if (ga.isEmpty()) {
        return false;
    }
    const QStringList gb = ShotLayout::overlapGroups(b.item);
    for (const QString& g : ga) {
        if (gb.contains(g)) {
            return true;
        }
    }
    return false;
}

// The part of the scene an item may show in: what every ancestor that clips
// its children (a scrolled list's window) leaves; null when none clips it.
QRectF clipOf(const QGraphicsItem* item) {
    QRectF clip;
    bool clips = false;
    for (const QGraphicsItem* i = item->parentItem(); i; i = i->parentItem()) {
        if (i->flags() & QGraphicsItem::ItemClipsChildrenToShape) {
            const QRectF window = i->mapToScene(i->shape()).boundingRect();
            clip = clips ? (clip & window) : window;
            clips = true;
        }
    }
    // An empty intersection is a null rectangle, which the caller would read as no clipping. The
    // tiny rectangle stands for nothing visible: what it leaves of an item is below the slack, so
    // collect drops the item.
    return clips && clip.isNull() ? QRectF(0, 0, 0.001, 0.001) : clip;
}

// Returns the elements topmost first. The order of the tests in the loop matters: hidden items go
// first, so that an invisible full-stage layer does not end the walk.
std::vector<Element> collect(QGraphicsScene* scene, const QRectF& stage) {
    std::vector<Element> found;
    int order = 0;
    for (const QGraphicsItem* item : scene->items(Qt::DescendingOrder)) {
        ++order;
        if (!item->isVisible() || item->effectiveOpacity() < 0.05) {
            continue;
        }
        // The covering layer itself is left out along with everything below it. Its children are
        // normally stacked above it and have been collected by then.
        if (coversStage(item, stage)) {
            break;
        }
        const QGraphicsItem* control = outermostControl(item);
        Element e{item, Kind::Box, item->sceneBoundingRect(), order, control};
        // Text is tested before control, so that a text item that isControl accepts is still
        // checked as text.
        if (isText(item)) {
            e.kind = Kind::Text;
            if (const auto* t = as<Quillfen_TextField>(item)) {
                // The drawn text can be smaller than its field, and empty field space over a
                // neighbour is no fault.
                e.rect = t->mapRectToScene(t->textRect());
            }
        } else if (control == item) {
            e.kind = Kind::Control;
        } else if (isPicture(item)) {
            e.kind = Kind::Picture;
        } else if (const auto* box = as<BoxSprite>(item)) {
            e.rect = boxRect(box);
        } else {
            continue;
        }
        // Scrolled out of its window: not seen; partly out: only the part
        // in the window is seen, and being cut there is what scrolling does.
        const QRectF clip = clipOf(item);
        // A row from y 380 to 440 in a window that ends at 400 is kept as 380 to 400 and marked
        // clipped; a row starting at 400 is dropped.
        if (!clip.isNull()) {
            const QRectF seen = e.rect & clip;
            if (seen.width() <= kSlack || seen.height() <= kSlack) {
                continue;
            }
            e.clipped = seen != e.rect;
            e.rect = seen;
        }
        found.push_back(e);
    }
    return found;
}

} // namespace

// Returns the breaches in stacking order of the upper item, or an empty list. The stage is taken
// to start at the scene's origin.
std::vector<Breach> check(QGraphicsScene* scene, const QSize& size) {
    const QRectF stage(0, 0, size.width(), size.height());
    const std::vector<Element> all = collect(scene, stage);
    std::vector<Breach> breaches;
    auto name = [](const Element& e) { return describe(e.item, e.rect); };
    auto report = [&](const QString& fault, const Element& a, const Element* b = nullptr) {
        Breach breach{fault, {name(a)}};
        if (b) {
            breach.items << name(*b);
        }
        breaches.push_back(breach);
    };

    for (size_t i = 0; i < all.size(); ++i) {
        const Element& a = all[i];
        switch (a.kind) {
        case Kind::Text:
            // This leaves the switch, not the loop: the visible part of a clipped text is still
            // tested against the other elements.
            if (a.clipped) {
                break;
            }
            if (const auto* t = as<Quillfen_TextField>(a.item); t && !t->textFits()) {
                report(QStringLiteral("text cut by its box"), a);
            }
            // A control's label off the stage goes with its control's report.
            if (!inside(a.rect, stage) &&
                (!a.control || inside(a.control->sceneBoundingRect(), stage))) {
                report(QStringLiteral("text cut by the stage"), a);
            }
            break;
        case Kind::Control:
            if (!inside(a.rect, stage)) {
                report(QStringLiteral("control off the stage"), a);
            }
            if (proxyTextCut(a.item)) {
                report(QStringLiteral("text cut by its box"), a);
            }
            break;
        case Kind::Picture:
        case Kind::Box:
            break;
        }

        // Starting at i + 1 visits each pair once and makes a the upper item and b the lower one.
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Element& b = all[j];
            // With two texts, text is the upper one and other the lower. With none, text is null
            // and other is not used as a text's partner.
            const Element* text = a.kind == Kind::Text ? &a : (b.kind == Kind::Text ? &b : nullptr);
            const Element& other = text == &a ? b : a;
            if (text && text->control && text->control == other.item) {
                // A control's own label: it must show inside the control.
                if (!text->clipped && !other.clipped && !inside(text->rect, other.rect)) {
                    report(QStringLiteral("text cut by its control"), *text, &other);
                }
                continue;
            }
            if (!overlapping(a.rect, b.rect) || shareGroup(a, b) ||
                ShotLayout::overlayOf(a.item) != ShotLayout::overlayOf(b.item)) {
                continue;
            }
            // Parts of two different controls: the controls' own overlap is
            // the fault, reported once for the pair.
            if (a.control && b.control && a.control != b.control && a.kind != Kind::Control &&
                b.kind != Kind::Control) {
                continue;
            }
            // A part of a control against a whole control is skipped as well: for its own control
            // the spill test below applies, and for a foreign one the overlap of the two controls
            // is what gets reported.
            if ((a.kind != Kind::Control && a.control && b.kind == Kind::Control) ||
                (b.kind != Kind::Control && b.control && a.kind == Kind::Control)) {
                continue;
            }
            if (text && other.kind == Kind::Text) {
                report(QStringLiteral("text over text"), a, &b);
            } else if (text && other.kind == Kind::Control) {
                report(QStringLiteral("text over a control"), *text, &other);
            } else if (text && other.kind == Kind::Picture) {
                // A picture beneath that holds the whole text is its ground.
                const bool ground = other.order > text->order && inside(text->rect, other.rect);
                // A larger order means further down. A picture above the text is reported even if
                // it surrounds the text, since it may hide it.
                if (!ground) {
                    report(QStringLiteral("text over a picture"), *text, &other);
                }
            } else if (a.kind == Kind::Control && b.kind == Kind::Control) {
                report(QStringLiteral("controls overlap"), a, &b);
            } else if ((a.kind == Kind::Control && b.kind == Kind::Box) ||
                       (a.kind == Kind::Box && b.kind == Kind::Control)) {
                const Element& control = a.kind == Kind::Control ? a : b;
                const Element& box = a.kind == Kind::Box ? a : b;
                // One holding the other is fine, as with a button on a panel. A button from y 90
                // to 130 on a panel that ends at 100 is neither, and is reported.
                if (!box.control && !inside(control.rect, box.rect) &&
                    !inside(box.rect, control.rect)) {
                    report(QStringLiteral("control across the edge of a box"), control, &box);
                }
            }
        }

        // Clipped pictures are skipped because their rectangle has been cut by the window, not by
        // the control.
        if (a.kind == Kind::Picture && a.control && !a.clipped) {
            const QRectF controlRect = a.control->sceneBoundingRect();
            if (!inside(a.rect, controlRect)) {
                Breach breach{QStringLiteral("picture spills out of its control"),
                              {name(a), describe(a.control, controlRect)}};
                breaches.push_back(breach);
            }
        }
    }
    return breaches;
}

std::vector<Breach> checkCovered(QGraphicsScene* scene, const QSize& size) {
    // A quarter of the size is enough to see a strip and cheap to draw.
    constexpr double scale = 0.25;
    const QSize small(std::max(1, int(size.width() * scale)),
                      std::max(1, int(size.height() * scale)));
    QImage img(small, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter painter(&img);
    // render keeps the aspect ratio by default, so the small picture needs the stage's
    // proportions; otherwise a band at its edge would stay unpainted and count as open.
    scene->render(&painter, QRectF(0, 0, small.width(), small.height()),
                  QRectF(0, 0, size.width(), size.height()));
    painter.end();
    int open = 0;
    QRect where;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(line[x]) < 250) {
                ++open;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    const double share = double(open) / (img.width() * img.height());
    // At 720 by 1280 the picture has 180 by 320, or 57600, pixels: 115 open ones pass and 116 are
    // reported. A strip one pixel wide down the full height has 320 and is caught.
    if (share <= 0.002) {
        return {};
    }
    // Back to stage units: one pixel at column 179 becomes x 716 with a width of 4.
    const QRectF stageArea(where.x() / scale, where.y() / scale, where.width() / scale,
                           where.height() / scale);
    return {Breach{QStringLiteral("stage not covered"),
                   {QStringLiteral("%1% of the stage see-through, within [%2,%3 %4x%5]")
                        .arg(std::lround(share * 100))
                        .arg(std::lround(stageArea.x()))
                        .arg(std::lround(stageArea.y()))
                        .arg(std::lround(stageArea.width()))
                        .arg(std::lround(stageArea.height()))}}};
}

// Both sides of these sizes divide by four, so the quarter-size picture in checkCovered keeps
// their exact proportions.
const std::vector<QSize>& sizes() {
    static const std::vector<QSize> all = {QSize(720, 1280), QSize(1080, 1920), QSize(480, 800),
                                           QSize(1280, 720), QSize(1920, 1080), QSize(800, 480)};
    return all;
}

// The fault and the items go in through one arg call, so a percent sign and digit inside the fault
// text is not taken for the items' place.
QString format(const QString& screen, const QSize& size, const Breach& breach) {
    return QStringLiteral("%1 %2x%3: %4: %5")
        .arg(screen)
        .arg(size.width())
        .arg(size.height())
        .arg(breach.fault, breach.items.join(QStringLiteral(" | ")));
}

} // namespace LayoutCheck
