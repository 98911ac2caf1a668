// Posting the own moves ("INSERTMOVEGAME", single and the opening batch) and
// polling the others' ("getplayermove").
#include "Controller/gioco.h"
#include "Events/giocoevents.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/Clock.h"
#include "Platform/FormCodec.h"
#include "Platform/ServerChannel.h"
#include "Platform/Timer.h"
#include "Utils/ServerRequest.h"
#include "Viewer/Mossa.h"

#include <algorithm>

using ServerRequest::Kind;

// Both the single move and the opening batch post this form. It reads the counters as they stand,
// so a repeated post carries the same MOVEIDX as the first, which lets the server answer that it
// already has the move.
FormVars gioco::formMossa() const {
    QString testo;
    // The phase picks the text: 1 sends the draw, 2 to 98 a meld, anything else the discard.
    // Without a mossagiocata the form still goes out, with an empty MOVE.
    if (fasegalmoro == 1)
        testo = mossagiocata ? mossagiocata->serializePresa() : QString();
    else if (fasegalmoro >= 2 && fasegalmoro <= 98)
        testo = mossagiocata ? mossagiocata->serializeLastGiocata() : QString();
    else
        testo = mossagiocata ? mossagiocata->serializeScarto() : QString();
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("PLAYERID"), m_pid)
        .add(QStringLiteral("PLAYERTYPE"), miaposizione)
        .add(QStringLiteral("MOVE"), testo)
        .add(QStringLiteral("MOVETYPE"), fasegalmoro)
        .add(QStringLiteral("MANO"), mano)
        .add(QStringLiteral("MOVEIDX"), moveidx)
        .add(QStringLiteral("MATCHIDX"), matchidx)
        .add(QStringLiteral("DBURL"), m_dbUrl);
    return ServerRequest::mainForm(Kind::Spl, QStringLiteral("INSERTMOVEGAME"), vars);
}

namespace {

// The server already holds this move index (a lost reply to a post it did
// store) when the reply says so anywhere: under "-1", under another name,
// or as bare text that reads as no variables at all. Otherwise the move
// would be posted again for ever.
bool giaRegistrata(const QByteArray& body) {
    QString testo = QString::fromUtf8(body);
    // Form encoding writes a space as a plus. The swap must come before the percent decoding, or a
    // real plus sent as %2B would turn into a space too.
    testo.replace(QLatin1Char('+'), QLatin1Char(' '));
    return FormCodec::percentDecode(testo).contains(QStringLiteral("Duplicate entry"));
}

} // namespace

// Reply handler of both inserts. It only records the outcome in the flag set chosen by
// primoAttacco; the next call of _eseguimossa or _eseguimossaPrimoAttacco acts on it. The
// references keep the two sets apart, so a reply to one insert cannot complete the other.
void gioco::inviocartacompleto(const QByteArray& body, bool primoAttacco) {
    bool& evento = primoAttacco ? m_eventocompletoPrimoAttacco : m_eventocompleto;
    bool& inoltrata = primoAttacco ? m_richiestainoltrataPrimoAttacco : m_richiestainoltrata;
    bool& errore = primoAttacco ? m_eseguimossaerrorePrimoAttacco : m_eseguimossaerrore;
    evento = true;
    inoltrata = false;
    const auto vars = FormCodec::decode(body);
    if (!vars || !valeNumero(*vars, QStringLiteral("-1"), 0)) {
        // Only a "-1" equal to 0 counts as accepted. Any other reply asks for a new post, unless
        // it reports a duplicate, which means the move is stored and counts as success.
        errore = !giaRegistrata(body);
        return;
    }
    errore = false;
    // This is looked at only in an accepted reply, so the move is already marked as stored when
    // the event is raised.
    if (valeNumero(*vars, QStringLiteral("-9"), 99))
        raise(giocoevents::SCONFITTA_DISC);
}

// Leaves a post that got no reply in the same state as a refused one, completed with an error, so
// the next step posts it again.
void gioco::fineMossaIO(bool primoAttacco) {
    if (primoAttacco) {
        m_eventocompletoPrimoAttacco = true;
        m_eseguimossaerrorePrimoAttacco = true;
        m_richiestainoltrataPrimoAttacco = false;
    } else {
        m_eventocompleto = true;
        m_eseguimossaerrore = true;
        m_richiestainoltrata = false;
    }
}

void gioco::eseguimossa() {
    // The index moves once per move, here and not in _eseguimossa, which also runs for the
    // retries. Counting there would give each retry a new index.
    ++moveidx;
    // getmosse uses these same flags, so what the last poll left in them must go before the first
    // step, or it could pass for this move's reply.
    m_eventocompleto = false;
    m_richiestainoltrata = false;
    eseguimossacompleto = false;
    m_eseguimossaerrore = false;
    countCartaBuonaPerAttacco = 0;
    dCarteProvateAScartareKey.clear();
    _eseguimossa();
}

