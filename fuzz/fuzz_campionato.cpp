// Fuzzes the championship readers: the current championship, an entry, a
// seat request, the refresh and end replies, the classification and history
// rows, then how the screens order and window those rows.
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/Campionato/Entity/Campionato.h"
#include "Mobile/Viewer/Campionato/Entity/RegoleCampionato.h"
#include "Platform/FormCodec.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MobUtils::setLogSink([](const QString&) {});
    return 0;
}

namespace {

// Checks where the own row is placed and which rows are shown around it. An empty list still has 0
// as a valid index, so the upper bound is tested only when proprio is above 0.
void finestra(const QList<PlayerCampionato>& righe, const QString& pid) {
    using namespace RegoleCampionato;
    const int proprio = indiceProprio(righe, pid);
    if (proprio < 0 || (proprio > 0 && proprio >= righe.size()))
        std::abort();
    for (const bool miaPos : {false, true}) {
        // Both settings of miaPos must give a half-open range inside the list, with inizio equal
        // to fine allowed and at most 20 rows: 5 to 25 passes, 5 to 26 aborts.
        const Finestra f = finestraParziale(int(righe.size()), proprio, miaPos);
        if (f.inizio < 0 || f.inizio > f.fine || f.fine > righe.size() || f.fine - f.inizio > 20)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace RegoleCampionato;
    const auto vars =
        FormCodec::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A body the codec refuses is a normal outcome, not a finding.
    if (!vars)
        return 0;

    const Campionato camp = Campionato::fromReply(*vars);
    testoInfo(&camp);
    testoFine(camp);
    testoRegole(camp.starthour1(), camp.starthour2());
    leggiEntrata(*vars);
    const RispostaGioca gioca = leggiGioca(*vars);
    // The three fields are put into text only for the NonOra outcome, the one case that is checked
    // here.
    if (gioca.esito == RispostaGioca::Esito::NonOra)
        testoNonOra(gioca.day, gioca.quando, gioca.hour);
    campionatoTerminato(*vars);
    leggiRefresh(*vars);
    invitoHistory(*vars);

    QList<PlayerCampionato> parziale = righeClassifica(*vars, true);
    ordinaParziale(parziale);
    for (qsizetype i = 0; i < parziale.size(); ++i) {
        // After ordering, places must run 1, 2, 3 without gaps even when points are equal, and
        // points may never rise from one row to the next.
        if (parziale[i].position() != i + 1 ||
            (i > 0 && parziale[i].points() > parziale[i - 1].points()))
            std::abort();
    }
    // Taking the id from the last ordered row tries the window at the bottom end of the list; an
    // empty list gives a null id.
    const QString pid = parziale.isEmpty() ? QString() : parziale.last().iduser();
    finestra(parziale, pid);

    QList<PlayerCampionato> finale = righeClassifica(*vars, false);
    ordinaFinale(finale);
    // Unlike the partial list, equal places and gaps are accepted here; only a falling place
    // aborts.
    for (qsizetype i = 1; i < finale.size(); ++i)
        if (finale[i].position() < finale[i - 1].position())
            std::abort();
    finestra(finale, pid);

    QList<MioRisultato> storia = righeHistory(*vars);
    ordinaHistory(storia);
    // Newest first: equal start dates may stand side by side, but a later date may not follow an
    // earlier one.
    for (qsizetype i = 0; i < storia.size(); ++i) {
        dataBreve(storia[i].startdate());
        if (i > 0 && storia[i].startdateNum() > storia[i - 1].startdateNum())
            std::abort();
    }
    return 0;
}
