#pragma once
// A smooth path through points (a uniform Catmull-Rom curve with
// the end points repeated), walked at an even speed: at(t) for t in 0..1
// follows the path's length, not its segments.
#include <vector>

#include "platform/runtime/vec_math.h"

namespace platform {

class Spline {
 public:
  explicit Spline(std::vector<Vec3> points);

  Vec3 at(float t) const;  // t clamped to 0..1; the only point for a single-point path
  float length() const { return table_.empty() ? 0 : table_.back(); }
  const std::vector<Vec3>& points() const { return points_; }

 private:
  Vec3 onSegment(std::size_t segment, float u) const;
  std::vector<Vec3> points_;
  std::vector<float> table_;  // path length at each sample
  static constexpr int kSamplesPerSegment = 16;
};

}  // namespace platform
