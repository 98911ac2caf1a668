/*
 * Shows the received ratings in a modal popup over the stage. The constructor makes the lasting
 * parts (backdrop, grid, spinner), lets dimensiona() build the rest around them and then posts the
 * one request. The reply goes through LadderDati::votiDaRisposta() into avg_voti and the grid.
 * dimensiona() can run again for a new size: it replaces the boxes, title and button and keeps the
 * lasting parts. copriPalco() and itemChange() hold the backdrop on the scene's corner.
 */
#include "Mobile/Viewer/HitVotiRicevutiMob.h"

#include "Locale/localization.h"
#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LadderColonne.h"
#include "Mobile/Viewer/Strato.h"
#include "Platform/ServerChannel.h"
#include "Platform/UrlOpener.h"
#include "Utils/BoxSprite.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Viewer/AdattaTesto.h"
#include "Viewer/GrigliaDati.h"

#include <QGraphicsSceneMouseEvent>

namespace {
constexpr uint kFuori = 0x057A38;
constexpr uint kLinea = 0xE6F652;
constexpr uint kBagliore = 0xC9F3FA;
constexpr uint kTesto = 0x333366;
constexpr uint kVelo = 0x006600; // the modal boxes' backdrop
constexpr double kAlfaVelo = 0.15;
} // namespace

HitVotiRicevutiMob::HitVotiRicevutiMob(QGraphicsItem* parent)
    : QGraphicsObject(parent), m_griglia(LadderColonne::grigliaVoti()),
      m_spinner(Img_Man::get_gifloading()), m_canale(new ServerChannel(this)) {
    // The popup takes the taps that fall on it, so nothing beneath reacts.
    setAcceptedMouseButtons(Qt::LeftButton);
    // Qt reports ItemScenePositionHasChanged only to items with this flag; without it itemChange()
    // would not move the backdrop back when the popup is placed.
    setFlag(ItemSendsScenePositionChanges);
    m_velo = new AreaTap(0, 0, this);
    m_velo->setZValue(-2);
    m_griglia->setParentItem(this);
    m_griglia->setZValue(1);
    m_spinner->setParentItem(this);
    m_spinner->setZValue(3);
    connect(m_griglia, &GrigliaDati::cellaToccata, this, [this](int riga, int) {
        // value() gives an empty row for an index out of range, so its url is empty and nothing
        // opens.
        const QString url = m_griglia->righe().value(riga).value(LadderDati::url);
        if (!url.isEmpty() && LadderDati::indirizzoWeb(url))
            UrlOpener::current().open(QUrl(url.trimmed()));
    });
    dimensiona(int(MobSettings::stageW - 10), int(MobSettings::stageH - 200));

    m_spinner->setVisible(true);
    ServerRequest::postMain(
        *m_canale, ServerRequest::Kind::Q, QStringLiteral("getVotiRicevuti"),
        FormVars{{QStringLiteral("FBID"), PubSettings::pid}},
        [this](const QByteArray& body) { risposta(body); },
        [this](const ServerError&) { m_spinner->setVisible(false); });
}

HitVotiRicevutiMob::~HitVotiRicevutiMob() = default;

// Frees the boxes and the button before making new ones; on the first call they are null and
// delete does nothing. m_titolo is a child of m_boxTitolo and goes with it, so it needs no delete
// of its own, and a pointer from titolo() or chiudi() does not outlive the next call.
void HitVotiRicevutiMob::dimensiona(int w, int h) {
    prepareGeometryChange();
    myw = w;
    myh = h;
    copriPalco();
    delete m_box;
    delete m_boxTitolo;
    delete m_chiudi;
    m_box = PubSettings::createBoxCustom(myw, myh, 5, kFuori, kLinea, PubSettings::bgForms,
                                         0xFFFFFF, kBagliore);
    m_box->setParentItem(this);
    m_box->setZValue(-1);
    m_boxTitolo = PubSettings::createBoxCustom(myw - 100, 60, 5, kFuori, kLinea,
                                               PubSettings::bgForms, 0xFFFFFF, kBagliore);
    m_boxTitolo->setParentItem(this);
    m_boxTitolo->setPos(50, -30);
    m_boxTitolo->setZValue(2);
    const int size = AdattaTesto::dimensione(localization::L_GradimentiRicevuti, myw - 100, 50, 20);
    m_titolo =
        new Quillfen_TextField(myw - 100, 50, size, kTesto, QStringLiteral("center"), m_boxTitolo);
    m_titolo->setText(localization::L_GradimentiRicevuti);
    m_titolo->setPos(0, 10 + (40 - m_titolo->textHeight()) / 2 - 2);

    m_griglia->setPos(5, 30);
    // At myh 600 the grid is 470 high and ends at 500, above the button at 515 to 595; a popup
    // lower than 130 gives height 0, not a negative one.
    m_griglia->setSize(myw - 10, std::max(0, myh - 130));
    m_chiudi = new ButtonOption(120, 80, localization::L_Chiudi, 16, this);
    m_chiudi->setPos((myw - 120) / 2.0, myh - 85);
    m_chiudi->setZValue(2);
    connect(m_chiudi, &ButtonOption::click, this, [this] { setVisible(false); });
    m_spinner->setPos(myw / 2.0 - 5, myh / 2.0 - 5);
}

void HitVotiRicevutiMob::copriPalco() {
    const double W = MobSettings::stageW;
    const double H = MobSettings::stageH;
    m_velo->setSize(W, H);
    // The backdrop is a child of the popup, so the scene's corner is mapped into the popup's
    // coordinates: with the popup at (5, 100) the backdrop goes to (-5, -100).
    m_velo->setPos(mapFromScene(QPointF(0, 0)));
    delete m_coloreVelo;
    m_coloreVelo = PubSettings::createBox(W, H, 0, 0, kVelo, kVelo, kAlfaVelo, kAlfaVelo, 0);
    m_coloreVelo->setParentItem(m_velo);
}

QVariant HitVotiRicevutiMob::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Placed anew (centred again after a rotation): the backdrop stays on
    // the stage's corner.
    if (change == ItemScenePositionHasChanged && m_velo)
        m_velo->setPos(mapFromScene(QPointF(0, 0)));
    return QGraphicsObject::itemChange(change, value);
}

// An unreadable body leaves caricato() false and avg_voti at -1, as a failed request does; a
// readable one without voters counts as read, with average 0.
void HitVotiRicevutiMob::risposta(const QByteArray& body) {
    m_spinner->setVisible(false);
    const std::optional<LadderDati::Voti> voti = LadderDati::votiDaRisposta(body);
    if (!voti)
        return;
    m_caricato = true;
    avg_voti = voti->media;
    m_griglia->setRighe(voti->righe);
}

void HitVotiRicevutiMob::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
}
