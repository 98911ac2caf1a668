/*
 * Runs a leaderboard screen from the tap on a period tab to the filled grid. A subclass calls
 * costruisciBase first, adds its own buttons and then calls disponi, which runs again at an
 * orientation change. A new choice goes through refreshGrid to mostraScelta, which takes the list
 * from the cache or posts a request; risposta and fallita both end in fineRichiesta. At most one
 * request is in flight, and m_generazione, m_mostrata and m_inVolo decide together which late
 * timer or reply may still touch the grid.
 */
#include "Mobile/Viewer/LadderSchermo.h"

#include "Events/Tabevents.h"
#include "Locale/localization.h"
#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Mobile/MobUtils/Ads/AdMan.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "Platform/UrlOpener.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"
#include "Viewer/GrigliaDati.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QPen>
#include <algorithm>

namespace {
constexpr uint kSfondo = 0xB20000;
constexpr int kAttesaCache = 200; // a cached list is shown after this pause

// Every label the bar shows, on either screen.
QStringList etichetteBarra() {
    return {localization::L_Mensile, localization::L_Settimanale, localization::L_Generale,
            localization::L_MiaPos,  localization::L_Primi20,     QStringLiteral("Tutti")};
}

// The full label set is measured whichever screen asks, so both get the same bar on the same
// stage.
LadderBarra::Disposizione barra(double W, double H) {
    return LadderBarra::scelta(etichetteBarra(), W, H, Utils::getFontSizeShort());
}
} // namespace

// Only the channel exists after construction; the grid, buttons and spinner stay null until
// costruisciBase, so nothing may be shown or laid out before it.
LadderSchermo::LadderSchermo(QGraphicsObject* container)
    : m_container(container), m_canale(new ServerChannel(this)) {}

LadderSchermo::~LadderSchermo() = default;

int LadderSchermo::altezzaUtile() {
    return int(MobSettings::stageH - AdMan::getBannerSize().height());
}

ButtonOption* LadderSchermo::nuovoPulsante(const QString& etichetta, int size) {
    auto* b = new ButtonOption(tab_w, tab_h, etichetta, size, m_container);
    return b;
}

void LadderSchermo::costruisciBase(GrigliaDati* griglia) {
    m_barra = barra(MobSettings::stageW, altezzaUtile());
    tab_w = m_barra.w;
    tab_h = m_barra.h;

    m_sfondo = new QGraphicsRectItem(m_container);
    m_sfondo->setBrush(QColor::fromRgb(kSfondo));
    m_sfondo->setPen(Qt::NoPen);
    m_sfondo->setZValue(-1);

    m_home = new ButtonOption(tab_w, tab_h, QString(), 0, m_container);
    Bitmap* esci = Img_Man::get_exit();
    const double lato = std::min(tab_w, tab_h) - 15;
    m_home->setImg(
        Img_Man::resize(esci, Img_Man::getRatioResizeImg(lato, esci->width(), esci->height())));
    // The button may hold the very bitmap that was passed to resize; deleting it then would leave
    // the button with a dangling pointer.
    if (m_home->img() != esci)
        delete esci;
    connect(m_home, &ButtonOption::click, this, &LadderSchermo::esci);

    // The labels keep their size at a rotation: the one that fits the bar
    // of either orientation.
    const double banner = MobSettings::stageH - altezzaUtile();
    // The second measure swaps the stage sides and takes the banner off the new height: a stage of
    // 800 by 480 with a banner of 50 is also measured as 480 by 750.
    m_sizeEtichette = std::min(
        LadderBarra::dimensioneEtichette(etichetteBarra(), m_barra, Utils::getFontSizeShort()),
        LadderBarra::dimensioneEtichette(etichetteBarra(),
                                         barra(MobSettings::stageH, MobSettings::stageW - banner),
                                         Utils::getFontSizeShort()));
    m_tabMonth = nuovoPulsante(localization::L_Mensile, m_sizeEtichette);
    m_tabWeek = nuovoPulsante(localization::L_Settimanale, m_sizeEtichette);
    m_tabOverall = nuovoPulsante(localization::L_Generale, m_sizeEtichette);
    // Overall is left as the one enabled tab, to match the initial value of classificaattuale.
    m_tabMonth->setEnabled(false);
    m_tabWeek->setEnabled(false);
    connect(m_tabOverall, &ButtonOption::click, this,
            [this] { scegliPeriodo(m_tabOverall, LadderDati::GetLadderY); });
    connect(m_tabMonth, &ButtonOption::click, this,
            [this] { scegliPeriodo(m_tabMonth, LadderDati::GetLadderM); });
    connect(m_tabWeek, &ButtonOption::click, this,
            [this] { scegliPeriodo(m_tabWeek, LadderDati::GetLadderW); });

    m_griglia = griglia;
    m_griglia->setParentItem(m_container);
    connect(m_griglia, &GrigliaDati::cellaToccata, this, &LadderSchermo::toccoCella);

    m_spinner = Img_Man::get_gifloading();
    m_spinner->setParentItem(m_container);
    m_spinner->setVisible(false);
    m_spinner->setZValue(10);
}

