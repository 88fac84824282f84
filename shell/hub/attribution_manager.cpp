/*
 * Keeps one live instance, which reads its configuration and may request the push permission in
 * awake, then starts attribution and sends events in start. The stored version decides between a
 * first run, an update and a plain start.
 */
#include "shell/hub/attribution_manager.h"

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/analytics/attribution.h"
#include "platform/device/device_info.h"
#include "platform/files/resources.h"
#include "shell/hub/notification_permission.h"
#include "shell/hub/single_instance.h"
#include "shell/hub/world.h"
#include "shell/settings/prefs.h"

AttributionManager* AttributionManager::Instance() { return instance; }

void AttributionManager::awake() {
  if (!ClaimSingleInstance(instance, this)) {
    // Remembered because start can still run on this object; without the flag the events would go
    // out twice.
    duplicate_ = true;
    return;
  }
  // With the resource absent or not a JSON object, both keys stay empty and start goes on with an
  // empty key.
  if (auto* resources = runtime().service<platform::files::Resources>())
    if (auto settings = resources->readJson("Attribution/AttributionSettings"); settings && settings->is_object()) {
      devKey = settings->value("developerKey", "");
      iosAppId = settings->value("iosAppId", "");
    }
  if (!Globals::NEW_PUSHPOPUP) {
    StartPush();
  } else if (Prefs::Store().getInt("prevs_PnHint", 0) == 1) {
    Debug::Log("Starte Push...");
    StartPush();
  }
}

void AttributionManager::start() {
  if (duplicate_) return;
  auto* attribution = runtime().service<platform::analytics::Attribution>();
  if (!attribution) {
    Debug::LogError("AttributionManager: no attribution service");
    return;
  }
  attribution->start(devKey);
  attribution->sendEvent("custom_open", {{"value_open", "1"}});
  auto* device = runtime().service<platform::device::DeviceInfo>();
  const std::string version = device ? device->appVersion() : std::string();
  platform::KeyValueStore& store = Prefs::Store();
  if (!store.hasKey("prevs_version")) {
    // No stored version means a first run: it is marked as a new user and sends no update event.
    store.setInt("new_user_0", 1);
    store.setString("prevs_version", version);
    store.save();
    return;
  }
  if (store.getString("prevs_version") != version) {
    store.setString("prevs_version", version);
    store.save();
    attribution->sendEvent("custom_update", {{"value_update", version}});
  }
}

void AttributionManager::StartPush() { startRoutine(NotificationPermissionRequest(runtime())); }

void AttributionManager::onDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live instance.
  if (instance == this) instance = nullptr;
}
