/*
 * Checks easing curves, spline paths, tween chains and keyframe tracks, stepping time by hand so
 * that no real clock is involved. The tween tests hand legs to a Tweener, call update() with a
 * game-time step and a real-time step, and then look at local variables that the legs write
 * through callbacks. Those callbacks capture the locals by reference, so the locals have to be
 * alive at each update(). The handle that start() returns is used to pause, loop, destroy or query
 * a chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween.h"

using namespace platform;

namespace {

// Times outside 0 to 1 are clamped first, so -3 gives the start of the curve and 4 its end.
TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease ease :
       {Ease::Linear, Ease::QuadInOut, Ease::QuartIn, Ease::CircInOut, Ease::ElasticInOut, Ease::BounceOut}) {
    EXPECT_NEAR(applyEase(ease, 0), 0, 1e-5) << int(ease);
    EXPECT_NEAR(applyEase(ease, 1), 1, 1e-5) << int(ease);
    EXPECT_NEAR(applyEase(ease, -3), 0, 1e-5) << "clamped below";
    EXPECT_NEAR(applyEase(ease, 4), 1, 1e-5) << "clamped above";
  }
}

TEST(EasingTest, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the usual formulas. QuadInOut at 0.25 is 2 * 0.25^2 = 0.125, and 0.75
  // mirrors it to 1 - 0.125 = 0.875. QuartIn at 0.5 is 0.5^4 = 0.0625. BounceOut first touches 1
  // at 1 / 2.75, and at 0.5 it is inside the second bounce: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 =
  // 0.765625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::QuadInOut, 0.25f, 0.125f},   {Ease::QuadInOut, 0.75f, 0.875f},
      {Ease::QuartIn, 0.5f, 0.0625f},  {Ease::CircInOut, 0.5f, 0.5f},      {Ease::ElasticInOut, 0.5f, 0.5f},
      {Ease::BounceOut, 1 / 2.75f, 1}, {Ease::BounceOut, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-4) << int(c.ease) << " at " << c.t;
  // The elastic curve swings past both ends.
  float lowest = 1, highest = 0;
  for (int i = 0; i <= 100; ++i) {
    lowest = std::min(lowest, applyEase(Ease::ElasticInOut, float(i) / 100));
    highest = std::max(highest, applyEase(Ease::ElasticInOut, float(i) / 100));
  }
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(highest, 1.05f);
}

TEST(SplineTest, PassesThroughItsPointsAtAnEvenSpeed) {
  const Spline path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  EXPECT_TRUE(nearlyEqual(path.at(0), {0, 0, 0}));
  EXPECT_TRUE(nearlyEqual(path.at(1), {2, 0, 0}));
  EXPECT_TRUE(nearlyEqual(path.at(0.5f), {1, 1, 0}, 1e-2f)) << "the middle point, halfway along a symmetric path";
  // The straight lines between the three points already add up to 2 * sqrt(2), about 2.83.
  EXPECT_GT(path.length(), 2.8f);
  // Equal steps of t cover (nearly) equal distances.
  const float first = distance(path.at(0), path.at(0.1f)), later = distance(path.at(0.45f), path.at(0.55f));
  // A tenth of the way at the end of the path is compared with a tenth around its middle.
  EXPECT_NEAR(first, later, 0.02f);
  // A path of one point stays at that point whatever t is.
  EXPECT_TRUE(nearlyEqual(Spline({{3, 4, 5}}).at(0.7f), {3, 4, 5}));
}

// A value the tweens drive through callbacks.
struct Target {
  Vec3 position;
  Quat rotation = Quat::identity();
  float alpha = 1;
};

TEST(TweenTest, LegsRunInOrderAndCallBackAsTheyEnd) {
  Tweener tweener;
  Target target;
  std::vector<std::string> calls;
  auto get = [&] { return target.position; };
  auto set = [&](Vec3 p) { target.position = p; };
  std::vector<TweenLeg> legs;
  legs.push_back(TweenLeg(0.1f).move(get, set, {0, 1, 0}).onComplete([&] { calls.push_back("up"); }));
  legs.push_back(TweenLeg(0.4f).move(get, set, {4, 1, 0}).onComplete([&] { calls.push_back("across"); }));
  auto tween = tweener.start(std::move(legs));
  tween->onComplete([&] { calls.push_back("end"); });

  tweener.update(0.05f, 0.05f);
  // Half of the first leg's 0.1 s has passed, so y is halfway from 0 to 1; a leg without a named
  // ease runs linearly.
  EXPECT_TRUE(nearlyEqual(target.position, {0, 0.5f, 0}));
  // This step ends leg 1 and carries the remaining 0.1 s into leg 2, which starts from where leg 1 ended.
  tweener.update(0.15f, 0.15f);
  EXPECT_EQ(calls, std::vector<std::string>{"up"});
  // The 0.1 s carried over is a quarter of the second leg's 0.4 s, so x is a quarter of the way
  // from 0 to 4.
  EXPECT_TRUE(nearlyEqual(target.position, {1, 1, 0}));
  EXPECT_EQ(tween->currentLeg(), 1u);
  tweener.update(1.0f, 1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"up", "across", "end"}));
  EXPECT_TRUE(nearlyEqual(target.position, {4, 1, 0}));
  EXPECT_EQ(tween->state(), TweenState::Complete) << "a finished chain stays readable";
  EXPECT_EQ(tweener.activeCount(), 0u);
}

TEST(TweenTest, StartValuesAreReadWhenTheLegBegins) {
  Tweener tweener;
  float alpha = 1;
  // The getter is called at the first step, not in start(). The fade therefore runs from 0.5 to 0
  // and stands at 0.25 halfway; had it read the 1 at the start call, it would stand at 0.5.
  auto tween = tweener.start(TweenLeg(1).fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0));
  alpha = 0.5f;  // changed after the start call, before the first step
  tweener.update(0.5f, 0.5f);
  EXPECT_NEAR(alpha, 0.25f, 1e-5);
}

// The value runs from 0 to 10 in one second: 0.2 s gives 2, the 0.5 s spent paused adds nothing,
// and 0.3 s more gives 5.
TEST(TweenTest, PausedAndDestroyedChainsStop) {
  Tweener tweener;
  float value = 0;
  int completed = 0;
  auto tween = tweener.start(TweenLeg(1).value(0, 10, [&](float v) { value = v; }));
  tween->onComplete([&] { ++completed; });
  tweener.update(0.2f, 0.2f);
  tween->pause();
  EXPECT_EQ(tween->state(), TweenState::Paused);
  tweener.update(0.5f, 0.5f);
  EXPECT_NEAR(value, 2, 1e-4) << "no progress while paused";
  // A paused chain still counts as active; it has stopped moving but can be resumed.
  EXPECT_TRUE(tween->isActive());
  tween->resume();
  tweener.update(0.3f, 0.3f);
  EXPECT_NEAR(value, 5, 1e-4);
  tween->destroy();
  tweener.update(1.0f, 1.0f);
  EXPECT_NEAR(value, 5, 1e-4);
  EXPECT_EQ(completed, 0) << "a destroyed chain calls nothing";
  EXPECT_EQ(tween->state(), TweenState::Destroyed);
}

TEST(TweenTest, UnscaledTweensFollowRealTime) {
  Tweener tweener;
  float scaled = 0, unscaled = 0;
  tweener.start(TweenLeg(1).value(0, 1, [&](float v) { scaled = v; }));
  tweener.start(TweenLeg(1).value(0, 1, [&](float v) { unscaled = v; }), TweenTime::Unscaled);
  // The first argument is the scaled step, the second the real one. A chain started with
  // TweenTime::Unscaled moves by the second, so it goes on while the other stands still.
  tweener.update(0, 0.25f);  // the game is paused (time scale 0)
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.25f, 1e-5);
}

TEST(TweenTest, RotatesByQuaternionAndByEulerAngles) {
  Tweener tweener;
  Target target;
  Vec3 euler{0, 0, 0};
  tweener.start(
      TweenLeg(1, Ease::CircInOut)
          .rotate([&] { return target.rotation; }, [&](Quat q) { target.rotation = q; }, Quat::euler(0, 120, 0))
          .rotateEuler([&] { return euler; }, [&](Vec3 e) { euler = e; }, {0, 360, -180}));
  tweener.update(0.5f, 0.5f);
  // CircInOut passes through 0.5 at half time, so the turn of 120 degrees stands at 60.
  EXPECT_NEAR(angleBetween(target.rotation, Quat::euler(0, 60, 0)), 0, 0.1f);
  EXPECT_TRUE(nearlyEqual(euler, {0, 180, -90}, 1e-3f)) << "Euler angles run the whole way, past 180";
  tweener.update(0.5f, 0.5f);
  EXPECT_NEAR(angleBetween(target.rotation, Quat::euler(0, 120, 0)), 0, 0.1f);
}

TEST(TweenTest, FollowsASplineWhileTurning) {
  Tweener tweener;
  Target target;
  const Spline path({{0, 0.02f, 0}, {0.5f, 0.32f, 0.5f}, {1, 0.02f, 1}});
  std::vector<float> heights;
  tweener.start(TweenLeg(0.4f).moveAlong(path, [&](Vec3 p) {
    target.position = p;
    heights.push_back(p.y);
  }));
  // Eight steps of 0.05 s fill the 0.4 s of the leg, and the fourth falls on the middle of the
  // path.
  for (int i = 0; i < 8; ++i) tweener.update(0.05f, 0.05f);
  EXPECT_TRUE(nearlyEqual(target.position, {1, 0.02f, 1}));
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 0.3f) << "the arc rises through the raised middle point";
}

TEST(TweenTest, CallbacksMayDestroyOrStartTweens) {
  Tweener tweener;
  // Declared ahead of the legs so that the callback can capture it. It is filled by start() below,
  // and no callback runs before update(), so the callback finds a valid handle.
  TweenHandle first;
  int secondSteps = 0;
  std::vector<TweenLeg> legs;
  legs.push_back(TweenLeg(0.1f).onComplete([&] {
    first->destroy();  // a chain ending itself from its own callback
    tweener.start(TweenLeg(1).value(0, 1, [&](float) { ++secondSteps; }));
  }));
  legs.push_back(TweenLeg(0.1f).onComplete([] { FAIL() << "the second leg must not run"; }));
  first = tweener.start(std::move(legs));
  // One step of 0.5 s is long enough for both 0.1 s legs, so the second leg stays out because of
  // destroy() and not for lack of time.
  tweener.update(0.5f, 0.5f);
  EXPECT_EQ(first->state(), TweenState::Destroyed);
  EXPECT_EQ(secondSteps, 0) << "a tween started in a callback waits for the next update";
  tweener.update(0.1f, 0.1f);
  EXPECT_EQ(secondSteps, 1);
}

TEST(TweenTest, LoopsAndInstantLegs) {
  Tweener tweener;
  int rounds = 0;
  auto tween = tweener.start(TweenLeg(0.5f).onComplete([&] { ++rounds; }));
  tween->setLoops(3);
  // Three rounds of 0.5 s need 1.5 s, and a single step of 10 s has to run all of them and stop at
  // three.
  tweener.update(10, 10);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(tween->state(), TweenState::Complete);

  int forever = 0;
  auto endless = tweener.start(TweenLeg(0).onComplete([&] { ++forever; }));
  // Zero loops means endless. Together with a leg of no length, no round uses up the step, so
  // update() must break off by itself for this test to get past the next line.
  endless->setLoops(0);
  tweener.update(0.1f, 0.1f);  // must return
  EXPECT_GE(forever, 1);
  EXPECT_TRUE(endless->isRunning());
}

// The pulse goes from 1 up to 1.2 at 0.5 s and back to 1 at 1 s, so it reads 1.1 at both 0.25 and
// 0.75. The fade ends at 0.5 s and stays at 1 while the leg runs on for the longer track.
TEST(KeyframeTest, TracksInterpolateAndHoldTheirEnds) {
  // Both start at -1, a value neither track produces, so the checks at the end also show that the
  // callbacks ran.
  float alpha = -1, scale = -1;
  KeyframeTrack fade({{0, 0}, {0.5f, 1}}, [&](float v) { alpha = v; });
  KeyframeTrack pulse({{0, 1}, {0.5f, 1.2f}, {1, 1}}, [&](float v) { scale = v; });
  EXPECT_NEAR(pulse.sample(0.25f), 1.1f, 1e-5);
  EXPECT_NEAR(pulse.sample(7), 1, 1e-5);
  std::vector<KeyframeTrack> tracks{fade, pulse};
  Tweener tweener;
  tweener.start(keyframeLeg(std::move(tracks)));
  tweener.update(0.75f, 0.75f);
  EXPECT_NEAR(alpha, 1, 1e-5) << "the shorter track holds its last value";
  EXPECT_NEAR(scale, 1.1f, 1e-5);
}

}  // namespace
