// Game results by points, the forfeit claim and loss, the glove compensation.
#include "Controller/InvioRapporto.h"
#include "Controller/gioco.h"
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <cmath>

using ServerRequest::Kind;

// Gives the text form a report field expects; a missing record counts as not abandoned, so an
// empty seat yields "0", never a null dereference.
QString gioco::flagAbbandono(const std::shared_ptr<giocatore>& g) const {
    return g && (g->abbandonato || g->abbandonoimmediato) ? QStringLiteral("1")
                                                          : QStringLiteral("0");
}

// The offset counts seats after the local one, 1 to 3, matching the fields p2 to p4 in
// formGameOver. With four players outside a challenge, offset 2 gives "1002"; with two players
// only offset 1 names anyone.
QString gioco::idAvversario(int offset) const {
    if (!MobSettings::isSfida) {
        // Outside a challenge the server is told fixed numbers, not the ids.
        if (numgiocatori == 4)
            return QString::number(1000 + offset);
        return offset == 1 ? QStringLiteral("1001") : QStringLiteral("0");
    }
    if (numgiocatori != 4 && offset != 1)
        return QStringLiteral("0");
    // The index is not wrapped here: from position 4, offset 3 asks seatRecord for 6. A seat
    // without a record is reported as "0".
    const auto g = seatRecord(miaposizione - 1 + offset);
    return g ? g->pid : QStringLiteral("0");
}

// Builds the GAMEOVER fields for both endings. The local player comes first in the ids, while p5
// to p8 and the scores change meaning with forfeit: abandonment flags and fixed scores for a
// claim, zeros and real totals for a game decided on points.
FormVars gioco::formGameOver(bool forfeit) const {
    const bool quattro = numgiocatori == 4;
    FormVars vars;
    if (forfeit) {
        vars.add(QStringLiteral("VTAV"), QStringLiteral("1"));
        vars.add(QStringLiteral("POS"), miaposizione);
    }
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("FRIENDLY"), 0)
        .add(QStringLiteral("WINSCORE"), punteggiovittoriapartita)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("NUMPLAYERS"), quattro ? 4 : 2)
        .add(QStringLiteral("p1"), m_pid);
    for (int k = 1; k <= 3; ++k)
        vars.add(QStringLiteral("p%1").arg(k + 1), idAvversario(k));
    if (forfeit) {
        vars.add(QStringLiteral("p5"), flagAbbandono(getmiogiocatore()));
        // Opponents' flags go to p6, p7 and p8. With two players just k == 1 is looked up, and the
        // other two stay "0".
        for (int k = 1; k <= 3; ++k) {
            QString flag = QStringLiteral("0");
            if (quattro || k == 1)
                flag = flagAbbandono(seatRecord(miaposizione - 1 + k));
            vars.add(QStringLiteral("p%1").arg(k + 5), flag);
        }
        // Fewer points are better, so the claimant reports 0. The others get 101 at four seats, or
        // the full winning score at two.
        vars.add(QStringLiteral("score1"), 0);
        if (quattro) {
            for (int k = 2; k <= 4; ++k)
                vars.add(QStringLiteral("score%1").arg(k), 101);
        } else {
            vars.add(QStringLiteral("score2"), punteggiovittoriapartita)
                .add(QStringLiteral("score3"), QStringLiteral("0"))
                .add(QStringLiteral("score4"), QStringLiteral("0"));
        }
    } else {
        for (int k = 5; k <= 8; ++k)
            vars.add(QStringLiteral("p%1").arg(k), QStringLiteral("0"));
        // Totals are floored to whole numbers, so 45.7 is sent as 45. With two players the local
        // total is put first through holderMio(), whichever holder index that is.
        if (quattro) {
            for (int k = 0; k <= 3; ++k)
                vars.add(QStringLiteral("score%1").arg(k + 1), qint64(std::floor(totale(k))));
        } else {
            vars.add(QStringLiteral("score1"), qint64(std::floor(totale(holderMio()))))
                .add(QStringLiteral("score2"), qint64(std::floor(totale(holderAvv()))))
                .add(QStringLiteral("score3"), QStringLiteral("0"))
                .add(QStringLiteral("score4"), QStringLiteral("0"));
        }
    }
    vars.add(QStringLiteral("score5"), QStringLiteral("0"))
        .add(QStringLiteral("score6"), QStringLiteral("0"))
        .add(QStringLiteral("score7"), PubSettings::gametoken)
        .add(QStringLiteral("score8"), QString::number(valorepartita))
        .add(QStringLiteral("isweb"), QStringLiteral("0"));
    return vars;
}

// Names winner and loser by id instead of sending scores. m_campionato is dereferenced unchecked,
// so call this only when championship() holds, as both callers do.
FormVars gioco::formGameOverCamp(bool forfeit) const {
    const auto avv = getavvgiocatore();
    const QString idAvv = avv ? avv->pid : QString();
    // The local player starts as winner, which is already the answer for a forfeit claim.
    QString vincitore = m_pid;
    QString perdente = idAvv;
    bool pareggio = false;
    if (!forfeit) {
        const double mio = totale(holderMio());
        const double suo = totale(holderAvv());
        // The lower total wins: with 80 against 45 the ids are swapped and the opponent becomes
        // PWIN. On equal totals nothing is swapped, so PWIN still holds the local id and PAREGGIO
        // is what marks the draw.
        if (mio > suo)
            std::swap(vincitore, perdente);
        // Compares the unrounded totals, so 45.2 against 45.7 is not a draw here.
        pareggio = mio == suo;
    }
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("CAMPID"), Utils::numberText(m_campionato->idCamp()))
        .add(QStringLiteral("PFACT"), m_campionato->pointsfactor())
        .add(QStringLiteral("PWIN"), vincitore)
        .add(QStringLiteral("PLOSE"), perdente)
        .add(QStringLiteral("PAREGGIO"), pareggio ? 1 : 0);
    if (forfeit) {
        vars.add(QStringLiteral("POS"), miaposizione);
        vars.add(QStringLiteral("VTAV"), QStringLiteral("1"));
    }
    return vars;
}

