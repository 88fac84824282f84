/*
 * Builds the object trees of five screens and registers a builder for each with the runtime. A
 * builder makes an overlay root, adds the screen component to it, fills the child "Panel" with
 * texts and buttons bound to that component's methods, and mirrors the tree for right-to-left
 * languages as its last step. The object names matter beyond this code: Manual::ShowPage finds its
 * texts, counter and arrows by path. Profil and PnHint share one ProfileServices object; the other
 * three screens are built without it.
 */
#include "shell/profil/profile_scenes.h"

#include <functional>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/scene_names.h"
#include "shell/profil/info.h"
#include "shell/profil/invite.h"
#include "shell/profil/manual.h"
#include "shell/profil/pn_hint.h"
#include "shell/profil/profil.h"
#include "shell/ui/ui_kit.h"
#include "shell/ui/ui_rows.h"

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

using ui::Run;

// The name is part of the button's path below the panel, so renaming a button breaks whoever looks
// it up by that path.
struct ButtonSpec {
  const char* name;
  const char* label;  // a key, or a plain name when plain is set
  bool plain;
};

// Buttons in a grid of the given columns below y, centred in the panel.
template <class Screen>
void Grid(SceneObject& panel, Screen& screen, std::initializer_list<std::pair<ButtonSpec, void (Screen::*)()>> buttons,
          int columns, Vec2 size, float top, float gap, platform::Color color = ui::kSecondary) {
  int i = 0;
  // Gaps lie between the columns and not outside them: two columns of 500 with a gap of 28 are
  // 1028 wide.
  const float width = float(columns) * size.x + float(columns - 1) * gap;
  for (const auto& [spec, operation] : buttons) {
    // The button's centre, measured from the middle of the panel. With a width of 1028 the first
    // column lies at -514 + 250 = -264 and the second 528 further, at 264.
    const float x = -width / 2 + size.x / 2 + float(i % columns) * (size.x + gap);
    // The integer division gives the row and y grows downwards. With top 150, height 100 and gap
    // 28 the first row is centred at 200 and the second at 328.
    const float y = top + size.y / 2 + float(i / columns) * (size.y + gap);
    ui::TextButton(panel, spec.name, RectLayout::centredAt({0.5f, 0}, size, {x, y}), size, color, spec.label,
                   !spec.plain, Run(screen, operation), 30);
    ++i;
  }
}

void BuildProfil(platform::Scene& scene, const std::shared_ptr<ProfileServices>& services) {
  SceneObject& root = ui::OverlayRoot(scene, "Profil_UI");
  Profil& screen = root.addComponent<Profil>(services);
  // Each builder here relies on OverlayRoot to supply the child "Panel".
  SceneObject& panel = *root.child("Panel");
  ui::Headline(panel, "Profil_Title");
  ui::BackButton(panel, Run(screen, &Profil::backNonStatic));
  // The large buttons are the four targets that need a network or a login. They fill row by row,
  // account and friends first, and end at 150 + 100 + 28 + 100 = 378, above the next grid at 430.
  Grid<Profil>(panel, screen,
               {{{"btn_account", "Profil_Account", false}, &Profil::profil},
                {{"btn_friends", "Profil_Friends", false}, &Profil::friends},
                {{"btn_leaderboard", "Profil_Leaderboard", false}, &Profil::score},
                {{"btn_history", "Profil_History", false}, &Profil::games}},
               2, {500, 100}, 150, 28, ui::kPrimary);
  // The targets that work offline, in a single row of 4 * 250 + 3 * 24 = 1072.
  Grid<Profil>(panel, screen,
               {{{"btn_statistics", "Profil_Statistics", false}, &Profil::stats},
                {{"btn_settings", "Hauptmenu_Settings", false}, &Profil::Einstellungen},
                {{"btn_manual", "Hauptmenu_Manual", false}, &Profil::info},
                {{"btn_about", "Profil_About", false}, &Profil::Info}},
               4, {250, ui::kButtonHeight}, 430, 24, ui::kWood);
  ui::MirrorForRightToLeft(root);
}

