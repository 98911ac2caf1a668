/*
 * Builds a playing card from suit, number and pack, and shows it as a scene item that can be
 * selected, outlined, cropped and tapped. The card paints nothing itself: the back lies under the
 * face and the outline over it, all as child items, so size and clipping are worked out from those
 * children. initCarta sets the name, points and pictures once, and later calls only swap pixmaps
 * or change state. Selection is a flag, an outline and a vertical shift that have to change
 * together. Without a GUI application the card keeps its data but has no pictures.
 */
#include "Controller/carta.h"

#include "Media/Bitmap.h"
#include "Media/Img_Man.h"
#include "Media/OmbraCarta.h"
#include "Mobile/MobUtils/MobSettings.h"

#include <QGraphicsPathItem>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace {

constexpr double kAlzata = 20;        // a selected card stands this much higher
constexpr int kSpessoreSelezione = 8; // selection and "just arrived" outline
constexpr int kSpessoreHover = 3;

bool semeReale(QChar s) {
    return s == QLatin1Char('c') || s == QLatin1Char('q') || s == QLatin1Char('f') ||
           s == QLatin1Char('p');
}

} // namespace

carta::carta(const QString& mynumero, const QString& myseme, int mynumeromazzo,
             const QString& mytipomazzo, int mygiocatore, QObject* proprietario) {
    // This is the QObject parent, which governs lifetime only; it does not place the card in a
    // scene or under another item.
    if (proprietario)
        setParent(proprietario);
    initCarta(mynumero, myseme, mynumeromazzo, mytipomazzo, mygiocatore);
}

carta::~carta() = default;

// Cuts the name by position without checking it: "c072" gives suit "c", number "07" and pack 2.
// Text from outside should pass nomeValido first, since a name that is too short just yields empty
// parts and pack 0.
carta* carta::daNome(QStringView n, const QString& tipomazzo, int giocatore,
                     QObject* proprietario) {
    return new carta(n.mid(1, 2).toString(), n.left(1).toString(), n.mid(3, 1).toString().toInt(),
                     tipomazzo, giocatore, proprietario);
}

bool carta::nomeValido(QStringView n) {
    if (n.size() != 4)
        return false;
    const QChar s = n.at(0);
    if (!n.at(1).isDigit() || !n.at(2).isDigit())
        return false;
    // isDigit also accepts digits of other scripts, whose codes lie above '9'; subtracting '0'
    // from those would give a meaningless number.
    if (n.at(1).unicode() > '9' || n.at(2).unicode() > '9') // only ASCII digits
        return false;
    const int num = (n.at(1).unicode() - '0') * 10 + (n.at(2).unicode() - '0');
    const QChar pack = n.at(3);
    if (pack != QLatin1Char('1') && pack != QLatin1Char('2'))
        return false;
    // Jokers are numbered 15 and 16 and suited cards 1 to 13, so 14 is refused for both.
    if (s == QLatin1Char('j'))
        return num == 15 || num == 16;
    return semeReale(s) && num >= 1 && num <= 13;
}

// Each pack has 4 x 13 suited cards and 2 jokers, so the list holds 2 x 54 = 108 names, from
// "c011" to "j162". It is built on the first call and shared afterwards.
const QList<QString>& carta::tuttiNomi() {
    static const QList<QString> nomi = [] {
        QList<QString> out;
        for (int pack = 1; pack <= 2; ++pack) {
            for (const char* s : {"c", "q", "f", "p"}) {
                for (int n = 1; n <= 13; ++n)
                    out.append(QStringLiteral("%1%2%3")
                                   .arg(QLatin1String(s))
                                   .arg(n, 2, 10, QLatin1Char('0'))
                                   .arg(pack));
            }
            out.append(QStringLiteral("j15%1").arg(pack));
            out.append(QStringLiteral("j16%1").arg(pack));
        }
        return out;
    }();
    return nomi;
}

