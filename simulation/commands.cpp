/*
 * Gives the player commands their byte form, their checks and their log texts. One Serialize per
 * record both writes and reads, the stream's direction deciding which, so the field order cannot
 * differ between sender and receiver. ReadCommand decodes a record and then calls IsWellFormed
 * where there is one, which tests shape and ranges only; whether the command fits the match is
 * decided later. The command table offers the same reading as a yes or no for each type.
 */
#include "simulation/commands.h"

#include "platform/base/format.h"
#include "simulation/components.h"

namespace sim {
namespace {

using platform::lockstep::BitStream;

bool fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

bool isColor(int32_t color) { return color == 0 || color == 1; }
bool isPoint(int32_t point) { return point >= 0 && point <= 25; }

// A list with a 32-bit count of items that take at least `minItemBits`.
template <class T, class Each>
void serializeCounted(BitStream& stream, std::vector<T>& items, size_t minItemBits, Each each) {
  // When writing, this is the length sent; when reading, the stream replaces it with the length
  // received. The list is resized only after count has succeeded.
  size_t count = items.size();
  if (!stream.count(count, 32, minItemBits)) return;
  if (stream.isReading()) items.resize(count);
  for (T& item : items) {
    each(item);
    // Stops at the first failed item instead of running through the rest of the list on a broken
    // stream.
    if (!stream.ok()) return;
  }
}

// Gives every record type a function of the same signature, so the table can hold plain pointers;
// the decoded data is thrown away.
template <class Data>
bool readable(const platform::lockstep::RawCommand& command, std::string* reason) {
  return ReadCommand<Data>(command, reason).has_value();
}

}  // namespace

void PlayCommandData::Serialize(BitStream& stream) {
  stream.serialize(sample);
  serializeCounted(stream, dice, 32, [&](int32_t& die) { stream.serialize(die); });
}

bool PlayCommandData::IsWellFormed(std::string* reason) const {
  if (dice.size() < 2) return fail(reason, platform::concat("a roll needs two dice, not ", dice.size()));
  // Zero is allowed because it asks the simulation to draw that die. Only the first two dice are
  // tested: 0 and 6 pass, 7 in either place does not.
  for (int i = 0; i < 2; ++i)
    if (dice[i] < 0 || dice[i] > 6) return fail(reason, platform::concat("die ", i, " is ", dice[i]));
  return true;
}

std::string PlayCommandData::ToString() const {
  std::string text;
  for (int32_t die : dice) text += platform::concat(die, " ");
  return text;
}

void MoveCommandData::Serialize(BitStream& stream) {
  stream.serialize(Undo, DiceUsed);
  // A step is sent without `single`; read back it is false.
  serializeCounted(stream, moves, 96, [&](Move& step) {
    stream.serialize(step.color, step.from, step.to);
    if (stream.isReading()) step.single = false;
  });
}

bool MoveCommandData::IsWellFormed(std::string* reason) const {
  // The list may be absent altogether, so presence is tested before size, and the message then
  // reports 0 flags.
  if (!DiceUsed || DiceUsed->size() < 4)
    return fail(reason, platform::concat("a move needs four used flags, not ", DiceUsed ? DiceUsed->size() : 0));
  for (uint8_t flag : *DiceUsed)
    if (flag > 1) return fail(reason, platform::concat("a used flag of ", int{flag}));
  for (const Move& step : moves) {
    // Keeps colours and points within the range used to index the board: 0 to 25 takes in both
    // bars and both trays.
    if (!isColor(step.color) || !isPoint(step.from) || !isPoint(step.to))
      return fail(reason, platform::concat("the step ", step.from, " to ", step.to, " of colour ", step.color));
  }
  return true;
}

std::string MoveCommandData::ToString() const {
  std::string text;
  for (const Move& step : moves)
    text += platform::concat(step.from, " to ", step.to, "  ", step.color == 0 ? "(White)" : "(Black)");
  return text;
}

std::string StatusCommandData::ToString() const { return platform::concat("Entity: ", entityRef, " : ", working); }

bool CubeCommandData::IsWellFormed(std::string* reason) const {
  return isColor(SenderColor) || fail(reason, platform::concat("a sender colour of ", SenderColor));
}

void StatusCommand::Execute(Frame& frame) const {
  // An entity without an Actor is passed over and nothing changes.
  if (Actor* actor = frame.get<Actor>(Data.entityRef)) actor->Working = Data.working;
}

const std::array<CommandSetup::Entry, 5>& CommandSetup::CreateCommands() {
  // The order must follow the values of CommandType, Play 0 to Cube 4, because a command's type id
  // is its index here.
  static const std::array<Entry, 5> table{{
      {CommandType::Play, "PlayCommand", &readable<PlayCommandData>},
      {CommandType::Move, "MoveCommand", &readable<MoveCommandData>},
      {CommandType::Commit, "CommitCommand", &readable<CommitCommandData>},
      {CommandType::Status, "StatusCommand", &readable<StatusCommandData>},
      {CommandType::Cube, "CubeCommand", &readable<CubeCommandData>},
  }};
  return table;
}

}  // namespace sim