// One step of the insert: finish if the reply was good, wait if a post is still out, otherwise
// post. The timer is left running in the last two cases and stopped once the move is stored.
void gioco::_eseguimossa() {
    m_timereseguimossa->reset();
    if (m_eventocompleto && !m_eseguimossaerrore) {
        m_eventocompleto = false;
        m_richiestainoltrata = false;
        eseguimossacompleto = true;
        return;
    }
    if (m_richiestainoltrata && !m_eseguimossaerrore) {
        m_timereseguimossa->start();
        return;
    }
    m_richiestainoltrata = true;
    // After a failed attempt both flags are still true. Left so, the next step would skip the
    // waiting branch and post again while this request is out.
    m_eventocompleto = false;
    m_eseguimossaerrore = false;
    m_loader->post(
        mainUrl(), formMossa(), [this](const QByteArray& body) { inviocartacompleto(body, false); },
        [this](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on move: ") + error.message);
            fineMossaIO(false);
        });
    m_timereseguimossa->start();
}

// Starts the opening, whose melds go out one post at a time, each under its own move index.
// m_countAttacchiEsaminatiApertura is the place in the sorted phases and is not reset here.
void gioco::eseguimossaPrimoAttacco() {
    m_fasiApertura.clear();
    if (mossagiocata) {
        for (const auto& [fase, meld] : mossagiocata->g)
            m_fasiApertura.append(fase);
    }
    std::sort(m_fasiApertura.begin(), m_fasiApertura.end());
    // Leaves before moveidx changes. A null mossagiocata ends here as well, since its phase list
    // is empty, so the use of the pointer below is valid.
    if (m_fasiApertura.isEmpty() ||
        m_countAttacchiEsaminatiApertura >= int(m_fasiApertura.size())) {
        traccia(QStringLiteral("eseguimossaPrimoAttacco: no meld to send"));
        return;
    }
    mossagiocata->lastfase = m_fasiApertura[m_countAttacchiEsaminatiApertura];
    ++moveidx;
    m_eventocompletoPrimoAttacco = false;
    m_richiestainoltrataPrimoAttacco = false;
    m_eseguimossaerrorePrimoAttacco = false;
    _eseguimossaPrimoAttacco();
}

void gioco::_eseguimossaPrimoAttacco() {
    m_timereseguimossaPrimoAttacco->reset();
    if (m_eventocompletoPrimoAttacco && !m_eseguimossaerrorePrimoAttacco) {
        m_eventocompletoPrimoAttacco = false;
        m_richiestainoltrataPrimoAttacco = false;
        // The stored meld is counted and the next one prepared, but posted only by the next step.
        // With phases 2, 3 and 4 and moveidx 6 beforehand, the melds go out as moves 7, 8 and 9;
        // the third success makes the count 3 and ends the batch.
        ++m_countAttacchiEsaminatiApertura;
        if (m_countAttacchiEsaminatiApertura < int(m_fasiApertura.size())) {
            mossagiocata->lastfase = m_fasiApertura[m_countAttacchiEsaminatiApertura];
            ++moveidx;
            m_timereseguimossaPrimoAttacco->start();
        } else {
            AperturaEffettuataOK = true;
        }
        return;
    }
    if (m_richiestainoltrataPrimoAttacco && !m_eseguimossaerrorePrimoAttacco) {
        m_timereseguimossaPrimoAttacco->start();
        return;
    }
    m_richiestainoltrataPrimoAttacco = true;
    m_eventocompletoPrimoAttacco = false;
    m_eseguimossaerrorePrimoAttacco = false;
    m_loaderPrimoAttacco->post(
        mainUrl(), formMossa(), [this](const QByteArray& body) { inviocartacompleto(body, true); },
        [this](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on opening: ") + error.message);
            fineMossaIO(true);
        });
    m_timereseguimossaPrimoAttacco->start();
}

// Never blocks: one call posts, later calls return false while the request is out, and the call
// after the reply gives the result. A reply without a move returns false too, and the following
// call posts again.
bool gioco::getmosse() {
    // The wait is timed from the first poll and runs on through empty or failed replies, until a
    // move arrives.
    if (!m_startgetmosse)
        m_startgetmosse = Clock::current().monotonicMs();
    if (m_eventocompleto) {
        m_eventocompleto = false;
        m_richiestainoltrata = false;
        if (mossericevute) {
            m_startgetmosse.reset();
            return true;
        }
        return false;
    }
    if (m_richiestainoltrata)
        return false;

    m_richiestainoltrata = true;
    m_eventocompleto = false;
    // Emptied before the request, so a reply that brings no move cannot hand out the previous one
    // again.
    mossericevute.reset();
    FormVars vars;
    vars.add(QStringLiteral("GAMEID"), m_gid)
        .add(QStringLiteral("GAMETYPE"), m_tipopartita)
        .add(QStringLiteral("MATCHIDX"), matchidx)
        .add(QStringLiteral("MOVEIDX"), moveidx)
        .add(QStringLiteral("MOVETYPE"), fasegalmoro)
        .add(QStringLiteral("maxmosse"), moveidx + 1)
        .add(QStringLiteral("DBURL"), m_dbUrl);
    m_loader->post(
        mainUrl(), ServerRequest::mainForm(Kind::Ql, QStringLiteral("getplayermove"), vars),
        [this](const QByteArray& body) { getmossecomplete(body); },
        [this](const ServerError& error) {
            traccia(QStringLiteral("Error loading URL on poll: ") + error.message);
            m_eventocompleto = true;
            m_richiestainoltrata = false;
        });
    return false;
}

