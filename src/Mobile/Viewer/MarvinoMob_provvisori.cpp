/*
 * Loads and plays the table's sounds and draws its small display pieces: the players' badges, the
 * box shown while opponents are awaited and the game info panel. A badge keeps its text in three
 * child fields, while its frame and marker come from flags that the setters change and paint()
 * reads at the next repaint. The waiting box wraps a LightBox and a timer, which show() starts and
 * hide() stops together with the button's handler. The info panel is built hidden, filled when
 * shown, and closed by a tap.
 */
#include "Mobile/Viewer/MarvinoMob_provvisori.h"

#include "Locale/localization.h"
#include "Media/Img_Man.h"
#include "Mobile/Localization/MobLocalization.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Model/giocatore.h"
#include "Platform/Sound.h"
#include "Platform/Timer.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/Utils.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QUrl>

// ------------------------------------------------------------------ soundman

namespace {
// Base names without extension. The same string builds the download address and, through
// nomeSuono(), the key for both load and play, so a name passed to suona() must match an entry
// here to find a sound loaded by the constructor.
const QStringList kFileSuoni{
    QStringLiteral("tiracarta"), QStringLiteral("miapresa"),   QStringLiteral("cartaricevuta"),
    QStringLiteral("avvpresa"),  QStringLiteral("distrcarte"), QStringLiteral("vittoria"),
    QStringLiteral("attacco"),   QStringLiteral("error"),      QStringLiteral("galmoro"),
    QStringLiteral("pesca"),     QStringLiteral("timer")};
} // namespace

soundman::soundman(const QString& serverurl, QObject* parent) : QObject(parent) {
    for (const QString& file : kFileSuoni) {
        // The address is joined with no separator, so serverurl has to end with a slash: "pesca"
        // becomes serverurl + "repository/sound/pesca.mp3".
        SoundBackend::current().load(
            nomeSuono(file),
            QUrl(serverurl + QStringLiteral("repository/sound/") + file + QStringLiteral(".mp3")));
    }
}

// A sound asked for while sounds are off or the app is in the background is dropped, not queued,
// so nothing plays late when the app returns.
void soundman::suona(const QString& file) {
    if (!abilitato || MobSettings::appInBack)
        return;
    SoundBackend::current().play(nomeSuono(file));
}

// ------------------------------------------------------------------- badges

giocatoreSprMobOriz::giocatoreSprMobOriz(bool mio, const QString&, int tipopartita, int, soundman*,
                                         bool, QGraphicsItem* parent)
    : giocatoreSprMobOriz(mio, tipopartita, MobSettings::w_spriteGiocatore_oriz,
                          MobSettings::h_spriteGiocatore_oriz, parent) {}

giocatoreSprMobOriz::giocatoreSprMobOriz(bool mio, int tipopartita, int w, int h,
                                         QGraphicsItem* parent)
    : QGraphicsObject(parent), m_mio(mio), m_tipopartita(tipopartita), m_w(w), m_h(h) {
    costruisci();
}

void giocatoreSprMobOriz::costruisci() {
    // Three equal rows: name, points, message. The font is the smaller of 3/5 of a row and 1/9 of
    // the width, but at least 10. A badge 180 by 90 has rows of 30 and a font of min(18, 20) = 18;
    // one 100 by 160 has rows of 53 and a font of min(31, 11) = 11.
    const int riga = m_h / 3;
    const int font = std::max(10, std::min(riga * 3 / 5, m_w / 9));
    m_nome = new Quillfen_TextField(m_w - 8, riga, font, 0xFFFFFF, QStringLiteral("left"), this);
    m_nome->setPos(4, 0);
    m_punti = new Quillfen_TextField(m_w - 8, riga, font, 0xFFFF99, QStringLiteral("left"), this);
    m_punti->setPos(4, riga);
    m_messaggio =
        new Quillfen_TextField(m_w - 8, riga, font, 0xFFFFFF, QStringLiteral("left"), this);
    m_messaggio->setPos(4, 2 * riga);
    // Stands in the name row until setInfo() brings a player.
    m_nome->setText(localization::L_InAttesa);
    SetPunteggio(0);
}

void giocatoreSprMobOriz::setInfo(const giocatore& g) {
    pid = g.pid;
    nome = g.nome;
    m_nome->setText(g.nome);
}

