#pragma once
// The app started headless for the usage-event tests: the event log read
// back by name and route, and play time stepped in whole seconds.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/usage_event.h"
#include "support/started_app.h"

class UsageApp : public StartedApp {
 protected:
  std::vector<platform::analytics::UsageEvent> events(std::string_view name = {}, std::string_view route = {}) {
    std::vector<platform::analytics::UsageEvent> found;
    for (auto& event : app->analytics().log().readAll())
      if ((name.empty() || event.name == name) && (route.empty() || event.route == route)) found.push_back(event);
    return found;
  }
  std::size_t count(std::string_view name, std::string_view route = {}) { return events(name, route).size(); }
  // Steps frames of one second each for the given seconds.
  void play(int seconds) {
    platform::Runtime& runtime = app->runtime();
    runtime.time().setMaximumDelta(1.0);
    for (int i = 0; i < seconds; ++i) runtime.step(1.0);
  }
  platform::KeyValueStore& store() { return app->store(); }
  // Ends the app and empties its data folder: the next start is a first start.
  void endAndWipe() {
    TearDown();
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry);
  }
  // The data folder as it is now, as a killed run would leave it (the store is saved at once).
  void snapshot(const TempFolder& into) {
    std::filesystem::copy(data.path(), into.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  // Ends the app without its quit and starts again on a snapshot.
  void restartFrom(const TempFolder& snapshotFolder) {
    endAndWipe();
    std::filesystem::copy(snapshotFolder.path(), data.path(), std::filesystem::copy_options::recursive);
    start();
  }
  void TearDown() override {
    StartedApp::TearDown();
    World::analytics_up = false;
  }
};
