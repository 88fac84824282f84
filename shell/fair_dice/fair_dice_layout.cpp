/*
 * Builds the dice statistics scene: a panel with the caption, six face columns, the throw count
 * and the OK button. The texts for the figures are placeholders that FairDice::start() replaces,
 * finding them by path, so the part names here and the paths in the layout header must change
 * together.
 */
#include "shell/fair_dice/fair_dice_layout.h"

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/fair_dice/fair_dice.h"
#include "shell/ui/ui_kit.h"

namespace fairdice_layout {

// Spells out the nesting made below: face 3 gives "Panel/Faces/Face3/Value".
std::string ValuePath(int face) { return "Panel/Faces/Face" + std::to_string(face) + "/Value"; }

}  // namespace fairdice_layout

void BuildFairDiceScene(platform::Scene& scene) {
  using platform::RectLayout;
  using platform::SceneObject;
  constexpr platform::Vec2 kPanelSize{1040, 640};
  SceneObject& root = ui::ScreenRoot(scene, fairdice_layout::kRoot, 20);
  // Added before the button, whose handler needs a reference to this component.
  FairDice& screen = root.addComponent<FairDice>();
  SceneObject& panel = ui::Panel(root, "Panel", RectLayout::centredAt({0.5f, 0.5f}, kPanelSize), kPanelSize);

  ui::PlainText(panel, "Caption", {{0, 0}, {1, 0}, {40, 28}, {-40, 108}}, "FAIR DICE", ui::Style(56, ui::kGold, true))
      .object()
      .addTag("DontRTL");
  ui::KeyText(panel, "Text", {{0, 0}, {1, 0}, {60, 112}, {-60, 200}}, "FairDice_Text",
              ui::Style(ui::kTextSize, ui::kIvory));

  // The faces 1 to 6 in a row, in reading order.
  SceneObject& faces = ui::Part(panel, "Faces", {{0, 0}, {1, 0}, {40, 220}, {-40, 400}});
  for (int face = 1; face <= 6; ++face) {
    const float slot = float(face - 1);
    // Each column takes a sixth of the row, less 6 units on either side: face 3 has slot 2 and
    // spans 2/6 to 3/6 of the width.
    SceneObject& column =
        ui::Part(faces, "Face" + std::to_string(face), {{slot / 6, 0}, {(slot + 1) / 6, 1}, {6, 0}, {-6, 0}});
    ui::Part(column, "Picture", RectLayout::centredAt({0.5f, 0}, {100, 100}, {0, 56}))
        .addComponent<platform::ImageView>(ui::DieFace(face, 100));
    ui::PlainText(column, "Value", {{0, 1}, {1, 1}, {0, -64}, {0, 0}}, "0.00 %", ui::Style(34, ui::kIvory, true))
        .object()
        .addTag("DontRTL");
  }

  SceneObject& throws = ui::Part(panel, "Throws", {{0, 0}, {1, 0}, {60, 420}, {-60, 490}});
  ui::KeyText(throws, "Label", {{0, 0}, {0.5f, 1}, {0, 0}, {-12, 0}}, "FairDice_Throws",
              ui::Style(ui::kTextSize, ui::kMuted, false, platform::HorizontalAlign::Right));
  ui::PlainText(throws, "Value", {{0.5f, 0}, {1, 1}, {12, 0}, {0, 0}}, "0",
                ui::Style(40, ui::kGold, true, platform::HorizontalAlign::Left))  // turned with the screen
      .object()
      .addTag("DontRTL");

  constexpr platform::Vec2 kOkSize{300, 96};
  // Offsets count downwards, so -40 - 96 / 2 = -88 puts the centre 88 above the panel's bottom
  // edge and leaves 40 free below the button.
  ui::TextButton(panel, "btn_ok", RectLayout::centredAt({0.5f, 1}, kOkSize, {0, -40 - kOkSize.y / 2}), kOkSize,
                 ui::kPrimary, "Popup_OK", true, [target = platform::Ref<FairDice>(screen)] {
                   if (FairDice* open = target.get()) open->Ok();
                 });
  // Comes last because it works from the root: parts added later would not be there to mirror.
  ui::MirrorForRightToLeft(root);
}
