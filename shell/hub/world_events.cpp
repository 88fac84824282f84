// The hub's usage events: the one routing point to analytics and attribution,
// the first-games and game events of a match, and the win events.
#include <climits>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/attribution.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"

namespace {

const char* boolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void World::AddEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& parameters,
                     bool withAttribution) {
  // While analytics_up is false the event is dropped for analytics, not queued; attribution does
  // not depend on that flag and still gets its copy when withAttribution is true.
  if (analytics_up)
    if (auto* analytics = runtime().service<platform::analytics::Analytics>()) analytics->logEvent(name, parameters);
  if (withAttribution) SendAttribution(name, parameters);
}

void World::SendAttribution(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) {
  if (auto* attribution = runtime().service<platform::analytics::Attribution>()) attribution->sendEvent(name, values);
}

// The stored keys decide which event is due, and a call sends at most one. With an empty store the
// first call sends StartFirstGame; later calls return early until the key FinishFirstGame is
// present, then one sends StartSecondGame and the calls after it send nothing.
void World::UpdateStartStatistics() {
  Debug::Log("World.UpdateStartStatistics");
  platform::KeyValueStore& store = Prefs::Store();
  const char* event = nullptr;
  if (!store.hasKey("StartFirstGame")) event = "StartFirstGame";
  else if (!store.hasKey("StartSecondGame") && store.hasKey("FinishFirstGame")) event = "StartSecondGame";
  if (!event) return;
  // The key is stored before the event goes out, so a run that ends in between loses the event
  // instead of sending it again at the next match.
  store.setInt(event, 1);
  store.save();
  AddEvent(event, {{"multiplayer", boolText(multiplayer)}}, true);
}

void World::AddGameEvent(bool start, bool online) {
  std::vector<std::pair<std::string, std::string>> parameters = {
      {"Mode", online ? "Online" : "Offline"},
      {"Settings_Sounds", std::to_string(Prefs::gameSound)},
      {"Settings_Vibrations", std::to_string(Prefs::gameVibrationen)},
      {"Settings_ShowMoves", std::to_string(Prefs::gameShowMoves)},
      {"Settings_AutoEnd", std::to_string(Prefs::gameAutomaticEnd)},
      {"Settings_AutoRoll", std::to_string(Prefs::gameAutomaticRoll)},
      {"Settings_ShowPointsWin", std::to_string(Prefs::gamePip)},
      {"Settings_AnimSpeed", std::to_string(Prefs::chipAnimation)},
  };
  // Only the end event carries Won. It compares colours, so WinnerColor must already be set when
  // the end is reported; when GetMe gives null it reads "0".
  if (!start) {
    const Vestra::Player* me = GameData::GetMe();
    parameters.emplace_back("Won", me && me->color == WinnerColor ? "1" : "0");
  }
  AddEvent(start ? "EventGamestarted" : "EventGameended", parameters, true);
}

void World::SendNewEvent(int event) {
  if (event != Globals::EVENT_WON) return;
  platform::KeyValueStore& store = Prefs::Store();
  // A negative stored count is taken as 0, so -3 becomes 1 after this win.
  const int before = std::max(0, store.getInt("event_games_won", 0));
  const int won = before == INT_MAX ? INT_MAX : before + 1;  // saturates
  store.setInt("event_games_won", won);
  store.save();
  SendAttribution("win_1_game", {{"value", "1"}});
  // A stored 0 gives won = 1 and sends win_1_game alone; a stored 1 gives 2 and sends both events,
  // as do larger counts.
  if (won > 1) SendAttribution("win_2_game", {{"value", "1"}});
}

void World::OnTokenReceived(std::string_view token) {
  if (auto* attribution = runtime().service<platform::analytics::Attribution>()) attribution->setUninstallToken(token);
}

void World::onConversionDataSuccess(std::string_view) { Debug::LogAPP("Attribution: conversion data"); }
void World::onConversionDataFail(std::string_view) { Debug::LogAPP("Attribution: conversion data failed"); }
void World::onAppOpenAttribution(std::string_view) { Debug::LogAPP("Attribution: app-open attribution"); }
void World::onAppOpenAttributionFailure(std::string_view) { Debug::LogAPP("Attribution: app-open attribution failed"); }
