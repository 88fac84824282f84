/*
 * Hands the runtime one builder function for the hub scene and one for the main menu, then has the
 * popup and result modules register their own scenes. The builders are passed on, not called here.
 */
#include "shell/hub/app_scenes.h"

#include "platform/runtime/input.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "shell/hub/localization_host.h"
#include "shell/hub/main_menu.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/popups/popups.h"
#include "shell/results/result_scenes.h"

namespace {

void buildMain(platform::Scene& scene) {
  scene.createObject("LocalizationManager").addComponent<LocalizationHost>();
  platform::SceneObject& block = scene.createObject("Touchblock");
  block.addComponent<platform::TouchBlock>();
  // The component is attached first and the object then switched off, so touches are not blocked
  // from the start.
  block.setActive(false);
  scene.createObject("Waiting").setActive(false);
  scene.createObject("Blur").setActive(false);
  // Added last, when the other objects of this scene already exist under their names.
  scene.createObject("World").addComponent<World>();
}

void buildMainMenu(platform::Scene& scene) {
  platform::SceneObject& menu = scene.createObject("MainMenu");
  menu.addComponent<platform::Canvas>();
  menu.addComponent<MainMenu>();
  // Created with the menu as parent, which places the title under the menu's canvas.
  platform::SceneObject& title = scene.runtime().createObject("Title", &menu);
  title.addComponent<platform::UiRect>(platform::RectLayout::centredAt({0.5f, 0.4f}, {900, 140}));
  platform::TextStyle style;
  style.size = 96;
  style.bold = true;
  style.color = platform::Color::hex(0xE8D9B0);
  style.align = platform::HorizontalAlign::Center;
  title.addComponent<platform::TextView>("Backgammon", style);
}

}  // namespace

void RegisterAppScenes(platform::Runtime& runtime) {
  runtime.registerScene(scenes::Main, buildMain);
  runtime.registerScene(scenes::Hauptmenu, buildMainMenu);
  RegisterPopupScenes(runtime);
  RegisterResultScenes(runtime, MakeAppResultServices());
}
