#pragma once
// A table laid out at once for screenshots and benchmarks: the board, the
// checkers of a position stacked on their points and trays, the two dice at
// the end of a recorded throw showing a roll, the cube, markers and rings,
// seen from the board camera of a colour.
#include <array>
#include <vector>

#include "platform/runtime/runtime.h"
#include "platform/view/camera.h"
#include "platform/view/painter.h"
#include "platform/view/scene_renderer.h"
#include "table/dice_data.h"

namespace table_models {

struct TableSceneSetup {
  // Checkers per point 0..25: white positive, black negative (point 0 white's bar, 25 black's bar).
  std::array<int, 26> position = {0, 2, 0, 0, 0, 0, -5, 0, -3, 0, 0, 0, 5, -5, 0, 0, 0, 3, 0, 5, 0, 0, 0, 0, -2, 0};
  int whiteBorneOff = 0, blackBorneOff = 0;
  int boardColor = 0;                   // whose side the board is seen from
  const DiceData* throwData = nullptr;  // the dice rest at its last samples; none: no dice
  std::array<int, 2> dice{1, 1};        // the values shown
  int diceColor = 0;
  int cubeMultiplier = 1;   // 0: no cube
  std::vector<int> ringOn;  // points whose top checker shows its ring
  struct Marker {
    int point;
    bool illegal;
  };
  std::vector<Marker> markers;
  float aspect = 16.0f / 9.0f;
};

struct TableScene {
  platform::Camera camera;
  platform::Light light;
};

// Place of the k-th object (from 1 at the bottom) on point nr 0..25, or in a tray (25 white's, 0 black's).
platform::Vec3 stackSlot(int nr, int k, bool tray);
// Layer of the k-th object on its stack (0..4).
int stackLayer(int k);

// Builds the table into the runtime (objects under "Table") and gives its camera and light.
TableScene buildTableScene(platform::Runtime& runtime, const TableSceneSetup& setup);

// Draws the runtime's meshes under the scene's camera into the painter's target, the board and the
// checkers at rest from the renderer's cached picture (drawn smooth on the draw after a change).
void drawTableScene(platform::Runtime& runtime, const TableScene& scene, platform::Painter& painter,
                    platform::SceneRenderer& renderer);

}  // namespace table_models
