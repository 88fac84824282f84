/*
 * Checks a gate that hands out permits for hashing, limited in three ways: how many run at once,
 * how many may wait, and one permit at a time for each non-empty key. A permit gives its place and
 * keys back when it is destroyed, so the tests steer the gate through scopes.
 */
#include "servers/backend/hashing_gate.h"

#include <future>
#include <optional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "servers/backend/api_error.h"

using backend::ApiError;
using backend::HashingGate;

namespace {

// Gives 0 if the gate let the keys in, otherwise the error's code. The permit ends with the call,
// so a success holds nothing afterwards.
int refusalCode(HashingGate& gate, std::vector<std::string> keys) {
  try {
    const HashingGate::Permit permit = gate.enter(std::move(keys));
    return 0;
  } catch (const ApiError& error) {
    return error.code;
  }
}

TEST(HashingGate, AKeyWithAHashInFlightIsRefusedAtOnceAndFreeAgainAfterIt) {
  HashingGate gate(4, 8);
  {
    const HashingGate::Permit permit = gate.enter({"session:a", "address:1"});
    EXPECT_EQ(refusalCode(gate, {"session:a", "address:2"}), platform::backend::kTooManyRequests);
    EXPECT_EQ(refusalCode(gate, {"session:b", "address:1"}), platform::backend::kTooManyRequests);
    EXPECT_EQ(refusalCode(gate, {"session:b", "address:2"}), 0);
    EXPECT_EQ(refusalCode(gate, {"", ""}), 0);  // empty keys are not limited
  }
  EXPECT_EQ(refusalCode(gate, {"session:a", "address:1"}), 0);
}

TEST(HashingGate, AnExceptionWhileHashingGivesThePermitBack) {
  // One place and no queue: a single lost permit would make the next round fail.
  HashingGate gate(1, 0);
  for (int i = 0; i < 3; ++i) {
    try {
      const HashingGate::Permit permit = gate.enter({"k"});
      throw std::runtime_error("hashing failed");
    } catch (const std::runtime_error&) {}
  }
  EXPECT_EQ(gate.running(), 0);
  EXPECT_EQ(refusalCode(gate, {"k"}), 0);
}

TEST(HashingGate, AFullQueueIsRefusedAtOnceWhileTheQueuedOnesWait) {
  HashingGate gate(1, 1);
  std::optional<HashingGate::Permit> running(gate.enter({"first"}));
  auto queued = std::async(std::launch::async, [&] { return refusalCode(gate, {"second"}); });
  while (gate.waiting() == 0) std::this_thread::yield();
  // Asked only once the second caller is seen waiting; otherwise the third could take the queue's
  // one place.
  EXPECT_EQ(refusalCode(gate, {"third"}), platform::backend::kTooManyRequests);
  running.reset();
  EXPECT_EQ(queued.get(), 0);
}

}  // namespace
