// Fuzzes the move-text readers: a meld, a discard and a draw payload. A text
// that is read must write back to the same card names and pieces.
#include "Mobile/MobUtils/MobUtils.h"
#include "Viewer/Mossa.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MobUtils::setLogSink([](const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QObject owner;

    Mossa m(2);
    m.lastfase = 7;
    const int posti = size % 2 ? 4 : 2;
    if (m.addGiocataSerialized(testo, 7, 2, QStringLiteral("F"), posti, &owner)) {
        const giocata& g = m.g.at(7);
        if (g.indicesequenza < 0 || g.indicesequenza > 3 || g.enumattacco < 1 ||
            g.enumattacco > posti || g.carte.isEmpty())
            std::abort();
        // Written again (with the area read as the area written) and read back,
        // it must give the same record.
        giocata copia = g;
        copia.typeOfSlot = g.enumattacco;
        const QString scritto = Mossa::serializeGiocata(copia);
        Mossa di(2);
        di.lastfase = 7;
        if (!di.addGiocataSerialized(scritto, 7, 2, QStringLiteral("F"), posti, &owner))
            std::abort();
        giocata riletta = di.g.at(7);
        riletta.typeOfSlot = riletta.enumattacco;
        if (Mossa::serializeGiocata(riletta) != scritto)
            std::abort();
    }

    Mossa s(3);
    if (s.setScartoSerialized(testo, 3, QStringLiteral("F"), &owner) &&
        s.serializeScarto() != testo)
        std::abort();

    Mossa p;
    if (p.setPresaSerialized(testo) && p.serializePresa() != testo)
        std::abort();
    return 0;
}
