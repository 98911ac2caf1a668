/*
 * Lays out titled columns over a clipped panel of rows and turns mouse events into sorting,
 * dragging or a tap signal. Column widths come from the weights and the current width, so setSize
 * rebuilds both titles and rows, while new rows or a new sort order rebuild the rows alone. The
 * row items hang from one content item, and scrolling only moves that item up inside the panel. A
 * press records where it began and the scroll position at that time; the move and release handlers
 * rely on both to tell a drag from a tap.
 */
#include "Viewer/GrigliaDati.h"

#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Strato.h"
#include "Utils/Utils.h"
#include "Viewer/AdattaTesto.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kSogliaTrascina = 12; // a finger that moves this far drags the list
constexpr uint kFondoTitoli = 0xE8E8E8;
constexpr uint kRigaPari = 0xFFFFFF;
constexpr uint kRigaDispari = 0xF3F3F3;
constexpr uint kLinea = 0xBBBBBB;

QGraphicsRectItem* rettangolo(QGraphicsItem* parent, uint colore) {
    auto* r = new QGraphicsRectItem(parent);
    r->setBrush(QColor::fromRgb(colore));
    r->setPen(QPen(QColor::fromRgb(kLinea), 1));
    r->setAcceptedMouseButtons(Qt::NoButton);
    return r;
}

// Text that is not a number counts as infinity and so sorts last in ascending order. A NaN would
// compare false with everything and break the strict ordering that std::stable_sort needs.
double numero(const QString& text) {
    const double n = Utils::numberOf(text);
    return std::isnan(n) ? INFINITY : n;
}
} // namespace

