// Presence: the keep-alive with its abandonment rules and seat resync, and
// leaving or abandoning a table.
#include "Controller/gioco.h"
#include "Events/Tabevents.h"
#include "Events/giocoevents.h"
#include "Locale/localization.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Utils/Utils.h"

#include <cmath>

using ServerRequest::Kind;

namespace {

// More than this many whole seconds behind the server's time, a seat counts
// as abandoned.
constexpr qint64 sogliaAbbandonoSecondi = 60;

// A seat without a keep-alive time counts as gone long ago.
QDateTime moltoTempoFa() {
    // The argument is in milliseconds, which gives 1.9 seconds after the start of 1970, far beyond
    // the threshold against a current server time.
    return QDateTime::fromMSecsSinceEpoch(1900, Qt::UTC);
}

} // namespace

// Sends one sign of life; all consequences are drawn in keepAliveComplete. A transport failure is
// only traced: the seats keep their last flags and no event is raised.
void gioco::keepAlive() {
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("PLAYERID"), m_pid)
        .add(QStringLiteral("PLAYERPOS"), miaposizione);
    // Seat changes are asked for only while matchidx is 1 and mano is below twice the seats: up to
    // mano 3 with two seats, up to 7 with four.
    if (mano < 2 * numgiocatori && matchidx == 1)
        vars.add(QStringLiteral("SYNCUSER"), QStringLiteral("1"));
    m_loaderKA->post(
        mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("KEEPALIVE"), vars),
        [this](const QByteArray& body) { keepAliveComplete(body); },
        [](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL. On KA ") + error.message);
        });
}

// Works through the reply in order of weight: the defeats first, then the change of seats, then
// the presence flags. The seats must be updated before the flags, so that these land on the
// players now seated. Each early return leaves out everything after it, KEEPALIVE_COMPLETE
// included.
void gioco::keepAliveComplete(const QByteArray& body) {
    const auto letto = FormCodec::decode(body);
    if (!letto) {
        traccia(QStringLiteral("On _keepAliveComplete: unreadable reply"));
        return;
    }
    const UrlVars& vars = *letto;
    if (valeNumero(vars, QStringLiteral("-9"), 99)) {
        raise(giocoevents::SCONFITTA_DISC);
        return;
    }
    // Once m_dichiaratavittoria is set, "-4" no longer ends the game as a defeat here.
    if (vars.value(QStringLiteral("-4")) == QStringLiteral("1") && !m_dichiaratavittoria) {
        if (sconfittaatavolino())
            return;
        // Totals not loaded yet: nothing to end; the rest of the reply counts.
    }
    // resyncSeats runs only when SYNC is 1. If it refuses the reply, the presence data is dropped
    // with it, as it may belong to players not yet known here.
    if (valeNumero(vars, QStringLiteral("SYNC"), 1) && !resyncSeats(vars))
        return;
    // The resync just above may have changed this: while a seat is still open, nobody is judged
    // absent.
    if (!partitacompleta)
        return;

    const auto oraServer = giocatore::leggiOraServer(vars.value(QStringLiteral("-1")));
    if (!vars.contains(QStringLiteral("-1")) || !oraServer) {
        traccia(QStringLiteral("On _keepAliveComplete: no server time"));
        return;
    }
    // Absence is measured against the server's time from the same reply, so a wrong clock on the
    // phone has no effect.
    m_oraServerKA = oraServer;
    if (numgiocatori != 4) {
        // Seat i + 1 has its last sign of life under key i and its immediate-abandonment flag
        // under key 4 + i: seat 2 is read from "1" and "5".
        for (int i = 0; i < 2 && i < giocatori.size(); ++i) {
            const auto& g = giocatori[i];
            if (!g)
                continue;
            const QString chiave = QString::number(i);
            auto ultimo = giocatore::leggiOraServer(vars.value(chiave));
            if (!vars.contains(chiave) || !ultimo) {
                traccia(QStringLiteral("On _keepAliveComplete get date: seat %1").arg(i + 1));
                ultimo = moltoTempoFa();
            }
            g->lastkeepalive = *ultimo;
            g->abbandonoimmediato = vars.value(QString::number(4 + i)) == QStringLiteral("1");
            // Whole seconds, with the fraction dropped: 60999 ms counts as 60 and the player is
            // still present, 61000 ms counts as abandoned. A time ahead of the server's gives a
            // negative age and also counts as present.
            const qint64 secondi = g->lastkeepalive.msecsTo(*oraServer) / 1000;
            g->abbandonato = secondi > sogliaAbbandonoSecondi;
        }
    } else {
        // At four seats the server alone decides who has abandoned.
        for (int i = 0; i < 4 && i < giocatori.size(); ++i) {
            const auto& g = giocatori[i];
            if (!g)
                continue;
            // Keys "4" to "7" belong to seats 1 to 4. A missing key reads as not abandoned, and a
            // flag that is no longer sent brings the player back.
            const bool flag = vars.value(QString::number(4 + i)) == QStringLiteral("1");
            g->abbandonoimmediato = flag;
            g->abbandonato = flag;
        }
    }
    raise(giocoevents::KEEPALIVE_COMPLETE);
}

