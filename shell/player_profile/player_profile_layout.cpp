/*
 * Builds the object tree of the account screen in one pass and then wires it up. Helpers from ui::
 * first hang named parts under a single panel, in groups for the player, the account form and the
 * avatar chooser. Only after that is PlayerProfil attached to the root and its methods bound to
 * the buttons and toggles. Buttons are found again by their path under the panel, so a part's
 * name, the path used for its click and the matching constant in the header have to change
 * together.
 */
#include "shell/player_profile/player_profile_layout.h"

#include <functional>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/player_profile/player_profil.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_parts.h"
#include "shell/ui/ui_rows.h"

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

constexpr float kRowStep = player_profile_layout::kRowStep;
constexpr float kFieldWidth = 400;
constexpr Vec2 kAvatarSize{190, 190};
constexpr Vec2 kIconSize{150, 150};
constexpr Vec2 kWideButton{360, ui::kButtonHeight};
constexpr float kFormButtonWidth = player_profile_layout::kFormButtonWidth;

// Buttons along the accounts group's bottom; the screen spreads the shown ones.
platform::Button& FormButton(SceneObject& group, const char* name, const char* key, platform::Color color) {
  // The rect depends on nothing but constants, so all four form buttons start at the same spot,
  // centred near the group's bottom edge. They overlap until their positions are set from outside.
  const Vec2 size{kFormButtonWidth, ui::kPanelButtonHeight};
  return ui::TextButton(group, name, RectLayout::centredAt({0.5f, 1}, size, {0, -ui::kButtonsAboveBottom}), size, color,
                        key, true, nullptr, 30);
}

// The path is relative to the panel. Neither lookup is checked, so the part must already exist
// under exactly this name and carry a Button; a renamed part would end in a null dereference here.
void OnClick(SceneObject& panel, std::string_view path, std::function<void()> click) {
  panel.child(path)->getComponent<platform::Button>()->addClickListener(std::move(click));
}

}  // namespace

