/*
 * Runs the hub object that outlives scene loads. On awake it connects the settings, starts loading
 * the texts and looks up the scene objects it switches on and off; StartRoutine then waits for the
 * texts before it loads the main menu. HandleBackKey picks the screen from the loaded scenes, and
 * JumpMenu carries out the action in that screen's row. References to scene objects can be empty,
 * so they are tested at each use. A duplicate hub marks itself in awake, and its later callbacks
 * do nothing.
 */
#include "shell/hub/world.h"

#include <utility>

#include "config/debug.h"
#include "config/flavour.h"
#include "config/globals.h"
#include "platform/analytics/analytics.h"
#include "platform/device/device_info.h"
#include "platform/device/handset.h"
#include "platform/files/resources.h"
#include "platform/store/settings_store.h"
#include "platform/view/safe_area.h"
#include "shell/hub/attribution_manager.h"
#include "shell/hub/avatars.h"
#include "shell/hub/back_handler.h"
#include "shell/hub/banner.h"
#include "shell/hub/notification_permission.h"
#include "shell/hub/rec_panel_link.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/table_link.h"
#include "shell/intro/camera_manager.h"
#include "shell/intro/intro_animator.h"
#include "shell/localization/device_text_language.h"
#include "shell/localization/localization_manager.h"
#include "shell/localization/text_language.h"
#include "shell/main_menu/main_menu.h"
#include "shell/match/game_data.h"
#include "shell/settings/prefs.h"

namespace {

platform::Ref<World>& cachedHub() {
  static platform::Ref<World> hub;
  return hub;
}

// Set by the hub's awake and cleared when it is destroyed. It lets getInstance search the scenes
// again when the cached reference is empty; while it is null, no search is made.
platform::Runtime*& hubRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

// The list is static, not a member, so subscriptions do not depend on a hub existing. A subscriber
// must remove its handler before anything the handler captured goes away.
std::vector<std::pair<int, World::OnInvited>>& invitedHandlers() {
  static std::vector<std::pair<int, World::OnInvited>> handlers;
  return handlers;
}

// What the back key does on a screen.
enum class BackAction {
  ToNext,              // unload the screen and load `next`
  LeaveProfil,         // unload the screen, leave the profile and show the main menu
  ScreenDecides,       // the screen's own BackHandler
  LeaveGame,           // ask first in a multiplayer or hotseat game, then leave the table
  ToMainMenuFromGame,  // the table's controls go back to the main menu
};

// One row per screen: its code, the scene the back key finds it by (none for
// the table, which the back key reaches through UI_Game), and what back does.
struct ScreenRow {
  // Must not be 0, because screenCode uses 0 for a scene without a row.
  int code;
  const char* scene;
  BackAction action;
  // Needed by ToNext rows alone, where JumpMenu passes it to loadScene; the other actions do not
  // read it.
  const char* next = nullptr;
};

// Both lookups take the first match, so codes and scene names have to be unique here. A row whose
// action unloads the screen also needs a scene name, which is why the table's row with nullptr
// uses LeaveGame.
constexpr ScreenRow kScreens[] = {
    {World::SCREEN_STATS, scenes::Statistic, BackAction::ScreenDecides},
    // Settings return to where they were opened from (the main menu or the profile hub).
    {World::SCREEN_SETTINGS, scenes::Settings, BackAction::ScreenDecides},
    {World::SCREEN_PROFIL, scenes::Profil, BackAction::LeaveProfil},
    {World::SCREEN_MANUAL, scenes::Manual, BackAction::ScreenDecides},
    {World::SCREEN_INVITE, scenes::Invite, BackAction::LeaveProfil},
    {World::SCREEN_INFO, scenes::Info, BackAction::ToNext, scenes::Profil},
    {World::SCREEN_INGAME, nullptr, BackAction::LeaveGame},
    {World::SCREEN_FAIRDICE, scenes::FairDice, BackAction::LeaveProfil},
    {World::SCREEN_PLAYERPROFIL, scenes::PlayerProfile, BackAction::ToNext, scenes::Profil},
    {World::SCREEN_HIGHSCORE, scenes::Highscore, BackAction::ScreenDecides},
    {World::SCREEN_MATCHES, scenes::Matches, BackAction::ScreenDecides},
    {World::SCREEN_FRIENDS, scenes::Friends, BackAction::ScreenDecides},
    {World::SCREEN_FRIENDSINFO, scenes::FriendsInfo, BackAction::ScreenDecides},
    {World::SCREEN_MATCHMAKING, scenes::MatchMaking, BackAction::ScreenDecides},
    {World::SCREEN_GAMERESULT, scenes::GameResult, BackAction::ScreenDecides},
    {World::SCREEN_POPUPINFO, scenes::PopupInfo, BackAction::ToMainMenuFromGame},
    {World::SCREEN_PNHINT, scenes::PnHint, BackAction::ScreenDecides},
};

// The screen code of a scene the back key hands to JumpMenu, or 0.
int screenCode(std::string_view scene) {
  for (const ScreenRow& row : kScreens)
    if (row.scene && scene == row.scene) return row.code;
  return 0;
}

const ScreenRow* screenRow(int code) {
  for (const ScreenRow& row : kScreens)
    if (row.code == code) return &row;
  return nullptr;
}

// The first component of type T on the root objects of a loaded scene (or their children).
template <class T>
T* findInScene(platform::Runtime& runtime, std::string_view sceneName) {
  platform::Scene* scene = runtime.loadedScene(sceneName);
  if (!scene) return nullptr;
  std::vector<platform::SceneObject*> pending = scene->rootObjects();
  // Searches level by level: a root A with children B and C makes the list A, B, C. The loop goes
  // by index because push_back can move the vector's storage and would invalidate iterators.
  // Components nearer the root win.
  for (size_t i = 0; i < pending.size(); ++i) {
    if (T* found = pending[i]->getComponent<T>()) return found;
    for (platform::SceneObject* child : pending[i]->children()) pending.push_back(child);
  }
  return nullptr;
}

// Runs a screen's own back operation; false when the screen has none.
bool screenBack(platform::Runtime& runtime, std::string_view sceneName) {
  if (BackHandler* handler = findInScene<BackHandler>(runtime, sceneName)) {
    handler->OnBack();
    return true;
  }
  return false;
}

}  // namespace