// Works in two passes: the first compares ids and collects the changes, the second applies them. A
// reply refused in the first pass therefore leaves every seat as it was. True means the reply was
// usable, even if no seat changed.
bool gioco::resyncSeats(const UrlVars& vars) {
    struct Cambio {
        int indice;
        bool svuota;
        QString nome;
        QString cognome;
    };
    QList<Cambio> cambi;
    for (int k = 1; k <= numgiocatori && k <= giocatori.size(); ++k) {
        const auto& g = giocatori[k - 1];
        // A seat without a record is left alone; leggiInfoTavolo creates the records.
        if (!g)
            continue;
        const QString chiaveId = QStringLiteral("player%1").arg(k);
        // A missing id differs from every id, so an emptied seat counts as
        // changed at every resync.
        if (vars.contains(chiaveId) && vars.value(chiaveId) == g->pid)
            continue;
        if (!vars.contains(chiaveId)) {
            cambi.append({k - 1, true, {}, {}});
            continue;
        }
        // The keep-alive sends names as "p1name", whereas the table info uses "player1name".
        const QString chiaveNome = QStringLiteral("p%1name").arg(k);
        if (!vars.contains(chiaveNome)) {
            // Half a resync would leave seats from two different seatings.
            traccia(QStringLiteral("On _keepAliveComplete: no name for seat %1").arg(k));
            return false;
        }
        // Only the first two words are kept: "A B C" gives nome "A" and cognome "B". A single word
        // leaves cognome empty, as value() returns an empty string past the end.
        const QStringList parole = vars.value(chiaveNome).split(QLatin1Char(' '));
        cambi.append({k - 1, false, parole.value(0), parole.value(1)});
    }
    for (const Cambio& c : cambi) {
        // The record is changed in place, so whoever shares the pointer sees the new player.
        // leggiInfoTavolo, by contrast, puts a new object in the seat.
        const auto& g = giocatori[c.indice];
        const int k = c.indice + 1;
        if (c.svuota) {
            g->resetgiocatore();
            continue;
        }
        const QString chiaveKA = QStringLiteral("p%1keepalive").arg(k);
        g->resync(vars.value(QStringLiteral("player%1").arg(k)),
                  vars.value(QStringLiteral("p%1pic").arg(k)), c.nome, c.cognome,
                  vars.value(QStringLiteral("p%1url").arg(k)),
                  vars.contains(chiaveKA) ? std::optional<QString>(vars.value(chiaveKA))
                                          : std::nullopt,
                  vars.value(QStringLiteral("points%1").arg(k)));
    }
    // Done before the event, so that its listeners find partitacompleta already matching the new
    // seats.
    ricalcolaCompletezza();
    if (!cambi.isEmpty())
        raise(giocoevents::RESYNC_USERS);
    return true;
}

