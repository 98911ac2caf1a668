#include "Mobile/Viewer/MarvinoMob.h"

#include "Mobile/MobUtils/Ads/AdProvider.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobSettingsConfig.h"
#include "Mobile/Viewer/Strato.h"
#include "Utils/PubSettings.h"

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

    m_contenuto = new SchermoProvvisorio(0x007920, testo(), QStringLiteral("Esci"), layer);
    connect(m_contenuto->controllo(), &AreaTap::clicked, this, &MarvinoMob::esci);
    onStage_OrientationChange();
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
}

AreaTap* MarvinoMob::pulsanteEsci() const {
    return m_contenuto ? m_contenuto->controllo() : nullptr;
}

void MarvinoMob::onStage_OrientationChange() {
    if (m_contenuto)
        m_contenuto->posiziona(MobSettings::stageH / 3);
}

void MarvinoMob::esci() {
    const QString tipo = m_campionato ? Tabevents::EXIT_GAME_CAMPIONATO : Tabevents::EXIT_GAME_MOB;
    dispatchEvent(
        Tabevents(tipo, QString(""), 0, 0, QString::number(m_gameid), QStringLiteral("null")));
}
