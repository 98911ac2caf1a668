// Fuzzes the table-info reader. A reply it takes must leave a whole hand to
// play: a valid deck, the dealer among the seats, a totals holder per seat
// and a positive target.
#include "Controller/mazzo.h"
#include "Sessione.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_sessione::prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto c = fuzz_sessione::caso(data, size, false);
    const auto vars = FormCodec::decode(c.body);
    if (!vars)
        return 0;
    gioco& g = *c.g;
    if (!giocoTest::info(g, *vars)) {
        if (g.mazzopartita || !g.presegiocatori().isEmpty())
            std::abort(); // a refused reply takes nothing
        return 0;
    }
    if (!g.mazzopartita || !g.mazzopartita->isValido() || g.dealer < 1 ||
        g.dealer > g.numgiocatori || g.presegiocatori().size() != g.numgiocatori ||
        g.punteggiovittoriapartita <= 0 || g.matchidx < 1 || g.giocatori.size() != g.numgiocatori)
        std::abort();
    // A second reply is read on top of the first, as the poll does.
    giocoTest::info(g, *vars);
    g.ismioturno();
    return 0;
}
