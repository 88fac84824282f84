/*
 * Tests the replay of a recorded throw: the sample chosen for a time, the length of the replay,
 * and the turn that makes the recording end on the drawn value. The first two are worked out by
 * static functions; the rest need a body with a die model on it, added before Roll is called.
 */
#include "table/dice3d.h"

#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "support/runtime_driver.h"
#include "table/dice_faces.h"
#include "table/models/table_models.h"

namespace {

struct IndexCase {
  const char* name;
  float now, start, end;
  std::size_t count, index;
};

TEST(Dice3DReplay, PicksTheNearestSampleForTheTimeRoundingHalvesToEven) {
  // The index is the elapsed share of the replay times the count: (11 - 10) / (12 - 10) * 100 =
  // 50. A result equal to the count means the replay is over, and a time before the start is held
  // at 0.
  const IndexCase cases[] = {
      {"AtTheStart", 10, 10, 12, 100, 0},
      {"HalfWay", 11, 10, 12, 100, 50},
      {"AHalfRoundsDownToEven", 0.5f, 0, 4, 4, 0},
      {"AHalfRoundsUpToEven", 1.5f, 0, 4, 4, 2},
      {"AnotherHalfRoundsDownToEven", 2.5f, 0, 4, 4, 2},
      {"AtTheEndIsPastTheLastSample", 12, 10, 12, 100, 100},
      {"AnEmptyReplayIsOverAtOnce", 10, 10, 10, 5, 5},
      {"BeforeTheStartIsTheFirstSample", 9, 10, 12, 100, 0},
  };
  for (const IndexCase& c : cases) EXPECT_EQ(Dice3D::ReplayIndex(c.now, c.start, c.end, c.count), c.index) << c.name;
}

TEST(Dice3DReplay, LastsOnePointTwoTimesTheRecordingWhateverTheFrameRate) {
  EXPECT_FLOAT_EQ(Dice3D::ReplaySeconds(1.5f, 1), 1.8f);
  EXPECT_FLOAT_EQ(Dice3D::ReplaySeconds(1.5f, 10), 0.18f);
  EXPECT_FLOAT_EQ(Dice3D::ReplaySeconds(1.5f, 0), 1.8f) << "no speed set plays at the normal speed";
  EXPECT_FLOAT_EQ(Dice3D::ReplaySeconds(1.5f, -3), 1.8f);
  for (double frame : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
    platform::Runtime runtime;
    platform::SceneObject& body = runtime.createObject("Dice3D1");
    table_models::TableModels::shared().addDie(body, 0);
    Dice3D& die = body.addComponent<Dice3D>();
    DiceData dd;
    dd.time = 1;
    dd.top = {3, 5};
    // The samples move x from 0 to 0.059 in steps of 0.001 with no rotation, so the resting place
    // shows that the last sample was applied.
    for (int i = 0; i < 60; ++i) dd.dice0.push_back({0.001f * float(i), 0.013f, 0, 0, 0, 0, 1});
    RuntimeDriver driver(runtime, frame);
    driver.step();
    die.Roll(dd, 6, float(runtime.time().time()), 1);
    int frames = 0;
    while (die.samplePlaying && frames < 1000) driver.step(), ++frames;
    // A recording of 1 s must play for 1.2 s; two frames of slack, 0.067 s at 30 frames a second,
    // cover the stepping.
    EXPECT_NEAR(frames * frame, 1.2, 2 * frame) << "frame " << frame;
    EXPECT_FLOAT_EQ(body.transform().position().x, 0.059f) << "rests on the last sample";
  }
}

TEST(Dice3DReplay, TurnsTheModelSoThatTheDrawnValueEndsOnTop) {
  platform::Runtime runtime;
  DiceData dd;
  dd.time = 1;
  dd.top = {3, 5};
  dd.dice0 = {{0, 0.013f, 0, 0, 0, 0, 1}};
  dd.dice1 = {{0.05f, 0.013f, 0, 0, 0, 0, 1}};
  // The recording ends with 3 and 5 on top, while 6 and 2 are drawn, so each die needs a turn of
  // its own.
  const struct {
    int diceNumber, value;
    platform::Vec3 euler;
  } cases[] = {{0, 6, {90, 0, 0}}, {1, 2, {0, 180, 0}}};
  for (const auto& c : cases) {
    platform::SceneObject& body = runtime.createObject("Dice3D");
    table_models::TableModels::shared().addDie(body, 0);
    Dice3D& die = body.addComponent<Dice3D>();
    die.diceNumber = c.diceNumber;
    die.Roll(dd, c.value, 0, 1);
    // The correction sits on the child model, apart from the body that the samples move.
    const platform::Vec3 got = body.child(table_models::kModel)->transform().localEulerAngles();
    const platform::Quat expected = platform::Quat::euler(c.euler);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_GT(std::abs(dot(platform::Quat::euler(got), expected)), 0.999f) << "die " << c.diceNumber;
  }
}

}  // namespace
