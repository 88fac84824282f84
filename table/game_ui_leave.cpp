// Leaving the match from the in-game controls, and an invitation accepted
// during a game.
#include <vector>

#include "config/debug.h"
#include "modules/ads/orvex_manager.h"
#include "shell/hub/back_handler.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/main_menu/pending_rooms.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "table/board.h"
#include "table/game_ui.h"

namespace {

// The back operation of a loaded screen; nullptr when none.
BackHandler* backOf(platform::Runtime& runtime, std::string_view sceneName) {
  platform::Scene* scene = runtime.loadedScene(sceneName);
  if (!scene) return nullptr;
  // The list doubles as the queue of a breadth-first walk: children are appended while it is read,
  // so the loop goes by index, since push_back may move the storage and break iterators. A handler
  // near the root is found before a deeper one.
  std::vector<platform::SceneObject*> pending = scene->rootObjects();
  for (size_t i = 0; i < pending.size(); ++i) {
    if (auto* found = pending[i]->getComponent<BackHandler>()) return found;
    for (platform::SceneObject* child : pending[i]->children()) pending.push_back(child);
  }
  return nullptr;
}

}  // namespace

void GameUI::backToMainmenuNonStatic() {
  // An offline game with one local player leaves without a question: the request is only noted
  // here, and BackToMainmenuOK tells when it may be carried out. Online and hot-seat games ask
  // first, and the flag is set by the answer.
  if (!WorldMatchFlags::multiplayer && !hotSeatEnabled) {
    backToMainmenuRequested = true;
    if (platform::SceneObject* wait = backToMainMenuWait.get()) wait->setActive(true);
    if (platform::Button* button = mainmenuButton.get()) button->object().setActive(false);
    return;
  }
  if (World* world = World::getInstance())
    world->makeAlert(0, "Exit_Text", "Exit_Warning", true, 2, [](int answer) { backToMainmenuCheckStatic(answer); });
}

// Only answer 1 leaves. Any other answer also drops the rooms waiting in soll_joinen and leaves
// the request flag as it was, so the game goes on.
void GameUI::backToMainmenuCheckStatic(int answer) {
  if (answer != 1) {
    PendingRooms::soll_joinen.clear();
    return;
  }
  OrvexManager::ShowInterstitial();
  if (World* world = World::getInstance()) world->AddGameEvent(false, WorldMatchFlags::multiplayer);
  // OnDisconnected returns early once this is set, so a connection that drops while leaving raises
  // no alert.
  backToMainmenuRequested = true;
}

bool GameUI::BackToMainmenuOK() const {
  if (!GameLoader::ready) return false;
  const World* world = World::getInstance();
  // A finished or online game can be left at once; an offline one waits until the local player is
  // on move.
  if ((world && world->GameOver) || WorldMatchFlags::multiplayer) return true;
  const Board* board = Board::getInstance();
  // The simulation's frame decides whose turn it is; Engine::currentColor serves only while there
  // is no frame.
  const int onMove = board && board->vframe ? board->vframe->global().Position.CurrentColor : Engine::currentColor;
  return GameData::GetPlayerWithColor(onMove).me;
}

void GameUI::PerformBackToMainmenu() {
  World* world = World::getInstance();
  if (world) {
    world->Fast(true);
    world->SetBlur(false);
  }
  // Stays true through the board's hook and the unloading of the scene, and falls back to false
  // afterwards.
  shown = true;
  Board* board = Board::getInstance();
  if (board) board->onBackToMainmenu();
  runtime().unloadScene(scenes::Game);
  shown = false;
  // The board may already point to other controls; only a pointer to this object is cleared.
  if (board && board->GUI.get() == this) board->GUI = nullptr;
  DeleteOldScreen();
}

void GameUI::DeleteOldScreen() {
  if (runtime().isSceneLoaded(scenes::GameResult)) runtime().unloadScene(scenes::GameResult);
}

// On the result screen the invitation uses that screen's own back operation. During a running game
// it takes the normal way out, question included; a finished game without a result screen is left
// alone.
void GameUI::onInvited() {
  if (runtime().isSceneLoaded(scenes::GameResult)) {
    if (BackHandler* back = backOf(runtime(), scenes::GameResult)) back->OnBack();
    return;
  }
  const World* world = World::getInstance();
  if (!world || !world->GameOver) backToMainmenuNonStatic();
}

void GameUI::DelInvited() {
  // A negative token means not subscribed, so a second call does nothing.
  if (invitedToken_ < 0) return;
  World::UnsubscribeInvited(invitedToken_);
  invitedToken_ = -1;
}

void GameUI::BackToMainmenuRequested() { backToMainmenuNonStatic(); }

void GameUI::LeaveCheck(int answer) { backToMainmenuCheckStatic(answer); }