// m_barra must be renewed before any posto call, including those a subclass makes in disponiAltri,
// or the buttons would take the places of the former orientation.
void LadderSchermo::disponi() {
    m_barra = barra(MobSettings::stageW, altezzaUtile());
    tab_w = m_barra.w;
    tab_h = m_barra.h;
    m_sfondo->setRect(0, 0, MobSettings::stageW, MobSettings::stageH);
    for (ButtonOption* b : {m_home, m_tabMonth, m_tabWeek, m_tabOverall})
        b->resize(tab_w, tab_h);
    m_home->setPos(posto(0));
    m_tabMonth->setPos(posto(1));
    m_tabWeek->setPos(posto(2));
    m_tabOverall->setPos(posto(3));
    disponiAltri();
    const double y = m_barra.fondo + 10;
    m_griglia->setPos(10, y);
    // With a usable height of 420 and the bar ending at 70, the grid starts at 80 and is 335 high.
    // On a very short stage the height stops at 0 instead of turning negative.
    m_griglia->setSize(MobSettings::stageW - 20, std::max(0.0, altezzaUtile() - y - 5));
    m_spinner->setPos((MobSettings::stageW - m_spinner->width()) / 2,
                      y + m_griglia->boundingRect().height() / 2);
}

void LadderSchermo::onStage_OrientationChange() {
    disponi();
}

void LadderSchermo::renderobject(bool mostra) {
    if (m_container)
        m_container->setVisible(mostra);
}

void LadderSchermo::abilitaControlli(bool on) {
    m_griglia->setToccabile(on);
}

void LadderSchermo::controllaGiocatore() {
    // Another account signed in: the lists of the one before are not his.
    if (PubSettings::pid != m_pidCache) {
        m_cache.svuota();
        m_pidCache = PubSettings::pid;
    }
}

void LadderSchermo::refreshGrid() {
    mostraScelta();
}

