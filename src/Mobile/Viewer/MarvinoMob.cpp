#include "Mobile/Viewer/MarvinoMob.h"

#include "Mobile/MobUtils/Ads/AdProvider.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/Viewer/Strato.h"
#include "Utils/PubSettings.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

MarvinoMob::MarvinoMob(QGraphicsObject* layer, const QString& loaderInfo, const Tabevents& event,
                       std::shared_ptr<Campionato> championship)
    : m_layer(layer), m_campionato(std::move(championship)) {
    m_gamepos = event.gamepos.toInt();
    m_gameid = event.gameid.toInt();
    m_numplayers = event.numplayers;
    m_gametype = event.gametype;
    m_dbUrl = event.dbUrl;
    PubSettings::gametoken = tokenDiSessione(event.gametoken);

    MobSettings::gameRunning = true;
    AdProvider::hideAd();

    m_contenuto = new Strato(layer);
    m_sfondo = new QGraphicsRectItem(m_contenuto);
    m_sfondo->setBrush(QColor(0x007920));
    m_sfondo->setPen(Qt::NoPen);
    m_testo = new QGraphicsSimpleTextItem(m_contenuto);
    m_testo->setBrush(Qt::white);
    // Plain text: nothing from the server is read as markup here.
    m_testo->setText(testo());
    m_esci = new AreaTap(0, 0, m_contenuto);
    m_testoEsci = new QGraphicsSimpleTextItem(QStringLiteral("Esci"), m_esci);
    m_testoEsci->setBrush(Qt::white);
    connect(m_esci, &AreaTap::clicked, this, &MarvinoMob::esci);
    _posiziona();
}

MarvinoMob::~MarvinoMob() {
    destroy();
}

QString MarvinoMob::tokenDiSessione(const QString& gametoken) {
    if (gametoken.size() <= 18)
        return QString();
    QString token = gametoken;
    token.replace(14, 2, MobSettingsConfig::clientTag().left(2));
    return token;
}

QString MarvinoMob::testo() const {
    return QStringLiteral("Partita %1 - Posto %2").arg(m_gameid).arg(m_gamepos);
}

void MarvinoMob::renderobject(bool render, const QString& tipomazzo) {
    m_tipomazzo = tipomazzo.isEmpty() ? QStringLiteral("F") : tipomazzo;
    if (m_layer)
        m_layer->setVisible(render);
}

void MarvinoMob::destroy() {
    if (!m_contenuto)
        return;
    // The exit control may be the item whose tap is being handled.
    m_contenuto->setVisible(false);
    m_contenuto->setParentItem(nullptr);
    m_contenuto->deleteLater();
    m_contenuto = nullptr;
    m_sfondo = nullptr;
    m_testo = nullptr;
    m_testoEsci = nullptr;
    m_esci = nullptr;
}

void MarvinoMob::onStage_OrientationChange() {
    _posiziona();
}

void MarvinoMob::esci() {
    const QString tipo = m_campionato ? Tabevents::EXIT_GAME_CAMPIONATO : Tabevents::EXIT_GAME_MOB;
    dispatchEvent(
        Tabevents(tipo, QString(""), 0, 0, QString::number(m_gameid), QStringLiteral("null")));
}

void MarvinoMob::_posiziona() {
    if (!m_contenuto)
        return;
    m_sfondo->setRect(0, 0, MobSettings::stageW, MobSettings::stageH);
    QFont f = m_testo->font();
    f.setPixelSize(std::max(16, int(MobSettings::stageH / 30)));
    m_testo->setFont(f);
    m_testoEsci->setFont(f);
    m_testo->setPos((MobSettings::stageW - m_testo->boundingRect().width()) / 2,
                    MobSettings::stageH / 3);
    const QRectF r = m_testoEsci->boundingRect();
    m_esci->setSize(r.width() + 40, r.height() + 40);
    m_testoEsci->setPos(20, 20);
    m_esci->setPos(20, 20);
}
