/*
 * Queues what each player sends and deals it out tick by tick. The enqueue calls append at the
 * back and assign takes one item from the front of each queue, so three commands waiting at once
 * go out over three assign calls. Calling reset discards everything still waiting.
 */
#include "platform/lockstep/commands.h"

namespace platform::lockstep {
namespace {

// Moves the queue's first item into `slot`; whether there was one.
template <class T>
bool takeNext(std::deque<T>& queue, T& slot) {
  if (queue.empty()) return false;
  slot = std::move(queue.front());
  queue.pop_front();
  return true;
}

}  // namespace

void InputScheduler::reset(int playerCount) {
  players_.clear();
  players_.resize(playerCount > 0 ? static_cast<size_t>(playerCount) : 0);
}

bool InputScheduler::enqueueCommand(int player, RawCommand command) {
  if (!valid(player)) return false;
  players_[static_cast<size_t>(player)].commands.push_back(std::move(command));
  return true;
}

bool InputScheduler::enqueuePlayerData(int player, std::vector<uint8_t> record) {
  if (!valid(player)) return false;
  players_[static_cast<size_t>(player)].playerData.push_back(std::move(record));
  return true;
}

void InputScheduler::assign(TickInput& input) {
  // Only grows the list; entries beyond this scheduler's players are left as they were.
  if (input.players.size() < players_.size()) input.players.resize(players_.size());
  for (size_t player = 0; player < players_.size(); ++player) {
    PlayerInput& slot = input.players[player];
    // With an empty queue only the flag changes and the slot keeps its old command, so check
    // hasCommand before reading it.
    slot.hasCommand = takeNext(players_[player].commands, slot.command);
    slot.hasPlayerData = takeNext(players_[player].playerData, slot.playerData);
  }
}

size_t InputScheduler::pendingCommands(int player) const {
  return valid(player) ? players_[static_cast<size_t>(player)].commands.size() : 0;
}

}  // namespace platform::lockstep
