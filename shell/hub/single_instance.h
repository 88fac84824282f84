#pragma once
// The single-instance rule of the hub's objects: the first one becomes the
// instance and is kept across scene loads; a later one destroys its own object.
#include "platform/runtime/runtime.h"

// True when self is now the instance; false (its object destroyed) for a duplicate.
template <class T>
bool ClaimSingleInstance(T*& instance, T* self) {
  if (instance && instance != self) {
    self->object().destroy();
    return false;
  }
  instance = self;
  self->object().keepAcrossLoads();
  return true;
}
