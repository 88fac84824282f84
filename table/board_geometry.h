#pragma once
// Where things are on the board, in board units (about metres): the field lies
// in the x-z plane at y = 0, x to the right and z away from white's side.
//
// Seen from white's side: white's home points 19..24 lie in the near right
// quarter with point 24 in the corner, points 13..18 to the left of the bar,
// points 12..7 and 6..1 along the far edge (point 1 in the far right corner).
// Points 0..12 have their base at the far edge and stack towards the middle
// (-z); points 13..25 have it at the near edge and stack towards +z. Point 0
// (white's checkers on the bar) and point 25 (black's) lie on the bar. White's
// tray (25) is at the right of the near half, black's tray (0) at the right of
// the far half.
#include "platform/runtime/vec_math.h"

namespace board_geometry {

inline constexpr float kChipWidth = 0.04f;    // checker diameter (w of the stacking layout)
inline constexpr float kChipHeight = 0.008f;  // checker thickness (h of the stacking layout)
inline constexpr float kPointWidth = 0.044f;  // 1.1 checker diameters
inline constexpr float kPointLength = 0.2f;   // 5 checker diameters
inline constexpr float kBarWidth = 0.05f;
inline constexpr float kFieldHalfDepth = 0.23f;                            // |z| of the far and near edges
inline constexpr float kFieldHalfWidth = kBarWidth / 2 + 6 * kPointWidth;  // |x| of the left and right edges
inline constexpr float kFrameWidth = 0.02f;
inline constexpr float kTrayWidth = 0.06f;
inline constexpr float kTrayX = kFieldHalfWidth + kFrameWidth + kTrayWidth / 2;
inline constexpr float kTrayLength = 0.2f;

// x of the column c (0 next to the bar .. 5 at the edge) of the right half; the left half mirrors it.
constexpr float columnX(int c) { return kBarWidth / 2 + kPointWidth * (static_cast<float>(c) + 0.5f); }

// Base of the stack of point nr (0..25): the place of its first checker, at half a checker's height.
constexpr platform::Vec3 pointPosition(int nr) {
  constexpr float y = kChipHeight / 2;
  constexpr float farZ = kFieldHalfDepth - kChipWidth / 2;
  constexpr float barZ = kFieldHalfDepth - kChipWidth * 1.5f;
  if (nr == 0) return {0, y, barZ};
  if (nr == 25) return {0, y, -barZ};
  if (nr <= 6) return {columnX(6 - nr), y, farZ};    // 6 next to the bar .. 1 in the corner
  if (nr <= 12) return {-columnX(nr - 7), y, farZ};  // 7 next to the bar .. 12 in the corner
  if (nr <= 18) return {-columnX(18 - nr), y, -farZ};
  return {columnX(nr - 19), y, -farZ};  // 19 next to the bar .. 24 in the corner
}

// Place of the first checker in a tray: white's tray (25) near, black's tray (0) far; checkers stand on edge.
constexpr platform::Vec3 trayPosition(int trayNr) {
  constexpr float y = kChipWidth / 2;
  constexpr float z = kFieldHalfDepth - kChipHeight;
  return trayNr == 25 ? platform::Vec3{kTrayX, y, -z} : platform::Vec3{kTrayX, y, z};
}

}  // namespace board_geometry
