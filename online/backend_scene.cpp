/*
 * Creates one object in the given scene and attaches the manager component to it.
 */
#include "online/backend_scene.h"

#include "online/backend_manager.h"

void AddBackendManager(platform::Scene& main) { main.createObject("BackendManager").addComponent<BackendManager>(); }