void BuildInfo(platform::Scene& scene) {
  SceneObject& root = ui::OverlayRoot(scene, "Info_UI");
  Info& screen = root.addComponent<Info>();
  SceneObject& panel = *root.child("Panel");
  ui::Headline(panel, "Info_Title");
  ui::BackButton(panel, Run(screen, &Info::BackNonStatic));
  // Room for four lines at a pitch of 42, from 130 down to 298, which stays clear of the button
  // grid that starts at 330.
  SceneObject& versions = ui::Part(panel, "Versions", {{0, 0}, {1, 0}, {80, 130}, {-80, 130 + 4 * 42}});
  // Counted from 1 because the number is part of the object name. The lines start empty, each 40
  // high with 2 left before the next.
  for (int i = 1; i <= 4; ++i) {
    const float y = float(i - 1) * 42;
    auto& line = ui::PlainText(versions, "txttechnics" + std::to_string(i), {{0, 0}, {1, 0}, {0, y}, {0, y + 40}}, "",
                               ui::Style(ui::kSmallTextSize, ui::kMuted));
    line.object().addTag("DontRTL");  // version numbers read left to right
  }
  // Two rows of three, 3 * 364 + 2 * 24 = 1140 wide. A label marked plain is a brand name and is
  // shown as it stands, not looked up as a key.
  Grid<Info>(panel, screen,
             {{{"btn_site", "Info_Website", false}, &Info::DezazuraziLink},
              {{"btn_facebook", "Facebook", true}, &Info::FacebookLink},
              {{"btn_imprint", "Info_Imprint", false}, &Info::Impressum},
              {{"btn_terms", "Info_Terms", false}, &Info::AGBLink},
              {{"btn_privacy", "Info_Privacy", false}, &Info::DatenschutzLink},
              {{"btn_feedback", "Info_Feedback", false}, &Info::Feedback}},
             3, {364, ui::kButtonHeight}, 330, 24);
  // Placed from the bottom edge: centred 80 above it and 96 high, it covers 32 to 128 above the
  // edge.
  ui::TextButton(panel, "btn_rate", RectLayout::centredAt({0.5f, 1}, {440, 96}, {0, -80}), {440, 96}, ui::kPrimary,
                 "Info_Rate", true, Run(screen, &Info::Rate), 34);
  ui::MirrorForRightToLeft(root);
}

void BuildInvite(platform::Scene& scene) {
  SceneObject& root = ui::OverlayRoot(scene, "Invite_UI");
  Invite& screen = root.addComponent<Invite>();
  SceneObject& panel = *root.child("Panel");
  ui::Headline(panel, "Invite_Title");
  ui::BackButton(panel, Run(screen, &Invite::BackNonStatic));
  // Ends at 300, which leaves 40 before the buttons at 340.
  ui::KeyText(panel, "Text", {{0, 0}, {1, 0}, {100, 140}, {-100, 300}}, "Invite_Text",
              ui::Style(ui::kTextSize, ui::kIvory));
  Grid<Invite>(panel, screen,
               {{{"btn_mail", "Invite_Mail", false}, &Invite::Email},
                {{"btn_twitter", "Twitter", true}, &Invite::TwitterShare},
                {{"btn_whatsapp", "WhatsApp", true}, &Invite::WhatsappShare},
                {{"btn_copy", "Invite_CopyLink", false}, &Invite::CopyLink}},
               2, {440, 100}, 340, 28, ui::kPrimary);
  ui::MirrorForRightToLeft(root);
}