World* World::getInstance() {
  if (World* hub = cachedHub().get()) return hub;
  // A search that finds nothing leaves the reference empty, so the next call tries again.
  if (hubRuntime()) cachedHub() = hubRuntime()->findFirst<World>();
  return cachedHub().get();
}

int World::SubscribeInvited(OnInvited handler) {
  // Tokens count up from 1 and are not handed out again after an unsubscribe, so removing with an
  // old token cannot hit a later subscriber.
  static int nextToken = 1;
  invitedHandlers().emplace_back(nextToken, std::move(handler));
  return nextToken++;
}

void World::UnsubscribeInvited(int token) {
  std::erase_if(invitedHandlers(), [token](const auto& entry) { return entry.first == token; });
}

void World::Invited() {
  // A handler may unsubscribe while the event runs: call a copy.
  const auto handlers = invitedHandlers();
  // Because the copy is walked, a handler removed during this round is still called in it, and one
  // added now is first called at the next event.
  for (const auto& [token, handler] : handlers)
    if (handler) handler();
}

void World::awake() {
  // The flag is set before the object is destroyed because start, onPause, onQuit and onDestroy
  // test it. Without it, the duplicate's end would clear the settings services the first hub still
  // uses.
  if (World* existing = cachedHub().get(); existing && existing != this) {
    duplicate_ = true;
    object().destroy();
    return;
  }
  cachedHub() = this;
  hubRuntime() = &runtime();
  Debug::Log("World: start");
  runtime().time().setTimeScale(1.0);
  Fast(true);
  object().keepAcrossLoads();
  Set_APP_VOSK();
  // Has to come before LoadTexts, which reads Prefs::Store in its first step. Both callbacks look
  // their source up at each call, since the text table and the device language may be registered
  // later than this; until then they answer nullopt and English.
  Prefs::SetServices({runtime().service<platform::store::SettingsStore>(),
                      [](std::string_view key) -> std::optional<std::string> {
                        LocalizationManager* texts = LocalizationManager::Instance();
                        return texts ? texts->FindLocalizedValue(key) : std::nullopt;
                      },
                      [] {
                        DeviceTextLanguage::Source* source = DeviceTextLanguage::Registered();
                        return source ? source->GetCountryCodeID() : TextLanguage::English;
                      }});
  startRoutine(LoadTexts());
  fromMatchmakingScreen = fromResultScreen = fromMatchesScreen = fromGameUI = false;
  ReadPlayed();
  if (auto* analytics = runtime().service<platform::analytics::Analytics>()) analytics_up = analytics->isOpen();
  // Inactive objects are included because these overlays are switched with setActive and may be
  // off at this moment.
  touchblock = runtime().find("Touchblock", platform::FindScope::IncludeInactive);
  Waiting = runtime().find("Waiting", platform::FindScope::IncludeInactive);
  blurObj = runtime().find("Blur", platform::FindScope::IncludeInactive);
  mainCamera = runtime().find("Main Camera", platform::FindScope::IncludeInactive);
  if (platform::SceneObject* camera = mainCamera.get()) {
    camManager = camera->getComponent<CameraManager>();
    mainCameraAnimator = camera->getComponent<IntroAnimator>();
  }
  runtimeConfigContainer = runtime().findFirst<Vestra::RuntimeConfigContainer>(platform::FindScope::IncludeInactive);
}

