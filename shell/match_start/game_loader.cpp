/*
 * Runs a match start as a coroutine that spans many frames. Load claims the static ready flag and
 * blocks touches, and StartRoutine then loads the scene, has the hub create the game and waits for
 * the table. Meanwhile the simulation's events come in through the subscriptions made in start:
 * OnCreatePlayer fills the seat records and OnSetupComplete moves the table's set-up state on,
 * which is what the routine waits for. Every way out of a start has to set ready again and lift
 * the touch block, or no further match could be started.
 */
#include "shell/match_start/game_loader.h"

#include <string>

#include "config/debug.h"
#include "config/globals.h"
#include "platform/base/format.h"
#include "shell/hub/banner.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/simulation_link.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/match/game_data.h"
#include "shell/match_start/match_table.h"
#include "shell/settings/prefs.h"
#include "shell/texts/localized.h"

namespace {

platform::Ref<GameLoader>& cachedLoader() {
  static platform::Ref<GameLoader> loader;
  return loader;
}

// Set by awake and cleared when the loader is destroyed; without it Instance has nothing to search
// and returns only the cached loader.
platform::Runtime*& loaderRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

}  // namespace

GameLoader* GameLoader::Instance() {
  if (GameLoader* loader = cachedLoader().get()) return loader;
  if (loaderRuntime()) cachedLoader() = loaderRuntime()->findFirst<GameLoader>(platform::FindScope::IncludeInactive);
  return cachedLoader().get();
}

void GameLoader::awake() {
  cachedLoader() = this;
  loaderRuntime() = &runtime();
  ready = true;
}

void GameLoader::start() {
  sim::Runner* runner = SimulationLink::Get().Runner();
  // Without a runner nothing is subscribed, so neither the seat records nor the set-up state would
  // be driven by this loader.
  if (!runner) return;
  auto& bus = runner->events();
  subscriptions_.push_back(bus.subscribe<sim::EventSetupComplete>([this](const auto& e) { OnSetupComplete(e); }));
  subscriptions_.push_back(bus.subscribe<sim::EventOnCreatePlayer>([this](const auto& e) { OnCreatePlayer(e); }));
}

void GameLoader::onDestroy() {
  // The handlers capture this, so they must go before the loader does.
  subscriptions_.clear();
  // Leaves the cache alone when it already points to another living loader.
  if (cachedLoader().get() == this || !cachedLoader().get()) cachedLoader().reset();
  if (loaderRuntime() == &runtime()) loaderRuntime() = nullptr;
}

void GameLoader::Load(bool Multiplayer, bool Continue, int InGame, bool Reset) {
  // A second call during a start is dropped without notice to the caller.
  if (!ready) return;
  ready = false;
  World* world = World::getInstance();
  if (world) world->SetTouchBlock(true);
  WorldMatchFlags::multiplayer = Multiplayer;
  WorldMatchFlags::continueGame = Continue;
  if (world) world->GameOver = false;
  inGame = InGame;
  reset = Reset;
  // Must come before the simulation is started: a SetupComplete left from the previous match would
  // let the routine run straight through its wait.
  MatchTable::Get().setSetupStatus(SetupStatus::SetupStart);
  // An online start needs a joined room. Without one the claim and the touch block are given back
  // here, as no routine will run to do it.
  if (Multiplayer && !SimulationLink::Get().InRoom()) {
    ready = true;
    if (world) world->SetTouchBlock(false);
    return;
  }
  startRoutine_ = startRoutine(StartRoutine());
}

bool GameLoader::IsRunning() const { return isRunning(startRoutine_) && Running; }

void GameLoader::Stop() {
  Debug::Log("GameLoader.Stop");
  stopRoutine(startRoutine_);
  // The start's hold on the app ends with it: a new match can start.
  ready = true;
  // A stopped routine never reaches its own last lines, so its closing steps are done here.
  Running = false;
  if (World* world = World::getInstance()) world->SetTouchBlock(false);
}

// Called from inside StartRoutine, which returns right after it. It frees the start, takes down
// the waiting sign and shows the alert before the table goes back to the menu and the game scene
// is unloaded.
void GameLoader::EndLostOnlineStart() {
  Debug::LogWarning("GameLoader: the relay room was lost before the simulation started");
  ready = true;
  Running = false;
  World* world = World::getInstance();
  if (world) {
    world->SetTouchBlock(false);
    world->SetWaiting(false);
    world->makeAlert(0, "", "End_ConnectionLost", true, 1, [](int) {});
  }
  MatchTable::Get().onBackToMainmenu();
  runtime().unloadScene(scenes::Game);
}

