#pragma once
// Easing curves: t in 0..1 to progress (0 at the start, 1 at the end;
// elastic and bounce curves pass beyond 1 on their way).
namespace platform {

enum class Ease { Linear, QuadInOut, QuartIn, CircInOut, ElasticInOut, BounceOut };

float applyEase(Ease ease, float t);

}  // namespace platform
