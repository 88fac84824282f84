/*
 * Builds the scene objects of the hints module and wires their scripts together. The service
 * object gets its packaged documents as plain text, which it parses only when it needs them. The
 * panel and the ticker get pointers to the views they drive, so those views must live as long as
 * the scripts use them.
 */
#include "modules/hints/hints_objects.h"

#include "modules/hints/hints_panel_script.h"
#include "modules/hints/hints_script.h"
#include "modules/hints/scrolling_text_script.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scenes.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "shell/ui/ui_kit.h"

namespace HintsManager {

void BuildHintsObjects(platform::Scene& scene) {
  auto& service = scene.createObject(kHintsObjectName).addComponent<HintsScript>();
  // Without the resource service both defaults are left as they were, and a resource that cannot
  // be read gives an empty text; the service treats an empty default as absent.
  if (const auto* resources = scene.runtime().service<platform::files::Resources>()) {
    service.headerFileDefault = resources->readText(kHeaderDefaultResource).value_or("");
    service.bodyFileDefault = resources->readText(kBodyDefaultResource).value_or("");
  }
}

void AttachHintsPanel(platform::SceneObject& host, platform::SceneObject& textObject) {
  auto& panel = host.addComponent<HintsPanelScript>();
  panel.hintText = textObject.getComponent<platform::TextView>();
  // The panel hides and shows this object, not host, so host keeps receiving its own calls while
  // the text is hidden.
  panel.hintPanelObj = &textObject;
}

void BuildHintsTickerScene(platform::Scene& scene) {
  using platform::RectLayout;
  platform::SceneObject& canvas = ui::ScreenRoot(scene, "HintsTicker_UI", 10);
  // Full width and 80 units high around the middle. The names here must match kTickerRoot and
  // kTickerStrip, which spell out the same path.
  platform::SceneObject& ticker = ui::Part(canvas, "Ticker", {{0, 0.5f}, {1, 0.5f}, {0, -40}, {0, 40}});
  platform::SceneObject& strip = ui::Part(ticker, "Strip", RectLayout::filling());
  strip.addComponent<platform::ImageView>(platform::Image{}, ui::kPanel);
  platform::SceneObject& mask = ui::Part(strip, "Mask", RectLayout::filling(6));
  mask.addComponent<platform::UiClip>();
  const auto separator = [&mask](const char* name) -> platform::SceneObject& {
    platform::SceneObject& dot = ui::Part(mask, name, RectLayout::centredAt({0.5f, 0.5f}, {44, 44}));
    dot.addComponent<platform::ImageView>(ui::DieFace(5, 44));
    return dot;
  };
  platform::SceneObject& interval1 = separator("Interval1");
  platform::SceneObject& interval2 = separator("Interval2");
  platform::TextStyle style = ui::Style(34, ui::kIvory, false, platform::HorizontalAlign::Left);
  style.wrap = false;
  style.minSize = 20;
  style.maxSize = 34;
  auto& text1 = ui::PlainText(mask, "Text1", RectLayout::centredAt({0.5f, 0.5f}, {1300, 64}), "", style);
  auto& text2 = ui::PlainText(mask, "Text2", RectLayout::centredAt({0.5f, 0.5f}, {1300, 64}), "", style);
  auto& script = ticker.addComponent<ScrollingTextScript>();
  script.mainObj = &strip;
  script.maskParentObj = &mask;
  // This is the ticker's own rectangle rather than the canvas's; its anchors run from 0 to 1
  // across, so both have the same width.
  script.canvasRectTransform = ticker.getComponent<platform::UiRect>();
  script.textObj1 = &text1;
  script.textObj2 = &text2;
  script.intervalObj1 = &interval1;
  script.intervalObj2 = &interval2;
  script.scrollSpeed = 120;
}

}  // namespace HintsManager
