/*
 * Lays the cube out afresh each frame from the match's verified frame and keeps no state of its
 * own. The place and the board's turn go on this object and the face's angles on its child model,
 * so neither rotation overwrites the other.
 */
#include "table/cube_view.h"

#include "online/relay_manager.h"
#include "table/board.h"
#include "table/cube_faces.h"
#include "table/models/table_models.h"
#include "table/table_dimensions.h"

platform::Vec3 CubeView::Place(int owner) {
  const float y = table_dimensions::kCubeSize / 2 + 0.0004f;
  if (owner < 0) return {0, y, 0};
  // Taken: on the bar towards the owner's side (white's near, -z), clear of the checkers waiting there.
  constexpr float z = 0.07f;
  return {0, y, owner == 0 ? -z : z};
}

platform::Quat CubeView::Turn(int boardColor) {
  // The right-hand turn applies first: it tips the viewer's side up, and the board's half turn
  // then spins the cube about the vertical.
  return platform::Quat::euler(0, boardColor == 0 ? 0 : 180, 0) * platform::Quat::euler(90, 0, 0);
}

void CubeView::Show(int multiplier, int owner, int boardColor) {
  const auto euler = cube_faces::cubeEuler(multiplier);
  platform::SceneObject* model = object().child(table_models::kModel);
  // A multiplier without a face, such as 0 or 3, hides the cube.
  const bool shown = euler && model;
  if (model) table_models::TableModels::setShown(*model, shown);
  // The shadow is a sibling, found by this object's name plus a suffix, so hiding the model does
  // not hide it.
  if (platform::SceneObject* parent = object().parent())
    if (platform::SceneObject* shadow = parent->child(object().name() + table_models::kShadow))
      table_models::TableModels::setShown(*shadow, shown);
  if (!shown) return;
  object().transform().setLocalPosition(Place(owner));
  object().transform().setLocalRotation(Turn(boardColor));
  model->transform().setLocalEulerAngles(*euler);
}

void CubeView::lateUpdate() {
  RelayManager* relay = RelayManager::Instance();
  const sim::Frame* frame = relay && relay->SimulationRunning() ? relay->Runner().verifiedFrame() : nullptr;
  const Board* board = Board::getInstance();
  if (!frame || !frame->global().Cube.Doubling) {
    Show(0, -1, 0);
    return;
  }
  const sim::Cube& cube = frame->global().Cube;
  // A centred cube shows 64, as a real cube in the middle does.
  Show(cube.Multiplier <= 1 ? 1 : cube.Multiplier, cube.Multiplier <= 1 ? -1 : cube.Color,
       board ? board->currentBoardColor : 0);
}
