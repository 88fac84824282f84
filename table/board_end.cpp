// The end of a game on the table (result alert, offline counters, the end of
// the simulation), the way back to the main menu, the set-up of a game and the
// table's diagnostics.
#include <cstdlib>
#include <limits>

#include "config/debug.h"
#include "config/globals.h"
#include "engine/game_end.h"
#include "modules/ads/orvex_manager.h"
#include "online/relay_manager.h"
#include "platform/base/format.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/settings/prefs.h"
#include "simulation/checker_steps.h"
#include "table/board.h"
#include "table/end_texts.h"
#include "table/game_ui.h"

namespace {

// Seconds the way out waits for the relay to leave the room or disconnect.
constexpr double kNetworkWaitSeconds = 5.0;

// Lets the engine's ReadEndStates read and mark a match seat without knowing Vestra::Player. It
// holds only a reference, so the seat must outlive it; EndOfGame keeps its two adapters on the
// stack for that one call.
class SeatResult final : public ResultSeat {
 public:
  explicit SeatResult(Vestra::Player& seat) : seat_(seat) {}
  int seatNumber() const override { return seat_.id; }
  int color() const override { return seat_.color; }
  int player() const override { return seat_.playerRef.number(); }
  // A plain cast: bg::EndState and sim::EndState must keep the same numbers, here and in
  // EndOfGame, which casts the other way.
  void setEndState(bg::EndState state) override { seat_.endState = static_cast<sim::EndState>(state); }

 private:
  Vestra::Player& seat_;
};

// Takes the game's value, cube and expert points from ReadEndStates straight into the hub, where
// ShowGameover later reads GameValue.
class HubResult final : public ResultFields {
 public:
  explicit HubResult(World& world) : world_(world) {}
  void setGameValue(int value) override { world_.GameValue = value; }
  void setCubeMultiplier(int multiplier) override { world_.CubeMultiplier = multiplier; }
  void setMyExpertPoints(int points) override { world_.MyExpertPoints = points; }
  void setOppExpertPoints(int points) override { world_.OppExpertPoints = points; }

 private:
  World& world_;
};

// Waits frame by frame while the condition holds, at most the given seconds of unscaled
// time; sets *timedOut when the time ran out first.
platform::Routine waitWhile(platform::Runtime& runtime, std::function<bool()> condition, double seconds,
                            bool* timedOut) {
  const double until = runtime.time().unscaledTime() + seconds;
  // The condition is tested before the clock, so one that is already false ends without waiting a
  // frame, and one that clears at the last moment is no timeout.
  while (condition()) {
    if (runtime.time().unscaledTime() >= until) {
      *timedOut = true;
      co_return;
    }
    co_await platform::nextFrame();
  }
}

}  // namespace

void Board::OnTurnEnded(const sim::EventTurnEnded& e) {
  Debug::Log("OnTurnEnded");
  World* world = World::getInstance();
  if (!world) return;
  // The hub's GameOver flag lets the end run once: EndOfGame sets it, and later events fall to the
  // branch below, which only expert mode uses.
  if (e.GameOver && !world->GameOver) {
    GameLoader::ready = true;
    EndOfGame(e);
  } else if (WorldMatchFlags::expertMode && world->GameOver) {
    GameLoader::ready = true;
    Debug::Log(platform::concat("OnTurnEnded (GameOver==true) : ", static_cast<int>(e.EndReason)));
    // In expert mode ShutDown left the simulation running after the result, so a later Quit has to
    // stop it. Passing expertMode as false gets past the early return in ShutDown, and no second
    // result alert is asked for.
    if (e.EndReason == sim::EndReason::Quit) {
      world->DeleteAlerts();
      if (runtime().isSceneLoaded(scenes::Tournament)) runtime().unloadScene(scenes::Tournament);
      ShutDownSimulation(false, sim::EndReason::Normal, false);
    }
  }
}

