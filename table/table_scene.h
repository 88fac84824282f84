#pragma once
// The table's objects of the first scene "Main" (the table with its point
// views, trays and dice, the relay manager, the match starter and the start
// record) and the game scene "UI_Game" with the in-game controls.
#include "platform/runtime/scenes.h"

// Builds the table's objects into "Main".
void BuildTableObjects(platform::Scene& scene);
// Builds the game scene "UI_Game".
void BuildGameScene(platform::Scene& scene);
