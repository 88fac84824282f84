// Feeds arbitrary bytes to the readers of the two start records and of a
// command's data. A reader must refuse them or read a record whose byte form
// is exactly the input; anything else, or a read out of bounds, is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/lockstep/commands.h"
#include "simulation/runtime_config.h"
#include "simulation/runtime_player.h"

namespace {

template <class R>
void readAndCompare(std::span<const uint8_t> input) {
  auto record = R::FromByteArray(input);
  if (!record) return;
  auto again = R::ToByteArray(*record);
  if (!again || !std::equal(again->begin(), again->end(), input.begin(), input.end())) __builtin_trap();
}

// A command's data shaped like the move command's: a flag, a byte list and
// a list of records.
struct Step {
  int32_t from = 0;
  int32_t to = 0;
};
struct Steps {
  bool undo = false;
  std::optional<std::vector<uint8_t>> used;
  std::vector<Step> steps;
  void Serialize(platform::lockstep::BitStream& stream) {
    stream.serialize(undo, used);
    size_t count = steps.size();
    if (!stream.count(count, 32, 64)) return;
    if (stream.isReading()) steps.resize(count);
    for (Step& step : steps) stream.serialize(step.from, step.to);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  readAndCompare<sim::RuntimeConfig>(input);
  readAndCompare<sim::RuntimePlayer>(input);
  platform::lockstep::RawCommand command{1, std::vector<uint8_t>(data, data + size)};
  if (auto steps = platform::lockstep::decodeCommand<Steps>(command)) {
    auto again = platform::lockstep::encodeCommand(1, *steps);
    if (!again || again->data != command.data) __builtin_trap();
  }
  return 0;
}
