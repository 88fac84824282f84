/*
 * Builds the setup screen's object tree in one pass and ties its buttons to GameSetup operations.
 * The GameSetup component is created before the buttons, since Call needs it to make their
 * handlers, and mirroring for right-to-left languages comes last. The object names used here make
 * up the paths in the header, so renaming an object means changing its path too. ShowTab and
 * ShowCubeSwitch restyle controls that already exist.
 */
#include "shell/game_setup/game_setup_layout.h"

#include <functional>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/game_setup/game_setup.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_rows.h"

namespace setup_layout {

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kPanelSize{1180, 650};
constexpr Vec2 kTabSize{400, ui::kButtonHeight};
constexpr Vec2 kValueSize{290, ui::kButtonHeight};
constexpr Vec2 kArrowSize{88, 88};
constexpr Vec2 kSwitchSize{164, 84};
constexpr platform::Color kTabIdle = ui::kChipIdle;

// The button runs a setup operation while the screen is there.
std::function<void()> Call(GameSetup& setup, void (GameSetup::*operation)()) {
  // Holds a Ref and looks it up at press time, so a handler that finds the setup gone does
  // nothing.
  return [target = platform::Ref<GameSetup>(setup), operation] {
    if (GameSetup* open = target.get()) (open->*operation)();
  };
}

// A labelled row: the label on the reading side, the control on the other
// (the whole screen is mirrored for a right-to-left language).
SceneObject& Row(SceneObject& parent, const char* name, float y, const char* labelKey) {
  SceneObject& row = ui::Part(parent, name, {{0, 0}, {1, 0}, {0, y}, {0, y + ui::kButtonHeight}});
  // The label stops 290 + 16 = 306 units before the right edge, so it cannot run under the value
  // button, the widest control.
  ui::KeyText(row, "Label", {{0, 0}, {1, 1}, {0, 0}, {-kValueSize.x - 16, 0}}, labelKey,
              ui::Style(ui::kTextSize, ui::kMuted, false, platform::HorizontalAlign::Left));
  return row;
}

// Where a row's control sits: on the side away from the label.
RectLayout ControlSlot(Vec2 size) { return RectLayout::centredAt({1, 0.5f}, size, {-size.x / 2, 0}); }

void ValueRow(SceneObject& parent, GameSetup& setup, const char* name, float y, const char* labelKey,
              void (GameSetup::*operation)()) {
  SceneObject& row = Row(parent, name, y, labelKey);
  ui::TextButton(row, "btn_value", ControlSlot(kValueSize), kValueSize, ui::kSecondary, "", false,
                 Call(setup, operation));
}

void Bar(SceneObject& parent, const char* name, float y, const char* labelKey) {
  SceneObject& row = ui::Part(parent, name, {{0, 0}, {1, 0}, {0, y}, {0, y + 48}});
  ui::KeyText(row, "Label", {{0, 0}, {0.4f, 1}, {0, 0}, {-10, 0}}, labelKey,
              ui::Style(ui::kSmallTextSize, ui::kMuted, false, platform::HorizontalAlign::Right));
  // Label and bar meet at 40% of the width. The offsets -13 and 13 give the height of 26 that is
  // also passed to RoundedPicture, so change them together.
  SceneObject& bar = ui::Part(row, "Bar", {{0.4f, 0.5f}, {1, 0.5f}, {10, -13}, {-10, 13}});
  bar.addComponent<platform::ImageView>(ui::RoundedPicture(256, 26, 13), platform::Color::hex(0x0E1311));
  SceneObject& fill = ui::Part(bar, "Fill", RectLayout::filling());
  auto& image = fill.addComponent<platform::ImageView>(ui::RoundedPicture(256, 26, 13), ui::kGold);
  platform::FillOptions options;
  options.method = platform::FillMethod::Horizontal;
  // The fill has its own direction, so it is chosen by language: the bar grows from the label's
  // side in either case.
  options.fromRight = ui::RightToLeft();
  image.setFill(options);
}

}  // namespace

void ShowTab(platform::Button& tab, bool chosen) {
  auto* image = tab.object().getComponent<platform::ImageView>();
  if (image) {
    tab.setPictures(image->image(), {}, image->image());
    image->setColor(chosen ? ui::kChosen : kTabIdle);
  }
  // Call this for both tabs with opposite values; two chosen tabs would lock each other out.
  tab.setInteractable(!chosen);
  if (SceneObject* label = tab.object().child("Label"))
    if (auto* text = label->getComponent<platform::TextView>())
      text->setColor(chosen ? platform::Color::hex(0x1B2420) : ui::kIvory);
}

void ShowCubeSwitch(platform::Toggle& toggle) { ui::ShowSwitch(toggle); }

}  // namespace setup_layout

