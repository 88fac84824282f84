#pragma once
// The positions one search has met. A level without random draws scores a
// position the same every time, and a score equal to the best so far never
// replaces it, so the search skips a position it has already scored, and a
// doublet's part-played position it has already searched from.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/board_steps.h"

namespace sim {

class SearchMemo {
 public:
  // Forgets every position (without clearing the table).
  void startSearch();
  // Whether the position (points, hit value, moves played, leaf or not) was
  // met before in this search; records it when not. Answers false, without
  // recording, when its part of the table is full.
  bool seen(const bg::Points& point, int hitValue, int played, bool leaf);

  // Room for the few thousand positions of the largest doublet searches.
  static constexpr size_t kSlots = size_t{1} << 13;

 private:
  using Key = std::array<uint64_t, 4>;
  static constexpr int kProbes = 16;
  std::vector<Key> table_;
  uint64_t stamp_ = 0;  // 24 bits, kept in the last key byte triple; 0 marks a free slot
};

}  // namespace sim
