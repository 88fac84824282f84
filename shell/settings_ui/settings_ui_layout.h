#pragma once
// The scene of the settings screen and the paths of its parts.
namespace platform {
class Scene;
}

namespace settings_layout {

// Name of the root object and first step of every path below. The paths repeat the names given in
// BuildSettingsScene, so a part renamed there must be renamed here too.
inline constexpr const char* kRoot = "Settings_UI";
inline constexpr const char* kGame = "Settings_UI/Panel/Game";
inline constexpr const char* kShowMoves = "Settings_UI/Panel/Game/ShowMoves/Switch";
inline constexpr const char* kAutoEnd = "Settings_UI/Panel/Game/AutoEnd/Switch";
// The switch of this row reports to SettingsUI::PressAutoDice, despite the different name.
inline constexpr const char* kAutoRoll = "Settings_UI/Panel/Game/AutoRoll/Switch";
inline constexpr const char* kPip = "Settings_UI/Panel/Game/Pip/Switch";
inline constexpr const char* kSound = "Settings_UI/Panel/Game/Sound/Switch";
inline constexpr const char* kVibration = "Settings_UI/Panel/Game/Vibration/Switch";
inline constexpr const char* kSpeed = "Settings_UI/Panel/Options/Speed/btn_speed";
// "Label" is the text child that ui::TextButton gives each button; the speed button's one is built
// empty.
inline constexpr const char* kSpeedText = "Settings_UI/Panel/Options/Speed/btn_speed/Label";
inline constexpr const char* kLanguagePrev = "Settings_UI/Panel/Options/Language/btn_prev";
inline constexpr const char* kLanguageNext = "Settings_UI/Panel/Options/Language/btn_next";
inline constexpr const char* kLanguageText = "Settings_UI/Panel/Options/Language/ValueBack/Value";
// The chip of language n is kLanguages + "/Lang" + n.
inline constexpr const char* kLanguages = "Settings_UI/Panel/Options/Languages";
inline constexpr const char* kPrivacy = "Settings_UI/Panel/Options/Privacy/btn_privacy";
// The builder also looks up the three panel buttons by these last names to attach their clicks, so
// a rename touches those lookups as well.
inline constexpr const char* kBack = "Settings_UI/Panel/btn_back";
inline constexpr const char* kManual = "Settings_UI/Panel/btn_manual";
inline constexpr const char* kProfil = "Settings_UI/Panel/btn_profil";

}  // namespace settings_layout

// Builds "UI_Settings".
void BuildSettingsScene(platform::Scene& scene);
