#pragma once

#include "ChampionshipState.h"
#include "Ladder.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Everything the stand-in server remembers, as plain records. Handler modules
// read and change it under the core's lock; tests see it through the state
// dump of the control surface.
namespace standin {

struct Player {
    int id = 0;
    bool guest = false;
    std::string email; // empty for a guest
    std::string passwordSalt;
    std::string passwordHash; // hex SHA-256 of salt + password
    std::string firstName;
    std::string lastName;
    std::string picture; // address of the player's picture
    std::string profile; // address of the player's profile
    int points = 1000;   // ladder points
    int gloves = 3;
    int glovesSpent = 0;        // "sottraiGuanto" calls taken
    std::int64_t sessionId = 0; // the session number of the last sign-in, 0 before any
    bool termsPending = false;  // the terms popup is still to be confirmed

    std::string displayName() const {
        return lastName.empty() ? firstName : firstName + " " + lastName;
    }
};

enum class GameStatus { Waiting, Playing, Over };

struct Seat {
    int playerId = 0; // 0: empty
    std::int64_t joinedAtMs = 0;
    std::optional<std::int64_t> lastKeepAliveMs; // none before the first keep-alive
    bool immediateAbandon = false;
    bool lostByForfeit = false;
    bool lostByDisconnection = false;
    int syncedVersion = 0; // the seating version this seat's player last synced
    // Two seats: when this player's keep-alive replies first showed the
    // opponent gone (none while they show him there).
    std::optional<std::int64_t> opponentGoneSeenMs;
    bool robot = false;

    bool empty() const { return playerId == 0; }
};

struct StoredMove {
    int seat = 0;
    int moveType = 0; // 1 draw, 2..98 melds, 99 discard
    int turn = 0;     // the turn counter the phone sent
    std::string payload;
    int playerId = 0;
};

struct Hand {
    int number = 1;
    std::string deck; // the order string every phone lays its deck out from
    int dealer = 1;
    std::vector<int> startTotals;    // per seat, index 0 is seat 1
    std::map<int, StoredMove> moves; // by move index
    bool reported = false;
    int reportCount = 0;
    std::set<int> outAtDeal; // seats out when dealt: their cards are the leftover pile
    std::map<std::string, std::string> report; // the values of the first hand report
};

struct Game {
    int id = 0;
    int seats = 2;   // 2 or 4
    int target = 51; // 1, 51 or 101; four seats always 101
    int stake = 2;   // 4 when the creator staked a glove
    std::string name;
    std::string dbUrl;
    std::string token; // 24 characters
    bool challenge = false;
    std::optional<int> championshipId;
    GameStatus status = GameStatus::Waiting;
    int winnerSeat = 0;
    std::string reason;
    std::int64_t createdAtMs = 0;
    std::vector<Seat> seat; // index 0 is seat 1
    std::map<int, Hand> hands;
    int currentHand = 0;                       // 0: nothing dealt yet
    std::vector<int> totals;                   // running totals per seat
    std::set<int> out;                         // seats whose players are out
    int seatingVersion = 0;                    // moves on whenever a seat changes hands
    std::map<std::string, std::string> result; // the values of the first result by points
    std::map<int, std::string> riggedDecks;    // by hand number: decks a test set
    std::map<int, int> riggedDealers;          // by hand number: dealers a test set

    int filledSeats() const {
        int filled = 0;
        for (const Seat& s : seat)
            filled += s.empty() ? 0 : 1;
        return filled;
    }
    // 1-based seat of the player, 0 when not seated.
    int seatOf(int playerId) const {
        for (std::size_t i = 0; i < seat.size(); ++i)
            if (seat[i].playerId == playerId)
                return static_cast<int>(i) + 1;
        return 0;
    }
};

// A code "mailed" to an address: kept for tests to read, never in a reply.
struct SentMail {
    std::string email;
    std::string code;
    std::string purpose; // "register" or "reset"
};

struct ResetCode {
    std::string code;
    int failedTries = 0; // the code dies after a few wrong tries
};

// What every login reply carries besides the player's own data.
struct LoginSettings {
    bool sendSysPrms = true;
    std::string sysPrms = "MOB_ISADBANNER=1,MOB_ISADINTERSITIAL=1,MOB_ISBANNERMED=1,MOB_ISADIOS=1,"
                          "MOB_NUMGAMEINT=2,MOB_ISVIDEOAD=0";
    bool sendTimerPer = true;
    std::string timerPer = "700";
};

// The current weekly championship as "getCampCurr" describes it.
struct Championship {
    std::int64_t id = 1;
    int status = 1;        // 1 running, 2 classification being computed, 3 classification ready
    std::string startDate; // "yyyy-MM-dd HH:mm:ss"
    std::string endDate;
    std::string days = "1:2:3:4:5";
    int startHour1 = 18;
    int startHour2 = 21;
    int gamesMax = 100;
    int gamesMaxPlayer = 20;
    int pointsFactor = 2;
    bool finished = false;
};

// A refusal a test set for the next quick-game entries or creations.
struct Refusal {
    std::string call; // "entra1v1", "entra2v2" or "CREATEGAME_1"
    std::string as;   // entry: "limit" or "authok"; creation: "expired" or "limit"
    int remaining = 1;
    int playerId = 0; // 0: whoever asks
};

// A glove compensation or an automatic-moves report a phone sent.
struct GloveCompensation {
    int playerId = 0;
    int points = 0;
    bool add = false;
};
struct TimerReport {
    int playerId = 0;
    int count = 0;
};

struct State {
    std::map<int, Player> players;
    std::map<int, Game> games;
    int nextPlayerId = 100001;
    int nextGameId = 1001;
    std::int64_t nextSessionId = 1;

    LoginSettings login;
    std::vector<SentMail> mails;
    std::map<std::string, ResetCode> resetCodes; // by e-mail

    std::optional<Championship> championship;
    ChampionshipBook championshipBook; // entries and final classifications, by championship
    std::optional<int> onlineOverride; // the "numpl" a test set, else the players signed in
    std::vector<Refusal> refusals;

    std::vector<std::string> riggedDecks; // for the next hands dealt at any table, in turn
    int nextDealer = 0;                   // the next hand's dealer at any table, 0 none
    std::vector<GloveCompensation> compensations;
    std::vector<TimerReport> timerReports;
    // How long a seat stays empty before a robot takes it, when a test set it.
    std::optional<std::int64_t> robotDelayMs;
    LadderState ladder;

    // Gives the player the next id and keeps it.
    Player& addPlayer(Player player) {
        player.id = nextPlayerId++;
        return players[player.id] = std::move(player);
    }
    // The accounts of an e-mail, oldest first.
    std::vector<Player*> accountsOf(const std::string& email) {
        std::vector<Player*> found;
        for (auto& [id, p] : players)
            if (!p.guest && p.email == email)
                found.push_back(&p);
        return found;
    }

    Player* player(int id) {
        auto it = players.find(id);
        return it == players.end() ? nullptr : &it->second;
    }
    Game* game(int id) {
        auto it = games.find(id);
        return it == games.end() ? nullptr : &it->second;
    }
};

} // namespace standin