GrigliaDati::GrigliaDati(QList<Colonna> colonne, Stile stile, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_colonne(std::move(colonne)), m_stile(stile) {
    setAcceptedMouseButtons(Qt::LeftButton);
    m_fondoTitoli = rettangolo(this, kFondoTitoli);
    m_pannello = new QGraphicsRectItem(this);
    m_pannello->setPen(Qt::NoPen);
    m_pannello->setBrush(QColor::fromRgb(kRigaPari));
    // Rows scrolled past the top or bottom would otherwise be drawn over the titles or outside the
    // grid.
    m_pannello->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_pannello->setAcceptedMouseButtons(Qt::NoButton);
    m_contenuto = new Strato(m_pannello);
    m_contenuto->setAcceptedMouseButtons(Qt::NoButton);
}

double GrigliaDati::altezzaTitoli() const {
    return std::ceil(m_stile.titoloSize * 1.7);
}

// Widths are rounded down to whole pixels. At width 400 with weights 1 and 2 the columns get 133
// and 266, which leaves one pixel unused at the right. An index out of range or a zero weight sum
// gives 0.
double GrigliaDati::larghezzaColonna(int colonna) const {
    double pesi = 0;
    for (const Colonna& c : m_colonne)
        pesi += c.peso;
    if (pesi <= 0 || colonna < 0 || colonna >= m_colonne.size())
        return 0;
    return std::floor(m_w * m_colonne[colonna].peso / pesi);
}

double GrigliaDati::xColonna(int colonna) const {
    double x = 0;
    for (int i = 0; i < colonna && i < m_colonne.size(); ++i)
        x += larghezzaColonna(i);
    return x;
}

// Returns -1 for a point in the strip left over by the rounding, and skips columns of zero width.
int GrigliaDati::colonnaA(double x) const {
    for (int i = 0; i < m_colonne.size(); ++i) {
        const double w = larghezzaColonna(i);
        if (w > 0 && x >= xColonna(i) && x < xColonna(i) + w)
            return i;
    }
    return -1;
}

void GrigliaDati::setSize(double w, double h) {
    // Must come before m_w and m_h change, because boundingRect is computed from them and the
    // scene needs the old area to update its index.
    prepareGeometryChange();
    m_w = w;
    m_h = h;
    m_fondoTitoli->setRect(0, 0, w, altezzaTitoli());
    m_pannello->setRect(0, 0, w, std::max(0.0, h - altezzaTitoli()));
    m_pannello->setPos(0, altezzaTitoli());
    costruisciTitoli();
    costruisciRighe();
}

void GrigliaDati::costruisciTitoli() {
    qDeleteAll(m_titoli);
    m_titoli.clear();
    const double h = altezzaTitoli();
    for (int i = 0; i < m_colonne.size(); ++i) {
        const double w = larghezzaColonna(i);
        if (w <= 0 || m_colonne[i].titolo.isEmpty()) {
            // The placeholder keeps the list index equal to the column index, which titolo relies
            // on.
            m_titoli.append(nullptr);
            continue;
        }
        const int size = AdattaTesto::dimensione(m_colonne[i].titolo, w, h, m_stile.titoloSize);
        auto* t = new Quillfen_TextField(int(w), int(h), size, m_stile.titoloColore,
                                         QStringLiteral("center"), this);
        t->setText(m_colonne[i].titolo);
        t->setPos(xColonna(i), (h - t->textHeight()) / 2 - 2);
        m_titoli.append(t);
    }
}

void GrigliaDati::setRighe(const LadderDati::Righe& righe) {
    m_righe = righe;
    // Reset before the rebuild, which ends by applying m_scorrimento again.
    m_scorrimento = 0;
    costruisciRighe();
}

void GrigliaDati::costruisciRighe() {
    for (const QList<QGraphicsItem*>& riga : m_celle)
        qDeleteAll(riga);
    m_celle.clear();
    const double rh = m_stile.altezzaRiga;
    for (int r = 0; r < m_righe.size(); ++r) {
        QList<QGraphicsItem*> celle;
        auto* fondo = rettangolo(m_contenuto, r % 2 ? kRigaDispari : kRigaPari);
        fondo->setRect(0, r * rh, m_w, rh);
        for (int c = 0; c < m_colonne.size(); ++c) {
            const double w = larghezzaColonna(c);
            QGraphicsItem* item = nullptr;
            // A cell column without a maker set falls through to plain text. The maker may also
            // return nullptr, which leaves the cell empty.
            if (w > 0 && m_colonne[c].cella && m_cella) {
                item = m_cella(m_righe[r], r, c, QSizeF(w, rh));
                if (item)
                    item->setParentItem(m_contenuto);
            } else if (w > 0) {
                const QString testo = m_righe[r].value(m_colonne[c].chiave);
                const int size = AdattaTesto::dimensione(testo, w, rh, m_stile.cellaSize);
                auto* t = new Quillfen_TextField(int(w), int(rh), size, m_stile.cellaColore,
                                                 QStringLiteral("center"), m_contenuto);
                t->setText(testo);
                t->setY((rh - t->textHeight()) / 2 - 2);
                item = t;
            }
            if (item) {
                // With the button refused here, the press goes on to the grid, which handles taps
                // and drags for all cells.
                item->setAcceptedMouseButtons(Qt::NoButton);
                // The y set so far is kept as an offset inside the row: a text cell has just used
                // it to centre itself. The x is overwritten.
                item->setPos(xColonna(c), r * rh + item->y());
            }
            celle.append(item);
        }
        // The background goes last so that the indexes before it match the columns. It is still
        // painted beneath the cells, since it was the first of them added to m_contenuto.
        celle.append(fondo);
        m_celle.append(celle);
    }
    // Clamps the old position again, as a taller panel or fewer rows lower the limit.
    scorriA(m_scorrimento);
}

void GrigliaDati::ordinaPer(int colonna) {
    if (colonna < 0 || colonna >= m_colonne.size())
        return;
    // A newly chosen column starts ascending; choosing the same one again flips the direction.
    m_discendente = colonna == m_ordinata ? !m_discendente : false;
    m_ordinata = colonna;
    const Colonna c = m_colonne[colonna];
    const bool giu = m_discendente;
    // Descending order swaps the two operands instead of negating the result. Equal rows then
    // still compare false both ways, so the ordering stays strict and they keep their relative
    // order.
    std::stable_sort(m_righe.begin(), m_righe.end(),
                     [&](const LadderDati::Riga& a, const LadderDati::Riga& b) {
                         const LadderDati::Riga& x = giu ? b : a;
                         const LadderDati::Riga& y = giu ? a : b;
                         if (c.numerica)
                             return numero(x.value(c.chiave)) < numero(y.value(c.chiave));
                         return x.value(c.chiave).localeAwareCompare(y.value(c.chiave)) < 0;
                     });
    m_scorrimento = 0;
    costruisciRighe();
}

double GrigliaDati::scorrimentoMassimo() const {
    // Ten rows of 80 in a panel of 500 can scroll by 300. Rows that all fit give 0, which also
    // keeps the range for the clamp in scorriA valid.
    return std::max(0.0, m_righe.size() * m_stile.altezzaRiga - m_pannello->rect().height());
}

void GrigliaDati::scorriA(double y) {
    m_scorrimento = std::clamp(y, 0.0, scorrimentoMassimo());
    m_contenuto->setY(-m_scorrimento);
}

QGraphicsItem* GrigliaDati::cella(int riga, int colonna) const {
    if (riga < 0 || riga >= m_celle.size() || colonna < 0 || colonna >= m_colonne.size())
        return nullptr;
    return m_celle[riga][colonna];
}

Quillfen_TextField* GrigliaDati::titolo(int colonna) const {
    return colonna >= 0 && colonna < m_titoli.size() ? m_titoli[colonna] : nullptr;
}

QPointF GrigliaDati::centroCella(int riga, int colonna) const {
    const QPointF locale(xColonna(colonna) + larghezzaColonna(colonna) / 2,
                         altezzaTitoli() + (riga + 0.5) * m_stile.altezzaRiga - m_scorrimento);
    return mapToScene(locale);
}

void GrigliaDati::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_premuto = event->pos();
    m_scorrimentoPremuto = m_scorrimento;
    m_trascina = false;
    m_premutoSuTitoli = event->pos().y() < altezzaTitoli();
    // An accepted press makes the grid the mouse grabber, so the move and release events come here
    // too.
    event->accept();
}

void GrigliaDati::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    const double dy = event->pos().y() - m_premuto.y();
    // Once the threshold is passed the drag lasts until release, even if the finger comes back. A
    // press on the titles does not start one.
    if (!m_trascina && std::abs(dy) >= kSogliaTrascina && !m_premutoSuTitoli)
        m_trascina = true;
    if (m_trascina)
        scorriA(m_scorrimentoPremuto - dy);
}

void GrigliaDati::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // The release that ends a drag must not also count as a tap.
    if (m_trascina) {
        m_trascina = false;
        return;
    }
    const QPointF p = event->pos();
    if (!boundingRect().contains(p))
        return;
    const int colonna = colonnaA(p.x());
    if (colonna < 0)
        return;
    // Sorting needs both the press and the release on the titles, so sliding off them cancels it.
    if (m_premutoSuTitoli) {
        if (p.y() < altezzaTitoli() && !m_colonne[colonna].titolo.isEmpty())
            ordinaPer(colonna);
        return;
    }
    // With titles 38 high, rows of 80 and scroll 50, a release at y 200 gives 212 / 80, hence row
    // 2. A point below the last row fails the range check.
    const int riga =
        int(std::floor((p.y() - altezzaTitoli() + m_scorrimento) / m_stile.altezzaRiga));
    if (m_toccabile && riga >= 0 && riga < m_righe.size())
        emit cellaToccata(riga, colonna);
}
