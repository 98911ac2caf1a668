// Fuzzes the keep-alive reader, with its seat resync, on a complete table
// and on one no table info has reached yet. Whatever the reply, every seat
// keeps a record once it had one, and completeness follows the records.
#include "Locale/localization.h"
#include "Sessione.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_sessione::prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool conInfo = size < 2 || (data[0] & 8) == 0;
    auto c = fuzz_sessione::caso(data, size, conInfo);
    gioco& g = *c.g;
    giocoTest::keepAlive(g, c.body);
    if (g.giocatori.size() != g.numgiocatori)
        std::abort();
    bool completa = true;
    for (const auto& s : g.giocatori) {
        if (conInfo && !s)
            std::abort();
        if (!s || s->nome.isEmpty() || s->nome == localization::L_InAttesa)
            completa = false;
    }
    if (completa != g.partitacompleta && conInfo)
        std::abort();
    return 0;
}
