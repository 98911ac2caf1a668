/*
 * Ranks the final totals without keeping any state, so a panel can ask again at every layout and
 * get the same order.
 */
#include "Viewer/OrdinePartitaTerminata.h"

namespace OrdinePartitaTerminata {

DueGiocatori dueGiocatori(int miopunt, int avvpunt, bool vittTav, int vincitore) {
    if (vincitore == kSconfittaDisconnessione)
        return {false, false};
    if (vittTav)
        return {miopunt <= avvpunt, false};
    return {miopunt < avvpunt, miopunt == avvpunt};
}

QuattroGiocatori quattroGiocatori(const std::array<int, 4>& punti, bool vittTav, int vincitore) {
    const bool disconnesso = vincitore == kSconfittaDisconnessione;
    // Starting at 1 keeps the own line from leading after a disconnection; the strict < leaves
    // ties to the earlier seat. Without a disconnection, {40, 10, 10, 30} gives primo 1 and righe
    // {1, 0, 2, 3}.
    int primo = disconnesso ? 1 : 0;
    for (int i = primo + 1; i < 4; ++i) {
        if (punti[i] < punti[primo])
            primo = i;
    }
    QuattroGiocatori ordine{};
    ordine.righe[0] = primo;
    int k = 1;
    if (primo != 0)
        ordine.righe[k++] = 0;
    for (int i = 1; i < 4; ++i) {
        if (i != primo)
            ordine.righe[k++] = i;
    }
    ordine.secondoAlloro =
        !vittTav && !disconnesso && punti[ordine.righe[1]] == punti[ordine.righe[0]];
    return ordine;
}

} // namespace OrdinePartitaTerminata
