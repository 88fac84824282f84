#pragma once
// What the relay's lockstep session asks of the game whose match it carries:
// admit the start record and the players' records the peers send, run the
// match on the confirmed ticks, so the server knows its checksums, and hand
// on each game that ends. One observer per room; it runs on the room's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/lockstep/commands.h"

namespace relay_server {

// Who sent a record: the account and name of the sender's ticket.
struct Sender {
  std::string accountId;
  std::string displayName;
};

// One human seat of a finished game.
struct SeatResult {
  std::string accountId;  // from the seat's player record, which matched the sender's ticket
  int player = 0;         // player number in the match
  int color = 0;
  bool won = false;
  int points = 0;     // the game value for the winner, 0 for the loser
  bool left = false;  // the player was gone when the game ended
};

// The computer seat of a finished game.
struct BotResult {
  std::string name;
  int avatar = 0;
  int color = 0;
};

// One finished game of a match (expert mode plays several in one run).
struct GameResult {
  int game = 1;           // 1 for the match's first game, then 2, 3, ...
  int winner = -1;        // player number of the winner; -1 when nobody won
  int points = 0;         // the game value the winner scored
  std::string endReason;  // "normal", "timeout", "givenUp" or "quit"
  int32_t tick = 0;
  std::vector<SeatResult> humans;
  std::optional<BotResult> bot;
  std::string summary;  // for the log
};

class MatchObserver {
 public:
  virtual ~MatchObserver() = default;
  // Checks a peer's start record before the match starts from it and puts in
  // what the server draws itself; false (with the reason) when it is refused.
  virtual bool admitStart(std::vector<uint8_t>& record, std::string* reason) {
    (void)record, (void)reason;
    return true;
  }
  // Checks a peer's player record against the sender; false (with the reason) when refused.
  virtual bool admitPlayer(std::span<const uint8_t> record, const Sender& sender, std::string* reason) {
    (void)record, (void)sender, (void)reason;
    return true;
  }
  // Starts the match from its start record; false (with the reason) when the
  // record does not read back.
  virtual bool start(std::span<const uint8_t> startRecord, int playerCount, std::string* reason) = 0;
  // Computes the next confirmed tick.
  virtual void advance(const platform::lockstep::TickInput& input) = 0;
  virtual int32_t tick() const = 0;
  virtual uint64_t checksum() const = 0;
  // The games that have ended since the last call, in order.
  virtual std::vector<GameResult> takeFinishedGames() = 0;
};

// Makes the observer of a room's match; none when the server carries no game.
using MatchObserverFactory = std::unique_ptr<MatchObserver> (*)();

}  // namespace relay_server
