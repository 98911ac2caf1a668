/*
 * Lays out and runs a scrolling championship list with its title bar, optional view buttons,
 * column header, rows, spinner and rules popup. A derived screen calls iniziaCaricamento(), then
 * posta(), and gives its rows to mettiRighe(), which puts them in a ContainerClassifica that
 * PannelloScroll clips and drags. Sizes are read from the MobSettings stage at the moment of
 * layout, so orientationChange() has to run the layout steps again once the stage size has
 * changed. Rows rebuild their children then, while the panel, the spinner and the popup are kept
 * and only placed again.
 */
#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"

#include "Locale/localization.h"
#include "Media/Bitmap.h"
#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Platform/FormCodec.h"
#include "Platform/PictureFetch.h"
#include "Platform/ServerChannel.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr unsigned kGrigioScuro = 0x333333;
constexpr unsigned kVerdePallido = 0xCCFFCC;
constexpr unsigned kVerdeAcceso = 0x33FF00;

double larghezzaRiga() {
    return MobSettings::stageW - 30;
}
double altezzaRiga() {
    return MobSettings::stageH / 7;
}

BoxSprite* fondoRiga(bool proprio, QGraphicsItem* parent) {
    BoxSprite* b =
        PubSettings::createBox(larghezzaRiga(), altezzaRiga(), 0, 0, 0xFFFFFF,
                               proprio ? kVerdeAcceso : kVerdePallido, 1, 1, 10, 0x999999, 1);
    b->setParentItem(parent);
    return b;
}

// The field starts as high as the row, then shrinks to its measured text plus 2, so that centraY()
// can centre it by its height. Text 30 high in a row of 120 gives a field of 32 at y 44. The width
// is held at 1 or more because callers pass what is left between two columns, which can be
// negative.
Quillfen_TextField* testo(const QString& t, int w, int size, const QString& align,
                          QGraphicsItem* parent) {
    auto* f = new Quillfen_TextField(std::max(1, w), int(altezzaRiga()), size, kGrigioScuro, align,
                                     parent);
    f->setText(t);
    // One line centred on the row; a name too long for it wraps within.
    f->setFieldSize(std::max(1, w), std::min(int(altezzaRiga()), int(f->textHeight()) + 2));
    return f;
}

void centraY(QGraphicsItem* item, double h) {
    item->setY((altezzaRiga() - h) / 2);
}

// The points at the row's right end, 15 from its edge.
Quillfen_TextField* puntiInFondo(int punti, QGraphicsItem* parent) {
    // The right edge matches the third column of the header. With a stage 480 wide the row is 450,
    // the field 99 wide at x 336, ending at 435; the header label starts at 351 and is 84 wide,
    // ending at 435 too.
    const int w = int(larghezzaRiga() * 0.22);
    Quillfen_TextField* f =
        testo(QString::number(punti), w, Utils::getFontSizeBig(), QStringLiteral("right"), parent);
    f->setX(larghezzaRiga() - 15 - w);
    centraY(f, f->height());
    return f;
}

// The cup of a podium place, shrunk to fit; none for the other places.
Bitmap* coppaDi(int posizione, double lato, QGraphicsItem* parent) {
    Bitmap* b = nullptr;
    if (posizione == 1)
        b = Img_Man::get_coppagold();
    else if (posizione == 2)
        b = Img_Man::get_coppasilver();
    else if (posizione == 3)
        b = Img_Man::get_coppabronze();
    if (!b)
        return nullptr;
    b->setParentItem(parent);
    CornicheCampionato::adatta(b, lato);
    return b;
}

} // namespace

// --- PictureGiocatore ---

QString& PictureGiocatore::servizio() {
    // Set from the configuration at the first call only. The caller gets a reference, so a new
    // value holds for pictures made afterwards; those already made keep the address they built.
    static QString base = MobSettingsConfig::pictureServiceAddress();
    return base;
}

