/*
 * Works out, from the local player's seat, who is on turn, the running totals, when a game by
 * points ends and what is reported for a hand. Seats are numbered from 1, but at four players the
 * totals and the map of players who are out are indexed relative to the local player, who is 0; at
 * two players the totals go by seat minus 1. The getpartitaterminata methods add the hand's points
 * and then set vincitorepartita, which sonovincitore reads. nuovomatch reports the totals as they
 * stand when it is called.
 */
#include "Controller/gioco.h"

#include "Controller/InvioRapporto.h"
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/MobSettings.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "Utils/PubSettings.h"
#include "Utils/ServerRequest.h"
#include "Viewer/Mossa.h"

#include <cmath>
#include <cstdlib>

using ServerRequest::Kind;

// The map of players who are out is shared with the caller, so changes show on both sides; a null
// one is replaced by an empty map, in which inGioco finds nobody in play. The Campionato is
// copied, so the caller's object need not outlive this one.
gioco::gioco(const QString& mypid, const QString& myserveraddress, int mymiaposizione, qint64 mygid,
             int mynumgiocatori, const QString& mytipomazzo, int mytipopartita,
             std::shared_ptr<GiocatoriFuori> dGiocatoriFuori, const QString& myDbUrl,
             const Campionato* campionato)
    : miaposizione(mymiaposizione), numgiocatori(mynumgiocatori), tipomazzo(mytipomazzo),
      serveraddress(myserveraddress), mossagiocata(std::make_shared<Mossa>()),
      _dGiocatoriFuori(dGiocatoriFuori ? std::move(dGiocatoriFuori)
                                       : std::make_shared<GiocatoriFuori>()),
      m_pid(mypid), m_gid(mygid), m_tipopartita(mytipopartita), m_dbUrl(myDbUrl),
      m_campionato(campionato ? std::make_shared<Campionato>(*campionato) : nullptr),
      m_loader(new ServerChannel(this)), m_loaderPrimoAttacco(new ServerChannel(this)),
      m_loaderKA(new ServerChannel(this)), m_loaderVT(new ServerChannel(this)),
      m_timereseguimossa(new Timer(timerper, 1, this)),
      m_timereseguimossaPrimoAttacco(new Timer(timerper, 1, this)) {
    // One empty place per seat, so that seatRecord returns null until a player is filled in.
    for (int i = 0; i < numgiocatori; ++i)
        giocatori.append(nullptr);
    connect(m_timereseguimossa, &Timer::tick, this, [this] { _eseguimossa(); });
    connect(m_timereseguimossaPrimoAttacco, &Timer::tick, this,
            [this] { _eseguimossaPrimoAttacco(); });
}

gioco::~gioco() = default;

QUrl gioco::mainUrl() const {
    return QUrl(serveraddress);
}

void gioco::raise(const QString& type) {
    dispatchEvent(giocoevents(type));
}

void gioco::traccia(const QString& text) {
    MobUtils::log(text, QStringLiteral("DEBUG"), QStringLiteral("gioco"));
}

