// The leaderboards with fixture rows: the general board, a period's top
// view, the view around the player, a long list dragged to its end, the
// friends' board with ratings and placeholders, and the votes popup.
#include "ShotRegistry.h"

#include "Media/GifLoading.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/GameOption/ButtonOption.h"
#include "Mobile/Viewer/HitVotiRicevutiMob.h"
#include "Mobile/Viewer/LadderDati.h"
#include "Mobile/Viewer/Strato.h"
#include "Mobile/Viewer/formGetLadderFriendsMob.h"
#include "Mobile/Viewer/formGetLadderMob.h"
#include "Platform/Stage.h"
#include "Utils/PubSettings.h"
#include "Viewer/GrigliaDati.h"

namespace {

using namespace LadderDati;

// Nothing these screens post may leave this machine: a closed loopback
// port answers every request with a failure.
const QString nessunServer = QStringLiteral("http://127.0.0.1:9/marvino/");

// righe() picks names by index modulo this list's size, so longer boards repeat them. The votes
// popup reads entries 3 to 7 directly and needs at least eight.
const QStringList nomi = {
    "Mario Rossi",      "Giulia Bianchi",     "Luca Verdi",     "Francesca Romano",
    "Alessandro Ricci", "Chiara Marino",      "Giovanni Greco", "Sara Bruno",
    "Davide Gallo",     "Elena Conti",        "Matteo De Luca", "Anna Mancini",
    "Stefano Costa",    "Valentina Giordano", "Roberto Rizzo",  "Martina Lombardi",
    "Paolo Moretti",    "Laura Barbieri",     "Simone Fontana", "Federica Santoro Caputo"};

// Builds n rows with positions counted up from primo. righe(3, 20) gives positions 3 to 22, ids
// 100003 to 100022 and scores from 1900 - 37 * 3 = 1789 down to 1086. Scores stay above zero up to
// position 51.
Righe righe(int primo, int n) {
    Righe out;
    for (int i = 0; i < n; ++i) {
        const int pos = primo + i;
        // The name follows the index within the list, not the position, so position 12 has a
        // different name in lists that start elsewhere. Every seventh row from index 3 carries the
        // text "null" as its profile address, so a list of 20 has three such rows.
        out.append(Riga{{Posizione, QString::number(pos)},
                        {Nome, nomi[i % nomi.size()]},
                        {PICTURE, QString()},
                        {PROFILE_URL, i % 7 == 3 ? QStringLiteral("null")
                                                 : QStringLiteral("https://example.org/u")},
                        {IDUSER, QString::number(100000 + pos)},
                        {Punteggio, QString::number(1900 - 37 * pos)}});
    }
    return out;
}

// Runs before a board is constructed. It also points the static parentStage at this shot's scene,
// replacing the one an earlier shot left there.
void preparaSessione(Stage& stage) {
    qputenv("MARVINO_SERVER_ADDRESS", nessunServer.toUtf8());
    PubSettings::serveraddress = nessunServer;
    // The id that righe() gives to position 12, so each of the general and period lists used below
    // contains the player's own row.
    PubSettings::pid = QStringLiteral("100012");
    PubSettings::parentStage = stage.scene();
}

Strato* strato(Stage& stage) {
    auto* s = new Strato();
    stage.scene()->addItem(s);
    return s;
}

// A board in the state it has once its list has come.
void mostra(LadderSchermo* l, const Righe& r) {
    // Does by hand what an arriving reply would lead to. The rows go in first; only then does the
    // grid accept touches and the spinner go away.
    l->griglia()->setRighe(r);
    l->griglia()->setToccabile(true);
    l->spinner()->setVisible(false);
}

formGetLadderMob* classifica(Stage& stage) {
    preparaSessione(stage);
    auto* l = new formGetLadderMob(strato(stage), QString());
    // The stage becomes the board's QObject parent and deletes it along with itself.
    l->setParent(&stage);
    return l;
}

// Switches the board to another period before its rows are supplied. A newly chosen period is
// taken to start on the view around the player, so toggle() is called only for the top view.
void periodo(formGetLadderMob* l, ButtonOption* tab, bool miaPosizione) {
    emit tab->click();
    if (!miaPosizione)
        l->toggle();
    l->MyScore()->setEnabled(true);
}

// Positions 3 to 22 put the player, at 12, close to the middle of the list.
const ShotRegistrar generale("classifica_generale_mia_posizione", [](Stage& stage) {
    formGetLadderMob* l = classifica(stage);
    mostra(l, righe(3, 20));
    l->MyScore()->setEnabled(true);
});
const ShotRegistrar mensile("classifica_mensile_primi20", [](Stage& stage) {
    formGetLadderMob* l = classifica(stage);
    periodo(l, l->tabMonth(), false);
    mostra(l, righe(1, 20));
});
// Positions 8 to 27 put the player in the fifth row.
const ShotRegistrar settimana("classifica_settimanale_mia_posizione", [](Stage& stage) {
    formGetLadderMob* l = classifica(stage);
    periodo(l, l->tabWeek(), true);
    mostra(l, righe(8, 20));
});
const ShotRegistrar scorsa("classifica_lista_scorsa", [](Stage& stage) {
    formGetLadderMob* l = classifica(stage);
    mostra(l, righe(1, 20));
    l->MyScore()->setEnabled(true);
    // The greatest scroll depends on the rows, so it is read only after mostra() has set them.
    l->griglia()->scorriA(l->griglia()->scorrimentoMassimo());
});
const ShotRegistrar caricamento("classifica_caricamento", [](Stage& stage) {
    classifica(stage); // the spinner over an empty grid
});

// Starts from six ordinary rows, then adds votes and overwrites scores and one id before showing
// them. The friend list is set before the board is constructed, as the other settings are.
formGetLadderFriendsMob* amici(Stage& stage) {
    preparaSessione(stage);
    PubSettings::friendlist = QStringLiteral("100003,100004,100005");
    auto* f = new formGetLadderFriendsMob(strato(stage), QString());
    f->setParent(&stage);
    Righe r = righe(1, 6);
    // The votes include a zero and a half, so the rating is seen at its lowest and between two
    // whole values.
    const char* voti[] = {"4", "0", "3.5", "5", "2", "1"};
    for (int i = 0; i < r.size(); ++i) {
        r[i].insert(vote, QString::fromLatin1(voti[i]));
        // Replaces the score from righe(), giving even steps from 1500 down to 750.
        r[i].insert(Punteggio, QString::number(1500 - 150 * i));
    }
    r[2].insert(IDUSER, PubSettings::pid); // the player's own row
    // The placeholder picture's address is built on the closed port too, so asking for it fails
    // like every other request.
    mostra(f, classificaAmici(r, PubSettings::serveraddress + PubSettings::picmisterx));
    f->cmdAggiorna()->setEnabled(true);
    f->cmdTutti()->setEnabled(true);
    return f;
}

const ShotRegistrar amiciShot("classifica_amici", [](Stage& stage) { amici(stage); });
const ShotRegistrar amiciScorsa("classifica_amici_lista_scorsa", [](Stage& stage) {
    formGetLadderFriendsMob* f = amici(stage);
    f->griglia()->scorriA(f->griglia()->scorrimentoMassimo());
});
// The popup belongs to the friends' board, so that board is built in full first. The popup gets
// its own rows, with different keys from the board's, and is made visible only once they are in
// and its spinner is hidden.
const ShotRegistrar votiShot("classifica_voti_ricevuti", [](Stage& stage) {
    formGetLadderFriendsMob* f = amici(stage);
    HitVotiRicevutiMob* v = f->votiRicevuti();
    Righe r;
    const char* voti[] = {"5", "4", "3", "5", "2"};
    for (int i = 0; i < 5; ++i)
        r.append(Riga{{u_name, nomi[i + 3]},
                      {pic, QString()},
                      {url, QStringLiteral("https://example.org/v")},
                      {vote, QString::fromLatin1(voti[i])}});
    v->griglia()->setRighe(r);
    v->spinner()->setVisible(false);
    v->setVisible(true);
});

} // namespace
