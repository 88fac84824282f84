#pragma once
// A screen or popup that the back key can close: the hub finds it in the
// screen's scene and calls OnBack.
#include "platform/runtime/component.h"

class BackHandler : public platform::Behaviour {
 public:
  virtual void OnBack() = 0;
};
