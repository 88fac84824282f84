#include "table/models/table_models.h"

#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/view/scene_view.h"
#include "table/board_geometry.h"
#include "table/cube_faces.h"
#include "table/models/mesh_kit.h"
#include "table/models/table_textures.h"
#include "table/shadow_position.h"
#include "table/table_dimensions.h"

namespace table_models {

using platform::Color;
using platform::Material;
using platform::Mesh;
using platform::MeshView;
using platform::Quat;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
namespace bg = board_geometry;

namespace {

constexpr float kFrameTop = 0.012f;     // the frame stands this high above the field
constexpr float kFrameBottom = -0.02f;  // the board's underside
constexpr float kShadowLift = 0.0004f;  // above the field, below the checkers

const Color kWood = Color::hex(0x7A4527), kBarWood = Color::hex(0x5E331C);
const Color kFelt = Color::hex(0x1E5A3C), kTrayFelt = Color::hex(0x15432C);
const Color kTableTop = Color::hex(0x3A2619);  // the dark walnut table the board lies on
constexpr float kTableTopHalf = 4.0f;          // far beyond every camera's view
const Color kPointRed = Color::hex(0xB03A2B), kPointCream = Color::hex(0xD9C59A);
const Color kIvory = Color::hex(0xEEE4CC), kBlack = Color::hex(0x2A2421);
const Color kRingColor = Color::hex(0xFFD21F), kSelectedRing = Color::hex(0x4FD8FF), kTarget = Color::hex(0x46F08A);
const Color kDieBlack = Color::hex(0x1F1C1B);

std::shared_ptr<Material> material(Color color, bool lit = true, platform::Image texture = {}) {
  auto m = std::make_shared<Material>();
  m->color = color;
  m->lit = lit;
  m->texture = std::move(texture);
  return m;
}

struct BoardPart {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  Vec3 position;
  int layer;
};

// A box between two corners (x0, y0, z0) and (x1, y1, z1).
BoardPart boxBetween(Vec3 a, Vec3 b, std::shared_ptr<Material> m, int layer) {
  const Vec3 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)};
  return {std::make_shared<Mesh>(Mesh::box(size)), std::move(m), (a + b) * 0.5f, layer};
}

// The die's faces on the platform's die atlas: 1 up, 6 down, 5 right, 2 left, 4 forward, 3 back.
std::array<BoxFace, 6> dieFaces() {
  auto cell = [](int value, Vec3 normal, Vec3 up) {
    const int index = value - 1;
    const float u0 = float(index % 3) / 3.0f, v0 = float(index / 3) / 2.0f;
    return BoxFace{normal, up, u0, v0, u0 + 1.0f / 3.0f, v0 + 0.5f};
  };
  return {cell(1, Vec3::up(), Vec3::forward()), cell(6, -Vec3::up(), -Vec3::forward()),
          cell(5, Vec3::right(), Vec3::up()),   cell(2, -Vec3::right(), Vec3::up()),
          cell(4, Vec3::forward(), Vec3::up()), cell(3, -Vec3::forward(), Vec3::up())};
}

std::array<BoxFace, 6> cubeFaces() {
  std::array<BoxFace, 6> faces;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    const int value = cube_faces::kFaceValues[i];
    const float u0 = float(i % 3) / 3.0f, v0 = float(i / 3) / 2.0f;
    faces[i] = {cube_faces::faceNormal(value), cube_faces::faceUp(value), u0, v0, u0 + 1.0f / 3.0f, v0 + 0.5f};
  }
  return faces;
}

MeshView& addMesh(SceneObject& object, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m, int layer) {
  return object.addComponent<MeshView>(std::move(mesh), std::move(m), layer);
}

}  // namespace

struct TableModels::Parts {
  std::vector<BoardPart> board;
  std::shared_ptr<const Mesh> checker, checkerTop, ring, shadow, target, sign, die, cube, dieShadow, cubeShadow;
  std::shared_ptr<Material> checkerMaterial[2], checkerTopMaterial[2], ringMaterial, selectedRingMaterial,
      shadowMaterial, targetMaterial, signMaterial, dieMaterial[2], cubeMaterial;
};

const TableModels& TableModels::shared() {
  static const TableModels models;
  return models;
}