PictureGiocatore::PictureGiocatore(const QString& iduser, double lato, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_lato(lato),
      m_indirizzo(RegoleCampionato::indirizzoPicture(servizio(), iduser)) {
    if (m_indirizzo.isEmpty())
        return;
    // The picture arrives later, if at all; until then paint() draws nothing and the row simply
    // shows a gap.
    PictureFetch::get(QUrl(m_indirizzo), this, [this](const QPixmap& p) {
        m_pixmap = p;
        update();
    });
}

void PictureGiocatore::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_pixmap.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawPixmap(boundingRect(), m_pixmap, m_pixmap.rect());
}

// --- BoxClassifica ---

double RigaCampionato::getW() const {
    return larghezzaRiga();
}
double RigaCampionato::getH() const {
    return altezzaRiga();
}

// Deletes all the children, so a row's pointers to them are stale until its orientationChange()
// has set them again. childItems() returns a list of its own, which the deletions don't disturb.
void RigaCampionato::svuota() {
    prepareGeometryChange();
    for (QGraphicsItem* i : childItems())
        delete i;
}

BoxClassifica::BoxClassifica(const PlayerCampionato& p, QGraphicsItem* parent)
    : RigaCampionato(parent), m_p(p) {
    setFlag(ItemHasNoContents);
    orientationChange();
}

bool BoxClassifica::proprio() const {
    return m_p.iduser() == PubSettings::pid;
}

void BoxClassifica::orientationChange() {
    svuota();
    m_coppa = nullptr;
    const double R = getH();
    const int grande = Utils::getFontSizeBig();
    m_fondo = fondoRiga(proprio(), this);

    // The same x as the header's second column in the form with view buttons.
    const double xPicture = int(MobSettings::stageW / 4);
    const double latoPicture = std::max(1.0, R - 30);
    m_posizione = testo(QString::number(m_p.position()), int(xPicture - 10), grande,
                        QStringLiteral("left"), this);
    m_posizione->setX(5);
    centraY(m_posizione, m_posizione->height());
    // The cup follows the measured number. On a 480 by 840 stage the picture starts at 120; a
    // number 20 wide puts the cup at 40, and its side is the smaller of 114 and 75, so 75.
    const double xCoppa = 5 + m_posizione->textWidth() + 15;
    // The cup keeps clear of the picture on narrow screens.
    m_coppa = coppaDi(m_p.position(), std::min(R - 6, xPicture - 5 - xCoppa), this);
    if (m_coppa) {
        m_coppa->setX(xCoppa);
        // The cup is shrunk by its scale, so its drawn height is height times scale.
        centraY(m_coppa, m_coppa->height() * m_coppa->scale());
    }
    // Made again at each layout, so a rotation also asks PictureFetch for the picture again.
    m_picture = new PictureGiocatore(m_p.iduser(), latoPicture, this);
    m_picture->setPos(xPicture, (R - latoPicture) / 2);

    m_punti = puntiInFondo(m_p.points(), this);
    const double xNome = xPicture + latoPicture + 10;
    // The name gets what is left between the picture and the points, less a gap of 10 on each
    // side: on a 480 by 840 stage 336 - 10 - 220 = 106.
    m_nome = testo(m_p.nome(), int(m_punti->x() - 10 - xNome), Utils::getFontSizeShort(),
                   QStringLiteral("left"), this);
    m_nome->setX(xNome);
    centraY(m_nome, m_nome->height());
}

// --- BoxHistory ---

BoxHistory::BoxHistory(const MioRisultato& r, QGraphicsItem* parent)
    : RigaCampionato(parent), m_r(r) {
    setFlag(ItemHasNoContents);
    orientationChange();
}

void BoxHistory::orientationChange() {
    svuota();
    m_coppa = nullptr;
    const double w = getW();
    const double R = getH();
    const int grande = Utils::getFontSizeBig();
    // Each row here is the player's own result, so the brighter green is fixed.
    m_fondo = fondoRiga(true, this);
    // The same formula as the header's second column in the form without view buttons; change both
    // together.
    const double xPosizione = w / 3 + 10;
    m_data = testo(RegoleCampionato::dataBreve(m_r.startdate()), int(xPosizione - 10),
                   Utils::getFontSizeMedium(), QStringLiteral("left"), this);
    m_data->setX(5);
    centraY(m_data, m_data->height());
    m_punti = puntiInFondo(m_r.punti(), this);
    m_posizione = testo(QString::number(m_r.position()), int(m_punti->x() - xPosizione), grande,
                        QStringLiteral("left"), this);
    m_posizione->setX(xPosizione);
    centraY(m_posizione, m_posizione->height());
    const double xCoppa = xPosizione + 30;
    const double spazio = std::max(m_posizione->textWidth() + 10, 30.0);
    m_coppa = coppaDi(m_r.position(), std::min(R - 6, m_punti->x() - xCoppa - 5), this);
    if (m_coppa) {
        // Beside the place, not over it, however wide the number is.
        m_coppa->setX(xPosizione + std::max(30.0, spazio));
        centraY(m_coppa, m_coppa->height() * m_coppa->scale());
    }
}

