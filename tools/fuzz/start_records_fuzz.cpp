// Feeds arbitrary bytes to the readers of the two start records and of the
// five commands' data. A reader must refuse them or read a record whose byte form
// is exactly the input; anything else, or a read out of bounds, is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/lockstep/commands.h"
#include "servers/relay/backgammon_match.h"
#include "simulation/commands.h"
#include "simulation/runtime_config.h"
#include "simulation/runtime_player.h"
#include "tools/fuzz/quiet_log.h"

namespace {

template <class R>
void readAndCompare(std::span<const uint8_t> input) {
  auto record = R::FromByteArray(input);
  if (!record) return;
  auto again = R::ToByteArray(*record);
  if (!again || !std::equal(again->begin(), again->end(), input.begin(), input.end())) __builtin_trap();
}

// A command's data: refused, or read as a well-formed record whose byte
// form is exactly the input.
template <class Data>
void readCommandAndCompare(const platform::lockstep::RawCommand& command) {
  std::optional<Data> data = sim::ReadCommand<Data>(command);
  if (!data) return;
  auto again = platform::lockstep::encodeCommand(command.type, *data);
  if (!again || again->data != command.data) __builtin_trap();
}

// Starts the record as the relay does; one that starts runs a few ticks.
void startAndRun(std::span<const uint8_t> input) {
  auto match = relay_server::makeBackgammonMatch();
  std::string reason;
  if (!match->start(input, 2, &reason)) return;
  for (int32_t tick = 1; tick <= 30; ++tick) match->advance(platform::lockstep::TickInput{tick, {}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  std::span<const uint8_t> input(data, size);
  readAndCompare<sim::RuntimeConfig>(input);
  if (sim::RuntimeConfig::FromByteArray(input)) startAndRun(input);
  readAndCompare<sim::RuntimePlayer>(input);
  platform::lockstep::RawCommand command{0, std::vector<uint8_t>(data, data + size)};
  using sim::CommandType;
  command.type = static_cast<int32_t>(CommandType::Play);
  readCommandAndCompare<sim::PlayCommandData>(command);
  command.type = static_cast<int32_t>(CommandType::Move);
  readCommandAndCompare<sim::MoveCommandData>(command);
  command.type = static_cast<int32_t>(CommandType::Commit);
  readCommandAndCompare<sim::CommitCommandData>(command);
  command.type = static_cast<int32_t>(CommandType::Status);
  readCommandAndCompare<sim::StatusCommandData>(command);
  command.type = static_cast<int32_t>(CommandType::Cube);
  readCommandAndCompare<sim::CubeCommandData>(command);
  return 0;
}