// Reports a two-player game once. The flag m_dichiaratavittoria is shared with
// inviaRisultatoPunti4 and vittoriaatavolino, so whichever runs first blocks the others; none of
// them clears it.
void gioco::inviaRisultatoPunti2() {
    if (m_dichiaratavittoria)
        return;
    m_dichiaratavittoria = true;
    m_loader->abandon();
    if (championship()) {
        InvioRapporto::invia(mainUrl(),
                             ServerRequest::mainForm(Kind::Sp, QStringLiteral("GAMEOVERCAMP"),
                                                     formGameOverCamp(false)));
        return;
    }
    InvioRapporto::invia(mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("GAMEOVER"),
                                                            formGameOver(false)));
    // A win needs a strictly lower floored total: 45.2 against 45.7 compares 45 with 45 and is
    // passed on as not won.
    inviaCompensazione(std::floor(totale(holderMio())) < std::floor(totale(holderAvv())));
}

void gioco::inviaRisultatoPunti4() {
    if (m_dichiaratavittoria)
        return;
    m_dichiaratavittoria = true;
    m_loader->abandon();
    InvioRapporto::invia(mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("GAMEOVER"),
                                                            formGameOver(false)));
    // The local total must be strictly below all three others, compared without rounding. Totals
    // of 30, 30, 60 and 90 share the lowest score and so give no win.
    bool vittoria = true;
    for (int k = 1; k <= 3; ++k) {
        if (!(totale(0) < totale(k)))
            vittoria = false;
    }
    inviaCompensazione(vittoria);
}

// The amount is always 2 and isadd carries the direction, 1 for a win and 0 otherwise. Callers may
// call it unconditionally, since the cases without compensation are filtered here.
void gioco::inviaCompensazione(bool vittoria) {
    // The glove flag is left over from the last quick game while a
    // championship game runs, so a championship session never compensates.
    if (championship() || !MobSettings::isMobile || MobSettings::isGhostUser ||
        valorepartita == 4 || !MobSettings::guantoGiocato)
        return;
    FormVars vars;
    vars.add(QStringLiteral("PLAYERID"), PubSettings::pid)
        .add(QStringLiteral("punti"), 2)
        .add(QStringLiteral("isadd"), vittoria ? 1 : 0);
    ServerRequest::sendEntry(QStringLiteral("compensaClass"), vars);
}

// Claims the win because of a forfeit. Unlike the points reports it waits for the reply: success
// and failure both end in vittoriaTavolinoComplete, which raises the event.
void gioco::vittoriaatavolino() {
    if (m_dichiaratavittoria)
        return;
    m_dichiaratavittoria = true;
    FormVars form;
    if (championship()) {
        // A championship claim is the win at once; the server's answer only
        // says whether it was recorded.
        vincitorepartita = miaposizione;
        form = ServerRequest::mainForm(Kind::Sp, QStringLiteral("GAMEOVERCAMP"),
                                       formGameOverCamp(true));
    } else {
        // The size check protects the two indexed writes. The match score is set before the server
        // has answered; four-player games leave it alone.
        if (numgiocatori != 4 && m_presegiocatori.size() >= 2) {
            m_presegiocatori[holderMio()].punteggiomatch = 1;
            m_presegiocatori[holderAvv()].punteggiomatch = 0;
        }
        form = ServerRequest::mainForm(Kind::Sp, QStringLiteral("GAMEOVER"), formGameOver(true));
    }
    m_loaderVT->post(
        mainUrl(), form, [this](const QByteArray& body) { vittoriaTavolinoComplete(body); },
        [this](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on VT: ") + error.message);
            // An empty optional means no reply arrived, which is treated as a refusal.
            vittoriaTavolinoComplete(std::nullopt);
        });
}

// True while a forfeit claim awaits its reply; also answers false when the loader does not exist.
bool gioco::reclamoInViaggio() const {
    return m_loaderVT && m_loaderVT->pending();
}

void gioco::vittoriaTavolinoComplete(std::optional<QByteArray> body) {
    bool accettata = false;
    if (body) {
        // A reply that cannot be read says nothing about the claim: refused.
        const auto vars = FormCodec::decode(*body);
        // Only the exact text "NOK" under key "0" refuses. A readable reply lacking that key falls
        // back to an empty string and is accepted.
        accettata = vars && vars->value(QStringLiteral("0"), QString()) != QStringLiteral("NOK");
    }
    // Stored before the event is raised, so that a listener reading it sees this claim's outcome.
    vitttavOK = accettata;
    if (accettata) {
        vincitorepartita = miaposizione;
        inviaCompensazione(true);
    }
    // Raised for refusals too; the event means the claim is finished, not that it succeeded.
    raise(giocoevents::VITT_TAV_COMPLETE);
}

// Records the local player's forfeit loss without sending anything to the server. With fewer than
// two entries it returns false and raises no event; at four seats it raises the event but changes
// no match score.
bool gioco::sconfittaatavolino() {
    if (m_presegiocatori.size() < 2)
        return false;
    if (numgiocatori != 4) {
        m_presegiocatori[holderAvv()].punteggiomatch = 1;
        m_presegiocatori[holderMio()].punteggiomatch = 0;
    }
    raise(giocoevents::VITT_TAV_COMPLETE);
    return true;
}