// The text "non parlo" leaves the row as it is instead of being shown. After setDisabled() no
// message may replace the elimination notice.
void giocatoreSprMobOriz::showmessaggio(const QString& msg) {
    if (msg == QStringLiteral("non parlo") || m_fuori)
        return;
    m_messaggio->setText(msg);
}

void giocatoreSprMobOriz::SetPunteggio(int p) {
    m_punti->setText(testoPunti(p));
}

// The flag test spares a repaint when the badge is already lit, so callers may repeat the call
// freely.
void giocatoreSprMobOriz::starthighlight() {
    if (m_illuminato)
        return;
    m_illuminato = true;
    update();
}

void giocatoreSprMobOriz::stophighligth() {
    if (!m_illuminato)
        return;
    m_illuminato = false;
    update();
}

// A false flag empties the message row whatever it held, and the keep-alive reply passes its flag
// here each time. The second argument, the immediate abandonment, changes nothing on the badge.
void giocatoreSprMobOriz::setAbbandonato(bool abbandonato, bool) {
    if (!m_fuori)
        m_messaggio->setText(abbandonato ? QStringLiteral("Disconnesso") : QString());
}

// Writes the row directly because showmessaggio() refuses once m_fuori is set. From then on
// m_fuori also selects the red frame in paint().
void giocatoreSprMobOriz::setDisabled() {
    m_fuori = true;
    m_messaggio->setText(QStringLiteral("ELIMINATO"));
    update();
}

void giocatoreSprMobOriz::mettiGuanto() {
    m_guanto = true;
    update();
}

void giocatoreSprMobOriz::orientationChange() {}

QString giocatoreSprMobOriz::messaggio() const {
    return m_messaggio->text();
}

QString giocatoreSprMobOriz::punteggio() const {
    return m_punti->text();
}

QString giocatoreSprMobOriz::nomeMostrato() const {
    return m_nome->text();
}

// The frame is centred on the edge, so its widest pen, 5, spills 2.5 outside the badge. The margin
// of 3 covers that; a smaller one would leave traces of the frame behind after a repaint.
QRectF giocatoreSprMobOriz::boundingRect() const {
    return QRectF(-3, -3, m_w + 6, m_h + 6);
}

void giocatoreSprMobOriz::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    QColor fondo(0x00, 0x79, 0x20);
    fondo.setAlphaF(0.6);
    painter->setBrush(fondo);
    // Being out wins over being lit: an eliminated player keeps the red, thicker frame even while
    // m_illuminato is true.
    const QColor bordo = m_fuori        ? QColor(0xFF, 0x00, 0x00)
                         : m_illuminato ? QColor(0xFF, 0xCC, 0xFF)
                                        : QColor(0x04, 0x57, 0x1A);
    painter->setPen(QPen(bordo, m_fuori ? 5 : 3));
    painter->drawRoundedRect(QRectF(0, 0, m_w, m_h), 6, 6);
    // A white disc 12 wide, 4 from the top and right edges: on a badge 180 wide it spans x 164 to
    // 176. The pen is removed first, or the disc would take the frame's outline.
    if (m_guanto) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xFF, 0xFF, 0xFF));
        painter->drawEllipse(QRectF(m_w - 16, 4, 12, 12));
    }
}

// The upright badge: only the width comes from the settings and the height is 1.6 times it, so a
// width of 100 gives 160.
giocatoreSprMob::giocatoreSprMob(bool mio, const QString&, int tipopartita, int, soundman*, bool,
                                 QGraphicsItem* parent)
    : giocatoreSprMobOriz(mio, tipopartita, MobSettings::w_sprGiocatore,
                          int(MobSettings::w_sprGiocatore * 1.6), parent) {
    SetPunteggio(0);
}

// -------------------------------------------------------------- waiting box

FormWaitUsers::FormWaitUsers(QGraphicsItem* parent)
    : QGraphicsObject(parent),
      m_box(new LightBox(true, false, Img_Man::get_wait_users(), localization::L_LasciaPart,
                         MobLocalization::L_IN_ATTESA_AVV, 26, false, QString(), this)),
      m_timer(new Timer(200, 0, this)) {
    connect(m_timer, &Timer::tick, this, [this] { animaPuntini(); });
    setVisible(false);
}

FormWaitUsers::~FormWaitUsers() = default;

