/*
 * Shows three won-lost records: offline games and offline matches from the settings store at once,
 * the online one when the backend answers. start draws the offline columns and blanks the online
 * one, then asks for the statistics if the player is logged in. StatsOk later fills the online
 * column, while StatsError puts the noData panel in its place. The closing_ flag, set in Back,
 * makes late answers and repeated closing do nothing.
 */
#include "shell/results/statistiken.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/results/result_record.h"
#include "shell/results/win_rate.h"
#include "shell/settings/prefs.h"
#include "shell/ui/ui_parts.h"

using namespace ui;

namespace {

// These paths must match the part names given in BuildStatistic; the order is won, lost, percent,
// ring.
const RecordParts kOnline{"Panel/onlinedata/txtwononlineCell/txtwononline",
                          "Panel/onlinedata/txtlostonlineCell/txtlostonline",
                          "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozent",
                          "Panel/onlinedata/wonCircleOnlineTrack/wonCircleOnline"};
// Kept apart because RecordParts has no field for the sign, so ShowRecord does not write it.
constexpr const char* kOnlineSign = "Panel/onlinedata/wonCircleOnlineTrack/txtwononlineprozentchar";
const RecordParts kOffline{
    "Panel/offline/txtwonofflineCell/txtwonoffline", "Panel/offline/txtlostofflineCell/txtlostoffline",
    "Panel/offline/wonCircleOfflineTrack/txtwonofflineprozent", "Panel/offline/wonCircleOfflineTrack/wonCircleOffline"};
const RecordParts kMatches{"Panel/turnier/txtwonofflineturnierCell/txtwonofflineturnier",
                           "Panel/turnier/txtlostofflineturnierCell/txtlostofflineturnier",
                           "Panel/turnier/wonCircleOfflineTurnierTrack/txtwonofflineturnierprozent",
                           "Panel/turnier/wonCircleOfflineTurnierTrack/wonCircleOfflineTurnier"};

}  // namespace

void Statistiken::awake() { instance = this; }

void Statistiken::start() {
  W = World::getInstance();
  platform::SceneObject& root = object();
  if (W) W->SetBlur(true);
  isInvited = false;
  for (const RecordParts* parts : {&kOnline, &kOffline, &kMatches}) {
    SetRing(root, parts->ring, 0);
    SetCount(root, parts->won, "0");
    SetCount(root, parts->lost, "0");
  }
  platform::KeyValueStore& store = Prefs::Store();
  offlinewon = store.getInt("Offline_Won", 0);
  offlinelost = store.getInt("Offline_Lost", 0);
  offlinewonturnier = store.getInt("Offline_WonTurnier", 0);
  offlinelostturnier = store.getInt("Offline_LostTurnier", 0);
  onlinewon = onlinelost = 0;
  // The callback holds a Ref and tests it, so a notice that finds the screen gone does nothing.
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<Statistiken>(this)] {
    if (Statistiken* screen = target.get()) screen->OnInvited();
  });
  DrawOffline();
  // Asked for once the screen stands, so that an answer that comes at once
  // (no network) is not drawn over by the opening.
  if (services_->LoggedIn()) services_->GetStatistics(World::StatsOk, World::StatsError);
}

void Statistiken::onDestroy() {
  World::UnsubscribeInvited(invitedToken_);
  // Cleared only if it still points here, so a newer screen that has already set it stays
  // registered.
  if (instance == this) instance = nullptr;
}

void Statistiken::DrawOffline() {
  platform::SceneObject& root = object();
  // Empty rather than 0, so the online column shows no result before the answer is in.
  SetCount(root, kOnline.won, "");
  SetCount(root, kOnline.lost, "");
  SetText(root, kOnline.percent, "");
  SetText(root, kOnlineSign, "");
  SetShown(root, "Panel/onlinedata", true);
  SetShown(root, "Panel/noData", false);
  const WinRate games = ShowRecord(root, kOffline, offlinewon, offlinelost);
  Debug::Log("won: " + std::to_string(games.percent) + " " + std::to_string(games.ring));
  const WinRate matches = ShowRecord(root, kMatches, offlinewonturnier, offlinelostturnier);
  Debug::Log("Turnier won: " + std::to_string(matches.percent) + " " + std::to_string(matches.ring));
}

void Statistiken::DrawOnline() {
  platform::SceneObject& root = object();
  // Without network only the percentage, sign and ring are cleared; the two counts are left as
  // last drawn.
  if (!services_->HasInternet()) {
    SetText(root, kOnline.percent, "");
    SetText(root, kOnlineSign, "");
    SetRing(root, kOnline.ring, 0);
    return;
  }
  SetText(root, kOnlineSign, "%");
  const WinRate rate = ShowRecord(root, kOnline, onlinewon, onlinelost);
  Debug::Log("online won: " + std::to_string(onlinewon) + " online lost: " + std::to_string(onlinelost) +
             " prozentwon: " + std::to_string(rate.ring));
}

void Statistiken::StatsOk(const PlayerStatistics& statistics) {
  if (closing_) return;
  onlinewon = StatisticValue(statistics, "wins");
  onlinelost = StatisticValue(statistics, "losses");
  DrawOnline();
}

void Statistiken::StatsError(const std::string& report) {
  if (closing_) return;
  SetShown(object(), "Panel/noData", true);
  SetShown(object(), "Panel/onlinedata", false);
  DrawOnline();
  Debug::Log("Statistics error: " + (report.empty() ? std::string("no network") : report));
}

void Statistiken::Back() {
  // The hub is needed below to choose the next screen, so without it this one stays open.
  if (closing_ || !W) return;
  closing_ = true;
  runtime().unloadScene(scenes::Statistic);
  // Opened from the result screen, it returns there; otherwise an invitation leads to the main
  // menu and a plain close to the profile.
  if (W->fromResultScreen) runtime().loadScene(scenes::GameResult, platform::LoadMode::Additive);
  else if (isInvited) W->ShowHauptmenu();
  else runtime().loadScene(scenes::Profil, platform::LoadMode::Additive);
}

void Statistiken::OnInvited() {
  if (W && !W->fromResultScreen) {
    // Set before Back, which reads it to choose the main menu over the profile.
    isInvited = true;
    W->DeletePopups();
    Back();
    return;
  }
  // Reached when the player came from the result screen or there is no hub: the invitation is
  // dropped and the screen stays.
  services_->ForgetInvitation();
}
