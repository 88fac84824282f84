/*
 * Builds the cross-promotion panel's object tree in code and hands its parts to the RidAzuroPanel
 * component on the root. The background holds the title and three pages laid over the same area:
 * app columns, star rating and thanks. Texts start empty and the stars carry drawn pictures, which
 * the component replaces once a set is loaded. Child order and list order matter here, because the
 * component finds stars, lit pictures and pages by position.
 */
#include "modules/crosspromo/ridazuro_panel_layout.h"

#include <cmath>
#include <string>

#include "modules/crosspromo/app_icon_btn.h"
#include "modules/crosspromo/rec_app_panel.h"
#include "modules/crosspromo/ridazuro_panel.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"
#include "shell/ui/ui_kit.h"

namespace RidAzuroModule::GUI {
namespace {

using platform::RectLayout;
using platform::SceneObject;
using platform::Vec2;

constexpr Vec2 kPanelSize{520, 186};  // the picture's size; the panel stretches between the button columns
// The panel's edges: from the left edge past the play buttons, from the right edge before the screen buttons.
constexpr float kLeft = 570, kRight = 320, kBottom = 54;
constexpr float kTitleHeight = 38;
constexpr float kIcon = 72;
constexpr float kStar = 64;

// A five-pointed star of the colour, size x size pixels (until the set's pictures come).
platform::Image DrawnStar(int size, platform::Color color) {
  platform::Image picture(size, size);
  const float c = size / 2.0f, outer = size * 0.48f, inner = outer * 0.42f;
  Vec2 points[10];
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, start straight up (y grows downwards) and alternate between
    // tip and notch. For size 64 the centre is 32 and the outer radius 30.72, which puts the first
    // tip at (32, 1.28).
    const float angle = -1.5707963f + float(i) * 0.6283185f;
    const float radius = i % 2 ? inner : outer;
    points[i] = {c + radius * std::cos(angle), c + radius * std::sin(angle)};
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool inside = false;
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      // Even-odd test: each edge crossed to the right of the pixel's centre flips inside, with j
      // trailing i by one corner and starting at the last to close the outline. The first
      // condition also rules out level edges, so the division never meets a zero height.
      for (int i = 0, j = 9; i < 10; j = i++)
        if ((points[i].y > py) != (points[j].y > py) &&
            px < (points[j].x - points[i].x) * (py - points[i].y) / (points[j].y - points[i].y) + points[i].x)
          inside = !inside;
      if (inside) picture.setPixel(x, y, color);
    }
  return picture;
}

// Builds one third of the apps page; index 1 spans from 1/3 to 2/3 of the width. The icon's centre
// lies at 2 + 36 = 38, so it covers 2 to 74 and the name starts just below at 76.
RecAppPanel& AppColumn(SceneObject& page, int index) {
  SceneObject& column = ui::Part(page, "App" + std::to_string(index + 1),
                                 {{float(index) / 3, 0}, {float(index + 1) / 3, 1}, {0, 0}, {0, 0}});
  auto& app = column.addComponent<RecAppPanel>();
  SceneObject& icon = ui::Part(column, "Icon", RectLayout::centredAt({0.5f, 0}, {kIcon, kIcon}, {0, 2 + kIcon / 2}));
  auto& image = icon.addComponent<platform::ImageView>();
  auto& button = icon.addComponent<AppIconBtn>();
  button.rawImg = &image;
  app.appIconBtn = &button;
  // Names up to two lines, smaller only when a word does not fit its column.
  platform::TextStyle style = ui::Style(26, ui::kIvory, false);
  style.wrap = true;
  style.bestFit = true;
  style.maxSize = 26;
  style.minSize = 18;
  app.appNameLabel = &ui::PlainText(column, "Name", {{0, 0}, {1, 1}, {2, kIcon + 4}, {-2, 0}}, "", style);
  return app;
}

}  // namespace

