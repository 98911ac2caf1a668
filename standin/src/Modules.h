#pragma once

// The handler modules of the stand-in. Each serves a group of calls (and the
// control commands that go with them); installModules puts them all in a core.
namespace standin {

class Core;

void installModules(Core& core);

void installSystemModule(Core& core);       // "ping", "getServerDate"
void installAccountsModule(Core& core);     // sign-in, registration, password reset
void installMenuModule(Core& core);         // online figure, terms, championship, glove spend
void installEntryModule(Core& core);        // quick-game entry and table creation
void installGameModule(Core& core);         // table info, move insert and move poll
void installPresenceModule(Core& core);     // keep-alive, leaving and abandoning
void installResultsModule(Core& core);      // hand report, results, forfeit, glove compensation
void installGameControls(Core& core);       // the test controls of tables, hands and seats
void installLadderModule(Core& core);       // leaderboards, friends' boards, ratings received
void installChampionshipModule(Core& core); // entry, play windows, pairing, classifications

} // namespace standin
