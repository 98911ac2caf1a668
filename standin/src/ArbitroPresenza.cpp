/*
 * Turns keep-alive times into a verdict on a forfeit claim. noteKeepAliveReply has to run for each
 * keep-alive reply, because it writes the opponentGoneSeenMs of the seat that got the reply, and
 * claimBreach later measures the wait from that moment. Both act only on two-seat games, where the
 * opponent of `seat` sits at index 2 - seat.
 */
#include "ArbitroPresenza.h"

namespace standin {

namespace {

constexpr std::int64_t kGoneSeconds = 61;

// Rounds down on both sides of zero: -1 ms gives -1, where plain division would give 0.
std::int64_t wholeSeconds(std::int64_t ms) {
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

} // namespace

// A seat with no keep-alive yet counts from when it joined. Each time is floored before the
// subtraction, so 1999 ms and 62000 ms become 1 and 62, which is 61 apart and gone.
bool seenAbsent(const Seat& seat, std::int64_t nowMs) {
    const std::int64_t last = seat.lastKeepAliveMs.value_or(seat.joinedAtMs);
    return wholeSeconds(nowMs) - wholeSeconds(last) >= kGoneSeconds;
}

void noteKeepAliveReply(Game& game, int seat, std::int64_t nowMs) {
    if (game.seats != 2 || seat < 1 || seat > 2)
        return;
    Seat& mine = game.seat[static_cast<std::size_t>(seat - 1)];
    const Seat& other = game.seat[static_cast<std::size_t>(2 - seat)];
    // A moment already noted stays, so further replies do not restart the countdown.
    if (other.empty() || !seenAbsent(other, nowMs))
        mine.opponentGoneSeenMs.reset();
    else if (!mine.opponentGoneSeenMs)
        mine.opponentGoneSeenMs = nowMs;
}

std::optional<std::string> claimBreach(const Game& game, int seat, std::int64_t nowMs) {
    if (game.seats != 2 || seat < 1 || seat > 2 || game.status != GameStatus::Playing)
        return std::nullopt;
    const Seat& mine = game.seat[static_cast<std::size_t>(seat - 1)];
    const Seat& other = game.seat[static_cast<std::size_t>(2 - seat)];
    if (other.immediateAbandon || other.lostByDisconnection)
        return std::nullopt; // claimed at once, with no countdown
    const std::string who = "seat " + std::to_string(seat);
    if (!mine.opponentGoneSeenMs)
        return who + " claimed the game by forfeit with no keep-alive reply showing seat " +
               std::to_string(3 - seat) + " gone";
    const std::int64_t waited = nowMs - *mine.opponentGoneSeenMs;
    if (waited < kCountdownMs)
        return who + " claimed the game by forfeit " + std::to_string(waited) +
               " ms after a keep-alive reply first showed seat " + std::to_string(3 - seat) +
               " gone, before the " + std::to_string(kCountdownMs / 1000) + " s countdown";
    return std::nullopt;
}

} // namespace standin
