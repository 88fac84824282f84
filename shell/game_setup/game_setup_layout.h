#pragma once
// The offline setup scene "UI_Game_Setup": its object "Game_Setup_UI" with the
// two game-kind tabs, the opponent with picture, name and bars, the panel of
// each game kind, start and back; and the looks of its tabs and cube switch.
#include "platform/runtime/scenes.h"

namespace platform {
class Button;
class Toggle;
}  // namespace platform

namespace setup_layout {

inline constexpr const char* kRoot = "Game_Setup_UI";
// Paths below the root object.
inline constexpr const char* kPanel = "Panel";
inline constexpr const char* kBack = "Panel/btn_back";
inline constexpr const char* kStart = "Panel/btn_start";
inline constexpr const char* kTabCpu = "Panel/btn_cpu";
inline constexpr const char* kTabHuman = "Panel/btn_human";
inline constexpr const char* kPicture = "Panel/Opponent/Picture";
inline constexpr const char* kPrev = "Panel/Opponent/btn_prev";
inline constexpr const char* kNext = "Panel/Opponent/btn_next";
inline constexpr const char* kName = "Panel/Opponent/Name";
inline constexpr const char* kRename = "Panel/Opponent/btn_rename";
inline constexpr const char* kSkills = "Panel/Opponent/Skills";
inline constexpr const char* kSkillFill = "Panel/Opponent/Skills/Skill/Bar/Fill";
inline constexpr const char* kRiskFill = "Panel/Opponent/Skills/Risk/Bar/Fill";
inline constexpr const char* kPanelCpu = "Panel/CPU";
inline constexpr const char* kPanelHuman = "Panel/Human";
inline constexpr const char* kColorCpu = "Panel/CPU/Color/btn_value";
inline constexpr const char* kColorCpuText = "Panel/CPU/Color/btn_value/Label";
inline constexpr const char* kPoints = "Panel/CPU/Points/btn_value";
inline constexpr const char* kPointsText = "Panel/CPU/Points/btn_value/Label";
inline constexpr const char* kCube = "Panel/CPU/Cube/Switch";
inline constexpr const char* kColorHuman = "Panel/Human/Color/btn_value";
inline constexpr const char* kColorHumanText = "Panel/Human/Color/btn_value/Label";
inline constexpr const char* kTime = "Panel/Human/Time/btn_value";
inline constexpr const char* kTimeText = "Panel/Human/Time/btn_value/Label";

// The chosen tab is marked and cannot be pressed; the other can.
void ShowTab(platform::Button& tab, bool chosen);
// The cube switch shows its state, faded while it cannot be used.
void ShowCubeSwitch(platform::Toggle& toggle);

}  // namespace setup_layout

// Builds the scene "UI_Game_Setup".
void BuildGameSetupScene(platform::Scene& scene);
