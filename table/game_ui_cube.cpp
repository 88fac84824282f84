// The doubling cube of the in-game controls: the offer and its confirmation,
// the shown decision, the cube's face and its state between games.
#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/base/format.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/match/game_data.h"
#include "shell/popups/popup_alert.h"
#include "shell/settings/prefs.h"
#include "table/board.h"
#include "table/cube_faces.h"
#include "table/game_ui.h"

namespace {

std::string text(std::string_view key) {
  LocalizationManager* texts = LocalizationManager::Instance();
  return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

}  // namespace

void GameUI::cubePressed() {
  Board* board = Board::getInstance();
  World* world = World::getInstance();
  if (statusCube != ButtonStatus::Available || !board || !board->vframe || !world) return;
  const int offered = board->vframe->global().Cube.Multiplier * 2;
  world->makeAlert(0, text("Popup_cube_headline"), platform::format(text("Popup_cube"), offered), false, 2,
                   [this](int answer) { cubeCheck(answer); });
}

void GameUI::cubeCheck(int answer) {
  if (answer != 1) return;
  const Vestra::Player* me = GameData::GetMe();
  if (Board* board = Board::getInstance(); board && me) board->CubeRequest(me->color);
}

void GameUI::verdoppelnNO(int) {
  Board* board = Board::getInstance();
  World* world = World::getInstance();
  if (board && world) board->ShutDownSimulation(true, world->endReason, WorldMatchFlags::expertMode);
}

void GameUI::SetCubeDecision(const sim::Frame& f, bool showRequester) {
  const sim::Cube& c = f.global().Cube;
  World* world = World::getInstance();
  if (c.Decision == 1) {
    if (!WorldMatchFlags::multiplayer) {
      Prefs::cubeMultiplier = c.Multiplier;
      Prefs::cubeColor = c.Color;
      Prefs::SavePrefs();
    }
    SetCubeRotation(c.Multiplier);
    if (world) world->makeAlert(0, "Popup_information", "Popup_cube_ok", true, 1, [this](int a) { verdoppelnOK(a); });
    // Play goes on at once: the notice must not cover the turn it announces for longer than a short notice.
    startRoutine(CloseNoticeAfterItsTime());
    return;
  }
  if (showRequester && world)
    world->makeAlert(0, "Popup_information", "Popup_cube_no", true, 1, [this](int a) { verdoppelnNO(a); });
  if (world) world->GivenUp = true;
}

platform::Routine GameUI::CloseNoticeAfterItsTime() {
  // The alert's scene starts a frame after it was asked for.
  PopupAlert* notice = nullptr;
  for (int frame = 0; frame < 10 && !(notice = PopupAlert::instance()); ++frame) co_await platform::nextFrame();
  if (!notice) co_return;
  const platform::Ref<PopupAlert> shown(*notice);
  co_await platform::seconds(Globals::ALERT_WAIT);
  if (PopupAlert* open = shown.get(); open && open == PopupAlert::instance()) open->ok();
}

void GameUI::SetCubeRotation(int multiplier) {
  const auto angles = cube_faces::cubeEuler(multiplier);
  if (!angles) return;
  cubeMultiplierShown = multiplier;
  if (platform::SceneObject* rotator = cubeRotator.get()) rotator->transform().setLocalEulerAngles(*angles);
  // The 2D cube shows the face the model turns to the player: 64 while the cube is centred at 1.
  if (platform::TextView* face = cubeText.get()) face->setText(std::to_string(multiplier == 1 ? 64 : multiplier));
}

void GameUI::resetTournamentElements() {
  const bool enabled = Prefs::DoublingCubeEnabled();
  if (platform::Button* button = cube.get()) button->object().setActive(enabled);
  if (platform::SceneObject* marker = cubeMarker.get()) marker->setActive(false);
  if (enabled) SetCubeRotation(WorldMatchFlags::multiplayer ? 1 : Prefs::cubeMultiplier);
}
