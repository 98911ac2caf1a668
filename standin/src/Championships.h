#pragma once

namespace standin {

class Core;

// Ends the running championship once the stand-in's clock has passed its end
// date: "getCampCurr" then reports its final classification as ready, and
// the classification and every entrant's history are fixed.
void settleChampionship(Core& core);

} // namespace standin
