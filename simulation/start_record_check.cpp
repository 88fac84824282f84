/*
 * Tests a match start record group by group and stops at the first value out of range, so a
 * refusal names one fault even when there are several. The optional board arrays come first,
 * adding up each colour's checkers on the way, then the plain fields. Every failed test leaves
 * through refuse.
 */
#include "simulation/start_record_check.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"

namespace sim {
namespace {

constexpr int kCheckers = 15;
constexpr int32_t kMaxClockTicks = 24 * 3600 * 1000;  // a day at the highest tick rate
constexpr int kMaxCooldownSeconds = 3600;

// Always returns false, so a failed test is a single return statement. A null `reason` just drops
// the text.
bool refuse(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

bool within(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

}  // namespace

bool CheckStartRecord(const RuntimeConfig& c, std::string* reason) {
  using platform::concat;
  // A point's sign gives the colour: 5 adds five to white, -5 adds five to black.
  int64_t white = 0, black = 0;  // checkers of each colour: board, bar and home
  // Only the leading entries are read (26 points, 2 homes, 4 dice); the rest is ignored.
  if (c.point) {
    for (size_t i = 0; i < std::min<size_t>(c.point->size(), 26); ++i) {
      const int32_t count = (*c.point)[i];
      // Tested before the count is added, so only values from -15 to 15 reach the sums.
      if (!within(count, -kCheckers, kCheckers)) return refuse(reason, concat("point ", i, " holds ", count));
      (count > 0 ? white : black) += count > 0 ? count : -static_cast<int64_t>(count);
    }
    // White's bar is point 0 (positive counts), black's point 25 (negative).
    if (!c.point->empty() && (*c.point)[0] < 0) return refuse(reason, "black checkers on white's bar");
    // Index 25 exists only in an array of 26 or more, hence the size test first.
    if (c.point->size() >= 26 && (*c.point)[25] > 0) return refuse(reason, "white checkers on black's bar");
  }
  if (c.home)
    for (size_t i = 0; i < std::min<size_t>(c.home->size(), 2); ++i) {
      const int32_t count = (*c.home)[i];
      if (!within(count, 0, kCheckers)) return refuse(reason, concat("home ", i, " holds ", count));
      (i == 0 ? white : black) += count;
    }
  // The tests per entry can't see this: 13 on the points and 3 home each pass, but make 16. Fewer
  // than fifteen is accepted.
  if (white > kCheckers || black > kCheckers)
    return refuse(reason, concat(white, " white and ", black, " black checkers, at most 15 a side"));
  if (c.dice)
    for (size_t i = 0; i < std::min<size_t>(c.dice->size(), 4); ++i)
      if (!within((*c.dice)[i], 0, 6)) return refuse(reason, concat("a die of ", (*c.dice)[i]));
  if (c.diceUsed)
    for (size_t i = 0; i < std::min<size_t>(c.diceUsed->size(), 4); ++i)
      if ((*c.diceUsed)[i] > 1) return refuse(reason, concat("a die's used mark of ", int((*c.diceUsed)[i])));
  // Each value travels with its name so that the reason can tell which field failed.
  for (auto [name, color] : {std::pair{"currentColor", c.currentColor},
                             {"startColor", c.startColor},
                             {"color0", c.color0},
                             {"color1", c.color1}})
    if (!within(color, 0, 1)) return refuse(reason, concat(name, " ", color, ", not 0 or 1"));
  if (!within(c.CubeColor, -1, 1)) return refuse(reason, concat("cube colour ", c.CubeColor));
  if (!within(c.CubeMultiplier, 0, 64)) return refuse(reason, concat("cube multiplier ", c.CubeMultiplier));
  if (!within(c.Crawford, 0, 2)) return refuse(reason, concat("Crawford state ", c.Crawford));
  if (!within(c.Forced0, 0, 6) || !within(c.Forced1, 0, 6))
    return refuse(reason, concat("forced dice ", c.Forced0, " and ", c.Forced1));
  // -1 is let through because a negative limit means no clock: TurnData::Update returns early on
  // it.
  if (!within(c.MaxTime, -1, kMaxClockTicks)) return refuse(reason, concat("a clock of ", c.MaxTime));
  if (!within(c.MaxSample, 0, 1000)) return refuse(reason, concat("a sample range of ", c.MaxSample));
  if (!within(c.KILevelWhite, -1, 4) || !within(c.KILevelBlack, -1, 4))
    return refuse(reason, concat("computer levels ", c.KILevelWhite, " and ", c.KILevelBlack));
  // NaN compares false with everything, so the limit of 100 alone would let it pass; isfinite
  // catches it.
  for (float aggro : {c.KIAggroWhite, c.KIAggroBlack})
    if (!std::isfinite(aggro) || std::fabs(aggro) > 100) return refuse(reason, concat("a hit weight of ", aggro));
  if (!within(c.botavatar, -1, 99)) return refuse(reason, concat("bot avatar ", c.botavatar));
  if (c.FillRoomCooldown < FP::fromInt(0) || c.FillRoomCooldown > FP::fromInt(kMaxCooldownSeconds))
    return refuse(reason, "a seat-filling time out of range");
  return true;
}

}  // namespace sim
