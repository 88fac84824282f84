#pragma once
// Where the table is seen from: each colour's board camera from that
// player's side, tilted 55 degrees with a modest perspective and the whole
// board in view, filling the space the controls leave beside it; the menu camera lower
// and at an angle; and the light, which comes from above and in front of the
// player whose board it is.
#include "platform/view/camera.h"
#include "platform/view/scene_renderer.h"

namespace table_cameras {

inline constexpr float kBoardTilt = 55;  // degrees below the horizontal
inline constexpr float kMenuTilt = 28;
inline constexpr float kMenuYaw = 28;
inline constexpr float kFieldOfView = 30;

// The board camera of color (0 white, 1 black) for a screen of the given width / height: the board
// fills the width between the game scene's control columns.
platform::Camera boardCamera(int color, float aspect);
// The share of the screen's width one control column of the game scene takes.
float controlsShare(float aspect);
// The camera behind the main menu.
platform::Camera menuCamera(float aspect);
// The light for the board turned to color.
platform::Light tableLight(int color);

// The corners of the board's outer bounds (frame and trays included).
struct BoardBounds {
  platform::Vec3 min, max;
};
BoardBounds boardBounds();

}  // namespace table_cameras
