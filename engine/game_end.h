#pragma once
// How a game ended, as the match records and both engine hosts number it.
#include <cstdint>

namespace bg {

enum class EndReason : int32_t { Normal = 0, Timeout = 1, GivenUp = 2, Quit = 3 };

// The result of one seat once the game is over.
enum class EndState : int32_t { None = 0, Win = 1, Lost = 2, Draw = 3 };

constexpr int kNoColor = -1;
constexpr int kNoPlayer = -1;

}  // namespace bg
