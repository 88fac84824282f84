#pragma once
// The main menu scene "UI_Hauptmenu": the menu object and its canvas with the
// title, the play buttons, the screen buttons, the fair-dice button and the
// hint ticker, laid out for the landscape and the phone shape alike.
#include <vector>

#include "platform/runtime/ref.h"
#include "platform/runtime/scenes.h"

namespace platform {
class SceneObject;
}

namespace mainmenu_layout {

inline constexpr const char* kMenuObject = "MainMenu";
inline constexpr const char* kCanvas = "MainMenu_UI";
inline constexpr const char* kTitle = "MainMenu_UI/Title";
inline constexpr const char* kOffline = "MainMenu_UI/Play/btn_offline";
inline constexpr const char* kContinue = "MainMenu_UI/Play/btn_continue";
inline constexpr const char* kOnline = "MainMenu_UI/Play/btn_online";
inline constexpr const char* kInvite = "MainMenu_UI/Play/btn_invite";
inline constexpr const char* kPlayButtons[] = {kOffline, kContinue, kOnline, kInvite};
inline constexpr const char* kSettings = "MainMenu_UI/Screens/btn_settings";
inline constexpr const char* kManual = "MainMenu_UI/Screens/btn_manual";
inline constexpr const char* kProfile = "MainMenu_UI/Screens/btn_profile";
inline constexpr const char* kFairDice = "MainMenu_UI/btn_fairdice";
inline constexpr const char* kFairDiceCaption = "MainMenu_UI/btn_fairdice/Caption";
inline constexpr const char* kTicker = "MainMenu_UI/Ticker";
inline constexpr const char* kTickerText = "MainMenu_UI/Ticker/Hint";
inline constexpr const char* kRecPanel = "MainMenu_UI/RecPanel";

// Builds the scene: the menu object "MainMenu" and its canvas.
void BuildMainMenuScene(platform::Scene& scene);
// Stacks the shown play buttons from the top; the continue button only when shown.
void ArrangePlayButtons(const std::vector<platform::Ref<platform::SceneObject>>& buttons, bool continueShown);

}  // namespace mainmenu_layout
