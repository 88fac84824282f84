#pragma once
// The scenes of the application, registered with the runtime in build order:
// "Main" (index 0) with the hub objects, then the screens.
#include <functional>

#include "platform/runtime/runtime.h"

// Builds more objects into "Main" after the hub's own (the composition root's parts).
using MainSceneParts = std::function<void(platform::Scene& main)>;

void RegisterAppScenes(platform::Runtime& runtime, MainSceneParts moreParts = {});