// Whole seconds spent waiting for the current move, the fraction cut: 2999 ms gives 2. It is 0
// when no wait is running.
int gioco::getAvvDelay() const {
    if (!m_startgetmosse)
        return 0;
    return int((Clock::current().monotonicMs() - *m_startgetmosse) / 1000);
}

namespace {

// The whole text must be a number: "12a" or an empty field gives nullopt, which keeps a failed
// read apart from a real 0.
std::optional<int> intero(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void gioco::rigaRifiutata(const QString& riga, std::optional<int> fase, std::optional<int> turno) {
    // Both the text and the move index must match the last refusal. If either differs, this counts
    // as a first refusal and moveidx stays, so the next poll asks for the same move.
    if (riga != m_rigaRifiutata || moveidx != m_indiceRigaRifiutata) {
        // Perhaps a reply spoilt on its way: the same move is asked again.
        traccia(QStringLiteral("On getmossecomplete: unreadable row ") + riga);
        m_rigaRifiutata = riga;
        m_indiceRigaRifiutata = moveidx;
        return;
    }
    // The server holds this row as it is: asking again would stall this
    // phone for ever. The move is passed unplayed, with what the row's
    // fields still tell, and the reply counts as no move.
    MobUtils::log(QStringLiteral("Move %1 of hand %2 cannot be read, passed: ")
                          .arg(moveidx + 1)
                          .arg(matchidx) +
                      riga,
                  QStringLiteral("ERROR"), QStringLiteral("gioco"));
    m_rigaRifiutata.clear();
    m_indiceRigaRifiutata = -1;
    ++moveidx;
    if (!fase)
        return;
    // Keeps the turn counters in step although nothing is played: a draw takes the row's turn
    // number, and a discard ends the turn. mossericevute stays unset, so getmosse returns false.
    fasegalmoro = *fase;
    if (*fase == 1 && turno)
        mano = *turno;
    else if (*fase == 99)
        ++mano;
}

void gioco::getmossecomplete(const QByteArray& body) {
    m_eventocompleto = true;
    m_richiestainoltrata = false;
    const auto vars = FormCodec::decode(body);
    if (!vars) {
        traccia(QStringLiteral("On getmossecomplete: unreadable reply"));
        return;
    }
    if (vars->contains(QStringLiteral("-2")))
        return;
    // One move per reply: row "0". Later rows, if a server sends them, come
    // again with the next polls, each in its turn.
    QString riga = vars->value(QStringLiteral("0"));
    const qsizetype tab = riga.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        riga.remove(tab, 1);
    // A missing or very short row means no move yet. It is not passed to rigaRifiutata, so it
    // never counts towards skipping a move.
    if (!vars->contains(QStringLiteral("0")) || riga.size() < 3)
        return;

    // The row is checked whole before any counter moves: a row that fails is
    // no move, and the poll asks for the same move again.
    const QStringList campi = riga.split(QLatin1Char(';'));
    // A row is seat;phase;turn;payload. The size is tested before each field is read, so a row
    // with too few or too many parts gives three empty values and is refused below.
    const auto seat = campi.size() == 4 ? intero(campi[0]) : std::nullopt;
    const auto fase = campi.size() == 4 ? intero(campi[1]) : std::nullopt;
    const auto turno = campi.size() == 4 ? intero(campi[2]) : std::nullopt;
    if (!seat || !fase || !turno || *seat < 1 || *seat > numgiocatori || *seat == miaposizione) {
        rigaRifiutata(riga, fase, turno);
        return;
    }
    auto mossa = std::make_shared<Mossa>(*seat);
    const QString& payload = campi[3];
    bool letta = false;
    // The same phase ranges as in formMossa. The move is built in a local object, so a payload
    // that cannot be read leaves mossagiocata untouched.
    if (*fase == 1) {
        letta = mossa->setPresaSerialized(payload);
        mossa->lastfase = 1;
    } else if (*fase >= 2 && *fase <= 98) {
        mossa->lastfase = *fase;
        letta = mossa->addGiocataSerialized(payload, *fase, *seat, tipomazzo, numgiocatori, this);
    } else {
        letta = mossa->setScartoSerialized(payload, *seat, tipomazzo, this);
        mossa->lastfase = 99;
    }
    if (!letta) {
        rigaRifiutata(riga, fase, turno);
        return;
    }

    m_rigaRifiutata.clear();
    m_indiceRigaRifiutata = -1;
    ++moveidx;
    fasegalmoro = *fase;
    mossagiocata = mossa;
    // Set even when it stays empty, because getmosse tests only whether it has a value. A draw is
    // also put in the list; a meld or discard is found in mossagiocata alone.
    mossericevute = QList<std::shared_ptr<Mossa>>();
    if (*fase == 1) {
        mossericevute->append(mossa);
        mano = *turno;
    } else if (*fase == 99) {
        ++mano;
    }
}
