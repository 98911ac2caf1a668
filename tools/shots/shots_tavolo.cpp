// The play table at two and four seats: waiting for players, right after
// the deal, and with full hands and eight melds on the table.
#include "ShotRegistry.h"

#include "Controller/mazzo.h"
#include "Events/Tabevents.h"
#include "Mobile/MobUtils/MobSettings.h"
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

enum class Fase { Attesa, Mano, Attacchi };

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

// A fixed shuffle, so every picture shows the same cards.
QString ordine() {
    QList<QString> nomi = carta::tuttiNomi();
    std::mt19937 gen(20261226);
    std::shuffle(nomi.begin(), nomi.end(), gen);
    return nomi.join(QString());
}

const char* const kNomi[] = {"Mario", "Anna", "Luca", "Giulia"};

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

// Sets of one number from the covered cards, one suit each.
QList<ListaCarte> combinazioni(mazzo& m, int quante) {
    QList<ListaCarte> out;
    QMap<QString, ListaCarte> perNumero;
    for (int i = m.numcartetoltedalmazzo; i < m.myMazzo.size() && out.size() < quante; ++i) {
        carta* c = m.myMazzo[i];
        if (c->isJolly())
            continue;
        ListaCarte& gruppo = perNumero[c->nome.mid(1, 2)];
        const bool seme = std::any_of(gruppo.begin(), gruppo.end(),
                                      [c](carta* x) { return x->nome[0] == c->nome[0]; });
        if (seme)
            continue;
        gruppo.append(c);
        if (gruppo.size() == 3) {
            out.append(gruppo);
            gruppo.clear();
        }
    }
    return out;
}

void attacchi(MarvinoMob* t) {
    const QList<ListaCarte> melds = combinazioni(*t->sgioco->mazzopartita, 8);
    QList<gestoreAttacchi*> aree{t->gestoreAttacchiMIO};
    if (t->tipopartita == 1)
        aree.append(t->gestoreAttacchiAVV);
    else
        aree += {t->gestoreAttacchiAVV1, t->gestoreAttacchiAVV2, t->gestoreAttacchiAVV3};
    const int perArea = 8 / int(aree.size());
    int k = 0;
    for (gestoreAttacchi* a : aree) {
        for (int i = 0; i < perArea && k < melds.size(); ++i, ++k) {
            sprCombSeq* s = a->slot(i);
            s->addCarte(melds[k], true);
            s->risAttacco = risultatoAttacco(melds[k], risultatoAttacco::Combinazione);
            s->setVisible(true);
            a->rendiVisibileAttaccoSuccessivo(i);
        }
    }
    t->_primoAttaccoAbilitato = true;
    if (t->tipopartita == 1)
        t->_posizionaAttacchi1v1();
    else
        t->_posizionaAttacchi2v2();
}

void scena(Stage& stage, int posti, Fase fase) {
    MarvinoMob* t = tavolo(stage, posti);
    if (fase == Fase::Attesa)
        return;
    distribuisci(t);
    if (fase == Fase::Attacchi)
        attacchi(t);
}

const ShotRegistrar attesa2("tavolo_1v1_attesa", [](Stage& s) { scena(s, 2, Fase::Attesa); });
const ShotRegistrar attesa4("tavolo_2v2_attesa", [](Stage& s) { scena(s, 4, Fase::Attesa); });
const ShotRegistrar mano2("tavolo_1v1_distribuzione", [](Stage& s) { scena(s, 2, Fase::Mano); });
const ShotRegistrar mano4("tavolo_2v2_distribuzione", [](Stage& s) { scena(s, 4, Fase::Mano); });
const ShotRegistrar pieno2("tavolo_1v1_attacchi", [](Stage& s) { scena(s, 2, Fase::Attacchi); });
const ShotRegistrar pieno4("tavolo_2v2_attacchi", [](Stage& s) { scena(s, 4, Fase::Attacchi); });

} // namespace
