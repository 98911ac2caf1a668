/*
 * Passes one core to each module's install function in turn, so that a single call sets up all the
 * handlers.
 */
#include "Modules.h"

namespace standin {

void installModules(Core& core) {
    installSystemModule(core);
    installAccountsModule(core);
    installMenuModule(core);
    installEntryModule(core);
    installGameModule(core);
    installPresenceModule(core);
    installResultsModule(core);
    installGameControls(core);
    installLadderModule(core);
    installChampionshipModule(core);
}

} // namespace standin
