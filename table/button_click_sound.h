#pragma once
// Plays the button sound through the hub on every click of the button on the same object.
#include "platform/runtime/runtime.h"

class ButtonClickSound : public platform::Behaviour {
 public:
  void start() override;
};
