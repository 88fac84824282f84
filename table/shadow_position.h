#pragma once
// Keeps a shadow under the object it belongs to: when it starts and every
// frame (after the object has moved) the shadow takes that object's place on
// the table; its own height above the table stays.
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"

class ShadowPosition : public platform::Behaviour {
 public:
  platform::Ref<platform::SceneObject> schattenObject;

  // Moves the shadow under the object now.
  void setDicePos();

  void start() override { setDicePos(); }
  void lateUpdate() override { setDicePos(); }
};
