#include "table/table_scene.h"

#include <string>

#include "online/relay_manager.h"
#include "platform/runtime/runtime.h"
#include "shell/match_start/game_loader.h"
#include "shell/match_start/runtime_config_container.h"
#include "simulation/editor_assets.h"
#include "table/board.h"
#include "table/board_geometry.h"
#include "table/game_scene.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"

namespace {

// Reference pixels per board unit of the top view, and the screen centre.
constexpr float kScale = 1400.0f;
constexpr float kCentreX = 640.0f, kCentreY = 360.0f;
constexpr float kPointDepth = -10.0f;  // below every canvas

float screenX(float x) { return kCentreX + x * kScale; }
float screenY(float z) { return kCentreY - z * kScale; }

}  // namespace

platform::ScreenRectangle PointScreenRect(int nr, bool home) {
  using namespace board_geometry;
  if (home) {
    const platform::Vec3 base = trayPosition(nr);
    const float width = kTrayWidth * kScale, length = kTrayLength * kScale;
    const float top = nr == 25 ? screenY(base.z) - length : screenY(base.z);
    return {screenX(base.x) - width / 2, top, width, length};
  }
  const platform::Vec3 base = pointPosition(nr);
  if (nr == 0 || nr == 25) {
    const float width = kBarWidth * kScale, length = kPointLength * kScale * 0.8f;
    return {screenX(base.x) - width / 2, screenY(base.z) - length / 2, width, length};
  }
  const float width = kPointWidth * kScale, length = kPointLength * kScale;
  const float edge = screenY(base.z) - (nr <= 12 ? kChipWidth / 2 * kScale : -kChipWidth / 2 * kScale);
  const float top = nr <= 12 ? edge : edge - length;
  return {screenX(base.x) - width / 2, top, width, length};
}

void BuildTableObjects(platform::Scene& scene) {
  platform::Runtime& runtime = scene.runtime();
  scene.createObject("RelayManager").addComponent<RelayManager>();
  platform::SceneObject& records = scene.createObject("RuntimeConfigContainer");
  sim::EditorAssets::Reference(records.addComponent<Vestra::RuntimeConfigContainer>().Config);
  scene.createObject("GameLoader").addComponent<GameLoader>();

  platform::SceneObject& boardObject = scene.createObject("Board");
  Board& board = boardObject.addComponent<Board>();
  board.board = &boardObject;
  auto makePoint = [&](const std::string& name, int nr, bool home) -> Point& {
    platform::SceneObject& object = runtime.createObject(name, &boardObject);
    object.transform().setPosition(home ? board_geometry::trayPosition(nr) : board_geometry::pointPosition(nr));
    Point& view = object.addComponent<Point>();
    view.init(nr, home);
    auto& target = object.addComponent<platform::ScreenRect>(PointScreenRect(nr, home), kPointDepth);
    platform::Ref<Point> ref(&view);
    target.onClicked = [ref](const platform::PointerEvent&) {
      Board* table = Board::getInstance();
      if (Point* p = ref.get(); p && table) table->onPointClicked(*p);
    };
    return view;
  };
  for (int i = 0; i < 26; ++i) board.point[static_cast<size_t>(i)] = &makePoint("Point" + std::to_string(i), i, false);
  board.home[0] = &makePoint("HomeW", 25, true);
  board.home[1] = &makePoint("HomeB", 0, true);
  for (int i = 0; i < 2; ++i)
    board.dice[static_cast<size_t>(i)] =
        &runtime.createObject("Dice" + std::to_string(i), &boardObject).addComponent<Dice>();
  game_scene::BuildPipCounters(scene, board);
}

void BuildGameScene(platform::Scene& scene) { game_scene::Build(scene); }
