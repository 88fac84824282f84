#pragma once
// The composition root: the scenes of the application, registered with the
// runtime in build order ("Main", index 0, with the hub objects, then the
// screens), and the links between the app's parts wired once.
#include <functional>

#include "platform/runtime/runtime.h"

// Builds more objects into "Main" after the hub's own (the backend manager of the game).
using MainSceneParts = std::function<void(platform::Scene& main)>;

void RegisterAppScenes(platform::Runtime& runtime, MainSceneParts moreParts = {});
