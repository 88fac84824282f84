#pragma once
// One colour's pip counter: shows the count beside its label and walks towards
// a new value one pip at a time with a click, every count taking 0.8 seconds in all.
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"

class PipCounter : public platform::Behaviour {
 public:
  bool active = false;
  int color = 0;
  float lastTime = 0;
  float tickTime = 0;
  int currentPip = 0;
  int sollPip = 0;
  bool initialized = false;
  platform::Ref<platform::TextView> tmpText;
  platform::Ref<platform::SceneObject> label;  // the pip symbol beside the count, hidden while it is blank
  int clicks = 0;                              // diagnostics: steps taken

  // Hands over a new count: at once with force or as the first value, else counted.
  void set(int pip, bool force);
  // Blanks the counter; the next value counts up from 0 unless forced.
  void reset();

  void update() override;

 private:
  void show(int pip);
  float now() const;
};
