#pragma once
// The scene component that holds the match start record. The scene points its
// asset references at the project's assets; every start overwrites the fields
// it writes and leaves the others as the previous start left them.
#include "platform/runtime/runtime.h"
#include "simulation/runtime_config.h"

namespace Vestra {

class RuntimeConfigContainer : public platform::Behaviour {
 public:
  sim::RuntimeConfig Config;
};

}  // namespace Vestra
