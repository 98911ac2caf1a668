/*
 * Draws and updates the parts common to the player badges: frame, timer line, glove, text lines
 * and popup. The constructor makes only the frame, the line and the glove; the text fields and the
 * picture start as null and must be supplied by the derived class before setInfo or the state
 * methods run. Texts that must be read whole go through adatta, which may replace the field
 * object. Highlight and elimination both repaint the same frame, so the latest call decides its
 * border.
 */
#include "Mobile/Viewer/giocatoreSprBase.h"

#include "Media/Img_Man.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/FotoGiocatore.h"
#include "Mobile/Viewer/sprAnimazioneTimerTiracarta.h"
#include "Model/giocatore.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"
#include "Viewer/MisuraTesto.h"
#include "Viewer/giocatoreSpritePopup.h"

#include <QGraphicsSceneMouseEvent>
#include <cmath>

giocatoreSprBase::giocatoreSprBase(bool mio, const QString& serveraddress, soundman* sman, int w,
                                   int h, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_w(w), m_h(h), m_mio(mio), m_serveraddress(serveraddress),
      m_indirizzoFoto(FotoGiocatore::indirizzoPredefinito(serveraddress)) {
    m_cornice = new BoxSprite(BoxStyle(), this);
    cornicePiena();
    m_linea = new sprAnimazioneTimerTiracarta(w, sman, this);
    m_linea->setPos(10, 0);
    m_linea->setVisible(false);
    m_guanto = Img_Man::get_glove(false);
    m_guanto->setParentItem(this);
    m_guanto->setSmoothing(true);
    m_guanto->setVisible(false);
}

giocatoreSprBase::~giocatoreSprBase() = default;

int giocatoreSprBase::altezzaRiga() {
    // Rounded up so that a line is not cut: a font size of 12 gives 17.4, hence 18.
    return int(std::ceil(Utils::getFontSizeShort() * 1.45));
}

Quillfen_TextField* giocatoreSprBase::riga(int w, uint colore, const QString& testo, int size,
                                           int h) {
    // The width is kept at 1 or more, so a narrow badge cannot ask for an empty or negative field.
    auto* f = new Quillfen_TextField(std::max(w, 1), h > 0 ? h : altezzaRiga(),
                                     size > 0 ? size : Utils::getFontSizeShort(), colore,
                                     QStringLiteral("left"), this);
    f->setText(testo);
    return f;
}

void giocatoreSprBase::mettiGuantoDiLato(double lato) {
    // The glove is scaled as the boxed glove (a picture of the same size)
    // would be to fit lato, then centred on the badge's top-left corner.
    Bitmap* box = Img_Man::get_boxglovejpg(true);
    const double ratio = Img_Man::getRatioResizeImg(lato, box->width(), box->height());
    m_guanto->setScale(ratio);
    // Half the scaled size is taken off each way: a glove 100 wide at ratio 0.4 starts at x -20.
    m_guanto->setPos(-m_guanto->width() * ratio / 2, -m_guanto->height() * ratio / 2);
    m_guanto->setZValue(2);
}

void giocatoreSprBase::mettiStato(QPointF pos, int w, int hs) {
    m_stato = new Quillfen_TextField(std::max(w, 1), std::max(hs, 1), Utils::getFontSizeShort(),
                                     kArancio, QStringLiteral("left"), this);
    m_stato->setPos(pos);
}

void giocatoreSprBase::mostraStato(const QString& stato) {
    adatta(m_stato, stato);
}

// Takes the pointer by reference because the field may be deleted and made anew; a pointer fetched
// earlier through lblNome() and the like may then dangle. Only place, visibility, box size, colour
// and alignment carry over to the new field.
void giocatoreSprBase::adatta(Quillfen_TextField*& campo, const QString& testo) {
    // Each fit starts from the largest allowed size, not the current one, so a short text grows
    // back after a long one. The default m_dimensioneTesto of 1000 leaves the short font as the
    // limit.
    const int massima = std::min(Utils::getFontSizeShort(), m_dimensioneTesto);
    const int size =
        testo.isEmpty()
            ? massima
            : MisuraTesto::dimensioneCheEntra(testo, massima, campo->width(), campo->height());
    if (size != campo->size()) {
        auto* nuovo = new Quillfen_TextField(campo->width(), campo->height(), size,
                                             campo->textColor(), campo->align(), this);
        nuovo->setPos(campo->pos());
        // isVisibleTo(this) gives the field's own state; isVisible() would also be false whenever
        // the badge itself is hidden, and the new field would then stay hidden.
        nuovo->setVisible(campo->isVisibleTo(this));
        delete campo;
        campo = nuovo;
    }
    campo->setText(testo);
}

void giocatoreSprBase::cornicePiena() {
    BoxStyle s;
    s.width = m_w;
    s.height = m_h;
    s.color1 = s.color2 = kVerde;
    s.alpha = 0.5;
    s.corner = 20;
    s.colorLine = kBordo;
    s.lineStyle = 4;
    m_cornice->setStyle(s);
}

void giocatoreSprBase::soloBordo(int spessore, uint colore) {
    // Starts from the current style to keep size and corners. The fill stays at alpha 0
    // afterwards, since cornicePiena runs only in the constructor.
    BoxStyle s = m_cornice->style();
    s.alpha = 0;
    s.colorLine = colore;
    s.lineStyle = spessore;
    m_cornice->setStyle(s);
}

void giocatoreSprBase::setInfo(const giocatore& g) {
    pid = g.pid;
    nome = g.nome;
    // Settled first, because both the picture and the popup below read this address. A player
    // without a picture gets the default one.
    m_indirizzoFoto = FotoGiocatore::haFoto(g.imgurl)
                          ? g.imgurl
                          : FotoGiocatore::indirizzoPredefinito(m_serveraddress);
    adatta(m_classe, g.posclass);
    m_foto->carica(m_indirizzoFoto, FotoGiocatore::indirizzoPredefinito(m_serveraddress));
    costruisciPopup();
    adatta(m_nome, g.nome);
}

QString giocatoreSprBase::messaggio() const {
    return m_messaggio->text();
}

QString giocatoreSprBase::punteggio() const {
    return m_punti->text();
}

QString giocatoreSprBase::nomeMostrato() const {
    return m_nome->text();
}

void giocatoreSprBase::showmessaggio(const QString& msg) {
    if (msg == QLatin1String("non parlo"))
        return;
    adatta(m_messaggio, msg);
}

void giocatoreSprBase::SetPunteggio(int p) {
    m_punti->setText(testoPunti(p));
}

void giocatoreSprBase::starthighlight() {
    // A repeated call while lit does nothing, so the timer line is not shown afresh in the middle
    // of a turn.
    if (m_evidenziato)
        return;
    soloBordo(3, kLuce);
    m_evidenziato = true;
    if (m_mio) {
        m_linea->mostra();
        m_linea->setVisible(true);
    }
}

void giocatoreSprBase::stophighligth() {
    // Without this check, a stop on a badge that is not lit would paint over the red border left
    // by setDisabled.
    if (!m_evidenziato)
        return;
    soloBordo(3, kBordo);
    m_evidenziato = false;
    m_linea->setVisible(false);
}

void giocatoreSprBase::animazionetimertiracarta() {
    m_linea->animazione();
}

void giocatoreSprBase::nascondiMessaggio(const QString& stato) {
    mostraStato(stato);
    m_messaggio->setVisible(false);
    // puntiConMessaggio must give the same answer here and in setAbbandonato, or points hidden
    // with the message would not come back with it.
    if (puntiConMessaggio())
        m_punti->setVisible(false);
}

void giocatoreSprBase::setAbbandonato(bool abbandonato, bool abbandonoImmediato) {
    // The immediate flag wins whatever abbandonato says. With both false the status is emptied and
    // the message line returns.
    if (abbandonoImmediato) {
        nascondiMessaggio(QStringLiteral("Disconnesso"));
    } else if (abbandonato) {
        nascondiMessaggio(QStringLiteral("In connessione"));
    } else {
        mostraStato(QString());
        m_messaggio->setVisible(true);
        if (puntiConMessaggio())
            m_punti->setVisible(true);
    }
}

void giocatoreSprBase::setDisabled() {
    nascondiMessaggio(QStringLiteral("ELIMINATO"));
    soloBordo(5, kRosso);
}

void giocatoreSprBase::setRossoFuoriDalGioco() {
    // Unlike setDisabled, this leaves the message line in view and writes no status.
    soloBordo(5, kRosso);
    SetPunteggio(101);
}

void giocatoreSprBase::mettiGuanto() {
    m_guanto->setVisible(true);
}

void giocatoreSprBase::setCatalogo(soundman* sman) {
    m_linea->setCatalogo(sman);
}

void giocatoreSprBase::orientationChange() {
    costruisciPopup();
}

void giocatoreSprBase::costruisciPopup() {
    bool eraAperto = false;
    if (m_popup) {
        // Read before the delete, so that a popup open during a rotation or a new setInfo is
        // opened again after the rebuild.
        eraAperto = m_popup->isVisible();
        delete m_popup.data();
    }
    auto* popup = new giocatoreSpritePopup(
        m_indirizzoFoto, FotoGiocatore::indirizzoPredefinito(m_serveraddress), this);
    m_popup = popup;
    connect(popup, &giocatoreSpritePopup::chiuso, this, [this] { setZValue(m_zPrimaDelPopup); });
    // The popup is a child of the badge, so the scene's origin is converted to badge coordinates:
    // an unscaled badge at (300, 500) puts it at (-300, -500). mostraPopup repeats this, as the
    // badge may have moved since.
    popup->setPos(mapFromScene(QPointF(0, 0)));
    if (eraAperto)
        mostraPopup();
}

void giocatoreSprBase::mostraPopup() {
    if (!m_popup)
        costruisciPopup();
    // The popup lies in the badge; raise the badge so that the popup covers
    // the badge's neighbours while it is open.
    if (!m_popup->isVisible()) {
        // Saved only while the popup is hidden; a second call with it open would record 1000 as
        // the height to return to.
        m_zPrimaDelPopup = zValue();
        setZValue(1000);
    }
    m_popup->setPos(mapFromScene(QPointF(0, 0)));
    m_popup->show(m_nome->text(), m_classe->text(), m_punti->text());
}

QRectF giocatoreSprBase::boundingRect() const {
    // Also the area that takes taps, as the default shape follows this rectangle.
    return QRectF(0, 0, m_w, m_h);
}

void giocatoreSprBase::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void giocatoreSprBase::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // The press must be accepted, or the scene would not send this item the release that opens the
    // popup.
    event->accept();
}

void giocatoreSprBase::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    // A finger that slides off the badge before lifting opens nothing.
    if (boundingRect().contains(event->pos()))
        mostraPopup();
}
