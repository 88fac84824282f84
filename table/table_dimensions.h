#pragma once
// Sizes of the table's things that board_geometry.h does not fix, in board
// units: the dice, the cube and the markers; and the width the in-game
// controls take beside the board.
namespace table_dimensions {

inline constexpr float kDieSize = 0.026f;       // edge of a die
inline constexpr float kDieMass = 0.005f;       // kilograms, a real die's weight
inline constexpr float kCubeSize = 0.034f;      // edge of the doubling cube
inline constexpr float kFieldHalfLane = 0.05f;  // |z| of the middle strip where thrown dice come to rest

// The game scene's control columns at each side of the board, in units of its 1280 x 720 layout.
inline constexpr float kControlColumn = 240;
inline constexpr float kLayoutWidth = 1280, kLayoutHeight = 720;

}  // namespace table_dimensions