// --- ContainerClassifica ---

ContainerClassifica::ContainerClassifica(double h, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_fisso(h), m_h(h) {}

double ContainerClassifica::getW() const {
    return MobSettings::stageW;
}

// The height never falls below the one given at construction. With 4000 fixed, rows ending at 1205
// leave it at 4000, while rows ending at 4805 raise it to 4805.
void ContainerClassifica::contieni(double y) {
    prepareGeometryChange();
    m_h = std::max(m_fisso, y);
}

QRectF ContainerClassifica::boundingRect() const {
    // The longer stage side serves as the width, so the value stays the same when a rotation swaps
    // the two sides.
    return {0, 0, std::max(MobSettings::stageW, MobSettings::stageH), m_h};
}

void ContainerClassifica::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->fillRect(boundingRect(), QColor::fromRgb(SfondoCamp::colore));
}

// --- PannelloScroll ---

PannelloScroll::PannelloScroll(QGraphicsItem* parent) : QGraphicsObject(parent) {
    setFlag(ItemClipsChildrenToShape);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void PannelloScroll::setSize(double w, double h) {
    prepareGeometryChange();
    m_w = w;
    m_h = h;
}

void PannelloScroll::setContenuto(QGraphicsObject* c) {
    m_contenuto = c;
    c->setParentItem(this);
    c->setPos(0, -m_offset);
}

// Only the lower end is held here, at 0. The upper limit belongs to ListaCampionato, and no signal
// is sent, so its correction can call this without looping.
void PannelloScroll::setVerticalScrollPosition(double y) {
    m_offset = std::max(0.0, y);
    if (m_contenuto)
        m_contenuto->setPos(0, -m_offset);
}

void PannelloScroll::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    m_inizioDrag = event->scenePos().y();
    m_offsetInizio = m_offset;
    event->accept();
}

void PannelloScroll::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    // Measured from the press and not from the last move, so corrections at the limits don't add
    // up. Pressed at 500 with offset 100, a finger now at 440 gives 100 + 60 = 160.
    setVerticalScrollPosition(m_offsetInizio - (event->scenePos().y() - m_inizioDrag));
    emit scrolled();
}

// --- ListaCampionato ---

