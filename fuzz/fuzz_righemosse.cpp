// Fuzzes the move-poll reader on a session whose table is complete. A reply
// either is no move (nothing advances) or one move of another seat: the move
// counter goes up by one and the current move is that seat's, read whole.
#include "Sessione.h"
#include "Viewer/Mossa.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_sessione::prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto c = fuzz_sessione::caso(data, size, true);
    gioco& g = *c.g;
    const int prima = g.moveidx;
    const int manoPrima = g.mano;
    const auto mossaPrima = g.mossagiocata;
    const auto ricevutePrima = g.mossericevute;
    giocoTest::poll(g, c.body);
    if (g.moveidx == prima) {
        if (g.mossagiocata != mossaPrima || g.mossericevute != ricevutePrima || g.mano != manoPrima)
            std::abort();
        return 0;
    }
    if (g.moveidx != prima + 1 || !g.mossagiocata || !g.mossericevute)
        std::abort();
    const Mossa& m = *g.mossagiocata;
    if (m.player < 1 || m.player > g.numgiocatori || m.player == g.miaposizione)
        std::abort();
    if (m.lastfase < 1 || m.lastfase > 99 || (m.lastfase == 1) != (g.mossericevute->size() == 1))
        std::abort();
    return 0;
}