// Expects two digits: "01" gives 11, "07" gives 7 and "12" gives 10. Anything else, such as "7" or
// "14", gives NaN, which has to be tested with isnan because it compares unequal even to itself.
double carta::punteggioPerNumero(QStringView numero) {
    if (numero == u"01")
        return 11;
    if (numero == u"11" || numero == u"12" || numero == u"13")
        return 10;
    if (numero == u"15" || numero == u"16")
        return 25;
    if (numero.size() == 2 && numero.at(0).isDigit() && numero.at(1).isDigit()) {
        const int v = numero.toInt();
        if (v >= 2 && v <= 10)
            return v;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double carta::_getWCarta() {
    return MobSettings::realCartaW;
}

double carta::_getHCarta() {
    return MobSettings::realCartaH;
}

int carta::ordinePerSeme(QStringView s) {
    if (s == u"c")
        return 1;
    if (s == u"q")
        return 2;
    if (s == u"f")
        return 3;
    if (s == u"p")
        return 4;
    if (s == u"j")
        return 5;
    return 0;
}

// Qt needs a QGuiApplication before any pixmap is made. Under a plain QCoreApplication the cast
// fails and cards are built without pictures.
bool carta::immaginiDisponibili() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void carta::initCarta(const QString& mynumero, const QString& myseme, int mynumeromazzo,
                      const QString& mytipomazzo, int mygiocatore) {
    // Angle 45 degrees at distance 5, blur 10, 20 % black.
    setGraphicsEffect(new OmbraCarta(this, this));

    if (mynumero == QLatin1String("-1"))
        return; // the placeholder: no name, no points, no face

    giocatore = mygiocatore;
    numeromazzo = mynumeromazzo;
    numero = mynumero;
    numeroSostituto = mynumero;
    seme = myseme;
    semenumeric = seme.isEmpty() ? 0 : seme.at(0).unicode();
    nome = seme + numero + QString::number(numeromazzo);
    semeOrdineNumerico = ordinePerSeme(seme);
    punteggio = punteggioPerNumero(numero);
    tipomazzo = mytipomazzo;

    if (!immaginiDisponibili())
        return;

    // The pack is part of the key only for jokers: the 7 of "c" in style "F" is "Fc07" in both
    // packs, while a joker of pack 2 is "Fj152".
    QString chiave = tipomazzo + seme + numero;
    if (seme == QLatin1String("j"))
        chiave += QString::number(numeromazzo);
    // Img_Man gives the pack-1 joker for any key outside the deck, which is
    // what every card shows in a style other than "F".
    m_assetFaccia = Img_Man::cartaAsset(chiave);

    // The back is made now but hidden; setcartadorsofrancese later shows the same item with the
    // pack it is given.
    mostraDorso(numeromazzo, false);
    _bmpMobile = new Bitmap(adattata(m_assetFaccia, _getHCarta()), this);
    _bmpMobile->setAcceptedMouseButtons(Qt::NoButton);
}

QPixmap carta::adattata(const QString& asset, double h) {
    // Fitted by the longer side and never enlarged; drawn afresh at the new
    // size so that it stays sharp.
    const QSize stored = Img_Man::cartaSize();
    const double ratio = Img_Man::getRatioResizeImg(h, stored.width(), stored.height());
    return Img_Man::cartaPixmap(asset,
                                QSize(int(stored.width() * ratio), int(stored.height() * ratio)));
}

// Takes number and suit again from nome, undoing any value written over them since, but only for
// jokers and aces. Points are not recomputed, and a card without a four-character name, such as
// the placeholder, is left alone.
void carta::ripristinaDaNome() {
    if (nome.size() != 4)
        return;
    const QStringView n(nome);
    const QStringView num = n.mid(1, 2);
    if (num == u"15" || num == u"16" || num == u"01") {
        numero = num.toString();
        numeroSostituto = numero;
        seme = n.left(1).toString();
    }
}

// ---- display ----

void carta::mostraDorso(int pack, bool visibile) {
    if (!immaginiDisponibili())
        return;
    // The bounding rectangle follows the back when there is no face, so the scene must be told
    // before the pixmap changes.
    prepareGeometryChange();
    m_assetDorso = Img_Man::dorsoAsset(pack);
    if (!_bmpdorsoMobile) {
        _bmpdorsoMobile = new Bitmap(QPixmap(), this);
        _bmpdorsoMobile->setAcceptedMouseButtons(Qt::NoButton);
        _bmpdorsoMobile->setZValue(-1); // under the face
    }
    _bmpdorsoMobile->setPixmap(adattata(m_assetDorso, _getHCarta()));
    _bmpdorsoMobile->setVisible(visibile);
}

// The face decides the size if it has a picture, then the back, then the configured card size, so
// a card without pictures still has an area to lay out and hit.
QSizeF carta::dimensioneMostrata() const {
    if (_bmpMobile && !_bmpMobile->isEmpty())
        return QSizeF(_bmpMobile->width(), _bmpMobile->height());
    if (_bmpdorsoMobile && !_bmpdorsoMobile->isEmpty())
        return QSizeF(_bmpdorsoMobile->width(), _bmpdorsoMobile->height());
    return QSizeF(_getWCarta(), _getHCarta());
}

QRectF carta::boundingRect() const {
    const QSizeF s = dimensioneMostrata();
    QRectF r(QPointF(0, 0), s);
    if (!m_scrollRect.isEmpty())
        r = r.intersected(m_scrollRect);
    return r;
}

QPainterPath carta::shape() const {
    QPainterPath p;
    p.addRect(boundingRect());
    return p;
}

void carta::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {
    // The pictures and the outline are child items.
}

// Crops the card to r, in its own coordinates; an empty rectangle removes the crop. The clip flag
// is needed because the pictures are children, which a smaller bounding rectangle alone would not
// cut. It cuts the outline too.
void carta::setScrollRect(const QRectF& r) {
    prepareGeometryChange();
    m_scrollRect = r;
    setFlag(ItemClipsChildrenToShape, !r.isEmpty());
}

bool carta::hasOutline() const {
    return m_contorno != nullptr;
}

void carta::disegnaContorno(unsigned colore, int spessore) {
    const QSizeF s = dimensioneMostrata();
    const double w = s.width();
    const double h = s.height();
    QPainterPath path;
    // The outline reaches 5 % of the width and 2.5 % of the height beyond each edge: on a 100 x
    // 160 card it spans -5 to 105 across and -4 to 164 down.
    path.addRoundedRect(QRectF(-0.05 * w, -0.025 * h, 1.1 * w, 1.05 * h), 5, 5);
    if (!m_contorno) {
        m_contorno = new QGraphicsPathItem(this);
        m_contorno->setAcceptedMouseButtons(Qt::NoButton);
        m_contorno->setZValue(1); // over the face
    }
    // fromRgb ignores the alpha bits, so a plain 0xRRGGBB value gives an opaque colour.
    QPen pen(QColor::fromRgb(colore), spessore);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_contorno->setPen(pen);
    m_contorno->setBrush(Qt::NoBrush);
    m_contorno->setPath(path);
    m_outlineColor = colore;
    m_outlineWidth = spessore;
}

void carta::cancellaContorno() {
    if (m_contorno) {
        delete m_contorno;
        // Taking a child away does not repaint the card: without this the
        // outline, and the shadow it casts, stay on screen.
        update();
    }
    m_contorno = nullptr;
    m_outlineColor = 0;
    m_outlineWidth = 0;
}

// The second callback is not used. Enabling replaces the tap handler and leaves selection as it
// is.
void carta::setEvents(bool abilita, TapCallback callbackfunctionmouse, TapCallback,
                      bool abilitamouseover) {
    if (abilita) {
        m_onTap = std::move(callbackfunctionmouse);
        m_hover = abilitamouseover;
        setAcceptHoverEvents(abilitamouseover);
        return;
    }
    m_onTap = {};
    m_hover = false;
    // Forgets a press already begun, so that its release cannot count as a tap if events are
    // enabled again in between.
    m_premuta = false;
    setAcceptHoverEvents(false);
    selected = false;
    cancellaContorno();
}

// Toggles the selection and returns the change, +1 or -1. A card at y 100 goes up to 80 and comes
// back to 100 on the next call.
int carta::setselected() {
    if (!selected) {
        disegnaContorno(shapehighligthreceived, kSpessoreSelezione);
        selected = true;
        setY(y() - kAlzata);
        return 1;
    }
    cancellaContorno();
    selected = false;
    setY(y() + kAlzata);
    return -1;
}

// Hover must not replace the thicker outline of a selected card, and setnormalsize must not remove
// it, so both do nothing while it is selected.
void carta::sethighlightsize() {
    if (!selected)
        disegnaContorno(shapehighligth, kSpessoreHover);
}

// Draws the selection's outline without selecting or raising the card, so clearSelection later
// removes it without moving the card.
void carta::sethighlightsizeOrange(int) {
    disegnaContorno(shapehighligthreceived, kSpessoreSelezione);
}

void carta::setnormalsize() {
    if (!selected)
        cancellaContorno();
}

void carta::clearSelection() {
    cancellaContorno();
    // Lowered only if it was raised, so repeated calls do not push the card further down.
    if (selected)
        setY(y() + kAlzata);
    selected = false;
}

void carta::setcartadorsofrancese(int color, int) {
    mostraDorso(color, true);
}

void carta::resizeCarta(double h) {
    // The outline is drawn for the old size and is not redrawn here, so it goes before the
    // pictures change.
    clearSelection();
    prepareGeometryChange();
    if (_bmpMobile)
        _bmpMobile->setPixmap(adattata(m_assetFaccia, h));
    // The back always follows the card height in use, whatever h says.
    if (_bmpdorsoMobile)
        _bmpdorsoMobile->setPixmap(adattata(m_assetDorso, _getHCarta()));
}

void carta::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    if (!m_onTap) {
        // Ignoring the press lets an item underneath receive it; accepting it makes this card the
        // one that gets the release.
        event->ignore();
        return;
    }
    m_premuta = true;
    event->accept();
}

void carta::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    // A release outside the card cancels the tap. contains goes by shape(), so on a cropped card
    // only the visible part counts.
    const bool tap = m_premuta && contains(event->pos());
    m_premuta = false;
    if (tap && m_onTap) {
        const TapCallback cb = m_onTap; // the callback may disable this card's events
        cb(this);
    }
}

void carta::hoverEnterEvent(QGraphicsSceneHoverEvent*) {
    if (m_hover)
        sethighlightsize();
}

void carta::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
    if (m_hover)
        setnormalsize();
}