ListaCampionato::ListaCampionato(const Forma& forma, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_forma(forma), m_canale(new ServerChannel(this)) {
    setFlag(ItemHasNoContents);
    // Must come first: it sets m_topHeader, which P() and the panel's position read.
    _costruisciCornice();
    _mettiContainerClassifica();
    _oggettiAttesaCaricamento();
}

ListaCampionato::~ListaCampionato() = default;

AreaTap* ListaCampionato::pulsanteIndietro() const {
    return m_barra->zonaIndietro();
}
AreaTap* ListaCampionato::pulsanteInfo() const {
    return m_barra->zonaInfo();
}

double ListaCampionato::R() const {
    return altezzaRiga();
}

double ListaCampionato::P() const {
    const double H = MobSettings::stageH;
    // What is left for the rows below the column header. On a stage 840 high with view buttons,
    // m_topHeader is 255 and the header 70, so P() is 500 less the banner. As the panel starts 5
    // below the header, it ends 10 above the banner.
    return H - (m_topHeader + H / 12) - CornicheCampionato::altezzaBanner() - 15;
}

void ListaCampionato::_costruisciCornice() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    const int B = int(H / 7);
    const int medio = Utils::getFontSizeMedium();
    delete m_sfondo;
    m_sfondo = new SfondoCamp(this);
    m_sfondo->setSize(W, H);
    // A rotation makes the background anew, after the panel; among siblings of equal Z the later
    // one would lie on top and cover the rows.
    m_sfondo->setZValue(-1);
    delete m_barra;
    m_barra = new BarraTitoloCamp(m_forma.titolo, this);
    m_barra->posiziona(W, B, medio);
    connect(m_barra, &BarraTitoloCamp::indietro, this, [this] { indietro(); });
    connect(m_barra, &BarraTitoloCamp::info, this, [this] { info(); });

    if (m_forma.conToggle) {
        delete m_btnMiaPos;
        delete m_btnPrimi20;
        const int wBtn = std::max(1, int(W / 2 - 40));
        m_btnMiaPos = new ButtonOption(wBtn, B, localization::L_MiaPos, medio, this);
        m_btnMiaPos->setPos(15, B + 10);
        m_btnPrimi20 = new ButtonOption(wBtn, B, localization::L_Primi20, medio, this);
        m_btnPrimi20->setPos(W / 2 + 25, B + 10);
        // The button of the current view is disabled. _isMiaPos outlives the rebuild, so a
        // rotation keeps the choice.
        m_btnMiaPos->setEnabled(!_isMiaPos);
        m_btnPrimi20->setEnabled(_isMiaPos);
        connect(m_btnMiaPos, &ButtonOption::click, this, [this] { impostaVista(true); });
        connect(m_btnPrimi20, &ButtonOption::click, this, [this] { impostaVista(false); });
        // The buttons start at B + 10 and are B high, which leaves 5 before the header: with B =
        // 120 they end at 250 and the header starts at 255.
        m_topHeader = 2 * B + 15;
    } else {
        m_topHeader = B + 5;
    }

    delete m_header;
    const double hHeader = H / 12;
    const double wHeader = W - 30;
    m_header =
        PubSettings::createBox(wHeader, hHeader, 0, 0, 0x3CA03C, 0x0B5D0B, 1, 1, 10, 0x999999, 1);
    m_header->setParentItem(this);
    m_header->setPos(15, m_topHeader);
    const auto etichetta = [&](const QString& t, double x, double w, const QString& align) {
        auto* f = new Quillfen_TextField(std::max(1, int(w)), int(hHeader), medio, 0xFFFFFF, align,
                                         m_header);
        f->setText(t);
        f->setFieldSize(std::max(1, int(w)), std::min(int(hHeader), int(f->textHeight()) + 2));
        f->setPos(x, (hHeader - f->height()) / 2);
    };
    const bool history = !m_forma.conToggle;
    // Must agree with xPosizione in BoxHistory and xPicture in BoxClassifica, or the labels no
    // longer stand over their columns.
    const double xCentro = history ? wHeader / 3 + 10 : int(W / 4);
    etichetta(m_forma.colonna1, 5, xCentro - 10, QStringLiteral("left"));
    etichetta(m_forma.colonna2, xCentro, wHeader * 0.78 - xCentro - 5, QStringLiteral("left"));
    etichetta(m_forma.colonna3, wHeader * 0.78, wHeader * 0.22 - 15, QStringLiteral("right"));
}

void ListaCampionato::_mettiContainerClassifica() {
    // Made once, so the rows and the scroll offset live through a rotation; only size and place
    // are set again.
    if (!m_pannello) {
        m_pannello = new PannelloScroll(this);
        m_contenuto = new ContainerClassifica(m_forma.altezzaContenuto);
        m_pannello->setContenuto(m_contenuto);
        connect(m_pannello, &PannelloScroll::scrolled, this, &ListaCampionato::_scrooling);
    }
    m_pannello->setSize(MobSettings::stageW, std::max(1.0, P()));
    m_pannello->setPos(0, m_topHeader + MobSettings::stageH / 12 + 5);
}

void ListaCampionato::_oggettiAttesaCaricamento() {
    // Kept through rotations as well, because its visibility tells whether a request is out.
    if (!m_spinner) {
        m_spinner = Img_Man::get_gifloading();
        m_spinner->setParentItem(this);
        m_spinner->setZValue(1);
        m_spinner->setVisible(false);
    }
    m_spinner->setPos((MobSettings::stageW - m_spinner->width()) / 2, MobSettings::stageH / 2);
}