std::optional<double> gioco::numero(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || text.trimmed().isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool gioco::valeNumero(const UrlVars& vars, const QString& key, double value) {
    if (!vars.contains(key))
        return false;
    const auto n = numero(vars.value(key));
    // Compared as numbers and not as text, so "1.0" matches 1.
    return n && *n == value;
}

bool gioco::ricostruiscistato() {
    mioturnoricostruzione = miaposizione == dealer;
    return true;
}

// ------------------------------------------------------------ seats and turns

int gioco::_getPosizioneRelativa(int playerPos) const {
    if (playerPos < 1 || playerPos > 4)
        return 0;
    // Counts seats onward from the local one: from seat 3, seat 4 is 1, seat 1 is 2 and seat 2 is
    // 3. Adding 4 is needed because % can be negative in C++: (1 - 3) % 4 is -2. An invalid seat
    // gives 0, the same as the local seat.
    return ((playerPos - miaposizione) % 4 + 4) % 4;
}

int gioco::_getPosizioneRelativaAvv(int playerPos) const {
    if (playerPos < 1 || playerPos > 3)
        return 0;
    // The way back from a relative place to a seat: from seat 3, place 2 gives (3 - 1 + 2) % 4 + 1
    // = 1. The 0 returned for a bad place is no seat number.
    return ((miaposizione - 1 + playerPos) % 4) + 1;
}

bool gioco::inGioco(int seat) const {
    const auto it = _dGiocatoriFuori->constFind(_getPosizioneRelativa(seat));
    // A seat missing from the map counts as out, so the map must be filled before turns are worked
    // out at four players.
    return it != _dGiocatoriFuori->constEnd() && !it.value();
}

bool gioco::ismioturno() const {
    if (numgiocatori != 4) {
        if (mano == 0)
            return miaposizione == dealer;
        const int n = numgiocatori > 0 ? numgiocatori : 2;
        // With two players the dealer has the odd values of mano, (0 + 1) % 2 = 1, and the other
        // seat the even ones; mano 0 is the dealer's as well, through the test above.
        return mano % n == (std::abs(miaposizione - dealer) + 1) % n;
    }
    int riferimento = giocatorechehascartato;
    // Before any discard the reference is the seat after the dealer, wrapping 4 to 1, so that the
    // first step down in the loop lands on the dealer.
    if (riferimento == -1 || mano == 0)
        riferimento = dealer + 1 == 5 ? 1 : dealer + 1;
    // Play runs 1, 4, 3, 2, 1...: the first seat still in after the
    // reference seat is on turn. The reference seat itself is never next.
    int seat = riferimento;
    // Three steps visit every seat but the reference. With a discard from seat 1 and seat 4 out,
    // the walk passes 4 and reaches 3: seat 3 gets true, while seat 2 gets false because 3 is
    // still in.
    for (int passo = 0; passo < 3; ++passo) {
        seat = seat - 1 < 1 ? 4 : seat - 1;
        if (seat == miaposizione)
            return true;
        if (inGioco(seat))
            return false;
    }
    return false;
}

int gioco::CountGiocatoriINGioco() const {
    int count = 0;
    for (const bool fuori : *_dGiocatoriFuori) {
        if (!fuori)
            ++count;
    }
    return count;
}

// ------------------------------------------------------------------- totals

int gioco::holderMio() const {
    // Falls back to two holders while m_numteam is not set, which also avoids a division by zero.
    // With two, seat 1 holds index 0 and seat 2 index 1; holderAvv gives the opposite.
    const int n = m_numteam > 0 ? m_numteam : 2;
    return ((miaposizione - 1) % n + n) % n;
}

int gioco::holderAvv() const {
    const int n = m_numteam > 0 ? m_numteam : 2;
    return (miaposizione % n + n) % n;
}

double gioco::totale(int holder) const {
    // A holder outside the list reads as 0, so the score getters work before the totals are
    // filled.
    if (holder < 0 || holder >= m_presegiocatori.size())
        return 0;
    return m_presegiocatori[holder].punteggiomatch;
}

double gioco::totaleInizio(int holder) const {
    if (holder < 0 || holder >= m_presegiocatori.size())
        return 0;
    return m_presegiocatori[holder].miopunteggioiniziomatch;
}

int gioco::getmiopunteggio() const {
    // The total at the start of the hand, rounded down; the "real" getters below read the running
    // total instead. At four players the local player is holder 0 whatever his seat.
    return int(std::floor(totaleInizio(numgiocatori == 4 ? 0 : holderMio())));
}

int gioco::getavvpunteggio() const {
    return int(std::floor(totaleInizio(holderAvv())));
}

int gioco::getmiopunteggioreal() const {
    return int(std::floor(totale(numgiocatori == 4 ? 0 : holderMio())));
}

int gioco::getavvpunteggioreal() const {
    return int(std::floor(totale(holderAvv())));
}
int gioco::getavv1punteggioreal() const {
    return int(std::floor(totale(1)));
}
int gioco::getavv2punteggioreal() const {
    return int(std::floor(totale(2)));
}
int gioco::getavv3punteggioreal() const {
    return int(std::floor(totale(3)));
}

std::shared_ptr<giocatore> gioco::seatRecord(int index) const {
    if (numgiocatori <= 0)
        return nullptr;
    // Wraps past the last seat, so callers can just add to their own position: from seat 3 of
    // four, index 5 becomes 1, the record of seat 2.
    const int i = (index % numgiocatori + numgiocatori) % numgiocatori;
    return i < giocatori.size() ? giocatori[i] : nullptr;
}

std::shared_ptr<giocatore> gioco::getmiogiocatore() const {
    return seatRecord(miaposizione - 1);
}
std::shared_ptr<giocatore> gioco::getavvgiocatore() const {
    return seatRecord(miaposizione);
}
std::shared_ptr<giocatore> gioco::getavv12v2giocatore() const {
    return seatRecord(miaposizione);
}
std::shared_ptr<giocatore> gioco::getavv22v2giocatore() const {
    return seatRecord(miaposizione + 1);
}
std::shared_ptr<giocatore> gioco::getavv32v2giocatore() const {
    return seatRecord(miaposizione + 2);
}

bool gioco::sonovincitore() const {
    // The range test keeps out values that name no seat, such as the 5 set when the local player
    // goes out at four players.
    return vincitorepartita >= 1 && vincitorepartita <= 4 && vincitorepartita == miaposizione;
}

bool gioco::getpartitaterminata(double miopunteggio, double avvpunteggio) {
    if (m_presegiocatori.size() < 2)
        return false;
    m_presegiocatori[holderMio()].punteggiomatch += miopunteggio;
    m_presegiocatori[holderAvv()].punteggiomatch += avvpunteggio;

    // Whoever is at or over the win score loses; both over: the higher total
    // loses, equal totals make seat 1 the winner.
    double peggiore = -1;
    bool finita = false;
    for (int i = 0; i < 2; ++i) {
        const double t = std::floor(m_presegiocatori[i].punteggiomatch);
        // The second comparison finds the higher total: with a limit of 100, totals of 105 and 120
        // first make seat 2 the winner, then seat 1. Being >=, it also lets the second pass decide
        // a tie.
        if (t >= punteggiovittoriapartita && t >= peggiore) {
            peggiore = t;
            vincitorepartita = i == 0 ? 2 : 1;
            finita = true;
        }
    }
    if (!finita)
        return false;
    // sonovincitore reads vincitorepartita, so the loop above must have finished before this
    // choice is made.
    if (sonovincitore())
        inviaRisultatoPunti2();
    else
        inviaCompensazione(false);
    return true;
}

bool gioco::getpartitaterminata2v2(double miopunteggio, double avv1punteggio, double avv2punteggio,
                                   double avv3punteggio) {
    if (m_presegiocatori.size() < 4)
        return false;
    // Index 0 is the local player and 1 to 3 the others in relative order, so the arguments must
    // come in that order too.
    m_presegiocatori[0].punteggiomatch += miopunteggio;
    const double altri[3] = {avv1punteggio, avv2punteggio, avv3punteggio};
    for (int k = 1; k <= 3; ++k) {
        // A player already out keeps the total that put him out.
        if (m_presegiocatori[k].punteggiomatch < punteggiovittoriapartita)
            m_presegiocatori[k].punteggiomatch += altri[k - 1];
    }
    // Tested before the others are looked at: if the local player goes out in the same hand as the
    // rest, the result is 5 and not a win. No out flags are changed and no result is sent on this
    // path.
    if (m_presegiocatori[0].punteggiomatch >= punteggiovittoriapartita) {
        vincitorepartita = 5;
        return true;
    }
    int fuori = 0;
    for (int k = 1; k <= 3; ++k) {
        const auto it = _dGiocatoriFuori->constFind(k);
        const bool giaFuori = it == _dGiocatoriFuori->constEnd() || it.value();
        if (giaFuori) {
            ++fuori;
        } else if (std::floor(m_presegiocatori[k].punteggiomatch) >= punteggiovittoriapartita) {
            (*_dGiocatoriFuori)[k] = true;
            // The flag just set is in the shared map, so inGioco skips this player from now on and
            // later hands add nothing to his total.
            ++fuori;
        }
    }
    // The local player wins only when all three others are out, whether from earlier hands or this
    // one.
    if (fuori < 3)
        return false;
    vincitorepartita = miaposizione;
    inviaRisultatoPunti4();
    return true;
}

void gioco::nuovomatch() {
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("MATCHIDX"), matchidx)
        .add(QStringLiteral("DEALER"), dealer)
        .add(QStringLiteral("NUMPLAYERS"), numgiocatori);
    // Scores are sent by seat number, whoever sends them. At four players the relative index is
    // looked up: for a sender at seat 3, SCORE1 is holder 2 and SCORE3 holder 0. At two players,
    // seats 3 and 4 send 0.
    for (int seat = 1; seat <= 4; ++seat) {
        qint64 score = 0;
        if (numgiocatori == 4)
            score = qint64(std::floor(totale(_getPosizioneRelativa(seat))));
        else if (seat <= 2)
            score = qint64(std::floor(totale(seat - 1)));
        vars.add(QStringLiteral("SCORE%1").arg(seat), score);
    }
    for (int k = 5; k <= 8; ++k)
        vars.add(QStringLiteral("SCORE%1").arg(k), 0);
    // Nothing else is pending on the shared channel when a hand is reported;
    // the report itself must survive the session, which the table drops
    // right after.
    m_loader->abandon();
    InvioRapporto::invia(
        mainUrl(), ServerRequest::mainForm(Kind::Sp, QStringLiteral("UPDATEGAMEMATCH"), vars));
}
