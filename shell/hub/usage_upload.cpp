/*
 * Reaches the uploader through the hub's runtime, so a call without a hub or without that service
 * logs an error and changes nothing.
 */
#include "shell/hub/usage_upload.h"

#include <string>

#include "config/debug.h"
#include "platform/analytics/event_upload.h"
#include "shell/hub/world.h"

void SetUsageUpload(bool on) {
  Debug::Log(std::string("SetUsageUpload: ") + (on ? "on" : "off"));
  World* world = World::getInstance();
  auto* uploader = world ? world->runtime().service<platform::analytics::EventUploader>() : nullptr;
  if (!uploader) {
    Debug::LogError("SetUsageUpload: no event upload in this program");
    return;
  }
  uploader->setEnabled(on);
}
