#pragma once
// The kit's parts that a screen fills by path below its root: texts, keyed
// labels, panel buttons, groups, the win-rate ring, the won or lost count, the
// avatar with its winner mark, and the fillers that set them.
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/canvas.h"
#include "platform/view/color.h"
#include "platform/view/text_style.h"
#include "shell/ui/ui_kit.h"

namespace platform {
class Scene;
class SceneObject;
}  // namespace platform

namespace ui {

// A panel button's height and its centre above the panel's bottom (reference units).
inline constexpr float kPanelButtonHeight = 84, kButtonsAboveBottom = 62;

inline constexpr platform::Color kWinner = platform::Color::hex(0xFFC107);
// The points gained and not gained.
inline constexpr platform::Color kGain{0, 255, 0, 255};
inline constexpr platform::Color kNoGain{186, 108, 108, 255};

// A group part that is shown or hidden as a whole.
platform::SceneObject& Group(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout);
// A centred text style that shrinks to fit, down to the small text size.
platform::TextStyle FitStyle(int size, platform::Color color = kIvory, bool bold = false);
// A text the screen fills.
platform::SceneObject& Text(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                            const platform::TextStyle& style);
// A fixed text: the localised text of a key, translated again after a language change.
platform::SceneObject& Label(platform::SceneObject& parent, std::string name, const platform::RectLayout& layout,
                             const platform::TextStyle& style, std::string key);
// A button along the panel's bottom with a localised label ("label"); its click runs while the screen is there.
platform::SceneObject& PanelButton(platform::SceneObject& parent, std::string name, std::string labelKey,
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

// A part by its full path, starting with the root's own name ("Root/Panel/..."); none for a path
// outside root (a reloaded screen may briefly stand beside the old one of the same name).
platform::SceneObject* PartByPath(platform::SceneObject& root, std::string_view path);
// A component of such a part, or an empty reference.
template <class T>
platform::Ref<T> FoundByPath(platform::SceneObject& root, std::string_view path) {
  platform::SceneObject* object = PartByPath(root, path);
  return object ? platform::Ref<T>(object->getComponent<T>()) : platform::Ref<T>();
}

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
// Spreads the shown buttons of a row evenly across the panel, in reading order.
void ArrangeButtons(platform::SceneObject& root, std::initializer_list<std::string_view> paths, float width);

}  // namespace ui
