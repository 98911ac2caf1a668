/*
 * Builds the friends' leaderboard on LadderSchermo, adding a reload button, a button to the
 * general list and a votes popup, and overriding how the query is named, filled and parsed. A load
 * enters through refreshGrid, passes to refreshGridlocal and ends in mostraScelta.
 * PubSettings::friendlist steers it: null earns one delayed retry, and a list of two characters or
 * fewer asks for nothing.
 */
#include "Mobile/Viewer/formGetLadderFriendsMob.h"

#include "Events/Tabevents.h"
#include "Media/GifLoading.h"
#include "Media/Img_Man.h"
#include "Mobile/Enum/E_TAB.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/HitVotiRicevutiMob.h"
#include "Mobile/Viewer/LadderColonne.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"
#include "Viewer/GrigliaDati.h"

#include <QGraphicsObject>

formGetLadderFriendsMob::formGetLadderFriendsMob(QGraphicsObject* container, const QString&)
    : LadderSchermo(container) {
    // A page hosting the app would be asked for the friend list here; a
    // phone has no such page.
    costruisciBase(LadderColonne::grigliaAmici());

    m_cmdAggiorna = nuovoPulsante(QString(), 0);
    Bitmap* ricarica = Img_Man::get_reload();
    // The shorter tab side less 15 leaves a margin round the icon: a tab of 120 by 50 gives 35.
    const double lato = std::min(tab_w, tab_h) - 15;
    m_cmdAggiorna->setImg(Img_Man::resize(
        ricarica, Img_Man::getRatioResizeImg(lato, ricarica->width(), ricarica->height())));
    // The source is freed only when the button holds a different bitmap; if resize gave back
    // ricarica itself, deleting it would destroy the picture on show.
    if (m_cmdAggiorna->img() != ricarica)
        delete ricarica;
    connect(m_cmdAggiorna, &ButtonOption::click, this, [this] { refreshGridlocal(true); });
    m_cmdTutti = nuovoPulsante(QStringLiteral("Tutti"), m_sizeEtichette);
    connect(m_cmdTutti, &ButtonOption::click, this, [this] {
        // mainsitoMob answers the event by opening the general leaderboard, so this screen is
        // hidden first.
        renderobject(false);
        dispatchEvent(Tabevents(LADDER_ALL_MOB, QString(""), 0, 0, QString(""), QString("")));
    });
    m_cmdAggiorna->setZValue(1);
    m_cmdTutti->setZValue(1);
    m_griglia->setZValue(2);

    disponi();
    // The override reaches both buttons without a null check, so this call has to stay below their
    // creation.
    abilitaControlli(false);
    m_voti = new HitVotiRicevutiMob(m_container);
    m_voti->setVisible(false);
    m_voti->setZValue(20);
    centraVoti();
}

formGetLadderFriendsMob::~formGetLadderFriendsMob() = default;

void formGetLadderFriendsMob::renderobject(bool mostra) {
    // Marks the leaderboard tab even when mostra is false; a caller that hides this screen to go
    // elsewhere has to set its own tab afterwards.
    MobSettings::tab_selected = E_TAB::E_CLASSIFICA;
    LadderSchermo::renderobject(mostra);
}

QString formGetLadderFriendsMob::nomeQuery() const {
    // The prefix keeps this query apart from the one formGetLadderMob builds from the same
    // classificaattuale.
    return QStringLiteral("F") + classificaattuale;
}

FormVars formGetLadderFriendsMob::variabili(const QString& pid) const {
    FormVars v = LadderSchermo::variabili(pid);
    v.add(QStringLiteral("friendlist"), PubSettings::friendlist);
    return v;
}

std::optional<LadderDati::Righe> formGetLadderFriendsMob::righe(const QByteArray& body,
                                                                int& contate) const {
    std::optional<LadderDati::Righe> amici =
        LadderDati::righeDaRisposta(body, LadderDati::campiAmici);
    if (!amici)
        return std::nullopt;
    // Counts the friends in the answer before classificaAmici builds the rows to show: 3 friends
    // give 3, even if the list is then filled to 20. After a failed parse contate keeps the
    // caller's value.
    contate = int(amici->size());
    return LadderDati::classificaAmici(*amici,
                                       PubSettings::serveraddress + PubSettings::picmisterx);
}

void formGetLadderFriendsMob::abilitaControlli(bool on) {
    LadderSchermo::abilitaControlli(on);
    m_cmdAggiorna->setEnabled(on);
    m_cmdTutti->setEnabled(on);
}

void formGetLadderFriendsMob::disponiAltri() {
    m_cmdAggiorna->resize(tab_w, tab_h);
    m_cmdTutti->resize(tab_w, tab_h);
    m_cmdAggiorna->setPos(posto(4));
    m_cmdTutti->setPos(posto(5));
}

void formGetLadderFriendsMob::onStage_OrientationChange() {
    LadderSchermo::onStage_OrientationChange();
    // The popup is sized before it is centred, because centraVoti reads myw and myh.
    m_voti->dimensiona(int(MobSettings::stageW - 10), int(MobSettings::stageH - 200));
    centraVoti();
}

void formGetLadderFriendsMob::centraVoti() {
    m_voti->setPos(MobSettings::stageW / 2 - m_voti->myw / 2.0,
                   altezzaUtile() / 2.0 - m_voti->myh / 2.0);
}

void formGetLadderFriendsMob::refreshGrid() {
    if (PubSettings::friendlist.isNull()) {
        // Ends the retry. The first call with a null list sets the flag and arms the timer; 2500
        // ms later refreshGridlocal comes back here if the list is still null, and without the
        // flag the two would call each other for ever.
        if (caricataLaPrimaVolta)
            return;
        caricataLaPrimaVolta = true;
        m_spinner->setVisible(true);
        singleShot(attesaListaAmici, this, [this] { refreshGridlocal(false); });
        return;
    }
    refreshGridlocal(false);
}

void formGetLadderFriendsMob::refreshGridlocal(bool daAggiorna) {
    const QString& lista = PubSettings::friendlist;
    if (lista.isNull()) {
        // No hosting page on a phone to ask for the list: after the one
        // retry the screen stays at its spinner.
        refreshGrid();
        return;
    }
    if (lista.size() <= 2)
        return;
    // Only the reload button empties the cache; the other callers leave the lists already held in
    // it.
    if (daAggiorna)
        m_cache.svuota();
    mostraScelta();
}

void formGetLadderFriendsMob::toccoCella(int riga, int colonna) {
    const LadderDati::Riga r = m_griglia->righe().value(riga);
    if (colonna == 6) {
        // Column 6 reacts only on the player's own row, matched by pid. On other rows the tap ends
        // here and does not go on to open a profile.
        if (r.value(LadderDati::IDUSER) != PubSettings::pid)
            return;
        PubSettings::TrackAction(QStringLiteral("Classifica"), QStringLiteral("VotiRicevuti"));
        if (m_voti->caricato())
            m_voti->setVisible(true);
        return;
    }
    // Placeholder rows invite friends through a hosting web page; a phone
    // has none.
    if (r.value(LadderDati::PROFILE_URL) == QLatin1String("null"))
        return;
    apri(r.value(LadderDati::PROFILE_URL));
}
