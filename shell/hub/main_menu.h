#pragma once
// The main menu scene's root: hands its canvas to the hub and shows itself.
#include "platform/runtime/component.h"

class MainMenu : public platform::Behaviour {
 public:
  void start() override;
};
