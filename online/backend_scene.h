#pragma once
// Puts the backend manager into the first scene (the composition root calls it).
#include "platform/runtime/runtime.h"

// Adds the "BackendManager" object to "Main"; build it after the hub.
void AddBackendManager(platform::Scene& main);
