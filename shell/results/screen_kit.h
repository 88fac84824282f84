#pragma once
// The parts the result, match-score and statistics screens are built of (a
// veiled full-screen canvas, the panel, texts, labels, buttons, rings,
// avatars and winner marks) and how the screens fill them, by path below
// the screen's root object. Frame, panel, buttons and colours are the screen kit's (shell/ui).
#include <functional>
#include <string>
#include <string_view>

#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/view/text_style.h"
#include "shell/results/win_rate.h"
#include "shell/ui/ui_kit.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace resultkit {

// Sizes in reference units (1280 x 720): at the phone shape's scale (0.54)
// a button stays above 44 pixels and a text above 14.
inline constexpr float kPanelWidth = 1160, kPanelHeight = 660;
inline constexpr float kButtonHeight = 84, kButtonsAboveBottom = 62;
inline constexpr int kSmallText = 27;

// The screen kit's palette (shell/ui).
inline constexpr platform::Color kPanel = ui::kPanel;
inline constexpr platform::Color kText = ui::kIvory;
inline constexpr platform::Color kQuietText = ui::kMuted;
inline constexpr platform::Color kPrimary = ui::kPrimary;
inline constexpr platform::Color kSecondary = ui::kSecondary;
inline constexpr platform::Color kWinner = platform::Color::hex(0xFFC107);
// The points gained and not gained.
inline constexpr platform::Color kGain{0, 255, 0, 255};
inline constexpr platform::Color kNoGain{186, 108, 108, 255};

// The screen's root with its canvas, the veil over the table and the panel ("Panel").
platform::SceneObject& Screen(platform::Scene& scene, std::string name);
platform::SceneObject& Part(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout);
// A group part that is shown or hidden as a whole.
platform::SceneObject& Group(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout);
platform::TextStyle Style(int size, platform::Color color = kText, bool bold = false);
// A text the screen fills.
platform::SceneObject& Text(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                            const platform::TextStyle& style);
// A fixed text: the localised text of a key, translated again after a language change.
platform::SceneObject& Label(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                             const platform::TextStyle& style, std::string key);
// A button with a localised label; its click runs while the screen is there.
platform::SceneObject& Button(platform::SceneObject& parent, std::string name, std::string labelKey,
                              platform::Color color, std::function<void()> click);
// A win-rate ring ("name", filled by SetRing) over its dim track, with the percentage
// ("textName") and the percent sign ("signName") inside.
platform::SceneObject& Ring(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                            std::string textName, std::string signName);
// A won or lost count: the number ("name") over its label.
void Count(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout, std::string labelKey);
// A seat's picture with its winner mark around it.
// Its centre stands at x (a share of the parent's width) and y (reference units from the top).
void Avatar(platform::SceneObject& parent, std::string name, std::string winnerName, float x, float y, float size);

// Filling the parts; a missing part is logged and left alone.
// A text; localised texts run right to left in Persian, numbers and names never do.
void SetText(platform::SceneObject& root, std::string_view path, std::string text, bool localised = false);
// A won or lost number made by Count; without a number the count is hidden, label and all.
void SetCount(platform::SceneObject& root, std::string_view path, std::string number);
void SetTextColor(platform::SceneObject& root, std::string_view path, platform::Color color);
void SetShown(platform::SceneObject& root, std::string_view path, bool shown);
void SetRing(platform::SceneObject& root, std::string_view path, float amount);
// The picture of a resource path (see avatars.h); a missing picture leaves it empty.
void SetPicture(platform::SceneObject& root, std::string_view path, const std::string& resource);
// Where the parts of one won-lost record stand (a Ring and two Counts), by path below the root.
struct RecordParts {
  std::string won, lost, percent, ring;
  // The parts that Record names "txtgameswin", "txtgameslost", "txtpercentwin", "wonCircle" below a folder.
  static RecordParts Games(std::string_view folder);
};
// Numbers, win rate and ring of a record; returns the rate.
WinRate ShowRecord(platform::SceneObject& root, const RecordParts& parts, int won, int lost);
// Spreads the shown buttons of a row evenly across the panel, in reading order.
void ArrangeButtons(platform::SceneObject& root, std::initializer_list<std::string_view> paths, float width);

}  // namespace resultkit