void LadderSchermo::mostraScelta() {
    abilitaControlli(false);
    controllaGiocatore();
    const QString chiave = chiaveScelta();
    // Each call takes a new number, so a pause started by an earlier choice finds a different one
    // when it ends and leaves the grid alone.
    const quint64 generazione = ++m_generazione;
    if (m_cache.caricato(chiave)) {
        m_griglia->svuota();
        m_mostrata.clear();
        m_spinner->setVisible(true);
        singleShot(kAttesaCache, this, [this, generazione, chiave] {
            // A later step (another choice, a post) has the grid now.
            if (generazione != m_generazione)
                return;
            // The slot is read only now, yet it cannot have been emptied meanwhile: the cache is
            // cleared only from mostraScelta, which also changes the generation.
            m_griglia->setRighe(m_cache.lista(chiave));
            m_mostrata = chiave;
            m_spinner->setVisible(false);
            abilitaControlli(true);
        });
        return;
    }
    m_griglia->svuota();
    m_mostrata.clear();
    m_spinner->setVisible(true);
    // The controls stay off and the spinner stays on until fineRichiesta runs for the request
    // already out.
    if (m_inVolo)
        return; // its reply shows this choice afresh when it is not its own
    // Key and player are copied at the post because the player may change either before the reply
    // comes.
    const InVolo tag{chiave, PubSettings::pid};
    // Set before the post, so that even a reply delivered during the call would find the state it
    // has to reset.
    m_inVolo = tag;
    eventGridCallComplete = false;
    ServerRequest::postMain(
        *m_canale, ServerRequest::Kind::Q, nomeQuery(), variabili(tag.pid),
        [this, tag](const QByteArray& body) { risposta(tag, body); },
        [this, tag](const ServerError&) { fallita(tag); });
}

FormVars LadderSchermo::variabili(const QString& pid) const {
    return FormVars{{QStringLiteral("pid"), pid}};
}

void LadderSchermo::risposta(const InVolo& tag, const QByteArray& body) {
    int contate = 0;
    std::optional<LadderDati::Righe> lista = righe(body, contate);
    // Only more than 8 counted rows are kept: 8 are asked for again next time, 9 are not. The
    // player check keeps a reply for the previous account out of the new one's cache, while a
    // reply for a tab since left is still stored under its own key.
    if (lista && contate > LadderDati::sogliaCache && tag.pid == m_pidCache)
        m_cache.salva(tag.chiave, *lista);
    fineRichiesta(tag, lista);
}

void LadderSchermo::fallita(const InVolo& tag) {
    fineRichiesta(tag, std::nullopt);
}

void LadderSchermo::fineRichiesta(const InVolo& tag,
                                  const std::optional<LadderDati::Righe>& lista) {
    // Must come before mostraScelta below, which would otherwise see a request still in flight,
    // post nothing and leave the spinner turning.
    m_inVolo.reset();
    eventGridCallComplete = true;
    const bool suaScelta = tag.chiave == chiaveScelta() && tag.pid == PubSettings::pid;
    if (!suaScelta) {
        // Asked for a choice the player has left (or by another account):
        // the choice on screen is shown, unless it already is or waits.
        if (m_mostrata != chiaveScelta() || tag.pid != PubSettings::pid)
            mostraScelta();
        return;
    }
    ++m_generazione;
    m_griglia->setRighe(lista.value_or(LadderDati::Righe{}));
    // A failed request shows an empty grid but leaves m_mostrata empty, so it does not count as
    // shown; a reply with no rows does.
    m_mostrata = lista ? tag.chiave : QString();
    m_spinner->setVisible(false);
    abilitaControlli(true);
}

// The tab and the query must belong together: the tab only marks the choice, the query is what
// forms the cache key.
void LadderSchermo::scegliPeriodo(ButtonOption* tab, const QString& query) {
    for (ButtonOption* t : {m_tabOverall, m_tabMonth, m_tabWeek})
        t->setEnabled(t == tab);
    classificaattuale = query;
    refreshGrid();
}

void LadderSchermo::toccoCella(int riga, int colonna) {
    // An out-of-range row yields an empty address and a placeholder row yields "null"; apri opens
    // neither.
    if (colonna == 1)
        apri(m_griglia->righe().value(riga).value(LadderDati::PROFILE_URL));
}

void LadderSchermo::apri(const QString& indirizzo) {
    // The check ignores surrounding blanks, so the address has to be trimmed again before it is
    // opened.
    if (LadderDati::indirizzoWeb(indirizzo))
        UrlOpener::current().open(QUrl(indirizzo.trimmed()));
}

void LadderSchermo::esci() {
    dispatchEvent(
        Tabevents(Tabevents::EXIT_LADDER_MOB, QString(""), 0, 0, QString(""), QString("")));
}
