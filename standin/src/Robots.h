#pragma once

#include "Arbitro.h"
#include "RobotsPlan.h"
#include "State.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <tuple>

namespace standin {

class Core;
class SharedCore;

// A new player for a robot to play as.
Player& newRobotPlayer(Core& core);

// The stand-in's own players. With robots on, a seat still empty a while
// after its table was made is taken by a robot. A robot keeps its seat
// alive, asks for the table info and the others' moves through the same
// calls a phone makes (so they are logged and checked alike), follows the
// hand as the referee does, and plays whole turns of rummy: a draw from the
// deck or the pile, its 40-point opening, new melds, additions to anyone's
// melds, jokers taken back and laid again, the discard; the closer reports
// the hand and the winner the game. Like a phone it claims the game when
// the others have abandoned it. All of it runs on the stand-in's clock, one
// move at a time with a pause before each (--robot-move-ms).
class Robots {
public:
    static constexpr std::int64_t kKeepAliveMs = 10000;
    static constexpr std::int64_t kPollMs = 700; // a phone's match timer

    // One pass: fill the seats due for a robot (when the core has robots
    // on), then let every robot seat do what is due now.
    void step(Core& core);

private:
    struct Brain {
        std::int64_t lastKeepAliveMs = 0;
        bool keptAlive = false;
        std::int64_t nextActionMs = 0;
        bool stopped = false;
        int hand = 0; // the hand being played, 0 before the first table info
        std::optional<Arbitro> table;
        int dealer = 1;
        std::vector<int> startTotals; // by seat - 1, as the table info gave them
        int target = 0;
        std::set<int> out;
        int moveIndex = 0;
        int moveType = 0;
        int turn = 1;
        int lastDiscarder = 0;
        int inTurn = 0;
        bool closed = false;
        bool claimed = false;
        // Two seats: when a keep-alive reply first showed the opponent gone.
        std::optional<std::int64_t> opponentGoneSinceMs;
        // The own turn: the next meld's move type, and the opening melds
        // still to send, all with one move type.
        int phase = 0;
        bool planned = false;
        std::vector<robotplan::Play> batch;
        int batchType = 0;
    };
    // A robot is one player in one seat of one table.
    using Key = std::tuple<int, std::int64_t, int, int>; // game, created at, seat, player

    void fillSeats(Core& core);
    void act(Core& core, int gameId, int seat, Brain& brain);
    void keepAlive(Core& core, const Game& game, int seat, Brain& brain);
    bool readTableInfo(Core& core, const Game& game, int seat, Brain& brain);
    void claimIfAbandoned(Core& core, const Game& game, int seat, Brain& brain);
    void poll(Core& core, const Game& game, Brain& brain);
    void play(Core& core, const Game& game, int seat, Brain& brain);
    bool post(Core& core, const Game& game, int seat, Brain& brain, int type,
              const std::string& move);
    void handClosed(Core& core, const Game& game, int seat, Brain& brain);
    bool inPlay(const Game& game, const Brain& brain, int seat) const;
    int onTurn(const Game& game, const Brain& brain) const;

    std::map<Key, Brain> m_brains;
};

// Runs the robots in a thread of their own, a step every `period`, through
// the core's lock. Stops (and joins) on stop() or destruction.
class RobotRunner {
public:
    explicit RobotRunner(SharedCore& core,
                         std::chrono::milliseconds period = std::chrono::milliseconds(50));
    ~RobotRunner();
    RobotRunner(const RobotRunner&) = delete;
    RobotRunner& operator=(const RobotRunner&) = delete;

    void stop();

private:
    void run();

    SharedCore& m_core;
    std::chrono::milliseconds m_period;
    Robots m_robots;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace standin
