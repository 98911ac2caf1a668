#include "ShotTavolo.h"

#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/MarvinoMob.h"
#include "Mobile/Viewer/MarvinoMob_provvisori.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/gestoreAttacchi.h"
#include "Mobile/Viewer/sprCombSeq.h"
#include "Model/giocatore.h"
#include "Platform/Sound.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

#include <algorithm>
#include <random>

namespace {

// Nothing the table posts while it is drawn may leave this machine.
const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");

// A fixed shuffle, so every picture shows the same cards.
QString ordine() {
    QList<QString> nomi = carta::tuttiNomi();
    std::mt19937 gen(20261226);
    std::shuffle(nomi.begin(), nomi.end(), gen);
    return nomi.join(QString());
}

const char* const kNomi[] = {"Mario", "Anna", "Luca", "Giulia"};

} // namespace

namespace ShotTavolo {

MarvinoMob* tavolo(Stage& stage, int posti) {
    // The pictures play and download nothing.
    static RecordingSound silenzio;
    SoundBackend::install(&silenzio);
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    PubSettings::pid = QStringLiteral("100001");
    PubSettings::timerper = 700;
    PubSettings::tipomazzo = QStringLiteral("F");
    PubSettings::parentStage = stage.scene();
    auto* strato = new Strato();
    stage.scene()->addItem(strato);
    const Tabevents e(Tabevents::JOIN_GAME, QString(""), posti, posti == 4 ? 2 : 1,
                      QStringLiteral("1001"), QStringLiteral("1"), 1, QStringLiteral("Sconosciuto"),
                      0, false, 1, 0, QStringLiteral("db"),
                      QStringLiteral("abcdefghijklmnopqrstuvwx"));
    auto* t = new MarvinoMob(strato, QString(), e);
    t->setParent(&stage);
    t->renderobject(true, QStringLiteral("F"));
    return t;
}

void distribuisci(MarvinoMob* t) {
    t->_lasciaStato();
    gioco* g = t->sgioco;
    g->mazzopartita = std::make_shared<mazzo>(13, 1, QStringLiteral("F"), ordine(), t->tipopartita,
                                              *t->dGiocatoriFuori, 1);
    g->dealer = 1;
    g->giocatoredimano = 1;
    g->punteggiovittoriapartita = t->tipopartita == 2 ? 101 : 51;
    for (int posto = 2; posto <= t->numgiocatori; ++posto) {
        const giocatore gg(QString::number(100000 + posto), QString(), kNomi[posto - 1],
                           QStringLiteral("Rossi"), QString(), std::nullopt, QString(), QString());
        for (giocatoreSprMobOriz* b : t->badgeDelPosto(posto)) {
            b->setInfo(gg);
            b->SetPunteggio(12 * posto);
        }
    }
    t->mioSpr->setInfo(giocatore(QStringLiteral("100001"), QString(), kNomi[0],
                                 QStringLiteral("Rossi"), QString(), std::nullopt, QString(),
                                 QString()));
    t->_btnInfoGame->setVisible(true);
    t->setgiocatorisprite();
    t->setupcartesultavolo(false);
    t->mostramontescartisetup(true);
    t->SetControlsMonteScarti();
    t->btnordina->setVisible(true);
    t->gestoreAttacchiMIO->arraySprCombSeq[0]->setVisible(true);
}

} // namespace ShotTavolo
