/*
 * Carries the lockstep runner's traffic over a relay client. Outgoing records are encoded and sent
 * at once; incoming batches wait in the client's inbox until nextTick calls expand, which unpacks
 * them into single ticks keyed by number in ready_. nextTick then hands them out strictly in
 * sequence.
 */
#include "platform/relay/relay_tick_link.h"

namespace platform::relay {

bool RelayTickLink::sendStartRecord(std::span<const uint8_t> record) {
  return client_.sendLockstep(encode(SimStart{{record.begin(), record.end()}}));
}

bool RelayTickLink::sendPlayerData(std::span<const uint8_t> record) {
  return client_.sendLockstep(encode(SimPlayerData{{record.begin(), record.end()}}));
}

// Stamps the command with the local clock; expand subtracts that stamp when the tick comes back.
bool RelayTickLink::sendCommand(const lockstep::RawCommand& command) {
  return client_.sendLockstep(encode(SimCommand{command.type, command.data, client_.localTime()}));
}

void RelayTickLink::sendChecksum(int32_t tick, uint64_t checksum) {
  client_.sendLockstep(encode(SimChecksum{tick, checksum}));
}

void RelayTickLink::requestTicksAfter(int32_t tick) { client_.sendLockstep(encode(SimResume{tick})); }

std::optional<lockstep::ConfirmedStart> RelayTickLink::confirmedStart() {
  const auto& started = client_.lockstep().started;
  if (!started) return std::nullopt;
  return lockstep::ConfirmedStart{started->startRecord, started->playerCount, started->localPlayer};
}

// Before the start record is known it assumes two players and no local one, so no latency is
// measured.
void RelayTickLink::expand() {
  auto& inbox = client_.lockstep();
  const int playerCount = inbox.started ? inbox.started->playerCount : 2;
  const int local = inbox.started ? inbox.started->localPlayer : -1;
  const uint32_t now = client_.localTime();
  while (!inbox.ticks.empty()) {
    SimTicks batch = std::move(inbox.ticks.front());
    inbox.ticks.pop_front();
    std::vector<lockstep::TickInput> ticks(batch.count);
    for (int i = 0; i < batch.count; ++i) {
      lockstep::TickInput& input = ticks[static_cast<size_t>(i)];
      input.tick = batch.firstTick + i;
      input.players.resize(static_cast<size_t>(playerCount));
      // The mask holds for the whole batch, one bit per player: 5 (binary 101) marks players 0 and
      // 2 present.
      for (int p = 0; p < playerCount; ++p)
        input.players[static_cast<size_t>(p)].present = (batch.presentMask >> p & 1u) != 0;
    }
    for (auto& entry : batch.entries) {
      // With firstTick 100 and count 3, offset 2 is tick 102 and offset 3 is skipped.
      if (entry.offset >= batch.count || entry.player >= playerCount) continue;  // not a tick of this batch
      auto& in = ticks[entry.offset].players[entry.player];
      if (entry.isPlayerData) {
        in.hasPlayerData = true;
        in.playerData = std::move(entry.data);
      } else {
        in.hasCommand = true;
        in.command = {entry.type, std::move(entry.data)};
        // A tick already waiting in ready_ is not measured again, so this test must run before the
        // emplace below.
        if (entry.player == local && entry.sentAt != 0 && !ready_.count(batch.firstTick + entry.offset))
          latencies_.push_back(now - entry.sentAt);
      }
    }
    for (auto& input : ticks) ready_.emplace(input.tick, std::move(input));  // a tick sent again is kept once
  }
}

// Ticks up to "after" are discarded, then only the very next one is given. With after 7 and ticks
// 6, 7 and 9 waiting, 6 and 7 go and the call returns false; 9 stays until 8 has arrived.
bool RelayTickLink::nextTick(int32_t after, lockstep::TickInput& input) {
  expand();
  while (!ready_.empty() && ready_.begin()->first <= after) ready_.erase(ready_.begin());
  if (ready_.empty() || ready_.begin()->first != after + 1) return false;
  input = std::move(ready_.begin()->second);
  ready_.erase(ready_.begin());
  return true;
}

}  // namespace platform::relay
