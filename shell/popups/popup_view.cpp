/*
 * Changes a popup's controls in place: each function takes the popup's root object, looks parts up
 * by path and writes their text, visibility or layout, keeping no state of its own. A missing part
 * skips its step and leaves the rest of the popup usable. ShowOkCancel switches buttons on and off
 * and ArrangeButtons places the ones that are on, so it has to run after the last visibility
 * change.
 */
#include "shell/popups/popup_view.h"

#include <vector>

#include "config/debug.h"
#include "platform/view/controls.h"
#include "shell/localization/text_language.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized.h"
#include "shell/texts/localized_text.h"

namespace popupview {

namespace {

platform::SceneObject* Part(platform::SceneObject& root, std::string_view path) {
  platform::SceneObject* part = root.child(path);
  if (!part) Debug::LogWarning(platform::concat("Popup part missing: ", path), LogContext{root.name()});
  return part;
}

constexpr std::string_view kButtons[] = {"btn_ok", "btn_cancel", "btn_ignore"};

}  // namespace

// A missing part is logged by Part(), while a part without a TextView is skipped silently.
void SetText(platform::SceneObject& root, std::string_view path, std::string text) {
  platform::SceneObject* part = Part(root, path);
  platform::TextView* view = part ? part->getComponent<platform::TextView>() : nullptr;
  if (!view) return;
  view->style().richText = false;
  ApplyTextDirection(*view, *part);
  view->setText(std::move(text));
}

void SetShown(platform::SceneObject& root, std::string_view path, bool shown) {
  if (platform::SceneObject* part = Part(root, path)) part->setActive(shown);
}

void ShowOkCancel(platform::SceneObject& root, const PopupButtons& buttons) {
  SetShown(root, "Panel/btn_ok", buttons.ok);
  SetShown(root, "Panel/btn_cancel", buttons.cancel);
  // Labels are written even for a hidden button, so one switched on later already has its text.
  SetText(root, "Panel/btn_ok/okText", Localized(buttons.okKey));
  SetText(root, "Panel/btn_cancel/cancelText", Localized(buttons.cancelKey));
}

void SetBlur(platform::SceneObject& root, bool on) { SetShown(root, "Blur", on); }

void PlaceBelowTheBoard(platform::SceneObject& root) {
  platform::SceneObject* panel = Part(root, "Panel");
  auto* rect = panel ? panel->getComponent<platform::UiRect>() : nullptr;
  if (!rect) return;
  static_cast<platform::RectLayout&>(*rect) = platform::RectLayout::centredAt(
      {0.5f, 1}, {kPanelWidth, kLowPanelHeight}, {0, -kLowPanelHeight / 2 - kLowPanelMargin});
  // Headline, text and small text stacked above the buttons.
  const platform::RectLayout layouts[] = {{{0, 0}, {1, 0}, {30, 12}, {-30, 62}},
                                          {{0, 0}, {1, 1}, {40, 64}, {-40, -166}},
                                          {{0, 1}, {1, 1}, {40, -164}, {-40, -112}}};
  // Same order as layouts above, since both are read with the same index.
  const char* names[] = {"headline", "txt", "txt2"};
  for (int i = 0; i < 3; ++i)
    if (platform::SceneObject* part = panel->child(names[i]))
      if (auto* partRect = part->getComponent<platform::UiRect>())
        static_cast<platform::RectLayout&>(*partRect) = layouts[i];
}

void ArrangeButtons(platform::SceneObject& root) {
  platform::SceneObject* panel = Part(root, "Panel");
  if (!panel) return;
  // Collected in kButtons order, so OK comes before cancel and cancel before ignore; a hidden
  // button takes up no slot.
  std::vector<platform::UiRect*> shown;
  for (std::string_view name : kButtons)
    if (platform::SceneObject* button = panel->child(name); button && button->activeSelf())
      if (auto* rect = button->getComponent<platform::UiRect>()) shown.push_back(rect);
  // Mirrored in Persian, so that OK stays on the side a reader starts from.
  const bool mirrored = TextLanguage::IsRightToLeft(Prefs::language);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Slots divide the panel's width evenly: two buttons sit at 1/3 and 2/3, mirrored at 2/3 and
    // 1/3, and a lone button sits at 1/2 either way.
    const float slot = float(mirrored ? shown.size() - i : i + 1) / float(shown.size() + 1);
    static_cast<platform::RectLayout&>(*shown[i]) =
        platform::RectLayout::centredAt({slot, 1}, {kButtonWidth, kButtonHeight}, {0, -kButtonsAboveBottom});
  }
}

}  // namespace popupview
