/*
 * Measures the curve once at 16 samples per segment and stores the running length at each. at()
 * looks a wanted length up in that table and turns it back into a segment and a position within
 * it, which evens out the speed.
 */
#include "platform/tween/spline.h"

#include <algorithm>

namespace platform {

Spline::Spline(std::vector<Vec3> points) : points_(std::move(points)) {
  // Without a segment the table stays empty and length() is 0, which at() handles apart.
  if (points_.size() < 2) return;
  const std::size_t segments = points_.size() - 1;
  table_.push_back(0);
  Vec3 previous = points_.front();
  for (std::size_t s = 0; s < segments; ++s)
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const Vec3 p = onSegment(s, float(i) / kSamplesPerSegment);
      table_.push_back(table_.back() + distance(previous, p));
      previous = p;
    }
}

// The curve runs from p1 to p2 as u goes from 0 to 1; the outer points only shape it. At the ends
// the missing neighbour is replaced by the end point itself.
Vec3 Spline::onSegment(std::size_t segment, float u) const {
  const std::size_t last = points_.size() - 1;
  const Vec3 p0 = points_[segment == 0 ? 0 : segment - 1];
  const Vec3 p1 = points_[segment];
  const Vec3 p2 = points_[std::min(segment + 1, last)];
  const Vec3 p3 = points_[std::min(segment + 2, last)];
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vec3 Spline::at(float t) const {
  if (points_.empty()) return Vec3::zero();
  if (points_.size() == 1 || length() <= 0) return points_.front();
  t = std::clamp(t, 0.0f, 1.0f);
  const float wanted = t * length();
  const auto upper = std::lower_bound(table_.begin(), table_.end(), wanted);
  // At t = 0 the search gives entry 0; raising it to 1 keeps index - 1 valid.
  const std::size_t index = std::max<std::size_t>(1, std::size_t(upper - table_.begin()));
  if (index >= table_.size()) return points_.back();
  const float before = table_[index - 1], after = table_[index];
  // Samples at the same place have equal lengths, which would divide by zero.
  const float within = after > before ? (wanted - before) / (after - before) : 0;
  const float sample = float(index - 1) + within;  // in samples from the start
  // Index 20 with within 0.5 is sample 19.5: segment 1, u = 3.5 / 16. The limit puts the very last
  // sample at u = 1 of the last segment, not in one past it.
  const std::size_t segment = std::min(points_.size() - 2, std::size_t(sample / kSamplesPerSegment));
  return onSegment(segment, (sample - float(segment * kSamplesPerSegment)) / kSamplesPerSegment);
}

}  // namespace platform
