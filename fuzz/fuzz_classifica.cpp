// Fuzzes the leaderboard readers: the rows of a period or friends' list and
// the votes a player received, then what the screen does with them (order by
// place, fill the friends' list, check the picture addresses).
#include "Mobile/MobUtils/MobUtils.h"
#include "Mobile/Viewer/LadderDati.h"
#include "Utils/Utils.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MobUtils::setLogSink([](const QString&) {});
    return 0;
}

namespace {

double posizione(const LadderDati::Riga& r) {
    const double n = Utils::numberOf(r.value(LadderDati::Posizione));
    return std::isnan(n) ? INFINITY : n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace LadderDati;
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const int campi : {campiClassifica, campiAmici}) {
        auto righe = righeDaRisposta(body, campi);
        if (!righe)
            continue;
        for (const Riga& r : *righe) {
            if (r.contains(vote) != (campi == campiAmici))
                std::abort();
            indirizzoWeb(r.value(PICTURE));
        }
        ordinaPerPosizione(*righe);
        for (qsizetype i = 1; i < righe->size(); ++i)
            if (posizione((*righe)[i]) < posizione((*righe)[i - 1]))
                std::abort();
        if (campi == campiAmici) {
            const Righe amici = classificaAmici(*righe, QStringLiteral("foto"));
            if (amici.size() != std::max<qsizetype>(righe->size(), righeAmici))
                std::abort();
            for (qsizetype i = 0; i < amici.size(); ++i)
                if (amici[i].value(Posizione) != QString::number(i + 1))
                    std::abort();
        }
    }
    if (const auto voti = votiDaRisposta(body)) {
        if (!voti->caricato || (voti->righe.isEmpty() && voti->media != 0))
            std::abort();
    }
    return 0;
}
