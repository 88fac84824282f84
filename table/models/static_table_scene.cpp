/*
 * Builds a still picture of the table from a setup and draws it. buildTableScene creates the
 * board, checkers, markers, dice and cube as objects in the given runtime and returns only the
 * camera and light; drawTableScene then collects the objects from that same runtime. Checkers come
 * first, because rings and markers depend on the top checker and height recorded for each point.
 * The position decides where checkers stand, while dice rest where the recorded throw ended.
 */
#include "table/models/static_table_scene.h"

#include <cstdlib>

#include "platform/view/scene_view.h"
#include "platform/view/view.h"
#include "table/board_geometry.h"
#include "table/cube_faces.h"
#include "table/dice_faces.h"
#include "table/models/table_models.h"
#include "table/point.h"
#include "table/shadow_position.h"
#include "table/table_cameras.h"
#include "table/table_dimensions.h"

namespace table_models {

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;
namespace bg = board_geometry;

int stackLayer(int k) { return Point::StackLayer(false, k); }

Vec3 stackSlot(int nr, int k, bool tray) {
  // Slots count from 1, and the slot's offset is added to the base position of the point or tray.
  return (tray ? bg::trayPosition(nr) : bg::pointPosition(nr)) + Point::SlotOffset(nr, tray, k);
}

TableScene buildTableScene(platform::Runtime& runtime, const TableSceneSetup& setup) {
  const TableModels& models = TableModels::shared();
  SceneObject& table = runtime.createObject("Table");
  SceneObject& board = runtime.createObject("Board", &table);
  models.addBoard(board);

  auto addChecker = [&](int color, Vec3 at, Quat rotation, int layer) -> SceneObject& {
    SceneObject& chip = runtime.createObject(color == 0 ? "ChipW(Clone)" : "ChipB(Clone)", &board);
    models.addChecker(chip, color);
    chip.transform().setLocalPosition(at);
    chip.transform().setLocalRotation(rotation);
    TableModels::setLayer(chip, layer);
    // Above the first layer a checker's shadow falls on the checkers below, where it is not seen.
    if (layer > TableModels::checkerLayer(0)) TableModels::setShown(*chip.child(kShadow), false);
    return chip;
  };
  // An empty point keeps a null top, which the rings check below.
  std::array<SceneObject*, 26> top{};
  std::array<int, 26> height{};
  for (int nr = 0; nr < 26; ++nr) {
    // The sign is the colour and the size is the count: -5 puts five checkers of colour 1 on the
    // point. At 0 the loop does not run, so the colour chosen then has no effect.
    const int count = std::abs(setup.position[std::size_t(nr)]);
    const int color = setup.position[std::size_t(nr)] > 0 ? 0 : 1;
    // Each pass overwrites top, so the last checker placed is the one that can show a ring.
    for (int k = 1; k <= count; ++k)
      top[std::size_t(nr)] =
          &addChecker(color, stackSlot(nr, k, false), Quat::identity(), TableModels::checkerLayer(stackLayer(k)));
    height[std::size_t(nr)] = count;
  }
  // Borne-off checkers stand on their edge in the trays, without shadows.
  for (auto [tray, count, color] : {std::tuple{25, setup.whiteBorneOff, 0}, std::tuple{0, setup.blackBorneOff, 1}})
    for (int k = 1; k <= count; ++k) {
      // Tray checkers all use the lowest checker layer, for which addChecker leaves the shadow on;
      // that is why it is switched off separately below.
      SceneObject& chip =
          addChecker(color, stackSlot(tray, k, true), Quat::euler(90, 0, 0), TableModels::checkerLayer(0));
      TableModels::setShown(*chip.child(kShadow), false);
    }
  // Numbers outside 0 to 25 and points without checkers are passed over.
  for (int nr : setup.ringOn)
    if (nr >= 0 && nr < 26 && top[std::size_t(nr)]) TableModels::setShown(*top[std::size_t(nr)]->child(kRing), true);
  for (const TableSceneSetup::Marker& marker : setup.markers) {
    if (marker.point < 0 || marker.point > 25) continue;
    // A marker takes the next free slot and counts as part of the pile: over two checkers the
    // first marker gets slot 3 and a second one slot 4.
    const int k = ++height[std::size_t(marker.point)];
    SceneObject& object = runtime.createObject("ChipMarker(Clone)", &board);
    models.addTargetMarker(object);
    // Half a checker's height below the slot's position, then 0.0005 up, so that the marker does
    // not share a plane with what lies there.
    object.transform().setLocalPosition(stackSlot(marker.point, k, false) + Vec3{0, -bg::kChipHeight / 2 + 0.0005f, 0});
    TableModels::setLayer(object, TableModels::checkerLayer(stackLayer(k)));
    TableModels::setShown(*object.child(kIllegal), marker.illegal);
  }

  if (setup.throwData) {
    for (int die = 0; die < 2; ++die) {
      const auto& samples = setup.throwData->GetSampleData(die);
      // A die without samples is left out; reading its last sample below needs at least one.
      if (samples.empty()) continue;
      SceneObject& body = runtime.createObject(die == 0 ? "Dice1" : "Dice2", &table);
      models.addDie(body, setup.diceColor);
      // The last sample is the pose in which the throw ended.
      body.transform().setPosition(samples.back().position());
      body.transform().setRotation(samples.back().rotation());
      const int landed = setup.throwData->top[std::size_t(die)];
      // Only the model inside the body is turned, by the side that landed on top and the number
      // wanted. The die shows the setup's number while its body keeps the recorded pose.
      body.child(kModel)->transform().setLocalEulerAngles(dice_faces::modelEuler(landed, setup.dice[std::size_t(die)]));
    }
  }
  // A multiplier for which cubeEuler has no angles leaves the table without a cube.
  if (const auto euler = cube_faces::cubeEuler(setup.cubeMultiplier)) {
    // The cube lies on the bar; its holder turns its shown face up, printed upright for the board's player.
    SceneObject& cube = runtime.createObject("Cube", &table);
    models.addCube(cube);
    // Half the edge lifts the cube's centre so that it stands on height 0, and 0.0004 more keeps
    // its underside clear of that plane.
    cube.transform().setPosition({0, table_dimensions::kCubeSize / 2 + 0.0004f, 0});
    // The right-hand turn applies first: the cube is tipped by 90 degrees, then turned half round
    // for board colour 1.
    cube.transform().setRotation(Quat::euler(0, setup.boardColor == 0 ? 0 : 180, 0) * Quat::euler(90, 0, 0));
    cube.child(kModel)->transform().setLocalEulerAngles(*euler);
  }
  // Runs after everything is placed, so it reaches the shadows of all objects created above.
  for (auto* shadow : runtime.findAll<ShadowPosition>()) shadow->setDicePos();

  TableScene scene;
  scene.camera = table_cameras::boardCamera(setup.boardColor, setup.aspect);
  scene.light = table_cameras::tableLight(setup.boardColor);
  return scene;
}

void drawTableScene(platform::Runtime& runtime, const TableScene& scene, platform::Painter& painter,
                    platform::SceneRenderer& renderer) {
  const std::vector<platform::DrawItem> items = platform::sceneItems(runtime);
  // The cache settings have to be made before draw, which uses them.
  renderer.cacheLayersBelow(kFirstMovingLayer);  // the board and the checkers at rest, drawn smooth as the view does
  renderer.setCacheSupersampling(platform::View::kCacheSupersampling);
  renderer.draw(painter, scene.camera, items, scene.light);
}

}  // namespace table_models
