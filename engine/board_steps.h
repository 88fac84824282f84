#pragma once
// Checker steps on a board of 26 signed counts, shared by both engine hosts.
#include <array>
#include <string>

#include "engine/board.h"

namespace bg {

using Points = std::array<int, 26>;

inline void removeChecker(Points& point, int color, int from) { point[from] += color == kWhite ? -1 : 1; }

// Adds one checker of `color`; a lone opposing checker goes to its bar and the
// hit value grows by twice the pips that checker loses.
inline void placeChecker(Points& point, int& hitValue, int color, int to) {
  if (color == kWhite) {
    if (point[to] == -1) {
      point[to] = 1;
      point[25] -= 1;
      hitValue += 50 - 2 * to;
    } else {
      point[to] += 1;
    }
  } else {
    if (point[to] == 1) {
      point[to] = -1;
      point[0] += 1;
      hitValue += 2 * to;
    } else {
      point[to] -= 1;
    }
  }
}

// Applies a step; a target of 0 or 25 (or beyond) bears the checker off
// without touching the borne-off counts.
inline UnMove applyStep(Points& point, int& hitValue, int color, int from, int to) {
  const int target = to < 0 ? 0 : to > 25 ? 25 : to;
  UnMove undo{point[from], point[target], point[25], point[0], point[0], point[25], hitValue};
  removeChecker(point, color, from);
  if (target != 0 && target != 25) placeChecker(point, hitValue, color, target);
  return undo;
}

inline void revertStep(Points& point, int& hitValue, const UnMove& undo, int from, int to) {
  const int target = to < 0 ? 0 : to > 25 ? 25 : to;
  point[from] = undo.oldfrom;
  point[target] = undo.oldto;
  point[25] = undo.home0;
  point[0] = undo.home1;
  point[0] = undo.bar0;
  point[25] = undo.bar1;
  hitValue = undo.oldhitvalue;
}

inline int chipCount(const Points& point, int color, int pointNr) { return checkersOf(point[pointNr], color); }

// Whether `color` has a checker left on the board or its bar.
inline bool hasCheckersOnBoard(const Points& point, int color) {
  for (int count : point)
    if (checkersOf(count, color) > 0) return true;
  return false;
}

// Every checker of `color` still on the board stands in its home board.
inline bool allHome(const Points& point, int color) {
  if (color == kBlack) {
    if (point[25] < 0) return false;
    for (int i = 7; i <= 24; ++i)
      if (point[i] < 0) return false;
  } else {
    if (point[0] > 0) return false;
    for (int i = 1; i <= 18; ++i)
      if (point[i] > 0) return false;
  }
  return true;
}

inline int pipCount(const Points& point, int color) {
  int pips = 0;
  if (color == kWhite) {
    for (int i = 0; i <= 24; ++i)
      if (point[i] > 0) pips += point[i] * (25 - i);
  } else {
    for (int i = 1; i <= 25; ++i)
      if (point[i] < 0) pips += -point[i] * i;
  }
  return pips;
}

// 1 when the colour's checkers have passed every opposing checker, else 0.
inline int racePosition(const Points& point, int color) {
  if (color == kWhite) {
    int rear = -1;
    for (int i = 0; i <= 24 && rear < 0; ++i)
      if (point[i] > 0) rear = i;
    if (rear < 0) return 1;
    for (int i = rear + 1; i <= 25; ++i)
      if (point[i] < 0) return 0;
  } else {
    int rear = -1;
    for (int i = 25; i >= 1 && rear < 0; --i)
      if (point[i] < 0) rear = i;
    if (rear < 0) return 1;
    for (int i = rear - 1; i >= 0; --i)
      if (point[i] > 0) return 0;
  }
  return 1;
}

inline std::string joinPoints(const Points& point, const char* separator, bool trailing = false) {
  std::string text;
  for (int i = 0; i < 26; ++i) {
    if (i && !trailing) text += separator;
    text += std::to_string(point[i]);
    if (trailing) text += separator;
  }
  return text;
}

}  // namespace bg
