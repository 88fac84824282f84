#pragma once
// Board numbering shared by the engine, the simulation and the table:
// points 0..25 hold signed counts (white positive, black negative). White
// (colour 0) moves up from its bar 0 and bears off at 25; black (colour 1)
// moves down from its bar 25 and bears off at 0.
namespace bg {

constexpr int kWhite = 0;
constexpr int kBlack = 1;
constexpr int kCheckersPerSide = 15;

constexpr int direction(int color) { return color == kWhite ? 1 : -1; }
constexpr int barOf(int color) { return color == kWhite ? 0 : 25; }
constexpr int homeOf(int color) { return color == kWhite ? 25 : 0; }

// Checkers of `color` on a point holding the signed count `count`.
constexpr int checkersOf(int count, int color) {
  return color == kWhite ? (count > 0 ? count : 0) : (count < 0 ? -count : 0);
}

// Whether `target` lies at or beyond the colour's bear-off side.
constexpr bool atOrBeyondHome(int color, int target) { return color == kWhite ? target >= 25 : target <= 0; }
constexpr bool beyondHome(int color, int target) { return color == kWhite ? target > 25 : target < 0; }

}  // namespace bg

// The record a step returns and its take-back consumes. Points 0 and 25 are
// each one colour's bar and the other's bear-off side, so home0 and bar1 (and
// home1 and bar0) name the same point: each pair is read at the same moment
// and holds the same count, kept under both names for the two uses.
struct UnMove {
  int oldfrom = 0;  // count of the source point
  int oldto = 0;    // count of the target point
  int home0 = 0;    // count of point 25
  int home1 = 0;    // count of point 0
  int bar0 = 0;     // count of point 0
  int bar1 = 0;     // count of point 25
  int oldhitvalue = 0;
};
