#pragma once
// One of the two dice on the table: it replays a recorded throw frame by
// frame, with its model turned inside the moving body so that the drawn value
// ends on top; the replay stretches the recording by 1.2 and follows the
// device's frame rate by skipping or repeating samples.
#include <cstddef>
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "table/dice_data.h"

class Dice3D : public platform::Behaviour {
 public:
  static constexpr float kStretch = 1.2f;

  int diceNumber = 0;  // 0 the first die, 1 the second: "top"[diceNumber], "d0" or "d1"
  int value = 0;       // the value shown
  bool samplePlaying = false;
  float rollStart = 0, rollEnd = 0;
  int mColor = -1;                              // the colour applied to the model, -1 none
  platform::Vec3 p;                             // the start position of white's throws (black's mirrors it)
  platform::Ref<platform::SceneObject> shadow;  // the shadow that follows the body

  // The sample shown at time now of a replay from start to end over count samples
  // (rounded to the nearest, halves to even); count or more once the replay has run its course.
  static std::size_t ReplayIndex(float now, float start, float end, std::size_t count);
  // How long a recording of that duration replays at the given speed (the test runs speed it up).
  static float ReplaySeconds(float recorded, float speed);

  // Starts the replay of dd showing value, at time now.
  void Roll(const DiceData& dd, int value, float now, float speed);
  // To the start position of a colour's throw (0 white, 1 black).
  void Reset(int color);
  // The model's colour (0 white, 1 black).
  void setMaterial(int color);
  // Shows or hides the die and its shadow.
  void Show(bool shown);
  bool shown() const { return object().activeSelf(); }

  void update() override;

 private:
  void place(const DiceData::SampleData& sample);
  std::vector<DiceData::SampleData> samples_;
};