void World::start() {
  if (!duplicate_) startRoutine(StartRoutine());
}

platform::Routine World::LoadTexts() {
  const int stored = Prefs::Store().getInt("prevs_language", -1);
  Debug::Log("Systeml: " + platform::device::DeviceInfo::languageName());
  // The share-text manager of "Main" knows the device's text language.
  while (!DeviceTextLanguage::Registered()) co_await platform::nextFrame();
  // A stored choice wins over the device's language. The wait above runs in both cases, so
  // GetCountryCodeID is reached with a registered source.
  const int language =
      stored == TextLanguage::NotChosen ? DeviceTextLanguage::Registered()->GetCountryCodeID() : stored;
  const std::string file(TextLanguage::FileName(language));
  Debug::Log("Lade: " + file);
  while (!LocalizationManager::Instance()) co_await platform::nextFrame();
  LocalizationManager::Instance()->LoadLocalizedText(file, "");
}

platform::Routine World::StartRoutine() {
  LocalizationManager* texts = LocalizationManager::Instance();
  Debug::Log(std::string("World Block start: ") + (texts && texts->GetIsReady() ? "True" : "False"));
  in_profilscreen = false;
  if (BannerLink::Registered()) {
    Debug::Log("Kit ok");
    HideBanner();
  }
  // The instance is fetched anew each frame, because it may not exist yet and, once it does, still
  // has to load its file.
  while (!LocalizationManager::Instance() || !LocalizationManager::Instance()->GetIsReady())
    co_await platform::nextFrame();
  Prefs::Init();
  TableLink::Get().createStartaufstellung(false, true);
  afterstart = true;
  TableLink::Get().LoadDiceData();
  // Additive keeps the scenes already loaded, so the table set up above stays behind the menu.
  runtime().loadScene(scenes::Hauptmenu, platform::LoadMode::Additive);
  Debug::Log("World Block end");
}

void World::update() {
  platform::Input& input = runtime().input();
  if (!Globals::IS_LIVE_VERSION && input.keyPressed('d')) Debug::Log("D pressed");
  if (input.backPressed()) HandleBackKey();
  checkplayed60min();
}

void World::HandleBackKey() {
  // A shown touch block swallows the back key entirely, even for popups.
  if (TouchBlockShown()) {
    Debug::Log("Back bei touchblock pressed");
    return;
  }
  Debug::Log("Back pressed:");
  platform::Runtime& rt = runtime();
  const std::vector<platform::Scene*> loaded = rt.loadedScenes();
  // Popups first: the first input popup or alert in load order is cancelled.
  for (platform::Scene* scene : loaded) {
    if (scene->name() == scenes::PopupInput || scene->name() == scenes::PopupAlert) {
      screenBack(rt, scene->name());
      return;
    }
  }
  // Then the most recently loaded screen decides.
  bool gameShown = false, gameOverShown = false;
  // Tournament and GameSetup have no row and are matched by name. The table and its game-over
  // popup are only noted, so a screen with a row still wins even if it was loaded before them.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    const std::string& name = (*it)->name();
    if (name == scenes::Tournament || name == scenes::GameSetup) {
      screenBack(rt, name);
      return;
    }
    if (int code = screenCode(name)) {
      JumpMenu(code);
      return;
    }
    if (name == scenes::Game) gameShown = true;
    if (name == scenes::PopupGameover) gameOverShown = true;
  }
  if (!rt.isSceneLoaded(scenes::Hauptmenu)) return;
  if (gameShown) {
    // With UI_Hauptmenu, UI_Game and UI_PopupGameover loaded, both flags are set and the popup's
    // own back operation runs. If it has no handler, back is treated as leaving the table.
    if (gameOverShown && screenBack(rt, scenes::PopupGameover)) return;
    JumpMenu(SCREEN_INGAME);
    return;
  }
  // Only from the bare main menu that is really shown, never while a screen loads.
  if (in_mainmenu && !rt.hasPendingLoads()) Quit();
}