TableModels::TableModels() {
  auto parts = std::make_shared<Parts>();
  const float F = bg::kFieldHalfWidth, D = bg::kFieldHalfDepth, fw = bg::kFrameWidth, tw = bg::kTrayWidth;
  const float right = F + 2 * fw + tw;  // the outer edge of the frame beyond the trays
  auto wood = material(Color::white(), true, woodGrain(kWood)),
       barWood = material(Color::white(), true, woodGrain(kBarWood));

  // The table the board lies on: a surface under the whole view, so that no bare background shows.
  const float T = kTableTopHalf;
  parts->board.push_back({std::make_shared<Mesh>(flatQuad({-T, 0, -T}, {T, 0, -T}, {T, 0, T}, {-T, 0, T})),
                          material(kTableTop),
                          {0, kFrameBottom, 0},
                          kLayerTable});
  // Field and tray floors, level with y = 0.
  parts->board.push_back({std::make_shared<Mesh>(flatQuad({-F, 0, -D}, {F, 0, -D}, {F, 0, D}, {-F, 0, D})),
                          material(kFelt),
                          {},
                          kLayerField});
  const float trayX0 = F + fw, trayX1 = F + fw + tw, trayInner = D - bg::kTrayLength;
  parts->board.push_back({std::make_shared<Mesh>(flatQuad({trayX0, 0, -D}, {trayX1, 0, -D}, {trayX1, 0, -trayInner},
                                                          {trayX0, 0, -trayInner})),
                          material(kTrayFelt),
                          {},
                          kLayerField});
  parts->board.push_back(
      {std::make_shared<Mesh>(flatQuad({trayX0, 0, trayInner}, {trayX1, 0, trayInner}, {trayX1, 0, D}, {trayX0, 0, D})),
       material(kTrayFelt),
       {},
       kLayerField});

  // Points: triangles from the edge towards the middle, alternating red (odd) and cream (even).
  auto red = std::make_shared<Mesh>(), cream = std::make_shared<Mesh>();
  for (int nr = 1; nr <= 24; ++nr) {
    const Vec3 base = bg::pointPosition(nr);
    const float edge = nr <= 12 ? D : -D, tip = nr <= 12 ? D - bg::kPointLength : -D + bg::kPointLength;
    const float half = bg::kPointWidth / 2 - 0.0012f;
    addFlatTriangle(nr % 2 ? *red : *cream, {base.x - half, 0, edge}, {base.x + half, 0, edge}, {base.x, 0, tip});
  }
  parts->board.push_back({red, material(kPointRed), {0, 0.0002f, 0}, kLayerPoints});
  parts->board.push_back({cream, material(kPointCream), {0, 0.0002f, 0}, kLayerPoints});
  // The bar: a wooden strip level with the field, where hit checkers wait.
  const float bw = bg::kBarWidth / 2;
  parts->board.push_back({std::make_shared<Mesh>(flatQuad({-bw, 0, -D}, {-bw, 0, D}, {bw, 0, D}, {bw, 0, -D})),
                          barWood,
                          {0, 0.0003f, 0},
                          kLayerPoints});  // the grain along the bar

  // The frame: left, right of the field, between and beyond the trays, near and far.
  auto frame = [&](float x0, float z0, float x1, float z1) {
    parts->board.push_back(boxBetween({x0, kFrameBottom, z0}, {x1, kFrameTop, z1}, wood, kLayerFrame));
  };
  frame(-F - fw, -D, -F, D);
  frame(F, -D, F + fw, D);
  frame(trayX0, -trayInner, trayX1, trayInner);
  frame(trayX1, -D, right, D);
  frame(-F - fw, -D - fw, right, -D);
  frame(-F - fw, D, right, D + fw);

  // Checkers: a disc with a bevelled top edge; the top (a picture of rim and groove) and the body are
  // separate meshes, so that only the top is drawn with a texture.
  const float R = bg::kChipWidth / 2, H = bg::kChipHeight / 2, b = 0.0016f;
  parts->checkerTop = std::make_shared<Mesh>(revolved({{0, H}, {R - b, H}}, 16));
  parts->checker = std::make_shared<Mesh>(revolved({{R - b, H}, {R, H - b}, {R, -H}, {0, -H}}, 16));
  for (int color = 0; color < 2; ++color) {
    const Color body = color == 0 ? kIvory : kBlack;
    parts->checkerTopMaterial[color] = material(Color::white(), true, checkerTop(body));
    parts->checkerMaterial[color] = material(body.shaded(0.95f));
  }
  parts->ring = std::make_shared<Mesh>(flatRing(R * 0.62f, R * 0.97f, 20));
  parts->ringMaterial = material(kRingColor, false);
  parts->selectedRingMaterial = material(kSelectedRing, false);
  parts->shadow = std::make_shared<Mesh>(flatSquare(bg::kChipWidth * 1.35f));
  parts->shadowMaterial = material(Color::white(), false, shadowBlob());
  parts->target = std::make_shared<Mesh>(flatRing(R * 0.55f, R * 0.98f, 20));
  parts->targetMaterial = material(kTarget, false);
  // As wide as a point: bigger than the marker's ring, so that a refused target reads at a glance.
  parts->sign = std::make_shared<Mesh>(flatSquare(bg::kPointWidth));
  parts->signMaterial = material(Color::white(), false, illegalSign());

  // Dice and cube: rounded bodies, pips and numbers from their atlases.
  using table_dimensions::kCubeSize;
  using table_dimensions::kDieSize;
  parts->die = std::make_shared<Mesh>(roundedCube(kDieSize, kDieSize * 0.18f, dieFaces()));
  parts->dieMaterial[0] =
      material(Color::white(), true, platform::dieAtlas(64, Color::hex(0xF7F3EA), Color::hex(0x151515)));
  parts->dieMaterial[1] = material(Color::white(), true, platform::dieAtlas(64, kDieBlack, Color::hex(0xF2F2F2)));
  parts->cube = std::make_shared<Mesh>(roundedCube(kCubeSize, kCubeSize * 0.14f, cubeFaces()));
  parts->cubeMaterial = material(Color::white(), true, cubeAtlas());
  parts->dieShadow = std::make_shared<Mesh>(flatSquare(kDieSize * 1.9f));
  parts->cubeShadow = std::make_shared<Mesh>(flatSquare(kCubeSize * 1.9f));
  parts_ = std::move(parts);
}

