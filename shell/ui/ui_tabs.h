#pragma once
// The kit's tabs: a row of chips, one toggle group, each showing its page (a
// view group) and hiding the others; read from the right in a right-to-left
// language like the rest of a kit screen.
#include <functional>
#include <string>
#include <vector>

#include "platform/view/canvas.h"

namespace platform {
class SceneObject;
class ToggleGroup;
}  // namespace platform

namespace ui {

inline constexpr float kTabHeight = 84;  // 45 px in the phone shape

// Tabs ("<name>/Tab<i>", labelled with the keys) along the parent's top, over
// one page per key ("<name>Pages/Page<i>", a view group filling the rest of
// the parent); the first is shown. onShown(i) runs when tab i is chosen.
// Fill the pages through Page(parent, name, i).
platform::ToggleGroup& Tabs(platform::SceneObject& parent, std::string name, const std::vector<std::string>& labelKeys,
                            float tabWidth, std::function<void(int)> onShown = {});
// Page i of the tabs named name below parent (nullptr when there is none).
platform::SceneObject* Page(platform::SceneObject& parent, const std::string& name, int index);
// Chooses tab i as a tap would, showing its page.
void ShowTab(platform::SceneObject& parent, const std::string& name, int index);

}  // namespace ui