void BuildGameSetupScene(platform::Scene& scene) {
  using namespace setup_layout;
  SceneObject& root = ui::ScreenRoot(scene, kRoot, 20);
  GameSetup& setup = root.addComponent<GameSetup>();
  SceneObject& panel = ui::Panel(root, kPanel, RectLayout::centredAt({0.5f, 0.5f}, kPanelSize), kPanelSize);
  panel.addComponent<platform::ViewGroup>();

  ui::TextButton(panel, "btn_back", RectLayout::centredAt({0, 0}, {200, ui::kButtonHeight}, {130, 66}),
                 {200, ui::kButtonHeight}, ui::kWood, "Setup_Back", true, Call(setup, &GameSetup::Abbrechen), 30);
  ui::TextButton(panel, "btn_cpu", RectLayout::centredAt({0.5f, 0}, kTabSize, {-kTabSize.x / 2 - 8 + 74, 66}), kTabSize,
                 kTabIdle, "Setup_VsComputer", true, Call(setup, &GameSetup::pressCPUvsHuman), 30);
  ui::TextButton(panel, "btn_human", RectLayout::centredAt({0.5f, 0}, kTabSize, {kTabSize.x / 2 + 8 + 74, 66}),
                 kTabSize, kTabIdle, "Setup_Hotseat", true, Call(setup, &GameSetup::pressHumanvsHuman), 30);

  // The opponent: picture between the arrows, name, and the computer's bars or the rename button.
  SceneObject& opponent = ui::Part(panel, "Opponent", {{0, 0}, {0.45f, 1}, {30, 130}, {0, -30}});
  ui::Part(opponent, "Picture", RectLayout::centredAt({0.5f, 0}, {190, 190}, {0, 110}))
      .addComponent<platform::ImageView>();
  // The arrows share the picture's centre height. Their inner edges are at 175 - 44 = 131 from the
  // middle and the picture ends at 95, which leaves 36 units between them.
  ui::ArrowButton(opponent, "btn_prev", RectLayout::centredAt({0.5f, 0}, kArrowSize, {-175, 110}), false,
                  Call(setup, &GameSetup::PrevOpp));
  ui::ArrowButton(opponent, "btn_next", RectLayout::centredAt({0.5f, 0}, kArrowSize, {175, 110}), true,
                  Call(setup, &GameSetup::NextOpp));
  ui::PlainText(opponent, "Name", RectLayout::centredAt({0.5f, 0}, {440, 60}, {0, 252}), "",
                ui::Style(40, ui::kIvory, true));
  platform::Button& rename = ui::TextButton(
      opponent, "btn_rename", RectLayout::centredAt({0.5f, 0}, {380, ui::kButtonHeight}, {0, 350}),
      {380, ui::kButtonHeight}, ui::kWood, "Setup_Rename", true, Call(setup, &GameSetup::ChangeName), 30);
  // The rename button, centred at 350, overlaps the bars' area from 300 to 420, so the two have
  // separate view groups and are not meant to show together.
  rename.object().addComponent<platform::ViewGroup>();
  SceneObject& skills = ui::Part(opponent, "Skills", {{0, 0}, {1, 0}, {10, 300}, {-10, 420}});
  skills.addComponent<platform::ViewGroup>();
  Bar(skills, "Skill", 4, "Setup_Skill");
  Bar(skills, "Risk", 64, "Setup_Risk");

  // The settings of each game kind.
  const RectLayout options{{0.45f, 0}, {1, 1}, {30, 140}, {-40, -150}};
  SceneObject& cpu = ui::Part(panel, "CPU", options);
  cpu.addComponent<platform::ViewGroup>();
  ValueRow(cpu, setup, "Color", 0, "Setup_Color", &GameSetup::PressColor);
  ValueRow(cpu, setup, "Points", 108, "Setup_Points", &GameSetup::PressPointstoWin);
  SceneObject& cubeRow = Row(cpu, "Cube", 216, "Setup_Cube");
  ui::Switch(cubeRow, "Switch", ControlSlot(kSwitchSize));

  SceneObject& human = ui::Part(panel, "Human", options);
  // Takes the same rectangle as the computer panel, so its group starts off and the two do not
  // cover each other.
  human.addComponent<platform::ViewGroup>(false);
  ValueRow(human, setup, "Color", 0, "Setup_Color", &GameSetup::PressColor);
  ValueRow(human, setup, "Time", 108, "Setup_Time", &GameSetup::PressTimer);

  constexpr Vec2 kStartSize{400, 100};
  // The centre offsets add half the button's size to a margin of 40: -240 across and -90 up from
  // the lower right corner.
  ui::TextButton(panel, "btn_start",
                 RectLayout::centredAt({1, 1}, kStartSize, {-40 - kStartSize.x / 2, -40 - kStartSize.y / 2}),
                 kStartSize, ui::kPrimary, "Setup_Start", true, Call(setup, &GameSetup::startGame), 38);
  // Runs on the finished tree, whose positions are written for left-to-right reading; add new
  // parts above this call.
  ui::MirrorForRightToLeft(root);
}