// Three cases by inGame: 0 loads the game scene, while 1 and 2 stay in it and close the result or
// tournament scene. All three then meet at the wait for SetupComplete. The waits have no time
// limit; Stop is what ends a start that hangs in one.
platform::Routine GameLoader::StartRoutine() {
  Running = true;
  World* world = World::getInstance();
  MatchTable& board = MatchTable::Get();
  if (!world || !board.Present()) {
    Debug::LogError("GameLoader: no hub or table to start a match on");
    ready = true;
    Running = false;
    if (world) world->SetTouchBlock(false);
    co_return;
  }
  const bool online = WorldMatchFlags::multiplayer;
  // A reset skips the working sign and the waiting sign, and further down the wait for the
  // simulation's set-up event.
  if (!reset) board.StartWorking("Setup Start");
  if (online && !reset) world->SetWaiting(true);
  world->pushdic.clear();
  if (inGame == 0) {
    // Only a new offline game clears the stored one; a continued game still needs it.
    if (!online && !WorldMatchFlags::continueGame) {
      Prefs::clearGameandSavePrefs();
      runtime().unloadScene(scenes::GameSetup);
      world->SetBlur(false);
    }
    if (online) runtime().unloadScene(scenes::MatchMaking);
    world->HideHauptmenu();
    asyncOperation = runtime().loadScene(scenes::Game);
    // The scene is loaded but kept from activating until the set-up is complete. Held back like
    // this it may not report itself done, so progress of 0.9 also ends the wait.
    asyncOperation->setAllowActivation(false);
    while (!asyncOperation->isDone() && asyncOperation->progress() < 0.9f) co_await platform::nextFrame();
    // A dice recording run needs only the scene: it creates no game here and ends the start at
    // once.
    if (Globals::DICE_CREATOR) {
      Debug::Log("GameLoader: dice recording run");
      asyncOperation->setAllowActivation(true);
      world->SetTouchBlock(false);
      ready = true;
      Running = false;
      co_return;
    }
    if (online) {
      if (!world->CreateMultiPlayerGame()) {
        // Lets the held scene activate first, so that the unload in EndLostOnlineStart does not
        // meet a load still on hold.
        asyncOperation->setAllowActivation(true);
        EndLostOnlineStart();
        co_return;
      }
    } else {
      world->CreateSinglePlayerGame();
    }
  } else {
    world->SetBlur(false);
    board.SetUIActive(true);
    board.ClearGameOverShown();
    runtime().unloadScene(inGame == 1 ? scenes::GameResult : scenes::Tournament);
    // Only an offline follow-up game is created here; online the routine just goes on to wait for
    // the set-up state.
    if (!online) {
      Prefs::clearGameandSavePrefs();
      world->CreateSinglePlayerGame();
      board.ClearStartAufstellung();
    }
  }
  if (reset) board.setSetupStatus(SetupStatus::SetupComplete);
  while (board.setupStatus() != SetupStatus::SetupComplete) co_await platform::nextFrame();
  // On a follow-up game the loader may still hold the finished load of the first start, hence the
  // check of inGame as well.
  if (inGame == 0 && asyncOperation) asyncOperation->setAllowActivation(true);
  co_await platform::nextFrame();
  while (!board.HasControls()) co_await platform::nextFrame();
  if (online && !reset) world->SetWaiting(false);
  board.setBoardCamera();
  board.DoSetupBoard(inGame > 0, WorldMatchFlags::continueGame, false);
  while (!board.ChipsAreLanded()) co_await platform::nextFrame();
  // The checkers have landed once by now. The colour announcement makes them jump, so the landing
  // is awaited again before touches are released.
  ShowBanner();
  ShowPlayerColorRequester();
  while (!board.ChipsAreLanded()) co_await platform::nextFrame();
  ready = true;
  world->SetTouchBlock(false);
  Running = false;
}

void GameLoader::OnSetupComplete(const sim::EventSetupComplete&) {
  MatchTable::Get().setSetupStatus(SetupStatus::SetupComplete);
}

