#pragma once
// What the popups show through their scene's controls, found by path below
// the popup's root object. Every text is plain text (a push message, a name or
// a backend message is never read as markup) and runs right to left in Persian.
#include <string>
#include <string_view>

#include "shell/popups/popup_buttons.h"

namespace platform {
class SceneObject;
}

namespace popupview {

// The panel and its buttons, in reference units (1280 x 720); a button is 45 px high in the phone shape.
inline constexpr float kPanelWidth = 820, kPanelHeight = 440;
inline constexpr float kButtonWidth = 230, kButtonHeight = 84, kButtonsAboveBottom = 70;

void SetText(platform::SceneObject& root, std::string_view path, std::string text);
void SetShown(platform::SceneObject& root, std::string_view path, bool shown);
// The popup's own blur behind its panel.
void SetBlur(platform::SceneObject& root, bool on);
// Shows OK and cancel as the button set has them, with their localised labels.
void ShowOkCancel(platform::SceneObject& root, const PopupButtons& buttons);
// Spreads the shown buttons of the panel evenly along its bottom.
void ArrangeButtons(platform::SceneObject& root);

}  // namespace popupview
