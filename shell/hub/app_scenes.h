#pragma once
// The scenes of the application, registered with the runtime in build order:
// "Main" (index 0) with the hub objects, then the screens.
#include "platform/runtime/runtime.h"

void RegisterAppScenes(platform::Runtime& runtime);