void TableModels::addBoard(SceneObject& board) const {
  int index = 0;
  for (const BoardPart& part : parts_->board) {
    SceneObject& piece = board.runtime().createObject("BoardPart" + std::to_string(index++), &board);
    piece.transform().setLocalPosition(part.position);
    addMesh(piece, part.mesh, part.material, part.layer);
  }
}

void TableModels::addChecker(SceneObject& chip, int color) const {
  addMesh(chip, parts_->checker, parts_->checkerMaterial[color == 0 ? 0 : 1], checkerLayer(0));
  addMesh(chip, parts_->checkerTop, parts_->checkerTopMaterial[color == 0 ? 0 : 1], checkerLayer(0));
  SceneObject& shadow = chip.runtime().createObject(kShadow, &chip);
  shadow.transform().setLocalPosition({0.002f, -bg::kChipHeight / 2 + kShadowLift, 0.002f});
  addMesh(shadow, parts_->shadow, parts_->shadowMaterial, kLayerShadows);
  SceneObject& ring = chip.runtime().createObject(kRing, &chip);
  ring.transform().setLocalPosition({0, bg::kChipHeight / 2 + 0.0003f, 0});
  addMesh(ring, parts_->ring, parts_->ringMaterial, kLayerMarks).visible = false;
}

void TableModels::addTargetMarker(SceneObject& marker) const {
  addMesh(marker, parts_->target, parts_->targetMaterial, checkerLayer(0));
  SceneObject& sign = marker.runtime().createObject(kIllegal, &marker);
  sign.transform().setLocalPosition({0, 0.0006f, 0});
  addMesh(sign, parts_->sign, parts_->signMaterial, kLayerMarks).visible = false;
}

namespace {

// A flat shadow on the table that follows target (a sibling, so that it does not turn with it).
void addFollowingShadow(SceneObject& target, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m) {
  SceneObject& shadow = target.runtime().createObject(target.name() + kShadow, target.parent());
  shadow.transform().setPosition({0, kShadowLift, 0});
  addMesh(shadow, std::move(mesh), std::move(m), kLayerMovingShadows);
  shadow.addComponent<ShadowPosition>().schattenObject = &target;
  shadow.getComponent<ShadowPosition>()->setDicePos();
}

}  // namespace

void TableModels::addDie(SceneObject& body, int color) const {
  SceneObject& model = body.runtime().createObject(kModel, &body);
  addMesh(model, parts_->die, parts_->dieMaterial[color == 0 ? 0 : 1], kLayerDice);
  addFollowingShadow(body, parts_->dieShadow, parts_->shadowMaterial);
}

void TableModels::addCube(SceneObject& cube) const {
  SceneObject& model = cube.runtime().createObject(kModel, &cube);
  addMesh(model, parts_->cube, parts_->cubeMaterial, kLayerDice);
  addFollowingShadow(cube, parts_->cubeShadow, parts_->shadowMaterial);
}

void TableModels::setRingSelected(SceneObject& chip, bool selected) const {
  if (SceneObject* ring = chip.child(kRing))
    for (MeshView* view : ring->getComponents<MeshView>())
      view->material = selected ? parts_->selectedRingMaterial : parts_->ringMaterial;
}

void TableModels::setDieColor(SceneObject& body, int color) const {
  if (SceneObject* model = body.child(kModel))
    for (MeshView* view : model->getComponents<MeshView>()) view->material = parts_->dieMaterial[color == 0 ? 0 : 1];
}

void TableModels::setLayer(SceneObject& object, int layer) {
  for (MeshView* view : object.getComponents<MeshView>()) view->layer = layer;
}

void TableModels::setShown(SceneObject& object, bool shown) {
  for (MeshView* view : object.getComponents<MeshView>()) view->visible = shown;
}

}  // namespace table_models
