/*
 * Builds the settings screen's object tree and connects its controls to SettingsUI. The controls
 * come first, then the behaviour on the root, then the listeners, which need both. Six switches
 * fill the left column; speed, language and privacy fill the right one. The whole tree is mirrored
 * last for a right-to-left language.
 */
#include "shell/settings_ui/settings_ui_layout.h"

#include <functional>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/settings_ui/settings_ui.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_rows.h"

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

// Vertical distance from one row's top to the next; both columns count in it, so their rows stay
// level.
constexpr float kRowStep = 92;
constexpr Vec2 kCornerButton{200, ui::kButtonHeight};
constexpr Vec2 kChipSize{174, ui::kRowHeight};

// Holds the screen through a Ref, so a control that changes after the screen is gone does nothing.
std::function<void(bool)> OnChange(SettingsUI& screen, void (SettingsUI::*handler)(bool)) {
  return [target = platform::Ref<SettingsUI>(screen), handler](bool on) {
    if (SettingsUI* open = target.get()) (open->*handler)(on);
  };
}

}  // namespace

void BuildSettingsScene(platform::Scene& scene) {
  SceneObject& root = ui::OverlayRoot(scene, settings_layout::kRoot);
  SceneObject& panel = *root.child("Panel");
  panel.addComponent<platform::ViewGroup>();
  // Added after the parts, so that it finds them when it wakes.
  ui::BackButton(panel, nullptr);
  ui::Headline(panel, "Settings_Title", 250, 460);
  // The two corner buttons are centred 210 apart and 200 wide, which leaves a gap of 10. They
  // reach down to 66 + 44 = 110, just clear of the columns at 124.
  ui::TextButton(panel, "btn_manual", RectLayout::centredAt({1, 0}, kCornerButton, {-340, 66}), kCornerButton,
                 ui::kWood, "Hauptmenu_Manual", true, nullptr, 30);
  ui::TextButton(panel, "btn_profil", RectLayout::centredAt({1, 0}, kCornerButton, {-130, 66}), kCornerButton,
                 ui::kWood, "Hauptmenu_Profile", true, nullptr, 30);

  SceneObject& game = ui::Part(panel, "Game", {{0, 0}, {0.5f, 0}, {40, 124}, {-20, 124 + 560}});
  // One entry per switch: part name, text key and handler. The row loop and the listener loop
  // below use the same index, so a new entry needs both counts of 6 raised.
  const struct {
    const char* name;
    const char* key;
    void (SettingsUI::*handler)(bool);
  } switches[] = {{"ShowMoves", "Settings_ShowMoves", &SettingsUI::PressShowmove},
                  {"AutoEnd", "Settings_AutoEnd", &SettingsUI::PressAutoEnd},
                  {"AutoRoll", "Settings_AutoRoll", &SettingsUI::PressAutoDice},
                  {"Pip", "Settings_PipCount", &SettingsUI::PressShowPip},
                  {"Sound", "Settings_Sound", &SettingsUI::PressSound},
                  {"Vibration", "Settings_Vibration", &SettingsUI::PressVibrationen}};
  // Kept until the screen exists, because the listeners need it as their target.
  std::vector<platform::Toggle*> gameSwitches;
  for (int i = 0; i < 6; ++i)
    gameSwitches.push_back(&ui::SwitchRow(game, switches[i].name, float(i) * kRowStep, switches[i].key));

  SceneObject& options = ui::Part(panel, "Options", {{0.5f, 0}, {1, 0}, {20, 124}, {-40, 124 + 560}});
  SceneObject& speed = ui::LabelRow(options, "Speed", 0, "Settings_Speed", 260);
  // The label starts as an empty plain text without a key, so a re-translation does not overwrite
  // what the screen writes there.
  platform::Button& speedButton =
      ui::TextButton(speed, "btn_speed", RectLayout::centredAt({1, 0.5f}, {260, ui::kRowHeight}, {-130, 0}),
                     {260, ui::kRowHeight}, ui::kSecondary, "", false, nullptr, ui::kTextSize);
  SceneObject& languages = ui::Part(options, "Languages", {{0, 0}, {1, 0}, {0, 2 * kRowStep}, {0, 5 * kRowStep}});
  languages.addComponent<platform::ToggleGroup>();
  std::vector<platform::Toggle*> chips;
  for (int i = 0; i < 9; ++i) {
    // Three chips to a row: chip 5 is in column 2, row 1, at x = 2 * 183 = 366 and y = 92.
    const float x = float(i % 3) * (kChipSize.x + 9), y = float(i / 3) * kRowStep;
    // The number in the name is the index into SettingsUI::lang, and the path of a chip is formed
    // from it.
    platform::Toggle& chip =
        ui::Chip(languages, "Lang" + std::to_string(i), {{0, 0}, {0, 0}, {x, y}, {x + kChipSize.x, y + kChipSize.y}},
                 kChipSize, SettingsUI::lang[i]);
    chip.setGroup(languages.getComponent<platform::ToggleGroup>());
    chips.push_back(&chip);
  }
  // Starts 16 below the chip area and ends at 6 * 92 + 8 = 560, the full height of the column.
  SceneObject& privacy = ui::Part(options, "Privacy", {{0, 0}, {1, 0}, {0, 5 * kRowStep + 16}, {0, 6 * kRowStep + 8}});
  platform::Button& privacyButton = ui::TextButton(privacy, "btn_privacy", RectLayout::filling(), {540, ui::kRowHeight},
                                                   ui::kSecondary, "Settings_Privacy", true, nullptr, ui::kTextSize);

  // The screen's behaviour wakes after its parts exist; the controls then call it.
  SettingsUI& screen = root.addComponent<SettingsUI>();
  // Built after the screen because its arrows take their click handlers at once.
  ui::ChoiceRow(options, "Language", kRowStep, "Settings_Language", 180, ui::Run(screen, &SettingsUI::PrevLanguage),
                ui::Run(screen, &SettingsUI::NextLanguage));
  panel.child("btn_back")->getComponent<platform::Button>()->addClickListener(ui::Run(screen, &SettingsUI::Back));
  panel.child("btn_manual")->getComponent<platform::Button>()->addClickListener(ui::Run(screen, &SettingsUI::Manual));
  panel.child("btn_profil")->getComponent<platform::Button>()->addClickListener(ui::Run(screen, &SettingsUI::Profil));
  speedButton.addClickListener(ui::Run(screen, &SettingsUI::AnimSpeedPressed));
  privacyButton.addClickListener(ui::Run(screen, &SettingsUI::PressGDPROptions));
  for (int i = 0; i < 6; ++i) gameSwitches[i]->addChangeListener(OnChange(screen, switches[i].handler));
  for (platform::Toggle* chip : chips) chip->addChangeListener(OnChange(screen, &SettingsUI::SetLanguage));
  // Must stay last: it mirrors only the parts that already exist.
  ui::MirrorForRightToLeft(root);
}