void Board::EndOfGame(const sim::EventTurnEnded& e) {
  World* world = World::getInstance();
  RelayManager* relay = RelayManager::Instance();
  const sim::Frame* frame = relay ? relay->Runner().verifiedFrame() : nullptr;
  world->Fast(true);
  if (frame) E.SetPosition(frame->global().Position);
  world->SetWaiting(false);
  world->GameOver = true;
  cubeOfferOpen_ = false;
  Debug::Log(platform::concat("GAMEOVER   : ", static_cast<int>(e.EndReason)));
  GameEndReport report;
  report.EndState = {static_cast<bg::EndState>(e.EndState0), static_cast<bg::EndState>(e.EndState1)};
  report.GameValue = e.GameValue;
  report.Multiplier = e.Multiplier;
  // The event brings the end states and the game's value; the seats' colours, offline marks and
  // expert points come from the frame's actors. Without a frame the seat list stays empty.
  if (frame)
    for (const auto& [entity, actor] : frame->each<sim::Actor>())
      report.Seats.push_back({actor.Player.number(), actor.Color, actor.Offline,
                              static_cast<bg::EndState>(actor.EndState), actor.ExpertPoints});
  Vestra::Player* me = GameData::GetMe();
  Vestra::Player& mine = me ? *me : GameData::player[0];
  SeatResult meSeat(mine);
  SeatResult opponentSeat(GameData::GetOpponentOf(mine));
  HubResult hub(*world);
  // Fills both seats and the hub through the adapters and returns the winner's colour. It must
  // come before the statistics and the shutdown, since both work from WinnerColor.
  world->WinnerColor = E.ReadEndStates(report, meSeat, opponentSeat, hub);
  WriteOfflineStatistics(world->WinnerColor);
  world->endReason = e.EndReason;
  ShutDownSimulation(true, e.EndReason, WorldMatchFlags::expertMode);
}

void Board::WriteOfflineStatistics(int winner) {
  const Vestra::Player* me = GameData::GetMe();
  const bool won = me && winner == me->color;
  // The win event goes out in every mode; the counters below are for offline games outside
  // tournaments.
  if (won)
    if (World* world = World::getInstance()) world->SendNewEvent(Globals::EVENT_WON);
  const char* key = won ? "Offline_Won" : "Offline_Lost";
  if (WorldMatchFlags::multiplayer || Prefs::isTournamentMode()) return;
  const int count = Prefs::Store().getInt(key, 0);
  Prefs::Store().setInt(key, count < std::numeric_limits<int>::max() ? count + 1 : count);  // saturates
  Prefs::Store().save();
}

void Board::ShutDownSimulation() { ShutDownSimulation(false, sim::EndReason::Normal, false); }

void Board::ShutDownSimulation(bool ShowRequester, sim::EndReason reason, bool expertMode) {
  shutDownRoutine_ = startRoutine(ShutDown(ShowRequester, reason, expertMode));
}

platform::Routine Board::ShutDown(bool ShowRequester, sim::EndReason reason, bool expertMode) {
  if (Globals::SELF_PLAY_AI_TEST) runtime().loadScene(scenes::GameResult);
  else if (ShowRequester) ShowGameover(World::getInstance() ? World::getInstance()->WinnerColor : -1, reason);
  // After an expert game that ended for another reason than Quit the simulation goes on, and
  // OnTurnEnded stops it when Quit arrives.
  if (expertMode && reason != sim::EndReason::Quit) co_return;
  if (RelayManager* relay = RelayManager::Instance()) relay->StopSimulation();
  co_await platform::endOfFrame();
  RelayManager* relay = RelayManager::Instance();
  if (!WorldMatchFlags::multiplayer || !relay || !relay->Connected()) co_return;
  bool timedOut = false;
  // The room is left before the connection is cut. Each wait is limited to five seconds and a
  // timeout only logs, so the two waits together take about ten seconds at worst.
  if (relay->InRoom()) {
    relay->LeaveRoom();
    // Asks for the instance on each test, so the wait also ends if the manager disappears.
    std::function<bool()> inRoom = [] { return RelayManager::Instance() && RelayManager::Instance()->InRoom(); };
    co_await waitWhile(runtime(), inRoom, kNetworkWaitSeconds, &timedOut);
    if (timedOut) Debug::LogWarning("ShutDown: the relay did not leave the room in time; going on");
  }
  relay->Disconnect();
  timedOut = false;
  std::function<bool()> connected = [] { return RelayManager::Instance() && RelayManager::Instance()->Connected(); };
  co_await waitWhile(runtime(), connected, kNetworkWaitSeconds, &timedOut);
  if (timedOut) Debug::LogWarning("ShutDown: the relay did not disconnect in time; going on");
}

