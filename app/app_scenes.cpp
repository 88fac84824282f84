/*
 * Registers the application's scenes with the runtime, each with a function that builds its
 * objects when the scene is loaded. RegisterAppScenes first wires the links between the parts,
 * then registers "Main" ahead of the rest, because the program starts by loading scene 0. "Main"
 * creates the hub objects and managers in a deliberate order and then lets the caller add its own;
 * the result and profile screens receive their services here.
 */
#include "app/app_scenes.h"

#include "app/app_links.h"
#include "app/app_profile_services.h"
#include "app/app_result_services.h"

#include "modules/ads/ad_objects.h"
#include "modules/hints/hints_objects.h"
#include "modules/crosspromo/ridazuro_examples.h"
#include "modules/sharing/facebook_helper.h"
#include "modules/sharing/share_language_manager.h"
#include "modules/sharing/share_manager.h"
#include "online/lobby/match_making_layout.h"
#include "platform/runtime/input.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "platform/view/scene_view.h"
#include "shell/fair_dice/fair_dice_layout.h"
#include "shell/game_setup/game_setup_layout.h"
#include "shell/hub/attribution_manager.h"
#include "shell/hub/localization_host.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/intro/camera_manager.h"
#include "shell/intro/intro_animator.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/platform_bridge/platform_helper.h"
#include "shell/player_profile/player_profile_layout.h"
#include "shell/popups/popups.h"
#include "shell/profil/profile_scenes.h"
#include "shell/results/result_scenes.h"
#include "shell/settings_ui/settings_ui_layout.h"
#include "table/camera_switch.h"
#include "table/dice_data_cache.h"
#include "table/table_scene.h"

namespace {

// The wait sign: a turning ring over everything but the popups.
void buildWaiting(platform::Scene& scene) {
  platform::SceneObject& waiting = scene.createObject("Waiting");
  waiting.addComponent<platform::Canvas>().setOrder(80);
  platform::SceneObject& ring = scene.runtime().createObject("Ring", &waiting);
  ring.addComponent<platform::UiRect>(platform::RectLayout::centredAt({0.5f, 0.5f}, {110, 110}));
  ring.addComponent<platform::WaitingIndicator>(platform::Color::hex(0xE2B65E));
  // Built hidden: the object exists from the start and only has to be activated to show the sign.
  // Code that looks it up must include inactive objects in its search.
  waiting.setActive(false);
}

// The order of creation matters, since a component may rely on objects made before it. New objects
// that need the hub belong after "World".
void buildMain(platform::Scene& scene) {
  scene.createObject("LocalizationManager").addComponent<LocalizationHost>();
  scene.createObject("ShareLanguageManager").addComponent<ShareModule::ShareLanguageManager>();
  scene.createObject("FacebookHelper").addComponent<FacebookHelper>();
  scene.createObject("ShareManager").addComponent<ShareModule::ShareManager>();
  platform::SceneObject& camera = scene.createObject("Main Camera");
  camera.addComponent<platform::CameraView>().fieldOfView = 40;
  camera.addComponent<IntroAnimator>();
  camera.addComponent<CameraAnimator>().idleUntilSwitched = true;  // the intro flies first
  camera.addComponent<CameraManager>();
  platform::SceneObject& block = scene.createObject("Touchblock");
  block.addComponent<platform::TouchBlock>();
  // Inactive at first, so that touches are not blocked until some code switches the object on.
  block.setActive(false);
  buildWaiting(scene);
  scene.createObject("Blur").setActive(false);
  BuildTableObjects(scene);
  BuildAdObjects(scene);
  HintsManager::BuildHintsObjects(scene);
  scene.createObject("World").addComponent<World>();
  scene.createObject("AttributionManager").addComponent<AttributionManager>();  // after the hub: it reads the store
  scene.createObject("PlatformHelper").addComponent<PlatformHelper>();
  scene.createObject("DiceDataCache").addComponent<DiceDataCache>();
}

}  // namespace

void RegisterAppScenes(platform::Runtime& runtime, MainSceneParts moreParts) {
  // Comes before any scene is registered, so the links are in place when the first scene's
  // components begin to call them.
  RegisterAppLinks();
  // The lambda keeps its own copy of moreParts, because the runtime calls it after this function
  // has returned.
  runtime.registerScene(scenes::Main, [moreParts](platform::Scene& scene) {
    buildMain(scene);
    // The parameter defaults to an empty function, and calling an empty std::function throws,
    // hence the test. The extra parts come last so that they can find the hub's objects.
    if (moreParts) moreParts(scene);
  });
  runtime.registerScene(scenes::Hauptmenu, [](platform::Scene& scene) {
    mainmenu_layout::BuildMainMenuScene(scene);
    // The ticker scrolls the hint a panel on the menu object writes into its text.
    platform::Runtime& runtime = scene.runtime();
    // The search includes inactive objects, so the panel is attached even if the menu or its
    // ticker text starts out switched off.
    platform::SceneObject* menu = runtime.find(mainmenu_layout::kMenuObject, platform::FindScope::IncludeInactive);
    platform::SceneObject* hint = runtime.find(mainmenu_layout::kTickerText, platform::FindScope::IncludeInactive);
    // Both objects are needed. If either is missing, the menu still works without a hint panel,
    // and HintsServiceLink::OnLanguageChange then finds nothing to update.
    if (menu && hint) HintsManager::AttachHintsPanel(*menu, *hint);
  });
  runtime.registerScene(scenes::GameSetup, BuildGameSetupScene);
  runtime.registerScene(scenes::FairDice, BuildFairDiceScene);
  runtime.registerScene(scenes::Game, BuildGameScene);
  RegisterPopupScenes(runtime);
  RegisterResultScenes(runtime, MakeAppResultServices());
  runtime.registerScene(scenes::Settings, BuildSettingsScene);
  RegisterProfileScenes(runtime, MakeAppProfileServices());
  runtime.registerScene(scenes::MatchMaking, lobby_layout::BuildMatchMakingScene);
  runtime.registerScene(scenes::PlayerProfile, BuildPlayerProfileScene);
  RidAzuroModule::Examples::RegisterExampleScenes(runtime);  // the module's examples, not reached by the game
}
