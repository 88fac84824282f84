#pragma once
// The kit's rows and screen frames: the root of a screen over the table (veil
// and blur), the rounded screen panel with its headline and back button, the
// on/off switch, labelled rows with a switch or a value between arrows, and
// chips (toggles of one group, such as the languages). Sizes follow ui_kit.h.
#include <functional>
#include <string>

#include "platform/view/canvas.h"
#include "shell/ui/ui_kit.h"

namespace platform {
class Toggle;
}

namespace ui {

inline constexpr platform::Vec2 kScreenPanel{1200, 690};
inline constexpr platform::Vec2 kSwitchSize{150, 84};
inline constexpr platform::Vec2 kArrowSize{88, 84};
inline constexpr float kRowHeight = 84;

// A screen over the hidden main menu: its canvas, the veil that takes the
// touches meant for the table, the blur over it and the panel ("Panel") in the middle.
platform::SceneObject& OverlayRoot(platform::Scene& scene, std::string name, int order = 50,
                                   platform::Vec2 panelSize = kScreenPanel);
// The screen's headline along the panel's top ("Headline", a key's text),
// leaving room for buttons on either side.
platform::TextView& Headline(platform::SceneObject& panel, std::string key, float leftRoom = 250,
                             float rightRoom = 250);
// The back button at the panel's top corner on the reading side ("btn_back").
platform::Button& BackButton(platform::SceneObject& panel, std::function<void()> onClick);

// An on/off switch: a track with a knob, its look following its state.
platform::Toggle& Switch(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout);
// Shows a switch's state (track colour, knob side); call after setting it without notice.
void ShowSwitch(platform::Toggle& toggle);

// A row of the given height at y of the parent: its label ("Label", a key) on
// the reading side, width left for a control on the other side.
platform::SceneObject& LabelRow(platform::SceneObject& parent, std::string name, float y, std::string labelKey,
                                float controlWidth);
// A row with a switch ("<row>/Switch").
platform::Toggle& SwitchRow(platform::SceneObject& parent, std::string name, float y, std::string labelKey);
// A row with a value ("<row>/Value") between two arrows ("<row>/btn_prev", "<row>/btn_next").
platform::TextView& ChoiceRow(platform::SceneObject& parent, std::string name, float y, std::string labelKey,
                              float valueWidth, std::function<void()> onPrev, std::function<void()> onNext);
// A tap-to-edit field: a row whose value ("<row>/Value", a button showing its
// text in "<row>/Value/Label") runs onEdit when tapped; returns the value's text.
platform::TextView& FieldRow(platform::SceneObject& parent, std::string name, float y, std::string labelKey,
                             float valueWidth, std::function<void()> onEdit);
// An arrow button pointing back (previous) or on (next) in the reading direction.
platform::Button& ArrowButton(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                              bool next, std::function<void()> onClick);

// A chip: a toggle with a plain label that shows the chosen colour while on.
platform::Toggle& Chip(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                       platform::Vec2 size, std::string label);

}  // namespace ui
