// The table's cameras: the switch between the menu camera and the board
// camera of the colour the board is turned to, and the turn to a colour.
#include "config/debug.h"
#include "platform/base/format.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "table/board.h"
#include "table/camera_switch.h"
#include "table/render_speed.h"

namespace {

// The animator on the hub's main camera; none before the hub wakes.
CameraAnimator* MainCameraAnimator() {
  World* world = World::getInstance();
  platform::SceneObject* camera = world ? world->mainCamera.get() : nullptr;
  return camera ? camera->getComponent<CameraAnimator>() : nullptr;
}

}  // namespace

void Board::setBoardCamera() {
  Debug::Log("Board.setBoardCamera");
  if (CameraAnimator* animator = MainCameraAnimator()) {
    animator->SetBoardColor(currentBoardColor);
    ::setBoardCamera(*animator, GameData::isHotseatGame());
  }
}

void Board::setMenuCamera() {
  Debug::Log("Board.setMenuCamera");
  const float now = static_cast<float>(runtime().time().time());
  if (CameraAnimator* animator = MainCameraAnimator()) {
    ::setMenuCamera(*animator, GameData::isHotseatGame(), cameraStartTime, now);
    // The hot-seat bool and the game bool are both let go: the menu pose follows either.
    animator->SetBool("Game", false);
    animator->SetBool("HotSeat", false);
  } else {
    cameraStartTime = now;
  }
}

bool Board::CameraIsPlaying() const {
  return ::CameraIsPlaying(cameraStartTime, static_cast<float>(runtime().time().time()));
}

void Board::SetRenderSpeed(const sim::Frame& frame) {
  World* world = World::getInstance();
  if (!world) return;
  RenderDemand demand;
  demand.rolling = frame.global().CurrentTurn.Status == sim::TurnStatus::Rolling;
  demand.checkerMoving = Status::Chip == ChipStatus::Moving;
  demand.matchStarting = !GameLoader::ready;
  demand.forcedByHub = world->ForceFastRendering;
  demand.directionArrowShown = false;  // the playing-direction arrows are not in the controls yet
  ::SetRenderSpeed(*world, demand);
}

void Board::RotateBoard(int color) {
  Debug::Log(platform::concat("Board.RotateBoard ", color));
  if (CameraAnimator* animator = MainCameraAnimator()) animator->SetBoardColor(color);
}
