#include "platform/lockstep/commands.h"

namespace platform::lockstep {

void CommandScheduler::reset(int playerCount) {
  queues_.clear();
  queues_.resize(playerCount > 0 ? static_cast<size_t>(playerCount) : 0);
}

bool CommandScheduler::enqueue(int player, RawCommand command) {
  if (player < 0 || player >= playerCount()) return false;
  queues_[static_cast<size_t>(player)].push_back(std::move(command));
  return true;
}

void CommandScheduler::assign(TickInput& input) {
  if (input.players.size() < queues_.size()) input.players.resize(queues_.size());
  for (size_t player = 0; player < queues_.size(); ++player) {
    PlayerInput& slot = input.players[player];
    auto& queue = queues_[player];
    slot.hasCommand = !queue.empty();
    if (slot.hasCommand) {
      slot.command = std::move(queue.front());
      queue.pop_front();
    }
  }
}

size_t CommandScheduler::pending(int player) const {
  if (player < 0 || player >= playerCount()) return 0;
  return queues_[static_cast<size_t>(player)].size();
}

}  // namespace platform::lockstep