SceneObject& BuildRidAzuroPanel(SceneObject& parent) {
  // Between the play buttons and the screen buttons, below the table, above the ticker; wider in the phone shape.
  SceneObject& root =
      ui::Part(parent, kPanelName, {{0, 1}, {1, 1}, {kLeft, -kBottom - kPanelSize.y}, {-kRight, -kBottom}});
  auto& panel = root.addComponent<RidAzuroPanel>();
  SceneObject& background = ui::Panel(root, "Background", RectLayout::filling(), kPanelSize, ui::kPanel);
  panel.backgroundImg = background.getComponent<platform::ImageView>();

  platform::TextStyle titleStyle = ui::Style(ui::kSmallTextSize, ui::kGold, true);
  titleStyle.wrap = false;
  titleStyle.bestFit = true;
  titleStyle.minSize = 26;
  panel.titleText =
      &ui::PlainText(background, "Title", {{0, 0}, {1, 0}, {12, 4}, {-12, 4 + kTitleHeight}}, "", titleStyle);

  // The pages start below the title, at 40, and end 4 above the background's lower edge, which
  // leaves 186 - 44 = 142 in height.
  const RectLayout pageArea{{0, 0}, {1, 1}, {0, kTitleHeight + 2}, {0, -4}};
  SceneObject& apps = ui::Part(background, "Apps", pageArea);
  panel.appPanel1 = &AppColumn(apps, 0);
  panel.appPanel2 = &AppColumn(apps, 1);
  panel.appPanel3 = &AppColumn(apps, 2);

  SceneObject& rate = ui::Part(background, "Rate", pageArea);
  platform::TextStyle questionStyle = ui::Style(26, ui::kIvory, false);
  questionStyle.wrap = false;
  questionStyle.bestFit = true;
  questionStyle.minSize = 26;
  panel.rateTopText = &ui::PlainText(rate, "Question", {{0, 0}, {1, 0}, {10, 0}, {-10, 32}}, "", questionStyle);
  SceneObject& stars =
      ui::Part(rate, "Stars", RectLayout::centredAt({0.5f, 0}, {5 * kStar + 4 * 4, kStar}, {0, 32 + kStar / 2}));
  const platform::Image empty = DrawnStar(64, platform::Color::hex(0x59625D));
  const platform::Image full = DrawnStar(64, ui::kGold);
  for (int i = 0; i < 5; ++i) {
    SceneObject& star =
        ui::Part(stars, "Star" + std::to_string(i + 1),
                 RectLayout::centredAt({0, 0.5f}, {kStar, kStar}, {kStar / 2 + float(i) * (kStar + 4), 0}));
    star.addComponent<platform::ImageView>(empty);
    panel.rateButtons.emplace_back(&star.addComponent<platform::Button>());
    // The lit picture has to be the star's first child: the panel looks for it there when it swaps
    // in the set's picture, and lights a star by activating its children.
    ui::Part(star, "Full", RectLayout::filling()).addComponent<platform::ImageView>(full);
    star.children().front()->setActive(false);
  }
  platform::Button& accept = ui::TextButton(rate, "Accept", RectLayout::centredAt({0.5f, 1}, {210, 46}, {0, -23}),
                                            {210, 46}, ui::kPrimary, "", false, nullptr, 26);
  panel.acceptRateButton = &accept;
  // The label is taken from the button's first child, so the panel can later write the set's
  // button text into it.
  panel.rateButtonText = accept.object().children().front()->getComponent<platform::TextView>();
  accept.setInteractable(false);

  SceneObject& thanks = ui::Part(background, "Thanks", pageArea);
  ui::PlainText(thanks, "Text", RectLayout::filling(10), "", questionStyle);

  // The order must match kAppsPage, kRatePage and kThanksPage, which ShowPage() uses as indexes
  // into this list.
  panel.mainPanels = {&apps, &rate, &thanks};
  return root;
}

}  // namespace RidAzuroModule::GUI