// Unloads, loads or delegates according to the screen's row. Back on UI_Info, for example, unloads
// it and loads UI_Profil, while back on UI_Profil unloads it and shows the main menu again.
void World::JumpMenu(int from) {
  platform::Runtime& rt = runtime();
  const ScreenRow* row = screenRow(from);
  if (!row) {
    Debug::Log("Not handled");
    return;
  }
  switch (row->action) {
    case BackAction::ToNext:
      rt.unloadScene(row->scene);
      rt.loadScene(row->next, platform::LoadMode::Additive);
      break;
    case BackAction::LeaveProfil:
      rt.unloadScene(row->scene);
      in_profilscreen = false;
      ShowHauptmenu();
      break;
    case BackAction::ScreenDecides: screenBack(rt, row->scene); break;
    case BackAction::LeaveGame:
      if (multiplayer || GameData::isHotseatGame()) {
        // The answer comes after this call has returned, so the callback searches UI_Game for its
        // controls again; if that scene has gone by then, nothing happens.
        makeAlert(0, "Exit_Text", "Exit_Warning", true, 2, [this](int answer) {
          if (auto* controls = findInScene<GameLeaveHandler>(runtime(), scenes::Game)) controls->LeaveCheck(answer);
        });
        break;
      }
      // A game that is neither multiplayer nor hotseat is left without a question.
      [[fallthrough]];
    case BackAction::ToMainMenuFromGame: RequestBackToMainmenu(); break;
  }
}

// Only passes the request on to the controls in UI_Game; without that scene or a GameLeaveHandler
// in it, nothing happens.
void World::RequestBackToMainmenu() {
  if (auto* controls = findInScene<GameLeaveHandler>(runtime(), scenes::Game)) controls->BackToMainmenuRequested();
}

void World::ShowHauptmenu() {
  HideBanner();
  oldscreen = 1;
  SetBlur(false);
  // Together with no pending loads, this flag lets the back key quit the app, so it must be true
  // only while the menu is up.
  in_mainmenu = true;
  Debug::Log("World: main menu shown");
  if (auto* panel = recPanel.get()) panel->setActive(true);
  if (auto* menu = mainMenuUI.get()) menu->setActive(true);
  // The canvas is switched on first, then the buttons fade in. The argument is true only with a
  // valid save game and kiAktiv equal to 1.
  if (MainMenu* menu = MainMenu::getInstance()) menu->FadeInPlayButtons(Prefs::validSaveGame() && Prefs::kiAktiv == 1);
  if (platform::SceneObject* panel = recPanel.get())
    if (RecPanelLink* recommendations = RecPanelLink::Registered())
      if (LocalizationManager* texts = LocalizationManager::Instance())
        recommendations->SetTitleText(*panel, texts->GetLocalizedValue("Hauptmenu_Empfehlungen"));
  startRoutine(NotificationPermissionRequest(runtime()));
}

// Undoes what ShowHauptmenu switched on. The buttons are told to fade out before the canvas is
// switched off.
void World::HideHauptmenu() {
  in_mainmenu = false;
  if (MainMenu* menu = MainMenu::getInstance()) menu->FadeOutPlayButtons();
  if (auto* panel = recPanel.get()) panel->setActive(false);
  if (auto* menu = mainMenuUI.get()) menu->setActive(false);
}

void World::LoadMatchMakingScreen() { OpenScreen(scenes::MatchMaking); }

