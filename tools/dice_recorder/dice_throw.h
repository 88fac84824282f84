#pragma once
// One physical throw of the two dice into a half of the field, sampled once
// per rendered frame until both dice rest: white's throws land in the right
// half (x > 0), black's in the left half.
#include <optional>
#include <random>
#include <string>

#include "table/dice_data.h"

namespace dice_recorder {

inline constexpr float kFrameRate = 60;

// A throw by color (0 white, 1 black); none with the reason when it does not
// make a good recording (a die not flat, outside the middle strip, too short or long).
std::optional<DiceData> recordThrow(int color, std::mt19937& random, std::string* reason);

}  // namespace dice_recorder
