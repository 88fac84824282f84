#pragma once
// The local end-of-turn countdown: three seconds after the roll/commit button
// changed to its end-of-turn picture it presses the button, which commits the
// turn. It runs on the engine's frame time and sends nothing by itself.
#include <functional>

#include "config/globals.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"

class TurnTimer : public platform::Behaviour {
 public:
  bool active = false;
  float time = 0;      // milliseconds elapsed
  float lasttime = 0;  // engine time of the previous frame, milliseconds
  float maxTime = Globals::SIMULATION_RATE * 50.0f;
  platform::Ref<platform::SceneObject> timerObj;
  platform::Ref<platform::ImageView> image;
  // Called when the countdown has run out (the controls press the button).
  std::function<void()> onExpired;

  void Run();
  void Stop();
  void Init();
  void Pause();
  void Continue();
  void Set();

  void update() override;

 private:
  float nowMs() const;
};
