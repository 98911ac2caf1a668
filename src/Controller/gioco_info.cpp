// The table-info poll ("getGRInfo") and the seats and totals it loads.
#include "Controller/gioco.h"
#include "Controller/mazzo.h"
#include "Locale/localization.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Utils/ServerRequest.h"

#include <climits>
#include <cmath>

using ServerRequest::Kind;

namespace {

// A number of the reply as a whole number, the fraction cut; none when it
// does not fit an int, so no server text reaches an out-of-range conversion.
std::optional<int> intero(std::optional<double> n) {
    if (!n || *n <= double(INT_MIN) - 1 || *n >= double(INT_MAX) + 1)
        return std::nullopt;
    return int(*n);
}

} // namespace

GiocatoriFuori fuoriAllaDistribuzione(const QList<double>& totaliIniziali, int target,
                                      int miaposizione) {
    GiocatoriFuori fuori;
    for (int k = 1; k <= 3; ++k) {
        const int seat = (miaposizione - 1 + k) % 4 + 1;
        fuori[k] = seat <= totaliIniziali.size() && target > 0 &&
                   std::floor(totaliIniziali[seat - 1]) >= target;
    }
    return fuori;
}

bool gioco::acquisisciinfogame() {
    IntRef dealerScartato;
    StringRef erroreScartato;
    return getgiocatoripronti(dealerScartato, {}, erroreScartato);
}

bool gioco::getgiocatoripronti(IntRef& mydealer, const QList<std::shared_ptr<giocatore>>&,
                               StringRef&) {
    if (m_infoArrivata) {
        richiestagiocatoripronticompl = true;
        m_infoArrivata = false;
        m_infoInoltrata = false;
        if (partitacompleta) {
            mydealer.val = dealer;
            return true;
        }
        return false;
    }
    if (m_infoInoltrata)
        return false;

    m_infoInoltrata = true;
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid).add(QStringLiteral("GAMETYPE"), m_tipopartita);
    if (matchidx != 1)
        vars.add(QStringLiteral("matchidx"), matchidx);
    partitacompleta = false;
    m_loader->post(
        mainUrl(), ServerRequest::mainForm(Kind::Q, QStringLiteral("getGRInfo"), vars),
        [this](const QByteArray& body) { getgiocatoripronticomplete(body); },
        [this](const ServerError& error) {
            // Counted as a reply without a table: the poll asks again two
            // calls later, as the move poll does.
            traccia(QStringLiteral("Error loading URL on GRInfo: ") + error.message);
            m_infoArrivata = true;
        });
    return false;
}

void gioco::getgiocatoripronticomplete(const QByteArray& body) {
    m_infoArrivata = true;
    const auto vars = FormCodec::decode(body);
    if (!vars) {
        traccia(QStringLiteral("On getgiocatoripronticomplete: unreadable reply"));
        return;
    }
    leggiInfoTavolo(*vars);
}

bool gioco::leggiInfoTavolo(const UrlVars& vars) {
    const auto dealerLetto = numero(vars.value(QStringLiteral("dealer")));
    const auto vittoria = intero(numero(vars.value(QStringLiteral("winscore"))));
    const bool nonPronto = valeNumero(vars, QStringLiteral("-1"), 0) ||
                           !vars.contains(QStringLiteral("dealer")) || !dealerLetto ||
                           *dealerLetto < 1 || *dealerLetto > numgiocatori ||
                           *dealerLetto != std::floor(*dealerLetto) || !vittoria || *vittoria <= 0;
    if (nonPronto) {
        partitacompleta = false;
        return false;
    }

    // Everything the hand plays with is checked before any of it is taken,
    // so a reply that cannot be used leaves the session as it was.
    const QString ordine = vars.value(QStringLiteral("deck"));
    if (!vars.contains(QStringLiteral("deck")) || !mazzo::ordineValido(ordine)) {
        traccia(QStringLiteral("On getgiocatoripronticomplete: no usable deck"));
        return false;
    }
    QList<double> punteggi;
    for (int seat = 1; seat <= numgiocatori; ++seat) {
        const auto score = numero(vars.value(QStringLiteral("score%1").arg(seat)));
        if (!score) {
            traccia(
                QStringLiteral("On getgiocatoripronticomplete: no score for seat %1").arg(seat));
            return false;
        }
        punteggi.append(*score);
    }

    dealer = int(*dealerLetto);
    const auto squadre = intero(numero(vars.value(QStringLiteral("numteam"))));
    // Missing or not positive, the count is taken as the two of a two-seat
    // table, the only value the two-seat holder rules are exact with.
    m_numteam = squadre && *squadre >= 1 ? *squadre : 2;

    GiocatoriFuori fuoriMano;
    if (numgiocatori == 4) {
        fuoriMano = fuoriAllaDistribuzione(punteggi, *vittoria, miaposizione);
        // Out by the totals is out for the turns too, whatever this phone
        // had counted.
        for (auto it = fuoriMano.cbegin(); it != fuoriMano.cend(); ++it)
            if (it.value())
                (*_dGiocatoriFuori)[it.key()] = true;
    }
    mazzopartita = std::make_shared<mazzo>(13, miaposizione, tipomazzo, ordine, m_tipopartita,
                                           fuoriMano, miaposizione);

    if (const auto hand = intero(numero(vars.value(QStringLiteral("matchidx"))));
        hand && *hand >= 1)
        matchidx = *hand;

    m_presegiocatori.clear();
    for (int i = 0; i < numgiocatori; ++i) {
        // Two seats by absolute seat; four seats by offset from mine.
        int seat = i + 1;
        if (numgiocatori == 4)
            seat = i == 0 ? miaposizione : _getPosizioneRelativaAvv(i);
        carteprese holder(i + 1);
        holder.punteggiomatch = punteggi[seat - 1];
        holder.miopunteggioiniziomatch = punteggi[seat - 1];
        m_presegiocatori.append(holder);
    }

    punteggiovittoriapartita = *vittoria;
    valorepartita = intero(numero(vars.value(QStringLiteral("winpoints")))).value_or(0);
    friendly = intero(numero(vars.value(QStringLiteral("friendly")))).value_or(0);

    for (int k = 1; k <= numgiocatori; ++k) {
        const QString chiaveNome = QStringLiteral("player%1name").arg(k);
        if (!vars.contains(chiaveNome))
            continue; // the seat keeps what an earlier reply said
        const QStringList parole = vars.value(chiaveNome).split(QLatin1Char(' '));
        const QString chiaveKA = QStringLiteral("p%1keepalive").arg(k);
        giocatori[k - 1] = std::make_shared<giocatore>(
            vars.value(QStringLiteral("player%1").arg(k)),
            vars.value(QStringLiteral("player%1pic").arg(k)), parole.value(0), parole.value(1),
            vars.value(QStringLiteral("p%1url").arg(k)),
            vars.contains(chiaveKA) ? std::optional<QString>(vars.value(chiaveKA)) : std::nullopt,
            vars.value(QStringLiteral("points%1").arg(k)),
            vars.value(QStringLiteral("gift%1").arg(k)));
    }
    ricalcolaCompletezza();
    return true;
}
