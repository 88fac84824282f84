/*
 * Creates the table's objects and wires them to the Board component, which holds pointers to the
 * points, trays and dice made here. Nearly everything on the table is a child of the board object,
 * so it moves and turns with it. The order matters where a later step reads what an earlier one
 * set, as with the dice bodies handed to the dice creator. Taps run from a tap area through its
 * click handler to the Board instance current at that moment.
 */
#include "table/table_scene.h"

#include <string>

#include "online/relay_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "shell/match_start/game_loader.h"
#include "shell/match_start/runtime_config_container.h"
#include "simulation/editor_assets.h"
#include "table/board.h"
#include "table/board_geometry.h"
#include "table/cube_view.h"
#include "table/dice3d.h"
#include "table/dice_creator.h"
#include "table/game_scene.h"
#include "table/game_ui.h"
#include "table/models/table_models.h"
#include "table/point_tap_area.h"

void BuildTableObjects(platform::Scene& scene) {
  platform::Runtime& runtime = scene.runtime();
  scene.createObject("RelayManager").addComponent<RelayManager>();
  platform::SceneObject& records = scene.createObject("RuntimeConfigContainer");
  sim::EditorAssets::Reference(records.addComponent<Vestra::RuntimeConfigContainer>().Config);
  scene.createObject("GameLoader").addComponent<GameLoader>();

  platform::SceneObject& boardObject = scene.createObject("Board");
  Board& board = boardObject.addComponent<Board>();
  board.board = &boardObject;
  table_models::TableModels::shared().addBoard(boardObject);
  auto makePoint = [&](const std::string& name, int nr, bool home) -> Point& {
    platform::SceneObject& object = runtime.createObject(name, &boardObject);
    object.transform().setPosition(home ? board_geometry::trayPosition(nr) : board_geometry::pointPosition(nr));
    Point& view = object.addComponent<Point>();
    view.init(nr, home);
    auto& target = object.addComponent<PointTapArea>(nr, home);
    // The handler holds a Ref and looks the board up on each click, so a click after the point or
    // the table has gone does nothing instead of using a dangling pointer.
    platform::Ref<Point> ref(&view);
    target.onClicked = [ref] {
      Board* table = Board::getInstance();
      if (Point* p = ref.get(); p && table) table->onPointClicked(*p);
    };
    return view;
  };
  for (int i = 0; i < 26; ++i) board.point[static_cast<size_t>(i)] = &makePoint("Point" + std::to_string(i), i, false);
  // The trays reuse the numbers 25 and 0 of the two bar points, so only the home flag tells a tray
  // from a bar.
  board.home[0] = &makePoint("HomeW", 25, true);
  board.home[1] = &makePoint("HomeB", 0, true);
  for (int i = 0; i < 2; ++i) {
    Dice& die = runtime.createObject("Dice" + std::to_string(i), &boardObject).addComponent<Dice>();
    board.dice[static_cast<size_t>(i)] = &die;
    // The die on the table, hidden until a roll; white's throws start beside the right half.
    const std::string name = "Dice3D" + std::to_string(i + 1);
    platform::SceneObject& body = runtime.createObject(name, &boardObject);
    table_models::TableModels::shared().addDie(body, 0);
    Dice3D& replay = body.addComponent<Dice3D>();
    replay.diceNumber = i;
    // The two dice start 0.05 apart, at z = -0.025 and z = 0.025.
    replay.p = {board_geometry::kFieldHalfWidth * 0.6f, 0.08f, (static_cast<float>(i) - 0.5f) * 0.05f};
    // The shadow is looked up by name among the board's children, not the die's, and only after
    // addDie has run for this body.
    replay.shadow = boardObject.child(name + table_models::kShadow);
    replay.Show(false);
    die.body = &replay;
  }
  DiceCreator& creator = boardObject.addComponent<DiceCreator>();
  // Needs the loop above, which sets the body of each die.
  for (size_t i = 0; i < 2; ++i) creator.dice[i] = board.dice[i]->body;
  platform::SceneObject& cube = runtime.createObject("Cube", &boardObject);
  table_models::TableModels::shared().addCube(cube);
  cube.addComponent<CubeView>().Show(0, -1, 0);
  game_scene::BuildPipCounters(scene, board);
}

void BuildGameScene(platform::Scene& scene) { game_scene::Build(scene); }
