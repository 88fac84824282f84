#include "shell/main_menu/main_menu_layout.h"

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/rec_panel_link.h"
#include "shell/main_menu/main_menu.h"
#include "shell/ui/ui_kit.h"

namespace mainmenu_layout {

namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kPlaySize{500, ui::kButtonHeight + 8};
constexpr float kPlayGap = 22;
constexpr Vec2 kScreenSize{250, ui::kButtonHeight};
constexpr float kTickerHeight = 50;

// The button runs a menu operation while the menu is there.
std::function<void()> Call(void (MainMenu::*operation)()) {
  return [operation] {
    if (MainMenu* menu = MainMenu::getInstance()) (menu->*operation)();
  };
}

void PlayButton(SceneObject& column, const char* name, const char* key, platform::Color color,
                void (MainMenu::*operation)()) {
  platform::Button& button = ui::TextButton(column, name, RectLayout::centredAt({0.5f, 0}, kPlaySize), kPlaySize, color,
                                            key, true, Call(operation), 36);
  button.object().addComponent<platform::ViewGroup>();
}

}  // namespace

void BuildMainMenuScene(platform::Scene& scene) {
  scene.createObject(kMenuObject).addComponent<MainMenu>();
  SceneObject& canvas = ui::ScreenRoot(scene, kCanvas, 10);
  canvas.setActive(false);  // shown by the hub once the intro lets it

  auto& title = ui::PlainText(canvas, "Title", {{0, 0}, {0, 0}, {60, 36}, {60 + 640, 156}}, "Backgammon",
                              ui::Style(88, ui::kGold, true, platform::HorizontalAlign::Left));  // turned with the menu
  title.object().addTag("DontRTL");
  ui::SetPlainText(title, "Backgammon");

  // The play buttons on the left, so that the table stays in view on the right.
  SceneObject& column =
      ui::Part(canvas, "Play", {{0, 0}, {0, 0}, {60, 184}, {60 + kPlaySize.x, 184 + 4 * kPlaySize.y + 3 * kPlayGap}});
  PlayButton(column, "btn_offline", "Hauptmenu_PlayOffline", ui::kPrimary, &MainMenu::playOffline);
  PlayButton(column, "btn_continue", "Hauptmenu_Continue", ui::kPrimary, &MainMenu::continueOffline);
  PlayButton(column, "btn_online", "Hauptmenu_PlayOnline", ui::kSecondary, &MainMenu::playOnline);
  PlayButton(column, "btn_invite", "Hauptmenu_InviteFriends", ui::kSecondary, &MainMenu::inviteFriends);

  // The screens in a column on the right, below the fair-dice button.
  SceneObject& screens = ui::Part(
      canvas, "Screens", {{1, 0}, {1, 0}, {-60 - kScreenSize.x, 230}, {-60, 230 + 3 * kScreenSize.y + 2 * 20}});
  const struct {
    const char* name;
    const char* key;
    void (MainMenu::*operation)();
  } screenButtons[] = {{"btn_settings", "Hauptmenu_Settings", &MainMenu::einstellungen},
                       {"btn_manual", "Hauptmenu_Manual", &MainMenu::Manual},
                       {"btn_profile", "Hauptmenu_Profile", &MainMenu::hauptmenu}};
  for (int i = 0; i < 3; ++i)
    ui::TextButton(
        screens, screenButtons[i].name,
        RectLayout::centredAt({0.5f, 0}, kScreenSize, {0, kScreenSize.y / 2 + float(i) * (kScreenSize.y + 20)}),
        kScreenSize, ui::kWood, screenButtons[i].key, true, Call(screenButtons[i].operation), 30);

  // The fair-dice button at the top right: a die and the caption with the year.
  constexpr Vec2 kFairSize{250, 170};
  SceneObject& fair = ui::Panel(canvas, "btn_fairdice",
                                RectLayout::centredAt({1, 0}, kFairSize, {-60 - kFairSize.x / 2, 30 + kFairSize.y / 2}),
                                kFairSize, ui::kPanel);
  fair.addComponent<platform::Button>().addClickListener(Call(&MainMenu::FairDice));
  ui::Part(fair, "Picture", RectLayout::centredAt({0.5f, 0}, {84, 84}, {0, 62}))
      .addComponent<platform::ImageView>(ui::DieFace(5, 96));
  auto& caption = ui::PlainText(fair, "Caption", RectLayout::centredAt({0.5f, 1}, {230, 50}, {0, -34}), "FAIR DICE",
                                ui::Style(ui::kSmallTextSize, ui::kGold, true));
  caption.object().addTag("DontRTL");

  // The recommended-apps panel below the table, when the app has one.
  if (RecPanelLink* recommendations = RecPanelLink::Registered()) recommendations->BuildPanel(canvas);

  // A menu in a right-to-left language reads from the right; the ticker always runs to the left.
  ui::MirrorForRightToLeft(canvas);

  // The hint ticker along the bottom edge, shown once a hint set has been laid out.
  SceneObject& ticker = ui::Part(canvas, "Ticker", {{0, 1}, {1, 1}, {0, -kTickerHeight}, {0, 0}});
  ticker.addTag("DontMirror");
  ticker.addComponent<platform::ImageView>(platform::Image{}, ui::kPanel);
  ticker.addComponent<platform::UiClip>();
  platform::TextStyle hintStyle = ui::Style(ui::kSmallTextSize, ui::kIvory, false, platform::HorizontalAlign::Left);
  hintStyle.wrap = hintStyle.bestFit = false;
  ui::PlainText(ticker, "Hint", {{0, 0}, {0, 1}, {0, 0}, {400, 0}}, "", hintStyle);
  ticker.setActive(false);
}

void ArrangePlayButtons(const std::vector<platform::Ref<platform::SceneObject>>& buttons, bool continueShown) {
  float y = kPlaySize.y / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SceneObject* button = buttons[i].get();
    if (!button) continue;
    const bool shown = i != 1 || continueShown;
    if (auto* group = button->getComponent<platform::ViewGroup>()) group->setShown(shown);
    if (!shown) continue;
    static_cast<RectLayout&>(*button->getComponent<platform::UiRect>()) =
        RectLayout::centredAt({0.5f, 0}, kPlaySize, {0, y});
    y += kPlaySize.y + kPlayGap;
  }
}

}  // namespace mainmenu_layout
