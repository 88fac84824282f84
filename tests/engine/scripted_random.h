#pragma once
// A random source for tests: answers from a script (then its last value),
// clamped into the asked range, and counts the draws.
#include <algorithm>
#include <vector>

#include "engine/random_source.h"

class ScriptedRandom : public sim::RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> script = {0}) : script_(std::move(script)) {}
  int random2(int low, int high) override {
    const int value = script_[std::min(draws, static_cast<int>(script_.size()) - 1)];
    ++draws;
    ranges.push_back({low, high});
    return std::clamp(value, low, high);
  }
  int draws = 0;
  struct Range {
    int low, high;
    bool operator==(const Range&) const = default;
  };
  std::vector<Range> ranges;

 private:
  std::vector<int> script_;
};
