/*
 * Runs an alert from its scene's start to its single answer. start() takes the alert's own
 * parameter block, fills the panel and, for a finished online game, picks the result line and has
 * the points booked. Each button goes through close(), which succeeds once, and only then through
 * the answer, so a second press has no effect. The file-wide `latest` tracks the alert that
 * instance() returns.
 */
#include "shell/popups/popup_alert.h"

#include <utility>
#include <vector>

#include "config/debug.h"
#include "shell/hub/scene_names.h"
#include "shell/match/game_data.h"
#include "shell/popups/popup_buttons.h"
#include "shell/popups/popup_view.h"
#include "shell/popups/popups.h"
#include "shell/texts/localized.h"

namespace {

constexpr int kWhite = 0;
constexpr int kBlack = 1;

// The points of a finished game as the backend books them: white's seat
// first, then black's; a loser scores 0, a winner the game's value, a seat
// that neither won nor lost adds nothing.
std::vector<int> PointsList(int gameValue) {
  // With a game value of 48, white lost and black won gives {0, 48}. If neither seat has lost or
  // won, the list stays empty.
  std::vector<int> points;
  for (int color : {kWhite, kBlack}) {
    const sim::EndState state = GameData::GetPlayerWithColor(color).endState;
    if (state == sim::EndState::Lost) points.push_back(0);
    if (state == sim::EndState::Win) points.push_back(gameValue);
  }
  return points;
}

LatestPopup<PopupAlert> latest;

}  // namespace

PopupAlert* PopupAlert::instance() { return latest.get(); }

// Clears the open alert's own copy of the answers; the shared block keeps whatever was set there.
void PopupAlert::DelDelegates() {
  if (PopupAlert* alert = instance()) {
    alert->data_.ok = nullptr;
    alert->data_.ignore = nullptr;
  }
}

// The block must be taken first, since everything after it reads data_. A counter above 0 marks
// the game-over variant, which endOfOnlineGame() relies on further down.
void PopupAlert::start() {
  data_ = popups_->takeAlertBlock(*object().scene());
  latest.opened(*this);
  isGameOver_ = data_.counter > 0;
  life_.open(*popups_, data_.blur);

  platform::SceneObject& root = object();
  popupview::SetBlur(root, data_.blur);
  popupview::SetText(root, "Panel/headline", data_.headline);
  popupview::SetText(root, "Panel/txt", data_.text);

  const PopupButtons buttons = PopupButtons::For(data_.buttons);
  popupview::ShowOkCancel(root, buttons);
  if (buttons.ignore) {
    popupview::SetShown(root, "Panel/btn_ignore", true);
    popupview::SetText(root, "Panel/btn_ignore/ignoreText", Localized(PopupButtons::ignoreKey));
  } else if (!isGameOver_) {
    // The game-over scene is built with this button already inactive, so only the plain alert has
    // to hide it.
    popupview::SetShown(root, "Panel/btn_ignore", false);
  }
  if (popups_->hub().TableInView()) popupview::PlaceBelowTheBoard(root);
  popupview::ArrangeButtons(root);

  std::string textsmall = data_.textsmall;
  if (popups_->hub().Online()) {
    textsmall = endOfOnlineGame(std::move(textsmall));
  } else {
    currentGrund = sim::EndReason::Normal;
  }
  popupview::SetText(root, "Panel/txt2", std::move(textsmall));
}

// Records the end reason for any online alert, but changes the text and books points only for the
// game-over variant. GivenUp keeps the text passed in, while a normal end clears it.
std::string PopupAlert::endOfOnlineGame(std::string textsmall) {
  PopupHub& hub = popups_->hub();
  currentGrund = hub.EndReason();
  if (!isGameOver_) return textsmall;
  switch (currentGrund) {
    case sim::EndReason::Normal: textsmall.clear(); break;
    case sim::EndReason::Timeout: textsmall = Localized("End_Timeout"); break;
    case sim::EndReason::Quit: textsmall = Localized("End_Quit"); break;
    case sim::EndReason::GivenUp: break;
  }
  if (hub.LoggedIn()) hub.ReportPoints(PointsList(hub.GameValue()));
  return textsmall;
}

void PopupAlert::ok() {
  if (close(true)) answer(1);
}

void PopupAlert::okGameover() {
  if (close(false)) answer(1);
}

void PopupAlert::cancel() {
  // Checks isOpen() first so that a closed alert does not ask the hub about the game.
  if (isOpen() && close(!popups_->hub().GameOver())) answer(0);
}

void PopupAlert::ignore() {
  if (!close(false)) return;
  // Takes the callback out before calling it, so it cannot run twice. The OK answer is dropped as
  // well, because ignoring already settles the alert.
  if (OnIgnorePressed ignored = std::exchange(data_.ignore, nullptr)) ignored();
  data_.ok = nullptr;
}

void PopupAlert::CloseWithoutAnswer() {
  data_.ok = nullptr;
  data_.ignore = nullptr;
  close(false);
}

bool PopupAlert::close(bool showTableControls) {
  // This is the gate for all buttons: when the popup has ended already, neither the controls nor
  // the count of open alerts is touched again.
  if (!life_.close(*this)) return false;
  if (showTableControls) popups_->hub().ShowTableControls();
  if (object().scene() && object().scene()->name() == scenes::PopupGameover) Debug::Log("Unloade PopupGameover");
  latest.closed(*this, popups_->openAlerts());
  popups_->alertClosed();
  return true;
}

void PopupAlert::answer(int value) {
  data_.ignore = nullptr;
  if (OnPressed answered = std::exchange(data_.ok, nullptr)) answered(value);
}

void PopupAlert::onDestroy() {
  // Unloaded by someone else: nothing is answered, but the blur and fast
  // rendering must not stay behind.
  if (!life_.isOpen()) return;
  life_.abandon();
  popups_->alertClosed();
}