bool World::OpenScreen(std::string_view scene) {
  // Checked before the menu is hidden; otherwise a scene missing from the build would leave the
  // player with neither menu nor screen.
  if (runtime().sceneIndex(scene) < 0) {
    Debug::Log(platform::concat("Screen not in this build: ", scene));
    return false;
  }
  HideHauptmenu();
  runtime().loadScene(scene, platform::LoadMode::Additive);
  return true;
}

bool World::allLoaded() const {
  const CameraManager* manager = camManager.get();
  return manager && manager->anim_ended;
}

void World::SetBlur(bool on) {
  if (isOldDevice)
    if (auto* blur = blurObj.get()) blur->setActive(on);
  // Follows the argument even when no blur object is switched.
  hintspaused = on;
}

void World::SetTouchBlock(bool on) {
  if (auto* block = touchblock.get()) block->setActive(on);
}

bool World::TouchBlockShown() const {
  const platform::SceneObject* block = touchblock.get();
  // Asks for the state in the hierarchy, so a block that is on below an inactive parent does not
  // count as shown.
  return block && block->activeInHierarchy();
}

void World::SetWaiting(bool on) {
  if (auto* sign = Waiting.get()) sign->setActive(on);
}

void World::Quit() {
  Debug::Log("Quit pressed");
  runtime().requestQuit();
}

void World::playSound(Sounds sound) {
  if (Prefs::gameSound == 0) return;
  // The enum value is the index into the volumes: Home is 6 and plays at 0.4. A new sound needs
  // its volume at the same position.
  if (SoundOutput* player = runtime().service<SoundOutput>())
    player->play(sound, kSoundVolumes[static_cast<int>(sound)]);
}

void World::stopSound() {
  if (Prefs::gameSound == 0) return;
  if (SoundOutput* player = runtime().service<SoundOutput>()) player->stop();
}

void World::Vibrate() {
  if (Prefs::gameVibrationen != 1) return;
  if (auto* handset = runtime().service<platform::device::Handset>()) handset->vibrate();
}

void World::Fast(bool fast) {
  // Sets 1 for fast and 5 otherwise; without SAVE_BATTERY the interval is left as it was.
  if (Globals::SAVE_BATTERY) renderInterval = fast ? 1 : 5;
}

std::string World::GetAvatarTexture(std::string_view avatar, int nr) { return AvatarResourcePath(avatar, nr); }

bool World::isIphoneX() {
  const World* world = getInstance();
  const auto* area = world ? world->runtime().service<platform::SafeArea>() : nullptr;
  // Goes by whether a safe area is reported, not by the device model; without a hub or the service
  // the answer is false.
  return area && area->reported();
}

bool World::ShowPopupHint() { return false; }  // the hint screen is shown on iOS only

bool World::NotNow() { return false; }

void World::PauseWork(bool) {}

std::string World::GetLanguageName(int language) { return std::string(TextLanguage::FileName(language)); }

void World::Set_APP_VOSK() {
  platform::files::Resources* resources = runtime().service<platform::files::Resources>();
  // Without the resources service the check reports each asset as absent. The outcome can only
  // clear expertMode, never set it.
  const FlavourOutcome outcome =
      ApplyBuildFlavour([resources](std::string_view name) { return resources && resources->exists(name); });
  if (outcome.clearExpertMode) expertMode = false;
}

void World::onPause(bool paused) {
  if (duplicate_) return;
  if (paused) {
    SavePlayed(true);
    return;
  }
  // On resume, push is started only when the stored value is 1; a missing entry reads 0 and starts
  // nothing.
  if (Prefs::Store().getInt("prevs_PnHint", 0) == 1)
    if (AttributionManager* attribution = AttributionManager::Instance()) attribution->StartPush();
}

void World::onQuit() {
  if (duplicate_) return;
  Debug::Log("World: quit");
  SavePlayed(false);
}

void World::onDestroy() {
  if (duplicate_) return;
  Debug::Log("Beende Spiel");
  // The shared reference and runtime are cleared only if they belong to this hub or are already
  // empty, so another live hub would keep its own.
  if (cachedHub().get() == this || !cachedHub().get()) cachedHub().reset();
  if (hubRuntime() == &runtime()) hubRuntime() = nullptr;
  analytics_up = false;    // the service goes with the app
  // Also drops the two callbacks given in awake, so Prefs keeps no pointer to a store that is
  // about to go.
  Prefs::SetServices({});  // the store goes with the app
}