void BuildPlayerProfileScene(platform::Scene& scene) {
  SceneObject& root = ui::OverlayRoot(scene, player_profile_layout::kRoot);
  SceneObject& panel = *root.child("Panel");
  ui::BackButton(panel, nullptr);
  ui::Headline(panel, "Profil_Account");

  // The player: avatar, display name and the way to the avatar chooser.
  SceneObject& player = ui::Group(panel, "playergroup", {{0, 0}, {0, 1}, {40, 120}, {440, -130}});
  // The centre lies half the avatar's height below a 10 unit margin: 10 + 95 = 105, so the picture
  // covers 10 to 200. The name follows at 212 to 272, and the button's top edge is at 290 by the
  // same sum.
  ui::Part(player, "playerImg", RectLayout::centredAt({0.5f, 0}, kAvatarSize, {0, 10 + kAvatarSize.y / 2}))
      .addComponent<platform::ImageView>();
  ui::PlainText(player, "playername", {{0, 0}, {1, 0}, {0, 212}, {0, 272}}, "", ui::FitStyle(38, ui::kGold, true));
  ui::TextButton(player, "btn_avatar", RectLayout::centredAt({0.5f, 0}, kWideButton, {0, 290 + kWideButton.y / 2}),
                 kWideButton, ui::kWood, "Profile_ChangeAvatar", true, nullptr, 30);

  // The account: the display-name field, the form rows and their buttons.
  SceneObject& account = ui::Group(panel, "accountgroup", {{0, 0}, {1, 1}, {0, 110}, {0, 0}});
  // The height is exactly four rows: with a step of 100 the form runs from 14 to 414, and the rows
  // begin at 0, 100, 200 and 300 inside it. A fifth row needs a larger factor here.
  SceneObject& form = ui::Part(account, "Form", {{0, 0}, {1, 0}, {480, 14}, {-40, 14 + 4 * kRowStep}});
  ui::FieldRow(form, "panelName", 0, "Profile_DisplayName", kFieldWidth, nullptr);
  ui::FieldRow(form, "panelUsername", kRowStep, "Profile_Username", kFieldWidth, nullptr);
  ui::FieldRow(form, "panelMail", 2 * kRowStep, "Profile_Email", kFieldWidth, nullptr);
  ui::FieldRow(form, "panelPasswort", 3 * kRowStep, "Profile_Password", kFieldWidth, nullptr);
  // This rect has no width or height; the text is created empty and is reached through
  // kUsermailName.
  ui::PlainText(account, "usermailname", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, "", ui::Style(ui::kSmallTextSize));
  FormButton(account, "Register", "Profile_Create", ui::kPrimary);
  FormButton(account, "Login", "Profile_Login", ui::kSecondary);
  FormButton(account, "Abbrechen", "Popup_Cancel", ui::kWood);
  FormButton(account, "DeleteAcc", "Profile_Delete", ui::kWood);

  // The avatar chooser: eight toggles of one group and its OK.
  SceneObject& chooser = ui::Group(panel, "icongroup", {{0, 0}, {1, 1}, {0, 110}, {0, 0}});
  ui::KeyText(chooser, "Title", {{0, 0}, {1, 0}, {60, 6}, {-60, 60}}, "Profile_ChooseAvatar",
              ui::Style(ui::kTextSize, ui::kIvory, true));
  // Four columns have three gaps between them: 4 * 150 + 3 * 30 = 690.
  constexpr float gap = 30, width = 4 * kIconSize.x + 3 * gap;
  // Two rows and one gap are 330 high, so the centre at 80 + 150 + 15 = 245 puts the grid's top
  // edge at 80, below the title that ends at 60.
  SceneObject& grid =
      ui::Part(chooser, "Icons",
               RectLayout::centredAt({0.5f, 0}, {width, 2 * kIconSize.y + gap}, {0, 80 + kIconSize.y + gap / 2}));
  auto& group = grid.addComponent<platform::ToggleGroup>();
  // Keeps the toggles in index order until the screen component exists; the last loop then gives
  // each its second listener.
  std::vector<platform::Toggle*> toggles;
  for (int i = 0; i < 8; ++i) {
    // The remainder picks the column and the integer division the row. Icon 5 is in column 1 of
    // row 1, so x = 1 * 180 and y = 1 * 180.
    const float x = float(i % 4) * (kIconSize.x + gap), y = float(i / 4) * (kIconSize.y + gap);
    SceneObject& cell =
        ui::Part(grid, "Icon" + std::to_string(i), {{0, 0}, {0, 0}, {x, y}, {x + kIconSize.x, y + kIconSize.y}});
    cell.addComponent<platform::ImageView>(ui::RoundedPicture(int(kIconSize.x), int(kIconSize.y), 24), ui::kChipIdle);
    auto& toggle = cell.addComponent<platform::Toggle>();
    toggle.setGroup(&group);
    ui::Part(cell, "Image", RectLayout::filling(12)).addComponent<platform::ImageView>();
    // Recolours the cell's own background, not the "Image" child that holds the avatar. The weak
    // reference makes a late call harmless once the toggle is gone.
    toggle.addChangeListener([target = platform::Ref<platform::Toggle>(toggle)](bool on) {
      if (platform::Toggle* shown = target.get())
        shown->object().getComponent<platform::ImageView>()->setColor(on ? ui::kChosen : ui::kChipIdle);
    });
    toggles.push_back(&toggle);
  }
  const Vec2 okSize{300, ui::kPanelButtonHeight};
  ui::TextButton(chooser, "btn_ok", RectLayout::centredAt({0.5f, 1}, okSize, {0, -ui::kButtonsAboveBottom}), okSize,
                 ui::kPrimary, "Popup_OK", true, nullptr, 30);

  // Present in the scene, always hidden.
  ui::Group(panel, "guestgroup", {{0, 0}, {1, 1}, {0, 110}, {0, 0}});

  // The screen's behaviour wakes after its parts exist; the controls then call it.
  PlayerProfil& screen = root.addComponent<PlayerProfil>();
  using ui::Run;
  OnClick(panel, "btn_back", Run(screen, &PlayerProfil::Back));
  OnClick(panel, "playergroup/btn_avatar", Run(screen, &PlayerProfil::NewIconPressed));
  // In the form rows the click belongs to the child "Value", not to the row itself.
  OnClick(panel, "accountgroup/Form/panelName/Value", Run(screen, &PlayerProfil::NameInputPressed));
  OnClick(panel, "accountgroup/Form/panelUsername/Value", Run(screen, &PlayerProfil::UsernameInputPressed));
  OnClick(panel, "accountgroup/Form/panelMail/Value", Run(screen, &PlayerProfil::EmailInputPressed));
  OnClick(panel, "accountgroup/Form/panelPasswort/Value", Run(screen, &PlayerProfil::PasswordInputPressed));
  OnClick(panel, "accountgroup/Register", Run(screen, &PlayerProfil::RegisterPressed));
  OnClick(panel, "accountgroup/Login", Run(screen, &PlayerProfil::LoginPressed));
  OnClick(panel, "accountgroup/Abbrechen", Run(screen, &PlayerProfil::AbbrechenPressed));
  OnClick(panel, "accountgroup/DeleteAcc", Run(screen, &PlayerProfil::DeleteAccPressed));
  OnClick(panel, "icongroup/btn_ok", Run(screen, &PlayerProfil::IconOkPressed));
  // The loop bound has to match the number of toggles built above. The new state is not passed on,
  // so IconPressed gets only the index, whichever way the toggle changed.
  for (int i = 0; i < 8; ++i)
    toggles[i]->addChangeListener([target = platform::Ref<PlayerProfil>(screen), i](bool) {
      if (PlayerProfil* open = target.get()) open->IconPressed(i);
    });
  // Comes last so that the root already holds every part when it is handed over.
  ui::MirrorForRightToLeft(root);
}
