#pragma once
// The layout of the game scene "UI_Game" around the board (reference
// 1280 x 720, scaled to the window; every tap target at least 44 px in the
// phone shape): the player panels and clocks on the left, the roll/commit
// button, dice, cube and per-seat buttons on the right.
#include "platform/runtime/scenes.h"

class Board;

namespace game_scene {

inline constexpr const char* kCanvas = "GameUI";
inline constexpr const char* kRollButton = "GameUI/Panel/ButtonSwitch/RollButton";
inline constexpr const char* kMenuButton = "GameUI/Panel/Left/MainMenu";
inline constexpr const char* kCube = "GameUI/Panel/CubeSwitch/Cube";
// The undo button and automatic-roll switch of index i (= 1 - seat number).
const char* UndoPath(int i);
const char* AutoRollPath(int i);

// Builds the controls into the game scene.
void Build(platform::Scene& scene);
// Puts the pip counter of lowerColor in the lower (local) panel, the other in the upper one,
// turned with that panel when upperTurned (hot-seat).
void PlacePipCounters(Board& board, int lowerColor, bool upperTurned);
// The two pip counters of "Main" (hidden until a game scene shows them).
void BuildPipCounters(platform::Scene& scene, Board& board);

}  // namespace game_scene
