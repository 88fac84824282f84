#pragma once
// The one object of a kind: the first behaviour to wake registers and stays
// across scene loads; a later one destroys its own object.
#include "platform/runtime/scene_object.h"

namespace ShareModule {

// Registers self in slot when it is free (true); otherwise destroys self's object (false).
template <class T>
bool ClaimSingleInstance(T& self, T*& slot) {
  if (slot && slot != &self) {
    self.object().destroy();
    return false;
  }
  slot = &self;
  self.object().keepAcrossLoads();
  return true;
}

// Frees the slot when self holds it; call from onDestroy.
template <class T>
void ReleaseSingleInstance(const T& self, T*& slot) {
  if (slot == &self) slot = nullptr;
}

}  // namespace ShareModule