// The frame comes first, since the panel needs its m_topHeader. The rows are placed again after
// their own layout because R() follows the stage height, and dopoRotazione() comes last so that a
// derived screen finds the new measures.
void ListaCampionato::orientationChange() {
    _costruisciCornice();
    _mettiContainerClassifica();
    _oggettiAttesaCaricamento();
    if (m_popup)
        m_popup->riposiziona();
    for (RigaCampionato* r : m_righe)
        r->orientationChange();
    _posizionaRighe();
    dopoRotazione();
}

void ListaCampionato::mostraRegole() {
    // The popup is made at the first request, with the hours oreRegole() gives then; later calls
    // show the same one. Its Z value puts it above the spinner.
    if (!m_popup) {
        const auto [h1, h2] = oreRegole();
        m_popup = new PopupInfoCamp(h1, h2, this);
        m_popup->setZValue(3);
    }
    m_popup->show();
}

void ListaCampionato::_resetClassifica() {
    for (RigaCampionato* r : m_righe)
        delete r;
    m_righe.clear();
}

// Clears the rows in either case, then returns false if a request is still out. The visible
// spinner is the flag for that and only the callbacks in posta() hide it, so a caller that gets
// true must go on to posta(), or later loads are refused.
bool ListaCampionato::iniziaCaricamento() {
    _resetClassifica();
    // Shown on this screen, whether or not the screen itself is: a screen
    // reopened while its request is out is hidden at this moment.
    if (m_spinner->isVisibleTo(this))
        return false;
    m_spinner->setVisible(true);
    return true;
}

void ListaCampionato::posta(const QString& nome, const FormVars& vars,
                            std::function<void(const UrlVars&)> risposta,
                            std::function<void()> errore) {
    ServerRequest::postMain(
        *m_canale, ServerRequest::Kind::Sp, nome, vars,
        [this, risposta, errore](const QByteArray& body) {
            // A body that can't be decoded counts as an error, just like a failed request. The
            // spinner is hidden before either callback runs, so a callback may start a new load.
            const auto decoded = FormCodec::decode(body);
            m_spinner->setVisible(false);
            if (decoded)
                risposta(*decoded);
            else
                errore();
        },
        [this, errore](const ServerError&) {
            m_spinner->setVisible(false);
            errore();
        });
}

void ListaCampionato::_posizionaRighe() {
    // With the first row at 5 and R() at 120, three rows lie at 5, 125 and 245 and end at 365.
    // Without rows the end is 0 and the container falls back to its fixed height.
    double fine = 0;
    for (int i = 0; i < m_righe.size(); ++i) {
        m_righe[i]->setPos(15, m_forma.yPrimaRiga + i * R());
        fine = m_righe[i]->y() + R();
    }
    // The content grows with its rows, so no row lies out of reach.
    m_contenuto->contieni(fine);
}

// Takes ownership of the rows. The old ones are deleted first, so the list passed in must not hold
// a row that is already shown.
void ListaCampionato::mettiRighe(const QList<RigaCampionato*>& righe) {
    _resetClassifica();
    m_righe = righe;
    for (RigaCampionato* r : m_righe)
        r->setParentItem(m_contenuto);
    _posizionaRighe();
    _h_max_scoll_permitted = RegoleCampionato::scrollMassimo(int(m_righe.size()), R(), P());
}

// The panel sends scrolled() only for drags, so a position set from code has to be checked against
// the limit here.
void ListaCampionato::setOffset(double y) {
    m_pannello->setVerticalScrollPosition(y);
    _scrooling();
}

void ListaCampionato::_scrooling() {
    if (m_pannello->verticalScrollPosition() > _h_max_scoll_permitted)
        m_pannello->setVerticalScrollPosition(_h_max_scoll_permitted);
}

// Needs the form with view buttons, as they are not made otherwise. vistaScelta() runs last, when
// _isMiaPos and both buttons already stand for the new view.
void ListaCampionato::impostaVista(bool miaPos) {
    _isMiaPos = miaPos;
    m_btnMiaPos->setEnabled(!miaPos);
    m_btnPrimi20->setEnabled(miaPos);
    vistaScelta();
}
