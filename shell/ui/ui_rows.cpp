/*
 * Builds the frame of a screen and the controls that fill its rows. Positions are written for left
 * to right, with the label at the left and the control measured back from the right edge; only the
 * knob's side and the arrow signs ask RightToLeft() themselves. Toggles repaint through change
 * listeners, which hold a Ref and do nothing once the toggle is gone.
 */
#include "shell/ui/ui_rows.h"

#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"

namespace ui {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

// Returns the root, not the panel, so a caller fetches the child "Panel" before adding a headline,
// a back button or rows.
SceneObject& OverlayRoot(platform::Scene& scene, std::string name, int order, Vec2 panelSize) {
  SceneObject& root = ScreenRoot(scene, std::move(name), order);
  // The table stays visible behind, blurred, and takes no touches.
  Part(root, "Veil", RectLayout::filling()).addComponent<platform::TouchBlocker>();
  Part(root, "Blur", RectLayout::filling())
      .addComponent<platform::Overlay>(platform::Overlay::Mode::Blur, platform::Color{0, 0, 0, 120});
  Panel(root, "Panel", RectLayout::centredAt({0.5f, 0.5f}, panelSize), panelSize);
  return root;
}

// The headline runs from 22 to 110, so its middle is at 66, the height of BackButton's centre.
// That button spans 30 to 230 across, inside the default left room of 250.
platform::TextView& Headline(SceneObject& panel, std::string key, float leftRoom, float rightRoom) {
  return KeyText(panel, "Headline", {{0, 0}, {1, 0}, {leftRoom, 22}, {-rightRoom, 110}}, std::move(key),
                 Style(48, kGold, true));
}

platform::Button& BackButton(SceneObject& panel, std::function<void()> onClick) {
  constexpr Vec2 size{200, kButtonHeight};
  return TextButton(panel, "btn_back", RectLayout::centredAt({0, 0}, size, {130, 66}), size, kWood, "Screen_Back", true,
                    std::move(onClick), 30);
}

// Reads state, interactable and size afresh, so it can be called at any time and repeated without
// harm.
void ShowSwitch(platform::Toggle& toggle) {
  const bool on = toggle.isOn();
  const float alpha = toggle.interactable ? 1.0f : 0.35f;
  if (auto* track = toggle.object().getComponent<platform::ImageView>()) {
    track->setColor(on ? kChosen : kSwitchOff);
    // Set after the colour, which carries an alpha of its own.
    track->setAlpha(alpha);
  }
  if (SceneObject* knob = toggle.object().child("Knob")) {
    const auto* rect = toggle.object().getComponent<platform::UiRect>();
    const float knobSize = rect ? rect->size().y - 16 : 68;
    // The knob stands on the side the switch points to, mirrored with the screen.
    const bool right = on != RightToLeft();
    // A switch 84 high gets a knob of 68 whose centre lies 42 from the end, leaving 8 around it.
    // On in a left-to-right language puts it right; on in a right-to-left one puts it left.
    static_cast<RectLayout&>(*knob->getComponent<platform::UiRect>()) = RectLayout::centredAt(
        {right ? 1.0f : 0.0f, 0.5f}, {knobSize, knobSize}, {right ? -knobSize / 2 - 8 : knobSize / 2 + 8, 0});
    knob->getComponent<platform::ImageView>()->setAlpha(alpha);
  }
}

platform::Toggle& Switch(SceneObject& parent, std::string name, const RectLayout& layout) {
  SceneObject& part = Part(parent, std::move(name), layout);
  // The size comes from the offsets alone, so the layout must have both anchors at one point, as
  // centredAt makes it. A stretched layout would give the picture a wrong size.
  const Vec2 size = layout.offsetMax - layout.offsetMin;
  part.addComponent<platform::ImageView>(RoundedPicture(int(size.x), int(size.y), int(size.y / 2)), kSwitchOff);
  auto& toggle = part.addComponent<platform::Toggle>();
  const int knob = int(size.y) - 16;
  // The knob starts at the left whatever the language; ShowSwitch then places it for the state and
  // direction.
  Part(part, "Knob", RectLayout::centredAt({0, 0.5f}, {float(knob), float(knob)}, {float(knob) / 2 + 8, 0}))
      .addComponent<platform::ImageView>(RoundedPicture(knob, knob, knob / 2), kIvory);
  // This runs on a change of state only. After changing interactable, call ShowSwitch to update
  // the dimming.
  toggle.addChangeListener([target = platform::Ref<platform::Toggle>(toggle)](bool) {
    if (platform::Toggle* shown = target.get()) ShowSwitch(*shown);
  });
  return toggle;
}

SceneObject& LabelRow(SceneObject& parent, std::string name, float y, std::string labelKey, float controlWidth) {
  SceneObject& row = Part(parent, std::move(name), {{0, 0}, {1, 0}, {0, y}, {0, y + kRowHeight}});
  // The label stops 16 short of the control: for a switch 150 wide, it ends 166 before the row's
  // right edge.
  KeyText(row, "Label", {{0, 0}, {1, 1}, {0, 0}, {-controlWidth - 16, 0}}, std::move(labelKey),
          Style(kTextSize, kIvory, false, platform::HorizontalAlign::Left));  // turned in a right-to-left language
  return row;
}

platform::Toggle& SwitchRow(SceneObject& parent, std::string name, float y, std::string labelKey) {
  SceneObject& row = LabelRow(parent, std::move(name), y, std::move(labelKey), kSwitchSize.x);
  return Switch(row, "Switch", RectLayout::centredAt({1, 0.5f}, kSwitchSize, {-kSwitchSize.x / 2, 0}));
}

// The button gets an empty key, so the value stays blank until the caller fills the returned text.
// The lookup of "Value/Label" relies on TextButton naming its text "Label".
platform::TextView& FieldRow(SceneObject& parent, std::string name, float y, std::string labelKey, float valueWidth,
                             std::function<void()> onEdit) {
  SceneObject& row = LabelRow(parent, std::move(name), y, std::move(labelKey), valueWidth);
  const platform::Vec2 size{valueWidth, kButtonHeight};
  TextButton(row, "Value", RectLayout::centredAt({1, 0.5f}, size, {-valueWidth / 2, 0}), size, kPanelInner, "", false,
             std::move(onEdit));
  return *row.child("Value/Label")->getComponent<platform::TextView>();
}

platform::Button& ArrowButton(SceneObject& parent, std::string name, const RectLayout& layout, bool next,
                              std::function<void()> onClick) {
  // The screen is mirrored for a right-to-left language, so the arrows turn with it.
  const bool pointsRight = next != RightToLeft();
  platform::Button& button = TextButton(parent, std::move(name), layout, layout.offsetMax - layout.offsetMin, kWood,
                                        pointsRight ? ">" : "<", false, std::move(onClick), 40);
  // The sign has already been chosen for the reading direction, so the tag marks it as not to be
  // turned again.
  button.object().child("Label")->addTag("DontRTL");
  return button;
}

platform::TextView& ChoiceRow(SceneObject& parent, std::string name, float y, std::string labelKey, float valueWidth,
                              std::function<void()> onPrev, std::function<void()> onNext) {
  // For a value 300 wide, control is 492. Measured from the right edge, the next arrow covers 0 to
  // 88, the value 96 to 396 and the previous arrow 404 to 492, which leaves gaps of 8.
  const float control = valueWidth + 2 * kArrowSize.x + 16;
  SceneObject& row = LabelRow(parent, std::move(name), y, std::move(labelKey), control);
  ArrowButton(row, "btn_prev", RectLayout::centredAt({1, 0.5f}, kArrowSize, {-control + kArrowSize.x / 2, 0}), false,
              std::move(onPrev));
  ArrowButton(row, "btn_next", RectLayout::centredAt({1, 0.5f}, kArrowSize, {-kArrowSize.x / 2, 0}), true,
              std::move(onNext));
  SceneObject& value =
      Part(row, "ValueBack", RectLayout::centredAt({1, 0.5f}, {valueWidth, kRowHeight}, {-control / 2, 0}));
  value.addComponent<platform::ImageView>(RoundedPicture(int(valueWidth), int(kRowHeight), 24), kPanelInner);
  return PlainText(value, "Value", RectLayout::filling(8), "", Style(kTextSize, kIvory, true));
}

// The size is passed apart from the layout because the picture needs it in units; the two should
// agree. The label is shown as given, so a caller with a key translates it first, as Tabs does.
platform::Toggle& Chip(SceneObject& parent, std::string name, const RectLayout& layout, Vec2 size, std::string label) {
  SceneObject& part = Part(parent, std::move(name), layout);
  part.addComponent<platform::ImageView>(RoundedPicture(int(size.x), int(size.y), 24), kChipIdle);
  auto& toggle = part.addComponent<platform::Toggle>();
  PlainText(part, "Label", RectLayout::filling(8), std::move(label), Style(kSmallTextSize, kIvory, true));
  const auto show = [target = platform::Ref<platform::Toggle>(toggle)](bool on) {
    platform::Toggle* chip = target.get();
    if (!chip) return;
    chip->object().getComponent<platform::ImageView>()->setColor(on ? kChosen : kChipIdle);
    if (auto* text = chip->object().child("Label")->getComponent<platform::TextView>())
      text->setColor(on ? platform::Color::hex(0x1B2420) : kIvory);
  };
  // A new chip looks idle, and its colours follow from the first change on.
  toggle.addChangeListener(show);
  return toggle;
}

}  // namespace ui
