/*
 * Decides whether a start record is one that an online game may begin with, and makes and
 * recognises the generated names of computer players. CheckOnlineStartRecord compares the record
 * field by field with the fixed online values, or with a range where the seed decides. The first
 * mismatch ends the check and supplies the reason. NewOnlineGameRecord builds records to these
 * same rules.
 */
#include "simulation/online_start_check.h"

#include <cmath>
#include <cstdio>

#include "config/globals.h"
#include "platform/base/format.h"
#include "simulation/editor_assets.h"

namespace sim {
namespace {

// Both bounds are inclusive and span the numbers that NewOnlineGameRecord can draw: the lowest
// plus 0 to 1000000.
constexpr long long kLowestBot = 2146483647LL;
constexpr long long kHighestBot = 2147483647LL;
constexpr std::string_view kBotPrefix = "Player#";
constexpr int kBotDigits = 10;

// Returns false so that a check can refuse and leave in one statement; a null reason is allowed
// and drops the text.
bool refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

template <class T>
bool allZero(const std::optional<std::vector<T>>& values, size_t size) {
  // A missing array or one of another length fails as well: the record must spell out its zeros.
  if (!values || values->size() != size) return false;
  for (T value : *values)
    if (value != 0) return false;
  return true;
}

}  // namespace

bool IsGeneratedBotName(std::string_view name) {
  // The exact length guarantees ten digits after the prefix, which also keeps the value below far
  // within 64 bits.
  if (name.size() != kBotPrefix.size() + kBotDigits || name.substr(0, kBotPrefix.size()) != kBotPrefix) return false;
  long long value = 0;
  for (char c : name.substr(kBotPrefix.size())) {
    int digit = -1;
    // Only upper-case hex digits count, as GeneratedBotName prints them, so each number has just
    // one accepted spelling.
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return false;
    value = value * 16 + digit;
  }
  // The accepted names run from Player#007FF0BDBF to Player#007FFFFFFF.
  return value >= kLowestBot && value <= kHighestBot;
}

std::string GeneratedBotName(long long n) {
  char text[32];
  // Pads with zeros to ten upper-case hex digits: 2147483647 becomes Player#007FFFFFFF. Even a
  // number of sixteen digits fits the buffer.
  std::snprintf(text, sizeof text, "Player#%010llX", n);
  return text;
}

bool CheckOnlineStartRecord(const RuntimeConfig& c, std::string* reason) {
  using platform::concat;
  if (!c.OnlineGame) return refuse(reason, "not an online game");
  if (c.SelfPlay) return refuse(reason, "self-play");
  if (c.IsLoadedGame) return refuse(reason, "a loaded game");
  if (c.Map != EditorAssets::Map || c.SimulationConfig != EditorAssets::SimulationConfig ||
      c.ConfigAssets != EditorAssets::ConfigAssets || c.GOAPBot != EditorAssets::GOAPBot ||
      c.BotPrototypeRef != EditorAssets::BotPrototype)
    return refuse(reason, "assets other than the standard ones");
  // The sizes are compared first because std::equal takes its length from the record's array alone
  // and would read past start_pos if that array were longer.
  if (!c.point || c.point->size() != Globals::start_pos.size() ||
      !std::equal(c.point->begin(), c.point->end(), Globals::start_pos.begin()))
    return refuse(reason, "a position other than the start position");
  if (!allZero(c.home, 2)) return refuse(reason, "checkers borne off at the start");
  if (!allZero(c.dice, 4) || !allZero(c.diceUsed, 4) || c.pasch) return refuse(reason, "dice at the start");
  if (!c.firstroll) return refuse(reason, "no opening roll");
  if (c.Forced0 != 0 || c.Forced1 != 0) return refuse(reason, concat("forced dice ", c.Forced0, " and ", c.Forced1));
  if (c.KILevelWhite != 3 || c.KILevelBlack != 3)
    return refuse(reason, concat("computer levels ", c.KILevelWhite, " and ", c.KILevelBlack));
  // The finite test is needed for NaN, which is neither below 0.25 nor above 1 and would pass the
  // two comparisons. Both limits themselves are allowed.
  for (float aggro : {c.KIAggroWhite, c.KIAggroBlack})
    if (!std::isfinite(aggro) || aggro < 0.25f || aggro > 1.0f)
      return refuse(reason, concat("a hit weight of ", aggro));
  if (!c.FillRoomWithBots || c.FillRoomCooldown != FP::fromInt(kOnlineFillRoomSeconds))
    return refuse(reason, "seats filled otherwise than after 2 s");
  if (c.MaxSample != Globals::MAX_SAMPLE) return refuse(reason, concat("a sample range of ", c.MaxSample));
  if (c.CubeMultiplier != 1 || c.CubeColor != -1)
    return refuse(reason, concat("a cube of ", c.CubeMultiplier, " owned by ", c.CubeColor));
  // The two flags must agree: both set in expert mode, both clear outside it.
  if (c.Doubling != c.ExpertMode) return refuse(reason, "the cube in play outside expert mode, or out of it in");
  if (c.Crawford != 0) return refuse(reason, concat("Crawford state ", c.Crawford));
  if (c.TimePerGame || c.MaxTime != kOnlineTurnTicks)
    return refuse(reason, concat("a clock of ", c.MaxTime, c.TimePerGame ? " ticks a game" : " ticks a turn"));
  // The name is optional, so its presence is tested before it is read.
  if (!c.botname || !IsGeneratedBotName(*c.botname)) return refuse(reason, "a computer player's name not generated");
  if (c.botavatar < 1 || c.botavatar > 8) return refuse(reason, concat("computer avatar ", c.botavatar));
  // These four come from the seed, so they are checked for range and not against one fixed value.
  for (int color : {c.startColor, c.currentColor, c.color0, c.color1})
    if (color != 0 && color != 1) return refuse(reason, concat("a colour ", color));
  return true;
}

}  // namespace sim
