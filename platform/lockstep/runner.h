#pragma once
// The one interface over the runners of a match: the local runner (this
// device alone), the networked runner (the relay's confirmed ticks) and the
// sync-test runner (the local runner replaying every tick, a desync
// detector). Whoever starts a match picks the runner and starts it with that
// runner's own start call; everyone else talks to the running match through
// this interface only.
//
//   std::unique_ptr<Runner<Game>> runner = std::make_unique<LocalRunner<Game>>(assets, events);
//   runner->isLocalPlayer(player);                 // may this device send for the player?
//   runner->sendPlayerData(player, record);        // a local player's start record
//   runner->sendCommand(player, raw);              // a local player's command
//   runner->update(frameSeconds);                  // each rendered frame
//   const Frame<Game>* frame = runner->verifiedFrame();
//   runner->stop();
#include <string>

#include "platform/lockstep/assets.h"
#include "platform/lockstep/commands.h"
#include "platform/lockstep/event_bus.h"
#include "platform/lockstep/frame.h"

namespace platform::lockstep {

template <class Game>
class Runner {
 public:
  using FrameType = Frame<Game>;
  using PlayerRecord = typename Game::PlayerRecord;

  virtual ~Runner() = default;

  // The assets the match reads (filled before the start) and the bus its events arrive on.
  virtual AssetStore& assets() = 0;
  virtual EventBus& events() = 0;

  // A match runs (not yet on a networked runner that waits for its confirmed start).
  virtual bool isRunning() const = 0;
  // The latest verified frame; none while no match runs.
  virtual const FrameType* verifiedFrame() const = 0;
  virtual int ticksPerSecond() const = 0;
  virtual int playerCount() const = 0;
  // Whether this device sends the player's start record and commands.
  virtual bool isLocalPlayer(int player) const = 0;

  // Sends a local player's start record; it arrives with a coming tick.
  virtual bool sendPlayerData(int player, const PlayerRecord& record, std::string* error = nullptr) = 0;
  // Sends a local player's command for a coming tick.
  virtual bool sendCommand(int player, RawCommand command) = 0;

  // Advances by the game time of one rendered frame (the networked runner:
  // every confirmed tick that has arrived). Returns the ticks computed.
  virtual int update(double frameSeconds) = 0;
  // Ends the match; safe inside an event listener.
  virtual void stop() = 0;
};

}  // namespace platform::lockstep
