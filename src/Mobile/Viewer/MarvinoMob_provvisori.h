#pragma once

// The table's display pieces, each in its own file; the table's sources
// include them all through this one.

#include "Media/soundman.h"
#include "Mobile/Viewer/FormWaitUsers.h"
#include "Mobile/Viewer/giocatoreSprMob.h"
#include "Mobile/Viewer/giocatoreSprMobOriz.h"
#include "Mobile/Viewer/sprVittoriaTavolinoMob.h"
#include "Viewer/sprMostraInfoGameMob.h"
#include "Viewer/sprMostraMessaggioErrore.h"
#include "Viewer/sprpartitaterminata2v2_v2.h"
#include "Viewer/sprpartitaterminata_v2.h"