void GameLoader::OnCreatePlayer(const sim::EventOnCreatePlayer& e) {
  sim::Runner* runner = SimulationLink::Get().Runner();
  const sim::Frame* frame = runner ? runner->verifiedFrame() : nullptr;
  const sim::Actor* actor = frame ? frame->get<sim::Actor>(e.entity) : nullptr;
  // The id becomes the index into the two seat records, so anything but 0 or 1 is refused.
  if (!actor || actor->id < 0 || actor->id > 1) {
    Debug::LogError("GameLoader: a created seat without its record");
    return;
  }
  const int n = actor->id;
  Vestra::Player& seat = GameData::player[static_cast<size_t>(n)];
  seat.id = n;
  seat.playerRef = actor->Player;
  seat.endState = sim::EndState::None;
  seat.type = actor->IsBot ? Vestra::PlayerType::Computer : Vestra::PlayerType::Human;
  seat.color = actor->Color;
  // A bot is never the local seat, even if its player number counts as local on this device.
  seat.me = !actor->IsBot && runner->isLocalPlayer(actor->Player.number());
  seat.bot = actor->IsBot;
  if (actor->IsBot) {
    seat.backendID.clear();
    if (WorldMatchFlags::multiplayer) {
      seat.avatar = frame->runtimeConfig().botavatar;
      seat.playername = frame->runtimeConfig().botname.value_or("");
    } else {
      // A stored choice outside 0 to 7 falls back to opponent 0, which keeps the index within the
      // name table; 8, for instance, gives 0.
      const int cpu = Prefs::cpuSelect >= 0 && Prefs::cpuSelect < 8 ? Prefs::cpuSelect : 0;
      seat.avatar = cpu;
      seat.playername = Globals::cpuNames[static_cast<size_t>(cpu)].name;
    }
    Debug::LogVOSK(platform::concat("id ", n, " : ", seat.playername));
    return;
  }
  const sim::RuntimePlayer* record = frame->playerData(actor->Player.number());
  const std::string name = SeatName(record ? record->DisplayName.value_or("") : "", n);
  Debug::LogVOSK(platform::concat("id ", n, " : ", name));
  seat.avatar = record ? record->BackendAvatar : 0;
  // In an offline game without the computer, seat 1 shows the icon chosen in the settings instead
  // of the one in its record.
  if (!WorldMatchFlags::multiplayer && Prefs::kiAktiv != 1 && n == 1) seat.avatar = Prefs::gegnerIcon;
  seat.playername = name;
  seat.backendID = record ? record->BackendID.value_or("") : "";
}

// Example: offline, with kiAktiv not 1 and no display name, seat 1 gets the stored default name,
// or if that is empty the "Player_Txt" text followed by " 2".
std::string GameLoader::SeatName(const std::string& displayName, int seat) {
  if (!displayName.empty()) return displayName;
  LocalizationManager* texts = LocalizationManager::Instance();
  // Without a localization manager the key itself is shown.
  auto text = [texts](std::string_view key) { return texts ? texts->GetLocalizedValue(key) : std::string(key); };
  // Offline with both players at this device: numbered players, the second one's default name.
  if (!WorldMatchFlags::multiplayer && Prefs::kiAktiv != 1) {
    if (seat == 1) {
      const std::string second = Prefs::DefaultOpponentName();
      if (!second.empty()) return second;
    }
    return text("Player_Txt") + " " + std::to_string(seat + 1);
  }
  return text("Seat_You");
}

std::string GameLoader::GetInfoText(std::string_view playername, std::string_view key) {
  return PlayerText(playername, key);
}

void GameLoader::ShowPlayerColorRequester() {
  const Vestra::Player* me = GameData::GetMe();
  World* world = World::getInstance();
  // With no local seat no popup opens, so okShowColor is not reached from here.
  if (!me || !world) return;
  std::string text;
  // Two people share the device in a hot-seat game, so the text names the player; otherwise it
  // addresses the local one. Colour 1 is black, any other value white.
  if (GameData::isHotseatGame()) text = GetInfoText(me->playername, me->color == 1 ? "HSColor_Black" : "HSColor_White");
  else text = GetInfoText("", me->color == 1 ? "SelfColor_Black" : "SelfColor_White");
  world->makeInfo(Globals::ALERT_WAIT, text, false, [this](int erg) { okShowColor(erg); });
  MatchTable::Get().DoJumpingChips();
}

void GameLoader::okShowColor(int) {
  // Set before the report, so that code reacting to the report already finds the announcement
  // closed.
  Status::SetupComplete = true;
  MatchTable::Get().SendWorkingDone("Setup or Reset complete");
}
