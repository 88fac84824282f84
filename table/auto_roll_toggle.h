#pragma once
// A seat's automatic-roll switch of the game scene: flips the seat's
// automatic roll and, for the seat whose switch it is, the stored setting.
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"

class AutoRollToggle : public platform::Behaviour {
 public:
  bool rechts = true;  // the switch of seat 0; seat 1 otherwise
  platform::Ref<platform::ImageView> image;

  // The switch was pressed.
  void Toggle();
  // Shows the on or off picture for a seat's value.
  void ShowValue(int autoroll);
};