// The table is complete when the list has one record per seat and each has a real name. A single
// null record, empty name or waiting text is enough to make it false.
void gioco::ricalcolaCompletezza() {
    bool completa = giocatori.size() == numgiocatori;
    for (const auto& g : giocatori) {
        if (!g || g->nome.isEmpty() || g->nome == localization::L_InAttesa)
            completa = false;
    }
    partitacompleta = completa;
}

// Any reply counts as having left, since its body is not read; only a transport failure raises
// LEAVE_TABLE_FALLITO. The session is handed to the post because both callbacks raise events on
// it.
void gioco::lasciatavolo() {
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("PPOS"), miaposizione);
    ServerPost::send(
        mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("leaveTable"), vars), this,
        [this](const QByteArray&) { raise(giocoevents::LEAVE_TABLE); },
        [this](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on LT: ") + error.message);
            raise(giocoevents::LEAVE_TABLE_FALLITO);
        });
}

// Raises no event in either case, so a caller cannot wait for an outcome; a failure is only
// traced.
void gioco::abbandona() {
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("PLAYERPOS"), miaposizione);
    // The table closes right after: the post must outlive the session.
    ServerPost::send(
        mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("ABBANDONA"), vars), nullptr,
        {}, [](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on erroreIOAbb: ") + error.message);
        });
}

void gioco::lasciatavoloCamp() {
    // m_campionato is null outside a championship, and the form below reads its id.
    if (!championship()) {
        traccia(QStringLiteral("lasciatavoloCamp outside a championship game"));
        return;
    }
    MobUtils::trackAction(QStringLiteral("CAMPIONATO"), QStringLiteral("lascia_tavolo"));
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("PPOS"), miaposizione)
        .add(QStringLiteral("PLAYER"), PubSettings::pid)
        .add(QStringLiteral("CAMPID"), Utils::numberText(m_campionato->idCamp()));
    ServerPost::send(
        mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("lasciagamecamp"), vars), this,
        [this](const QByteArray& body) { lasciagamecampComplete(body); },
        [this](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on LT: ") + error.message);
            raise(giocoevents::LEAVE_TABLE_FALLITO);
        });
}

// Turns each reply into one event, so the table gets an answer even to an unreadable body. Key "0"
// is looked at first: 99 means leaving is forbidden, 1 that it succeeded, any other value that it
// failed. "-1" counts only when "0" is absent.
void gioco::lasciagamecampComplete(const QByteArray& body) {
    const auto vars = FormCodec::decode(body);
    if (vars && vars->contains(QStringLiteral("0"))) {
        if (valeNumero(*vars, QStringLiteral("0"), 99))
            raise(giocoevents::LASCIA_PARTITA_CAMP_VIETATO);
        else if (valeNumero(*vars, QStringLiteral("0"), 1))
            raise(giocoevents::LASCIA_PARTITA_CAMP);
        else
            raise(giocoevents::LEAVE_TABLE_FALLITO);
        return;
    }
    if (vars && vars->contains(QStringLiteral("-1"))) {
        dispatchEvent(Tabevents(Tabevents::EXIT_GAME_CAMPIONATO, QString(""), 0, 0,
                                QString::number(m_gid), QStringLiteral("null")));
        return;
    }
    raise(giocoevents::LEAVE_TABLE_FALLITO);
}

// Like abbandona, posts without the session as owner and raises nothing. It does not touch
// m_campionato, so it needs no check for a championship.
void gioco::abbandonaCamp() {
    MobUtils::trackAction(QStringLiteral("CAMPIONATO"), QStringLiteral("abbandona"));
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid).add(QStringLiteral("PLAYERPOS"), miaposizione);
    ServerPost::send(
        mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("abbandonagamecamp"), vars),
        nullptr, {}, [](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on erroreIOAbb: ") + error.message);
        });
}
