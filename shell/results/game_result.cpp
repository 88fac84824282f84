/*
 * Fills the result screen after a match and handles the ways out of it. The start method does the
 * whole display in one pass: points and seats, then the totals, then the buttons. At its end it
 * may start the next self-play match or go straight back for a waiting invitation. Back and
 * OpenOnlineScreen share closing_, so the first exit taken is the only one.
 */
#include "shell/results/game_result.h"

#include "config/debug.h"
#include "config/globals.h"
#include "platform/base/format.h"
#include "platform/runtime/runtime.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/popups/popup_data.h"
#include "shell/results/result_record.h"
#include "shell/results/result_seats.h"
#include "shell/results/win_rate.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized.h"
#include "shell/ui/ui_parts.h"

using namespace ui;

void GameResult::awake() { instance = this; }

void GameResult::start() {
  W = World::getInstance();
  if (!W) {
    Debug::LogError("Result screen without the hub", LogContext{object().name()});
    return;
  }
  platform::SceneObject& root = object();
  W->SetBlur(true);
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<GameResult>(this)] {
    if (GameResult* screen = target.get()) screen->Back();
  });

  const bool online = WorldMatchFlags::multiplayer;
  if (!online) {
    // Runs before the offline totals are read from the preferences below, so that any change it
    // makes to them is shown.
    Prefs::endGame(false, false);
    SetShown(root, "Panel/buttladder", false);
    SetShown(root, "Panel/butthistorie", false);
  }

  const ResultSeats seats = ResultSeats::Current();
  const bool localWon = seats.local->color == W->WinnerColor;
  const std::string gain = platform::concat("+", W->GameValue);
  W->playSound(localWon ? Sounds::Win : Sounds::Loose);
  // Both hot-seat players sit here: the title names the winner.
  const std::string title = GameData::isHotseatGame()
                                ? PlayerText(GameData::GetPlayerWithColor(W->WinnerColor).playername, "HSPlayer_Wins")
                                : Localized(localWon ? "Gameresult_YouWon" : "Gameresult_YouLost");
  SetText(root, "Panel/txtTitle", title, true);
  // Player 2 is the local seat on this screen: with a GameValue of 2 a local win shows "+2" there
  // and "0" at player 1, and a loss the reverse.
  SetText(root, "Panel/player2pointsgain", localWon ? gain : "0");
  SetText(root, "Panel/player1pointsgain", localWon ? "0" : gain);
  SetTextColor(root, "Panel/player2pointsgain", localWon ? kGain : kNoGain);
  SetTextColor(root, "Panel/player1pointsgain", localWon ? kNoGain : kGain);
  SetShown(root, "Panel/winner2", localWon);
  SetShown(root, "Panel/winner1", !localWon);
  seats.Show(root);

  if (online) {
    SetText(root, "Panel/txtonoff", Localized("Settings_Online"), true);
    won = W->onlinewon;
    lost = W->onlinelost;
  } else {
    SetText(root, "Panel/txtonoff", Localized("Settings_Offline"), true);
    won = Prefs::Store().getInt("Offline_Won", 0);
    lost = Prefs::Store().getInt("Offline_Lost", 0);
    // Clears the gains written above, so an offline match shows no points. It has to stay after
    // those writes.
    SetText(root, "Panel/player1pointsgain", "");
    SetText(root, "Panel/player2pointsgain", "");
  }

  // The login decides here, not the kind of match: without one even the offline totals stay
  // hidden, the ring stands at its value for no games, and both online buttons go. The won and
  // lost members keep their values for the self-play count below.
  if (services_->LoggedIn()) {
    ShowRecord(root, RecordParts::Games("Panel"), won, lost);
  } else {
    SetCount(root, "Panel/txtgameswinCell/txtgameswin", "");
    SetCount(root, "Panel/txtgameslostCell/txtgameslost", "");
    SetText(root, "Panel/wonCircleTrack/txtpercentwin", "0");
    SetRing(root, "Panel/wonCircleTrack/wonCircle", WinRate::Of(0, 0).ring);
    SetShown(root, "Panel/buttladder", false);
    SetShown(root, "Panel/butthistorie", false);
  }
  // Comes after the last change to which of these buttons are shown, so the row is laid out from
  // their final state.
  ArrangeButtons(root, {"Panel/btnNeu", "Panel/buttladder", "Panel/butthistorie", "Panel/btnBack"}, 250);

  if (Globals::SELF_PLAY_AI_TEST) {
    const int played = won + lost;
    Debug::LogVOSK(platform::concat("--- Games played ", played, " ->  ", won, " : ", lost));
    // The totals include earlier matches: 60 won and 39 lost make 99 and start another match,
    // while at 100 the run ends.
    if (played < 100) RestartLocal();
  }
  // Covers an invitation that is already waiting when the screen opens; the subscription above
  // handles one accepted while it is open.
  if (!services_->PendingInvitationRoom().empty()) Back();
}

void GameResult::onDestroy() {
  World::UnsubscribeInvited(invitedToken_);
  if (instance == this) instance = nullptr;
}

void GameResult::Neu() {
  if (!WorldMatchFlags::multiplayer) {
    RestartLocal();
    return;
  }
  // The wish for a new match is left on the hub, because Back unloads this screen.
  if (W) W->startNewMultiplayerGame = true;
  Back();
}

void GameResult::RestartLocal() { services_->StartMatch(false, false, 1, false); }

void GameResult::HighScore() { OpenOnlineScreen(scenes::Highscore); }

void GameResult::Historie() { OpenOnlineScreen(scenes::Matches); }

void GameResult::OpenOnlineScreen(const char* scene) {
  if (closing_ || !W) return;
  if (!services_->HasInternet()) {
    W->makeAlert(0, "", "PLAYFAB_NOINTERNET", true, PopupAlertData::OK_BUTTON, nullptr);
    return;
  }
  // A screen this build does not have: the result screen stays.
  if (runtime().sceneIndex(scene) < 0) {
    Debug::LogWarning(platform::concat("No screen ", scene, " in this build"), LogContext{object().name()});
    return;
  }
  // Set only after the checks above, so a refused press leaves the screen open and its buttons
  // working.
  closing_ = true;
  W->fromResultScreen = true;
  runtime().unloadScene(scenes::GameResult);
  runtime().loadScene(scene, platform::LoadMode::Additive);
}

void GameResult::Back() {
  if (closing_) return;
  closing_ = true;
  services_->RequestReturnToMainMenu();
  // Undoes the mark that OpenOnlineScreen sets. The steps on the hub are skipped without one, but
  // the services are still called and the screen still closes.
  if (W) W->fromResultScreen = false;
  services_->ShowTableControls();
  if (W) W->SetBlur(false);
  runtime().unloadScene(scenes::GameResult);
}