void Board::ShowGameover(int winnerColor, sim::EndReason endReason) {
  // One result per game: DoSetupBoard clears the flag for the next.
  if (gameoverIsshown) return;
  World* world = World::getInstance();
  if (!world) return;
  // The key's mere presence marks the event as sent, so it goes out once per store and only for a
  // game that ended normally.
  if (endReason == sim::EndReason::Normal && !Prefs::Store().hasKey("FinishFirstGame")) {
    Prefs::Store().setInt("FinishFirstGame", 1);
    Prefs::Store().save();
    world->AddEvent("FinishFirstGame", {{"multiplayer", WorldMatchFlags::multiplayer ? "True" : "False"}}, true);
  }
  gameoverIsshown = true;
  ++resultAlerts;
  world->WinnerColor = winnerColor;
  HideGui();
  // Old alerts must go before the result alert is made, or it would be deleted with them.
  world->DeleteAlerts();
  DeleteOtherScreens();
  world->Vibrate();
  const Vestra::Player* me = GameData::GetMe();
  const bool won = me && winnerColor == me->color;
  if (won && WorldMatchFlags::multiplayer) ++world->onlinewon;
  if (!won && WorldMatchFlags::multiplayer) ++world->onlinelost;
  const bool hotseat = GameData::isHotseatGame();
  const EndTexts texts =
      ChooseEndTexts(endReason, world->GameValue, won, hotseat, GameData::GetPlayerWithColor(winnerColor).playername);
  LocalizationManager* localized = LocalizationManager::Instance();
  auto text = [localized](const std::string& key) { return localized ? localized->GetLocalizedValue(key) : key; };
  const std::string headline = text("Gameresult_Ende");
  const std::string result = hotseat ? getInfoText(texts.winnerName, texts.textKey) : text(texts.textKey);
  // Closing this alert is what starts the way to the next scene, through endOKPressed and
  // ShowEndAd.
  world->makeAlert(1, headline, result, text(texts.smallKey), false, 1, [this](int) { endOKPressed(); });
  if (!WorldMatchFlags::continueGame) world->AddGameEvent(false, WorldMatchFlags::multiplayer);
}

void Board::endOKPressed() { endAdRoutine_ = startRoutine(ShowEndAd()); }

platform::Routine Board::ShowEndAd() {
  OrvexManager::ShowInterstitial();
  co_await platform::seconds(0.5);
  // The tournament scene follows expert matches online, and offline matches with kiAktiv 1 that
  // are played to more than one point: with pointsToWin 5 it is Tournament, with 1 it stays
  // GameResult.
  const char* next = scenes::GameResult;
  if (WorldMatchFlags::multiplayer) next = WorldMatchFlags::expertMode ? scenes::Tournament : scenes::GameResult;
  else if (Prefs::kiAktiv == 1 && Prefs::pointsToWin > 1) next = scenes::Tournament;
  runtime().loadScene(next);
}

void Board::onBackToMainmenu() {
  ShutDownSimulation(false, sim::EndReason::Normal, false);
  for (auto& die : dice)
    if (Dice* d = die.get()) d->HideDie();
  ClearValidChips();
  // With a valid save the table is rebuilt at once, and the second argument lets it show the saved
  // position; otherwise the checkers fly to the trays.
  createStartaufstellung(!Prefs::validSaveGame(), true);
  waitRoutine_ = startRoutine(WaitForMainmenu());
}

platform::Routine Board::WaitForMainmenu() {
  if (GameLoader* loader = GameLoader::Instance()) loader->Stop();
  World* world = World::getInstance();
  // onBackToMainmenu has already started ShutDown, which does the disconnecting; this routine only
  // waits for it, for up to five seconds.
  if (WorldMatchFlags::multiplayer) {
    if (world) world->SetWaiting(true);
    bool disconnectTimedOut = false;
    std::function<bool()> connected = [] { return RelayManager::Instance() && RelayManager::Instance()->Connected(); };
    co_await waitWhile(runtime(), connected, kNetworkWaitSeconds, &disconnectTimedOut);
    if (disconnectTimedOut) Debug::LogWarning("WaitForMainmenu: the relay did not disconnect in time; going on");
    if (world) world->SetWaiting(false);
  }
  setMenuCamera();
  bool timedOut = false;
  std::function<bool()> playing = [this] { return CameraIsPlaying(); };
  co_await waitWhile(runtime(), playing, 2.0, &timedOut);
  if (World* hub = World::getInstance()) hub->ShowHauptmenu();
}

