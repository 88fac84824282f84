/*
 * Builds the lobby's panel as a tree of scene objects, top to bottom: headline, two seats,
 * countdown bar, info panel and two buttons. The screen component goes on the root first, because
 * the button handlers are bound to it. Positions count down from the panel's top edge, or up from
 * its bottom edge with negative offsets. Part names are the link to the view code, which finds the
 * parts by path, so a renamed part needs its path constant changed too.
 */
#include "online/lobby/match_making_layout.h"

#include <string>

#include "online/lobby/match_making.h"
#include "platform/view/controls.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_parts.h"
#include "shell/ui/ui_rows.h"

namespace lobby_layout {

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

constexpr float kSeatX[2] = {0.27f, 0.73f};
constexpr float kAvatarY = 255, kAvatarSize = 170, kNameTop = 352;
constexpr Vec2 kBar{760, 26}, kInfo{900, 84};
constexpr float kBarY = 438, kInfoY = 512;

// The seat must be 0 or 1, since it indexes kSeatX; it also ends each part's name, as in
// "PlayerName0".
void Seat(SceneObject& panel, int seat) {
  const std::string n = std::to_string(seat);
  const float x = kSeatX[seat];
  ui::Avatar(panel, "PlayerAvatar" + n, "PlayerMark" + n, x, kAvatarY, kAvatarSize);
  ui::Text(panel, "PlayerName" + n, {{x, 0}, {x, 0}, {-230, kNameTop}, {230, kNameTop + 52}}, ui::FitStyle(34));
}

}  // namespace

void BuildMatchMakingScene(platform::Scene& scene) {
  SceneObject& root = ui::OverlayRoot(scene, "MatchMaking_UI");
  MatchMaking& screen = root.addComponent<MatchMaking>();
  SceneObject& panel = *root.child("Panel");
  ui::Headline(panel, "Hauptmenu_PlayOnline");
  ui::BackButton(panel, ui::Run(screen, &MatchMaking::BackClicked));
  Seat(panel, 0);
  Seat(panel, 1);
  // The progress bar: a dim track with the gold share of the countdown that has run.
  SceneObject& bar = ui::Part(panel, "timeSlider", RectLayout::centredAt({0.5f, 0}, kBar, {0, kBarY}));
  bar.addComponent<platform::ImageView>(ui::RoundedPicture(int(kBar.x), int(kBar.y), 13), ui::kPanelInner);
  auto& fill = ui::Part(bar, "Fill", RectLayout::filling())
                   .addComponent<platform::ImageView>(ui::RoundedPicture(int(kBar.x), int(kBar.y), 13), ui::kGold);
  platform::FillOptions options;
  options.method = platform::FillMethod::Horizontal;
  // Empty until SetProgress sets a share of the countdown.
  options.amount = 0;
  options.fromRight = ui::RightToLeft();  // the bar grows in the reading direction
  fill.setFill(options);
  SceneObject& info = ui::Part(panel, "infoPanel", RectLayout::centredAt({0.5f, 0}, kInfo, {0, kInfoY}));
  info.addComponent<platform::ImageView>(ui::RoundedPicture(int(kInfo.x), int(kInfo.y), 22), ui::kPanelInner);
  ui::Text(info, "infoTxt", RectLayout::filling(10), ui::FitStyle(ui::kTextSize));
  // Start first in reading order (the mirroring below puts it on the right in Persian).
  const Vec2 button{470, ui::kPanelButtonHeight};
  SceneObject& start = ui::PanelButton(panel, "ButtonStartAbbruch", "Matchmaking_Start", ui::kPrimary,
                                       ui::Run(screen, &MatchMaking::StartAbbruchClicked));
  // Assigns only the RectLayout base of the button's UiRect, replacing its placement and keeping
  // the component. At 470 wide and 250 off centre, the buttons leave a gap of 30 between them.
  static_cast<RectLayout&>(*start.getComponent<platform::UiRect>()) =
      RectLayout::centredAt({0.5f, 1}, button, {-250, -ui::kButtonsAboveBottom});
  SceneObject& invite = ui::PanelButton(panel, "Invite", "Hauptmenu_InviteFriends", ui::kSecondary,
                                        ui::Run(screen, &MatchMaking::InviteClicked));
  static_cast<RectLayout&>(*invite.getComponent<platform::UiRect>()) =
      RectLayout::centredAt({0.5f, 1}, button, {250, -ui::kButtonsAboveBottom});
  // Comes last, so that the parts built above already hang below the root.
  ui::MirrorForRightToLeft(root);
}

}  // namespace lobby_layout
