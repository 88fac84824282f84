#pragma once
// The composition root: the scenes of the application, registered with the
// runtime in build order ("Main", index 0, with the hub objects, then the
// screens), and the links between the app's parts wired once.
#include "platform/runtime/runtime.h"

void RegisterAppScenes(platform::Runtime& runtime);
