// The championship screens with fixture data: the home in each state, the
// detail in and out of the play window with its boxes, the partial and
// final classifications with the player's own row, the history, and the
// rules popup.
#include "ShotLayout.h"
#include "ShotRegistry.h"

#include "Media/GifLoading.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/Quillfen_TextField.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassifica.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoClassificaParz.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoDettaglio.h"
#include "Mobile/Viewer/Campionato/Viewer/CampionatoHistory.h"
#include "Mobile/Viewer/Campionato/Viewer/CornicheCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/FormCampionato.h"
#include "Mobile/Viewer/Campionato/Viewer/ListaCampionato.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/LightBox.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"

#include <QGraphicsScene>
#include <memory>

namespace {

// Nothing these screens post while drawn may leave this machine: a closed
// loopback port answers every request with a failure, and no picture is
// fetched.
const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");

// Has to run before any screen is built, because the constructors and the replies fed in later may
// read these statics. home() and classificaFinale() each call it first, so a shot does not depend
// on what an earlier one left in the settings.
void ambiente() {
    // The same address goes into the environment and into the static setting, so code reading
    // either one gets the closed port.
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    // This is the id that partecipanti() gives to index 15, "Mario Rossi" (100000 + 15), which is
    // how the rankings come to hold a row of the player's own. Change the two together.
    PubSettings::pid = QStringLiteral("100015");
    PubSettings::sessionid = 7;
    PubSettings::userIdName = QStringLiteral("Mario Rossi");
    PictureGiocatore::servizio().clear();
}

// Only the ended flag and the factor vary between shots; the dates and the other numbers stay
// fixed, so two pictures differ only by the state they are meant to show.
std::shared_ptr<Campionato> campionato(bool terminato = false, int factor = 2) {
    return std::make_shared<Campionato>(
        77, QStringLiteral("2026-12-21 00:00:00"), QStringLiteral("2026-12-25 22:00:00"),
        QStringLiteral("1:2:3:4:5"), 18, 21, 20, 20, factor, terminato);
}

// A title bar's back and info zones and its title lie over the bar's own
// tap ground, which stops the taps that miss them.
void barra(AreaTap* indietro) {
    QGraphicsItem* b = indietro->parentItem();
    ShotLayout::overlapGroup(b, QStringLiteral("barra %1").arg(quintptr(b)));
}

// A null championship is a valid argument and gives the home with none running. The settings are
// prepared before the constructor runs, and the scene owns the form once it is added.
FormCampionato* home(Stage& stage, std::shared_ptr<Campionato> c) {
    ambiente();
    auto* h = new FormCampionato(nullptr, std::move(c));
    stage.scene()->addItem(h);
    barra(h->pulsanteIndietro());
    return h;
}

// Builds the detail over a complete home, so both screens exist in the shot. The detail is handed
// h and is not added to the scene here.
CampionatoDettaglio* dettaglio(Stage& stage, bool terminato) {
    FormCampionato* h = home(stage, campionato(terminato));
    auto* d = new CampionatoDettaglio(h, h->getCampionato(), 12.9, 3, 40, h);
    // Siblings left at the default Z of 0 are drawn beneath the detail.
    d->setZValue(1);
    barra(d->pulsanteIndietro());
    return d;
}

// 25 participants; the player (100015) has index 15 once ranked.
UrlVars partecipanti() {
    UrlVars v;
    const QStringList nomi = {
        "Anna Bianchi", "Bruno Verdi",  "Carla Neri",   "Dario Gallo", "Elena Costa",
        "Fabio Conti",  "Giulia Ricci", "Luca Moretti", "Marta Greco", "Nico Bruno",
        "Olga Fontana", "Paolo Serra",  "Rita Marini",  "Sara Villa",  "Tino Ferri",
        "Mario Rossi",  "Ugo Caruso",   "Vera Longo",   "Walter Mele", "Zeno Sala",
        "Alba Testa",   "Berto Riva",   "Cinzia Pace",  "Dino Leone",  "Ezio Grassi"};
    // Each value is name;id;points;0;time under the row index as text. For j = 15 it is "Mario
    // Rossi;100015;30;0;2026-12-21 15:00:00": the points are 60 - 2 * 15, and j % 10 supplies the
    // second digit of the hour, which keeps it between 10 and 19. Points fall from 60 to 12 over
    // the 25 rows, so index order is also ranking order.
    for (int j = 0; j < nomi.size(); ++j)
        v.insert(QString::number(j), nomi[j] + QStringLiteral(";%1;%2;0;2026-12-21 1%3:00:00")
                                                   .arg(100000 + j)
                                                   .arg(60 - 2 * j)
                                                   .arg(j % 10));
    return v;
}

// Turns the partial rows into final ones: the fourth field becomes the position and the time is
// dropped. "Mario Rossi;100015;30;0;2026-12-21 15:00:00" under key 15 becomes "Mario
// Rossi;100015;30;16".
UrlVars finale() {
    UrlVars v = partecipanti();
    for (auto it = v.begin(); it != v.end(); ++it) {
        QStringList f = it.value().split(QLatin1Char(';'));
        // The position comes from the row's key and not from the order of the loop, since text
        // keys need not be visited in numeric order.
        f[3] = QString::number(it.key().toInt() + 1);
        f.removeLast();
        it.value() = f.join(QLatin1Char(';'));
    }
    return v;
}

const ShotRegistrar senza("camp_home_senza_campionato", [](Stage& s) { home(s, nullptr); });
const ShotRegistrar con("camp_home", [](Stage& s) { home(s, campionato()); });
// The factor is the second defaulted parameter, so the ended flag has to be spelled out to reach
// it.
const ShotRegistrar triplo("camp_home_punti_triplicati",
                           [](Stage& s) { home(s, campionato(false, 3)); });
// Emitting the signal is a plain call that runs directly connected slots before it returns, so no
// mouse event is needed to reach the state after the tap.
const ShotRegistrar attesa("camp_home_attesa_iscrizione",
                           [](Stage& s) { emit home(s, campionato())->btnEntra()->click(); });
const ShotRegistrar regole("camp_popup_regole",
                           [](Stage& s) { emit home(s, campionato())->pulsanteInfo()->clicked(); });
// The same info button as in the shot above, pressed on a home without a championship.
const ShotRegistrar regoleGenerali("camp_popup_regole_generali", [](Stage& s) {
    emit home(s, nullptr)->pulsanteInfo()->clicked();
});

const ShotRegistrar inCorso("camp_dettaglio", [](Stage& s) { dettaglio(s, false); });
const ShotRegistrar terminato("camp_dettaglio_terminato", [](Stage& s) { dettaglio(s, true); });
// The reply is handed straight to the handler as the text a server would send, so the box appears
// without any request being answered. This shot and the next differ only in day and quando.
const ShotRegistrar nonOra("camp_dettaglio_fuori_orario", [](Stage& s) {
    dettaglio(s, false)->rispostaGioca("0=0&day=3&hour=18&quando=0");
});
const ShotRegistrar domani("camp_dettaglio_domani", [](Stage& s) {
    dettaglio(s, false)->rispostaGioca("0=0&day=0&hour=18&quando=2");
});
// This reply carries a bare code with no day or hour, unlike the two before it.
const ShotRegistrar limite("camp_dettaglio_limite_partite",
                           [](Stage& s) { dettaglio(s, false)->rispostaGioca("0=98"); });
const ShotRegistrar copertura("camp_dettaglio_in_partita",
                              [](Stage& s) { dettaglio(s, false)->abilitacontrolli(false); });

// The click comes first, because the partial classification is fetched from the detail only after
// it. Its rows are then supplied by hand and the spinner hidden, as no server reply will arrive to
// do either.
CampionatoClassificaParz* parziale(Stage& s) {
    CampionatoDettaglio* d = dettaglio(s, false);
    emit d->btnClassifica()->click();
    d->classificaParziale()->rispostaClassifica(partecipanti());
    d->classificaParziale()->spinner()->setVisible(false);
    barra(d->classificaParziale()->pulsanteIndietro());
    return d->classificaParziale();
}

const ShotRegistrar parzMia("camp_parziale_mia_posizione", [](Stage& s) { parziale(s); });
// Pressing the button asks for another list, so the rows are supplied and the spinner hidden a
// second time. The same 25 rows serve both views.
const ShotRegistrar parzPrimi("camp_parziale_primi20", [](Stage& s) {
    CampionatoClassificaParz* p = parziale(s);
    emit p->btnPrimi20()->click();
    p->rispostaClassifica(partecipanti());
    p->spinner()->setVisible(false);
});

// This screen stands without a home behind it, so it has to prepare the settings itself. The
// championship is an ended one, to go with the rows from finale().
CampionatoClassifica* classificaFinale(Stage& s) {
    ambiente();
    auto* c = new CampionatoClassifica(nullptr, campionato(true));
    s.scene()->addItem(c);
    c->rispostaClassifica(finale());
    c->spinner()->setVisible(false);
    barra(c->pulsanteIndietro());
    return c;
}

const ShotRegistrar finInfo("camp_finale_info", [](Stage& s) { classificaFinale(s); });
// The shot before this one leaves the info box up; here it is hidden so that the list itself can
// be seen.
const ShotRegistrar fin("camp_finale_mia_posizione",
                        [](Stage& s) { classificaFinale(s)->boxInfo()->hide(); });

// The history is taken from the home after the click that opens it, then given its rows directly.
// The form behind has a running championship in both palmares shots.
CampionatoHistory* palmares(Stage& s, const UrlVars& v) {
    FormCampionato* h = home(s, campionato());
    emit h->btnPalmares()->click();
    h->history()->rispostaHistory(v);
    h->history()->spinner()->setVisible(false);
    barra(h->history()->pulsanteIndietro());
    return h->history();
}

// The rows are deliberately not in date order by key: key 3 holds the earliest date, 23 November,
// while keys 0 to 2 run forward from 30 November.
const ShotRegistrar storia("camp_palmares", [](Stage& s) {
    palmares(s, {{"0", "2026-11-30 00:00:00;1;48"},
                 {"1", "2026-12-07 00:00:00;12;20"},
                 {"2", "2026-12-14 00:00:00;3;36"},
                 {"3", "2026-11-23 00:00:00;2;40"}});
});
// With no rows the invitation is shown in the empty list's window.
const ShotRegistrar storiaVuota("camp_palmares_vuoto", [](Stage& s) {
    // An empty history is not an empty map but one entry, "norow" under the key -1.
    CampionatoHistory* h = palmares(s, {{"-1", "norow"}});
    ShotLayout::overlapGroup({h->invito(), h->pannello()}, QStringLiteral("invito"));
});

} // namespace
