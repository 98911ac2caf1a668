/*
 * Turns the live records of the state into JSON text for inspection. The public functions
 * stateJson and gameJson each start a JsonWriter, hand it down through the helpers, which append
 * to it, and return its text. Control follows the nesting of the records: a game writes its seats
 * and hands, and a hand ends with its table. That table is not a stored record but is worked out
 * during the dump, by replaying the hand's moves through an Arbitro. The helpers share one writer,
 * so each must close what it opens, and a field shows up only when a line here names it.
 */
#include "StateJson.h"

#include "Arbitro.h"
#include "GameRules.h"
#include "Json.h"

#include <algorithm>

namespace standin {

namespace {

// The switch has no default label, so a new status needs its own case here; without one it would
// be dumped as "?".
const char* statusName(GameStatus status) {
    switch (status) {
    case GameStatus::Waiting:
        return "waiting";
    case GameStatus::Playing:
        return "playing";
    case GameStatus::Over:
        return "over";
    }
    return "?";
}

void writePlayer(JsonWriter& json, const Player& p) {
    json.beginObject();
    json.key("id").value(p.id);
    json.key("guest").value(p.guest);
    json.key("email").value(p.email);
    json.key("firstName").value(p.firstName);
    json.key("lastName").value(p.lastName);
    json.key("picture").value(p.picture);
    json.key("profile").value(p.profile);
    json.key("points").value(p.points);
    json.key("gloves").value(p.gloves);
    json.key("sessionId").value(p.sessionId);
    json.key("glovesSpent").value(p.glovesSpent);
    json.key("termsPending").value(p.termsPending);
    // Tells whether a password is set without giving the hash away; the salt and the hash
    // themselves must stay out of the dump.
    json.key("hasPassword").value(!p.passwordHash.empty());
    json.endObject();
}

void writeSeat(JsonWriter& json, const Seat& s) {
    json.beginObject();
    json.key("playerId").value(s.playerId);
    json.key("joinedAtMs").value(s.joinedAtMs);
    // Null means that no keep-alive has come yet, which a reader could not tell from a time of 0
    // if the number were always written.
    json.key("lastKeepAliveMs");
    if (s.lastKeepAliveMs)
        json.value(*s.lastKeepAliveMs);
    else
        json.null();
    json.key("immediateAbandon").value(s.immediateAbandon);
    json.key("lostByForfeit").value(s.lostByForfeit);
    json.key("lostByDisconnection").value(s.lostByDisconnection);
    json.key("syncedVersion").value(s.syncedVersion);
    json.key("robot").value(s.robot);
    json.endObject();
}

// Takes any container of ints: the vectors keep their seat order, while a set such as Game::out
// comes out ascending.
template <typename Ints> void writeInts(JsonWriter& json, const Ints& values) {
    json.beginArray();
    for (int v : values)
        json.value(v);
    json.endArray();
}
template <typename Ints> void writeInts(JsonWriter& json, const char* key, const Ints& values) {
    json.key(key);
    writeInts(json, values);
}

// The cards come by value, so sorting touches only this copy and never the slot or hand they came
// from. Sorting is for groups whose order means nothing, so that two dumps of the same cards
// compare equal: "b", "a" and "a", "b" both give ["a","b"].
void writeCards(JsonWriter& json, std::vector<std::string> cards, bool sorted) {
    if (sorted)
        std::sort(cards.begin(), cards.end());
    json.beginArray();
    for (const std::string& c : cards)
        json.value(c);
    json.endArray();
}

// The hand as its stored moves leave it, replayed by the referee: what every
// phone's table must show after the same moves.
void writeTable(JsonWriter& json, const Game& g, const Hand& h) {
    // The replay starts afresh from the game and the hand at every dump and changes neither. The
    // moves are a map by move index, so they are played in ascending index whatever order they
    // were stored in.
    Arbitro arbitro(g, h);
    for (const auto& [index, move] : h.moves)
        arbitro.play(move);
    const HandDeck& deck = arbitro.deck();
    json.key("table").beginObject();
    // The highest index stored, not the number of moves: indexes 1, 2 and 5 give 5. It is 0 before
    // the first move, since rbegin() of an empty map must not be read.
    json.key("lastMove").value(h.moves.empty() ? 0 : h.moves.rbegin()->first);
    // One list for each seat, seat 1 first. When the deck is not valid the lists are still there
    // but empty, so a seat's position in the array holds.
    json.key("hands").beginArray();
    // A seat out at the deal keeps its dealt cards here (they are also the
    // leftover pile), as the phones keep and count them.
    for (int seat = 1; seat <= g.seats; ++seat)
        writeCards(json, deck.valid() ? deck.hand(seat) : std::vector<std::string>{}, true);
    json.endArray();
    json.key("melds").beginArray();
    for (int seat = 1; seat <= g.seats; ++seat) {
        json.beginArray();
        for (const Arbitro::Slot& slot : arbitro.melds(seat))
            writeCards(json, slot.cards, true);
        json.endArray();
    }
    json.endArray();
    // Written unsorted, because the order of the pile is part of the table's state.
    json.key("pile");
    writeCards(json, deck.pile(), false);
    json.key("covered").value(deck.coveredCount());
    json.key("closer").value(arbitro.closer());
    json.key("totals");
    // Totals exist only once the replay has seen the hand closed on a valid deck; they are
    // computed here from the replay, apart from the running totals stored in the game. While the
    // hand is still being played the value is null.
    if (arbitro.closed() && deck.valid())
        writeInts(json, totalsAfter(g, h, HandReplay{deck, true, arbitro.closer()}));
    else
        json.null();
    json.endObject();
}

void writeHand(JsonWriter& json, const Game& g, const Hand& h) {
    json.beginObject();
    json.key("number").value(h.number);
    json.key("deck").value(h.deck);
    json.key("dealer").value(h.dealer);
    writeInts(json, "startTotals", h.startTotals);
    json.key("moves").beginArray();
    for (const auto& [index, m] : h.moves) {
        json.beginObject();
        json.key("index").value(index);
        json.key("seat").value(m.seat);
        json.key("moveType").value(m.moveType);
        json.key("turn").value(m.turn);
        json.key("payload").value(m.payload);
        json.key("playerId").value(m.playerId);
        json.endObject();
    }
    json.endArray();
    // Only the fact and the count of the reports are written, not the values kept in Hand::report.
    json.key("reported").value(h.reported);
    json.key("reportCount").value(h.reportCount);
    writeInts(json, "outAtDeal", h.outAtDeal);
    // Must come before endObject, as writeTable adds its "table" key to the hand's object that is
    // still open.
    writeTable(json, g, h);
    json.endObject();
}

void writeGame(JsonWriter& json, const Game& g) {
    json.beginObject();
    json.key("id").value(g.id);
    json.key("seats").value(g.seats);
    json.key("target").value(g.target);
    json.key("stake").value(g.stake);
    json.key("name").value(g.name);
    json.key("dbUrl").value(g.dbUrl);
    json.key("token").value(g.token);
    json.key("challenge").value(g.challenge);
    json.key("championshipId");
    if (g.championshipId)
        json.value(*g.championshipId);
    else
        json.null();
    json.key("status").value(statusName(g.status));
    json.key("winnerSeat").value(g.winnerSeat);
    json.key("reason").value(g.reason);
    json.key("createdAtMs").value(g.createdAtMs);
    json.key("seat").beginArray();
    for (const Seat& s : g.seat)
        writeSeat(json, s);
    json.endArray();
    json.key("hands").beginArray();
    for (const auto& [number, h] : g.hands)
        writeHand(json, g, h);
    json.endArray();
    json.key("currentHand").value(g.currentHand);
    writeInts(json, "totals", g.totals);
    writeInts(json, "out", g.out);
    json.key("seatingVersion").value(g.seatingVersion);
    // Lists only the numbers of the hands with a set deck, in ascending order; the deck strings
    // are not written. Decks for hands 2 and 3 give [2,3].
    json.key("riggedHands").beginArray();
    for (const auto& [number, deck] : g.riggedDecks)
        json.value(number);
    json.endArray();
    json.endObject();
}

} // namespace

// Goes through the same writeGame as the full dump, so a table has the same shape in both.
std::string gameJson(const Game& game) {
    JsonWriter json;
    writeGame(json, game);
    return json.text();
}

namespace {

void writeRow(JsonWriter& json, const ChampionshipRow& row) {
    json.beginObject()
        .key("playerId")
        .value(row.playerId)
        .key("name")
        .value(row.name)
        .key("points")
        .value(row.points)
        .key("games")
        .value(row.games)
        .key("place")
        .value(row.place)
        .endObject();
}

// Every championship the stand-in has a record of: who entered and when,
// and once settled its final rows and the results that came too late.
void writeChampionships(JsonWriter& json, const ChampionshipBook& book) {
    // Adds a key to the object the caller has open, so it must be called between that object's
    // begin and end. An empty book gives an empty array.
    json.key("championships").beginArray();
    for (const auto& [id, r] : book.byId) {
        json.beginObject();
        json.key("id").value(r.id);
        json.key("startDate").value(r.startDate);
        json.key("endDate").value(r.endDate);
        json.key("pointsFactor").value(r.pointsFactor);
        json.key("settled").value(r.settled);
        // A flag on each championship rather than an id: true just for the one the book names as
        // last settled, and false for all of them while the book names none. The optional is
        // tested before it is read.
        json.key("lastSettled").value(book.lastSettled && *book.lastSettled == r.id);
        json.key("entries").beginArray();
        for (const auto& [player, entry] : r.entries)
            json.beginObject()
                .key("playerId")
                .value(entry.playerId)
                .key("enteredAtMs")
                .value(entry.enteredAtMs)
                .endObject();
        json.endArray();
        json.key("final").beginArray();
        for (const ChampionshipRow& row : r.final)
            writeRow(json, row);
        json.endArray();
        json.key("lateResults").beginArray();
        for (const LateChampionshipResult& late : r.lateResults)
            json.beginObject()
                .key("gameId")
                .value(late.gameId)
                .key("atMs")
                .value(late.atMs)
                .key("winner")
                .value(late.winner)
                .key("loser")
                .value(late.loser)
                .key("draw")
                .value(late.draw)
                .endObject();
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

} // namespace

// Reads the records in place and takes no lock itself, so the caller must keep the state from
// changing until the text is returned. Players and games come out in ascending id, compensations
// and timer reports in the order they were stored. Mails, reset codes, refusals and the ladder are
// not part of the dump.
std::string stateJson(const State& state, const Clock& clock) {
    JsonWriter json;
    json.beginObject();
    json.key("now").value(clock.stamp());
    json.key("nowMs").value(clock.nowMs());
    json.key("players").beginArray();
    for (const auto& [id, p] : state.players)
        writePlayer(json, p);
    json.endArray();
    json.key("games").beginArray();
    for (const auto& [id, g] : state.games)
        writeGame(json, g);
    json.endArray();
    json.key("compensations").beginArray();
    for (const GloveCompensation& c : state.compensations)
        json.beginObject()
            .key("playerId")
            .value(c.playerId)
            .key("points")
            .value(c.points)
            .key("add")
            .value(c.add)
            .endObject();
    json.endArray();
    json.key("timerReports").beginArray();
    for (const TimerReport& t : state.timerReports)
        json.beginObject()
            .key("playerId")
            .value(t.playerId)
            .key("count")
            .value(t.count)
            .endObject();
    json.endArray();
    writeChampionships(json, state.championshipBook);
    json.endObject();
    return json.text();
}

} // namespace standin
