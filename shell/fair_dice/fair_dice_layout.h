#pragma once
// The fair-dice scene "UI_FairDice": the caption with the year, what is
// counted, the six faces with their shares, the number of throws and OK.
#include <string>

#include "platform/runtime/scenes.h"

namespace fairdice_layout {

inline constexpr const char* kRoot = "FairDice_UI";
// Paths below the root object.
inline constexpr const char* kCaption = "Panel/Caption";
inline constexpr const char* kThrows = "Panel/Throws/Value";
inline constexpr const char* kOk = "Panel/btn_ok";
// The share text of a face 1..6.
std::string ValuePath(int face);

}  // namespace fairdice_layout

// Builds the scene "UI_FairDice".
void BuildFairDiceScene(platform::Scene& scene);
