/*
 * Shows how a match stands after a game and leads on to the next game or the main menu. start
 * takes one of two paths: offline it adds the game to the score in Prefs, in expert mode it only
 * reads the points held by World. Both end in ShowStanding, which switches between the mid-match
 * and end-of-match views. Because opening the screen offline changes the stored score, start must
 * run once per game.
 */
#include "shell/results/tournament.h"

#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/results/match_score.h"
#include "shell/results/result_record.h"
#include "shell/results/result_seats.h"
#include "shell/results/win_rate.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized.h"
#include "shell/ui/ui_parts.h"

using namespace ui;

namespace {

// Points past the goal are not capped: 4 of 5 points plus a win worth 2 reads "6 / 5".
std::string Score(int points, int goal) { return std::to_string(points) + " / " + std::to_string(goal); }

}  // namespace

void Tournament::start() {
  W = World::getInstance();
  if (!W) {
    Debug::LogError("Match-score screen without the hub", LogContext{object().name()});
    return;
  }
  W->SetBlur(true);
  // An invitation closes this screen in the same way as the back button.
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<Tournament>(this)] {
    if (Tournament* screen = target.get()) screen->Back();
  });
  // Set once here; update, Neu and Back follow it, even if the global match flags change later.
  expert_ = WorldMatchFlags::multiplayer && WorldMatchFlags::expertMode;
  if (expert_) ShowExpertMatch();
  else ShowOfflineMatch();
  // Comes after the standing is shown, which may hide the next button, since only shown buttons
  // are spread.
  ArrangeButtons(object(), {"Panel/weiterButton", "Panel/btnBack"}, 300);
}

void Tournament::ShowOfflineMatch() {
  platform::SceneObject& root = object();
  const ResultSeats seats = ResultSeats::Current();
  const bool localWon = seats.local->color == W->WinnerColor;
  // Must come before the score texts below, which read the new totals from Prefs.
  const MatchStanding standing = AddGameToMatch(localWon, W->GameValue, W->CubeMultiplier);
  W->playSound(localWon ? Sounds::Win : Sounds::Loose);
  SetShown(root, "Panel/winner2", localWon);
  SetShown(root, "Panel/winner1", !localWon);
  seats.Show(root);
  SetText(root, "Panel/txtPoints1", Score(Prefs::pointsCPU, Prefs::pointsToWin));
  SetText(root, "Panel/txtPoints2", Score(Prefs::pointsPlayer, Prefs::pointsToWin));
  ShowStanding(standing.over, standing.won, Prefs::pointsToWin, true);
}

void Tournament::ShowExpertMatch() {
  platform::SceneObject& root = object();
  Debug::Log("My Points       : " + std::to_string(W->MyExpertPoints));
  Debug::Log("Opponent Points : " + std::to_string(W->OppExpertPoints));
  const ResultSeats seats = ResultSeats::Current();
  const bool localWon = seats.local->color == W->WinnerColor;
  W->playSound(localWon ? Sounds::Win : Sounds::Loose);
  SetShown(root, "Panel/winner2", localWon);
  SetShown(root, "Panel/winner1", !localWon);
  seats.Show(root);
  const MatchStanding standing = ExpertStanding(W->MyExpertPoints, W->OppExpertPoints);
  SetText(root, "Panel/txtPoints1", Score(W->OppExpertPoints, Globals::EXPERT_POINT_GOAL));
  SetText(root, "Panel/txtPoints2", Score(W->MyExpertPoints, Globals::EXPERT_POINT_GOAL));
  ShowStanding(standing.over, standing.won, Globals::EXPERT_POINT_GOAL, false);
}

void Tournament::ShowStanding(bool over, bool won, int pointsToWin, bool writeCounters) {
  platform::SceneObject& root = object();
  SetShown(root, "Panel/weiterButton", !over);
  SetShown(root, "Panel/InfoMidGame", !over);
  SetShown(root, "Panel/InfoEndGame", over);
  if (over) {
    if (writeCounters) {
      // Comes before the counters are read, so the record includes whatever this call stores in
      // them.
      Prefs::endGame(true, won);
      ShowRecord(root, RecordParts::Games("Panel/InfoEndGame"), Prefs::Store().getInt("Offline_WonTurnier", 0),
                 Prefs::Store().getInt("Offline_LostTurnier", 0));
    } else {
      SetShown(root, "Panel/InfoEndGame", false);  // no counters online
    }
    const std::string result = Localized(won ? "Gameresult_YouWon" : "Gameresult_YouLost");
    SetText(root, "Panel/headline", result, true);
    SetText(root, "Panel/InfoMidGame/info", result, true);
    SetText(root, "Panel/InfoMidGame/infoCrawford", "");
    return;
  }
  // Offline only, and ahead of the DoublingCubeEnabled query below, so the cube text describes the
  // coming game.
  if (writeCounters) Prefs::nextGame();
  services_->ResetTableCube();
  SetText(root, "Panel/InfoMidGame/infoCrawford",
          Localized(Prefs::DoublingCubeEnabled() ? "tournament_double_active" : "tournament_double_deactive"), true);
  SetText(root, "Panel/InfoMidGame/info", Localized("tournament_points_win") + " " + std::to_string(pointsToWin), true);
  SetText(root, "Panel/headline", Localized("tournament_score"), true);
}

void Tournament::update() {
  if (!expert_ || closing_) return;
  platform::SceneObject* next = object().child("Panel/weiterButton");
  // Once the match is over the next button is hidden, and there is nothing to lock.
  if (!next || !next->activeSelf()) return;
  // Asked again on each update, because the simulation's answer can come while the screen is open;
  // the button unlocks then.
  if (auto* button = next->getComponent<platform::Button>()) button->setInteractable(!services_->TablePending());
}

void Tournament::onDestroy() { World::UnsubscribeInvited(invitedToken_); }

void Tournament::Neu() {
  if (closing_) return;
  // Both branches ask for the next game of a match (2); only expert mode passes reset as true.
  if (expert_) services_->StartMatch(WorldMatchFlags::multiplayer, false, 2, true);
  else services_->StartMatch(false, false, 2, false);
}

void Tournament::Back() {
  if (closing_) return;
  // Set first, so a second press or an invitation during closing returns at once and update leaves
  // the button alone.
  closing_ = true;
  // Only expert mode has a relay room to leave, so the offline path skips this.
  if (expert_) services_->ShutDownSimulation();
  services_->RequestReturnToMainMenu();
  services_->ShowTableControls();
  if (W) W->SetBlur(false);
  runtime().unloadScene(scenes::Tournament);
}