// The order matters: the marks of the last game are cleared, then the checkers are laid out in the
// trays or from the save, and only then may they fly to the start position, since moveTheChips
// takes them from the trays.
void Board::DoSetupBoard(bool InGame, bool Continue, bool /*reset*/) {
  World* hub = World::getInstance();
  if (WorldMatchFlags::multiplayer && hub) hub->CreateStatisticsStart();
  directionShown = {Continue, Continue};
  savedRollPending = Continue;
  E.deleteUndos();
  undoPosition = nullptr;
  gameoverIsshown = false;
  if (hub) hub->endReason = sim::EndReason::Normal;
  ClearValidChips();
  if (GameUI* ui = GUI.get()) {
    if (!InGame) ui->setPlayerInfos();
    ui->ShowSpieler(InGame);
    if (WorldMatchFlags::expertMode) ui->ShowExpertValues();
  }
  // A multiplayer match rebuilds the layout each time; an offline one keeps what
  // createStartaufstellung has already built, for example on the way back to the menu.
  if (WorldMatchFlags::multiplayer) {
    startAufstellung = false;
    createStartaufstellung(false, false);
  } else if (!startAufstellung) {
    createStartaufstellung(false, false);
  }
  for (auto& die : dice)
    if (Dice* d = die.get()) d->HideDie();
  Debug::Log("Starte Spiel");
  if (!Continue && hub) hub->AddGameEvent(true, WorldMatchFlags::multiplayer);
  const std::array<int, 26>& fresh = Globals::DEBUG_POSITION ? Globals::debug_pos : Globals::start_pos;
  if (WorldMatchFlags::saveGame) {
    Globals::save_pos = Prefs::getPositionFromSaveGame(false);
    // A loaded position sets the colour on turn and starts no flight; a save that yields no
    // position falls back to the fresh one.
    if (Globals::save_pos) {
      Engine::currentColor = Prefs::getPlayerColorFromSaveGame();
      setCurrentColor(Engine::currentColor);
    } else {
      moveTheChips(fresh);
    }
  } else {
    moveTheChips(fresh);
    // DoJumpingChips prefers save_pos to the normal start, so an old one must not outlive its
    // game.
    Globals::save_pos.reset();
  }
}

bool Board::ComparePositionsSimulation(const sim::Frame& frame) {
  bool same = true;
  const sim::_globals_& g = frame.global();
  for (int i = 0; i < 26; ++i) {
    // Counts are compared without their sign: engine 2, frame 2 and view 1 fail at this point. The
    // colours are covered by the totals below.
    const int engineCount = E.P ? std::abs(E.P->point[static_cast<size_t>(i)]) : 0;
    const int frameCount = std::abs(g.Position.Point[static_cast<size_t>(i)]);
    const Point* view = point[static_cast<size_t>(i)].get();
    const int viewCount = view ? view->GetRealChipCount() : 0;
    if (engineCount != frameCount || frameCount != viewCount) {
      Debug::LogVOSK(
          platform::concat("Compare ", i, ": engine ", engineCount, " frame ", frameCount, " view ", viewCount));
      same = false;
    }
  }
  // For each colour the engine's points, bar and tray must add up to the full set, and the frame's
  // own count must reach it too.
  for (int color : {0, 1}) {
    int onTable = E.P ? E.P->home[static_cast<size_t>(color)] : 0;
    for (int i = 0; i < 26 && E.P; ++i) onTable += bg::checkersOf(E.P->point[static_cast<size_t>(i)], color);
    if (onTable != bg::kCheckersPerSide || sim::CheckerCount(g.Position, color) != bg::kCheckersPerSide) {
      Debug::LogVOSK(platform::concat("Compare: colour ", color, " has ", onTable, " checkers on the table"));
      same = false;
    }
  }
  if (!same) {
    ++compareFailures;
    // Failures are counted each time, but a new alert waits until the last one is closed.
    if (!compareError) {
      compareError = true;
      if (World* world = World::getInstance())
        world->makeInfo(0, "Simulation check failed", false, [this](int) { compareError = false; });
    }
  }
  return same;
}

void Board::SelfPlay() {
  // Roughly one call in five takes back a step when an undo is allowed, so the self-play runs
  // through that path too.
  if (Globals::IS_VOSK && CheckAllowed("Undo") && Globals::random2(1, 100) < 20) {
    onUndoButtonPressed();
    return;
  }
  std::vector<Point*> starts, targets;
  for (auto& p : point)
    if (Point* view = p.get(); view && view->validStart && !view->selected) starts.push_back(view);
  auto collect = [&](Point* view) {
    if (view && view->clickable && view->validEnd && !view->illegal) targets.push_back(view);
  };
  for (auto& p : point) collect(p.get());
  for (auto& h : home) collect(h.get());
  // One tap per call: with a point selected a target is preferred, otherwise a start is tapped;
  // with neither on offer the call does nothing.
  if (!targets.empty() && isAPointSeleted()) {
    onPointClicked(*targets[static_cast<size_t>(Globals::random2(1, static_cast<int>(targets.size())) - 1)]);
  } else if (!starts.empty()) {
    onPointClicked(*starts[static_cast<size_t>(Globals::random2(1, static_cast<int>(starts.size())) - 1)]);
  }
}
