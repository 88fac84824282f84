#pragma once
// The table's models, made in code and shared by every object that shows
// them: the board (frame, field, points, bar, trays), the checkers of both
// colours with their ring marker, the target marker with its illegal sign,
// the dice and the doubling cube, each with a soft shadow. Positions follow
// board_geometry.h; every part is lit by the view's light.
#include <memory>

#include "platform/runtime/scene_object.h"
#include "platform/view/mesh.h"

namespace table_models {

// Draw layers: large flat surfaces below, then what stands on them.
enum Layer : int {
  kLayerTable = -2,  // the table top under the board
  kLayerField = -1,
  kLayerPoints = 0,
  kLayerFrame = 1,
  kLayerShadows = 2,         // checkers' shadows: they move only when a checker lands
  kLayerMovingShadows = 15,  // the dice's and the cube's, drawn with what flies
  kLayerCheckers = 10,       // plus the checker's layer on its stack (0..4)
  kLayerFlying = 15,         // a checker on its way, above those at rest
  kLayerMarks = 16,
  kLayerDice = 20,
};

// Names of the child objects the models add.
inline constexpr const char* kShadow = "Shadow";
inline constexpr const char* kRing = "Marker";            // the blink ring of a checker, hidden at first
inline constexpr const char* kIllegal = "IllegalMarker";  // the sign on a target marker, hidden at first
inline constexpr const char* kModel = "Model";            // a die's or the cube's turned model inside its body

// Layers below this change only when a checker lands or leaves (a flying checker is in kLayerFlying):
// a renderer keeps them as a cached picture.
inline constexpr int kFirstMovingLayer = kLayerFlying;

class TableModels {
 public:
  // The models of the run, built on first use.
  static const TableModels& shared();

  // The board's parts as children of board (which stands at the table's origin).
  void addBoard(platform::SceneObject& board) const;
  // A checker (0 white, 1 black) on chip, with its shadow and hidden ring as children.
  void addChecker(platform::SceneObject& chip, int color) const;
  // A target marker on marker, with its hidden illegal sign as a child.
  void addTargetMarker(platform::SceneObject& marker) const;
  // A die (0 white, 1 black): the body gets a child "Model" (turned to show faces) and a shadow.
  void addDie(platform::SceneObject& body, int color) const;
  // The cube: a child "Model" to be turned by multiplier, and a shadow.
  void addCube(platform::SceneObject& cube) const;

  // The ring of a checker in the colour of the selection, or back in its normal colour.
  void setRingSelected(platform::SceneObject& chip, bool selected) const;
  // A die's body in the colour (0 white, 1 black).
  void setDieColor(platform::SceneObject& body, int color) const;

  // Layer of a checker or marker by its layer on the stack.
  static int checkerLayer(int stackLayer) { return kLayerCheckers + stackLayer; }
  // Puts the object's own meshes (not its children's) into a draw layer.
  static void setLayer(platform::SceneObject& object, int layer);

  // Shows or hides a model's own mesh (and its children's), e.g. a ring or a sign.
  static void setShown(platform::SceneObject& object, bool shown);

 private:
  TableModels();
  struct Parts;
  std::shared_ptr<const Parts> parts_;
};

}  // namespace table_models