void BuildManual(platform::Scene& scene) {
  SceneObject& root = ui::OverlayRoot(scene, "Manual_UI");
  Manual& screen = root.addComponent<Manual>();
  SceneObject& panel = *root.child("Panel");
  ui::Headline(panel, "Manual_Title");
  ui::BackButton(panel, Run(screen, &Manual::backNonStatic));
  const auto reading = platform::HorizontalAlign::Left;  // turned in a right-to-left language
  // Stretches with the panel, but keeps 124 free at the top for the headline and 120 at the bottom
  // for the arrows and the counter.
  SceneObject& page = ui::Part(panel, "Page", {{0, 0}, {1, 1}, {70, 124}, {-70, -120}});
  // Page 1 is only the starting state; Manual::start calls ShowPage(1), which sets the same keys
  // again.
  ui::KeyText(page, "Title", {{0, 0}, {1, 0}, {0, 0}, {0, 56}}, "Manual_Page1_Title",
              ui::Style(38, ui::kGold, true, reading));
  platform::TextStyle body = ui::Style(30, ui::kIvory, false, reading);
  body.wrap = true;
  body.minSize = 26;
  // Keeps the first line at the same height on each page, however long the text is.
  body.verticalAlign = platform::VerticalAlign::Top;
  ui::KeyText(page, "Text", {{0, 0}, {1, 1}, {0, 70}, {0, 0}}, "Manual_Page1_Text", body);
  // The arrows are centred 190 to either side and are 120 wide, so their inner edges lie at 130.
  // The counter between them reaches 100 to either side, which leaves 30 free.
  ui::ArrowButton(panel, "btn_prev", RectLayout::centredAt({0.5f, 1}, {120, ui::kButtonHeight}, {-190, -66}), false,
                  Run(screen, &Manual::PrevPage));
  ui::ArrowButton(panel, "btn_next", RectLayout::centredAt({0.5f, 1}, {120, ui::kButtonHeight}, {190, -66}), true,
                  Run(screen, &Manual::NextPage));
  // ShowPage replaces this text with one built from Manual::kPages. The tag keeps the page number
  // ahead of the total in right-to-left languages too.
  ui::PlainText(panel, "Counter", RectLayout::centredAt({0.5f, 1}, {200, 60}, {0, -66}), "1 / 8",
                ui::Style(ui::kTextSize, ui::kMuted, true))
      .object()
      .addTag("DontRTL");
  ui::MirrorForRightToLeft(root);
}

void BuildPnHint(platform::Scene& scene, const std::shared_ptr<ProfileServices>& services) {
  SceneObject& root = ui::OverlayRoot(scene, "PnHint_UI", 60, {900, 560});
  PnHint& screen = root.addComponent<PnHint>(services);
  SceneObject& panel = *root.child("Panel");
  ui::KeyText(panel, "Headline", {{0, 0}, {1, 0}, {60, 30}, {-60, 110}}, "PnHint_Title",
              ui::Style(44, ui::kGold, true));
  ui::KeyText(panel, "Text", {{0, 0}, {1, 0}, {60, 130}, {-60, 330}}, "PnHint_Text",
              ui::Style(ui::kTextSize, ui::kIvory));
  // One size for all three buttons: with centres 270 apart and a width of 250 there are gaps of
  // 20, and the row is 790 wide.
  constexpr Vec2 size{250, ui::kButtonHeight};
  ui::TextButton(panel, "btn_back", RectLayout::centredAt({0.5f, 1}, size, {-270, -80}), size, ui::kWood, "Screen_Back",
                 true, Run(screen, &PnHint::BackPressed), 30);
  ui::TextButton(panel, "btn_notnow", RectLayout::centredAt({0.5f, 1}, size, {0, -80}), size, ui::kSecondary,
                 "PnHint_NotNow", true, Run(screen, &PnHint::NotNowPressed), 30);
  ui::TextButton(panel, "btn_ok", RectLayout::centredAt({0.5f, 1}, size, {270, -80}), size, ui::kPrimary, "PnHint_OK",
                 true, Run(screen, &PnHint::OKPressed), 30);
  ui::MirrorForRightToLeft(root);
}

}  // namespace

void RegisterProfileScenes(platform::Runtime& runtime, std::shared_ptr<ProfileServices> services) {
  // The builder holds its own share of the services, since it runs when the scene is loaded, after
  // this function has returned.
  runtime.registerScene(scenes::Profil, [services](platform::Scene& scene) { BuildProfil(scene, services); });
  runtime.registerScene(scenes::Info, BuildInfo);
  runtime.registerScene(scenes::Invite, BuildInvite);
  runtime.registerScene(scenes::Manual, BuildManual);
  runtime.registerScene(scenes::PnHint, [services](platform::Scene& scene) { BuildPnHint(scene, services); });
}