// The first argument is not used. The dots restart from none at each call.
void FormWaitUsers::show(bool, std::function<void()> quitCallBack) {
    m_esci = std::move(quitCallBack);
    m_numDots = 0;
    m_box->show();
    // A second show() without a hide() between would otherwise leave two handlers on the same
    // button.
    disconnect(m_collegamento);
    if (m_box->btnConferma) {
        m_collegamento = connect(m_box->btnConferma, &ButtonOption::click, this, [this] {
            // Copied before hide(), which drops the very connection this handler runs from. The
            // callback may also call show() again and replace m_esci while it is running.
            const auto esci = m_esci;
            hide();
            if (esci)
                esci();
        });
    }
    m_timer->start();
    setVisible(true);
}

void FormWaitUsers::hide() {
    m_box->hide();
    m_timer->stop();
    disconnect(m_collegamento);
    setVisible(false);
}

ButtonOption* FormWaitUsers::bottoneLascia() const {
    return m_box->btnConferma;
}

QString FormWaitUsers::messaggio() const {
    return m_box->message();
}

// Runs 1, 2, 3, 4, 0 and round again, one step per tick. The dots go on both sides so the text
// grows evenly: two dots give "..", the text, "..".
void FormWaitUsers::animaPuntini() {
    m_numDots = m_numDots < 4 ? m_numDots + 1 : 0;
    const QString punti(m_numDots, QLatin1Char('.'));
    m_box->updateMsg(punti + MobLocalization::L_IN_ATTESA_AVV + punti);
}

// --------------------------------------------------------------- info panel

sprMostraInfoGameMob::sprMostraInfoGameMob(QGraphicsItem* parent) : QGraphicsObject(parent) {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    auto* fondo = PubSettings::createBox(W, H, 0, 0, 0x000000, 0x000000, 0.3, 0.3, 0);
    fondo->setParentItem(this);
    const int w = getMyW();
    // Room for the texts plus two card heights: cards 100 high give a box of 310. The sizes are
    // read once, here, and the box is centred from them.
    const int h = int(110 + 2 * MobSettings::realCartaH);
    _box = PubSettings::createBox(w, h, 0, 0, 0x007920, 0x007920, 1, 1, 20, 0x04571A, 3);
    _box->setParentItem(this);
    _box->setPos(int((W - w) / 2), int((H - h) / 2));
    const int font = Utils::getFontSizeMedium();
    _lblTitolo = new Quillfen_TextField(w, 100, font, 0xFFFFFF, QStringLiteral("center"), _box);
    _lblTitolo->setPos(0, 2);
    _lblTitolo->setText(MobLocalization::L_INFO_GAME);
    _lblPunteggioPartita =
        new Quillfen_TextField(w - 20, 100, font, 0xFFFFFF, QStringLiteral("left"), _box);
    // Placed under the title by its measured height, so the title's text has to be set first.
    _lblPunteggioPartita->setPos(10, 2 + _lblTitolo->textHeight() + 10);
    setVisible(false);
}

// Only the score string is shown; the three numbers are ignored.
void sprMostraInfoGameMob::mostra(int, int, int, const QString& stringaPunteggio) {
    _lblTitolo->setText(MobLocalization::L_INFO_GAME);
    _lblPunteggioPartita->setText(MobLocalization::L_TIPO_PARTITA + QStringLiteral(": ") +
                                  stringaPunteggio);
    setVisible(true);
}

int sprMostraInfoGameMob::getMyW() const {
    const double W = MobSettings::stageW;
    // Narrow stages get almost the full width, others two thirds: 360 gives 350, 900 gives 600.
    return W < 400 ? int(W - 10) : int(W * 2 / 3);
}

int sprMostraInfoGameMob::getMyH() const {
    return int(MobSettings::stageH - 80);
}

// The whole stage, not just the box: this is also the area that receives taps, so a tap beside the
// box closes the panel too.
QRectF sprMostraInfoGameMob::boundingRect() const {
    return QRectF(0, 0, MobSettings::stageW, MobSettings::stageH);
}

void sprMostraInfoGameMob::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    // Qt sends the release only to the item that accepted the press. Without this the panel would
    // not close and the tap would go on to the table beneath.
    event->accept();
}

void sprMostraInfoGameMob::mouseReleaseEvent(QGraphicsSceneMouseEvent*) {
    setVisible(false);
}

// ---------------------------------------------------------- discard pile view

sprMostraMonteScarti::sprMostraMonteScarti(QGraphicsItem* parent) : QGraphicsObject(parent) {}
