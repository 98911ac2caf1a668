#pragma once

// What the session fuzzers share: a quiet log, the manual clock (no Qt timer
// is ever started), and a game session whose seats the first input byte
// picks, fed a complete table-info reply when the reader needs one.
#include "Controller/gioco.h"
#include "Mobile/MobUtils/MobUtils.h"
#include "Platform/Clock.h"
#include "Platform/FormCodec.h"
#include "support/SessioneProva.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace fuzz_sessione {

inline void prepara() {
    MobUtils::setLogSink([](const QString&) {});
    static ManualClock clock;
    Clock::install(&clock);
}

struct Caso {
    std::unique_ptr<gioco> g;
    QByteArray body;
};

// Byte 0: bit 0 two or four seats, bits 1-2 the own seat; the rest is the
// reply body.
inline Caso caso(const uint8_t* data, size_t size, bool conInfo) {
    const int posti = size > 0 && (data[0] & 1) ? 4 : 2;
    const int mia = size > 0 ? (data[0] >> 1) % posti + 1 : 1;
    Caso c{sessione_prova::sessione(mia, posti), {}};
    if (size > 0)
        c.body = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    if (conInfo &&
        (!giocoTest::info(*c.g, sessione_prova::infoCompleta(posti)) || !c.g->partitacompleta))
        std::abort();
    return c;
}

} // namespace fuzz_sessione
