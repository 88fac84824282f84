/*
 * Builds a bar of chips and a sibling object of pages, tied together only by the name and the
 * index in their paths. Choosing a tab works through the toggles: each change shows or hides that
 * tab's page, and ShowTab merely sets a toggle.
 */
#include "shell/ui/ui_tabs.h"

#include <memory>

#include "platform/runtime/ref.h"
#include "platform/view/controls.h"
#include "shell/texts/localized.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_rows.h"

namespace ui {

using platform::RectLayout;
using platform::SceneObject;

platform::ToggleGroup& Tabs(SceneObject& parent, std::string name, const std::vector<std::string>& labelKeys,
                            float tabWidth, std::function<void(int)> onShown) {
  SceneObject& bar = Part(parent, name, {{0, 0}, {1, 0}, {0, 0}, {0, kTabHeight}});
  auto& group = bar.addComponent<platform::ToggleGroup>();
  SceneObject& pages = Part(parent, name + "Pages", {{0, 0}, {1, 1}, {0, kTabHeight + 16}, {0, 0}});
  const float gap = 16, total = float(labelKeys.size()) * tabWidth + float(labelKeys.size() - 1) * gap;
  auto shown = std::make_shared<std::function<void(int)>>(std::move(onShown));
  for (std::size_t i = 0; i < labelKeys.size(); ++i) {
    const std::string n = std::to_string(i);
    SceneObject& page = Part(pages, "Page" + n, RectLayout::filling());
    // Page 0 starts shown to match the tab switched on below.
    page.addComponent<platform::ViewGroup>(i == 0);
    // In reading order from the left; the screen's mirroring turns the row for a right-to-left language.
    const float centre = -total / 2 + tabWidth / 2 + float(i) * (tabWidth + gap);
    platform::Toggle& tab =
        Chip(bar, "Tab" + n, RectLayout::centredAt({0.5f, 0.5f}, {tabWidth, kTabHeight}, {centre, 0}),
             {tabWidth, kTabHeight}, Localized(labelKeys[i]));
    tab.setGroup(&group);
    // Set before the listener below is added, so building the tabs doesn't run onShown(0) while
    // the pages are still empty. Chip's own listener is already there and paints the first tab.
    tab.setIsOn(i == 0);
    tab.addChangeListener([page = platform::Ref<SceneObject>(page), shown, index = int(i)](bool on) {
      if (SceneObject* open = page.get()) open->getComponent<platform::ViewGroup>()->setShown(on);
      // The page is shown before the callback runs; an empty onShown is skipped.
      if (on && *shown) (*shown)(index);
    });
  }
  return group;
}

SceneObject* Page(SceneObject& parent, const std::string& name, int index) {
  return parent.child(name + "Pages/Page" + std::to_string(index));
}

void ShowTab(SceneObject& parent, const std::string& name, int index) {
  if (SceneObject* tab = parent.child(name + "/Tab" + std::to_string(index)))
    tab->getComponent<platform::Toggle>()->setIsOn(true);
}

}  // namespace ui
