#pragma once
// Steps headless online peers together until a condition holds, for the
// tests of whole matches through a relay.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "tools/relay_load/online_peer.h"

namespace relaytest {

// Steps the peers until `done`; false when `ms` pass first or a peer fails.
inline bool playPeers(const std::vector<relay_load::OnlinePeer*>& peers, const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    for (auto* p : peers) {
      p->step();
      if (p->failed()) {
        ADD_FAILURE() << p->failure();
        return false;
      }
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return false;
}

}  // namespace relaytest
