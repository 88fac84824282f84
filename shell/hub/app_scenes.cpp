#include "shell/hub/app_scenes.h"

#include "platform/runtime/input.h"
#include "shell/hub/localization_host.h"
#include "shell/hub/main_menu.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"

namespace {

void buildMain(platform::Scene& scene) {
  scene.createObject("LocalizationManager").addComponent<LocalizationHost>();
  platform::SceneObject& block = scene.createObject("Touchblock");
  block.addComponent<platform::TouchBlock>();
  block.setActive(false);
  scene.createObject("Waiting").setActive(false);
  scene.createObject("Blur").setActive(false);
  scene.createObject("World").addComponent<World>();
}

void buildMainMenu(platform::Scene& scene) { scene.createObject("MainMenu").addComponent<MainMenu>(); }

}  // namespace

void RegisterAppScenes(platform::Runtime& runtime) {
  runtime.registerScene(scenes::Main, buildMain);
  runtime.registerScene(scenes::Hauptmenu, buildMainMenu);
}
