#include "Media/Risorse.h"

#include <QtGlobal>

// The resources are compiled into the app's static library; nothing else
// refers to them, so the linker would drop them unless asked for by name.
void initRisorse() {
    Q_INIT_RESOURCE(assets);
}
