/*
 * Shows the match on the table by following the simulation's verified frame and sends the player's
 * commands back to it. Each update refreshes the frame, checks for unanswered commands, and then
 * either plays out the step being shown or looks for the next action. While `working` is set,
 * StepWorking animates dice and checkers; SendWorkingDone then reports to the simulation, and
 * OnWorkingDone clears the waiting flags. SendRaw marks a command as pending, and
 * CheckPendingTimeout gives up on it if no answer comes. Automatic rolls and commits pass through
 * CheckAllowed, which judges a snapshot built by Gates.
 */
#include "table/board.h"

#include <algorithm>

#include "config/debug.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "platform/base/format.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/settings/prefs.h"
#include "table/game_ui.h"

namespace {

platform::Ref<Board>& cachedBoard() {
  static platform::Ref<Board> board;
  return board;
}

// A plain pointer that owns nothing; onDestroy clears it so that getInstance does not search
// through a runtime that is gone.
platform::Runtime*& boardRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

// Ticks a sent command may wait for its event before the table stops waiting (two seconds).
constexpr int kCommandTimeoutTicks = 2 * Globals::SIMULATION_RATE;

}  // namespace

Board* Board::getInstance() {
  // The cached reference is tried first. The search, which also covers inactive objects, runs when
  // it is empty, and the result is null if there is no board.
  if (Board* board = cachedBoard().get()) return board;
  if (boardRuntime()) cachedBoard() = boardRuntime()->findFirst<Board>(platform::FindScope::IncludeInactive);
  return cachedBoard().get();
}

void Board::awake() {
  cachedBoard() = this;
  boardRuntime() = &runtime();
  // The board creates a tween service of its own only if the runtime does not already provide one.
  if (!runtime().service<platform::TweenService>()) tweens_ = std::make_unique<platform::TweenService>(runtime());
  E.NewPosition();
  // Four flags, one per possible die use, since a doublet can be played four times.
  MC.Data.DiceUsed = std::vector<uint8_t>(4);
  maxSample = Globals::MAX_SAMPLE;
}

void Board::SubscribeEvents() {
  RelayManager* relay = RelayManager::Instance();
  // `subscribed_` prevents double handlers. Without a relay it stays false, so a later call can
  // still subscribe.
  if (subscribed_ || !relay) return;
  subscribed_ = true;
  auto& bus = relay->Runner().events();
  subscriptions_.push_back(bus.subscribe<sim::EventTurnEnded>([this](const auto& e) { OnTurnEnded(e); }));
  subscriptions_.push_back(
      bus.subscribe<sim::EventPlayCommandReceived>([this](const auto& e) { OnPlayCommandReceived(e); }));
  subscriptions_.push_back(
      bus.subscribe<sim::EventMoveCommandReceived>([this](const auto& e) { OnMoveCommandReceived(e); }));
  subscriptions_.push_back(
      bus.subscribe<sim::EventCommitCommandReceived>([this](const auto& e) { OnCommitCommandReceived(e); }));
  subscriptions_.push_back(
      bus.subscribe<sim::EventCubeCommandReceived>([this](const auto& e) { OnCubeCommandReceived(e); }));
  subscriptions_.push_back(bus.subscribe<sim::EventOnPlayerLeftGame>([this](const auto& e) { OnPlayerLeftGame(e); }));
  subscriptions_.push_back(bus.subscribe<sim::EventOnWorkingDone>([this](const auto& e) { OnWorkingDone(e); }));
}

void Board::start() {
  Debug::Log("Board Block start");
  SubscribeEvents();
  gameoverIsshown = false;
  if (!board) board = runtime().find("Board", platform::FindScope::IncludeInactive);
  Debug::Log("Board Block end");
}

void Board::onDestroy() {
  // The handlers capture `this`, so the subscriptions must go before the board does.
  subscriptions_.clear();
  // Clears the cache if it points here or to nothing live; a newer board that has registered
  // itself is left in place.
  if (cachedBoard().get() == this || !cachedBoard().get()) cachedBoard().reset();
  if (boardRuntime() == &runtime()) boardRuntime() = nullptr;
}

// ---------------------------------------------------------------- per frame

void Board::update() {
  if (Globals::DICE_CREATOR) return;
  RelayManager* relay = RelayManager::Instance();
  // Fetched anew on every update and null while the simulation is not running, so code that runs
  // outside update must test it.
  vframe = relay && relay->SimulationRunning() ? relay->Runner().verifiedFrame() : nullptr;
  if (!vframe) return;
  if (Globals::SAVE_BATTERY) SetRenderSpeed(*vframe);
  if (GameUI* ui = GUI.get()) ui->UpdateButtonStatus(*vframe);
  // Runs ahead of the setup, reset and game-over returns below, so a lost command is released in
  // those states too.
  CheckPendingTimeout();
  ReopenCubeOffer();
  const sim::_globals_& g = vframe->global();
  if (SetupStatus != ::SetupStatus::SetupComplete || g.GameOver || g.CurrentTurn.Entity.isNone()) return;
  Engine::currentColor = g.Position.CurrentColor;
  const Vestra::Player& mover = GameData::GetPlayerWithColor(Engine::currentColor);
  const bool moverLocal = mover.me && mover.type == Vestra::PlayerType::Human;
  if (g.CurrentTurn.Status == sim::TurnStatus::Resetting) return;
  if (WorldMatchFlags::expertMode && World::getInstance() && World::getInstance()->GameOver) return;
  // The test mode redraws the whole position from the frame on each update and skips animation,
  // handshake and player input.
  if (Globals::SELF_PLAY_AI_TEST) {
    removeAllChips();
    std::array<int, 26> pos{};
    std::copy(g.Position.Point.begin(), g.Position.Point.end(), pos.begin());
    beamTheChips(pos);
    BlackWhite = false;
    return;
  }
  // While a step is being shown, nothing below may run: a roll or commit now would overtake the
  // animation.
  if (working) {
    StepWorking(g, moverLocal);
    return;
  }
  if (g.FirstRoll) {
    BlackWhite = true;
    // A roll is taken only in an active Play turn; sent earlier the simulation would drop it.
    if (moverLocal && g.CurrentTurn.Type == sim::TurnType::Play && g.CurrentTurn.Status == sim::TurnStatus::Active)
      RollDices(true);
    return;
  }
  BlackWhite = false;
  // Skipped during a take-back, when the list of playable checkers does not yet match the
  // position.
  if (!undoActive) CheckNoMoves(moverLocal);
  if (!moverLocal) return;
  // Both automatic actions ask CheckAllowed themselves, so the commit is judged on the state left
  // by a roll sent just before it.
  if (CheckAllowed("Autoroll")) RollDices(false);
  if (Prefs::gameAutomaticEnd == 1 && CheckAllowed("Commit")) Commit();
  if (Globals::SELF_PLAY) SelfPlay();
}

// Called on each update while `working` is set, and never blocks: it returns while checkers or
// dice are still in motion and picks up from Status::Chip on the next call.
void Board::StepWorking(const sim::_globals_& g, bool moverLocal) {
  // Takes the first queued step off the list and fades the dice by its length: a step from 13 to 8
  // fades a distance of 5. The caller must make sure `moves` is not empty.
  auto startStep = [this] {
    const ::Move step = moves.front();
    moves.erase(moves.begin());
    MoveChip(step.from, step.to, step.color);
    ++shownSteps;
    UpdateDiceDisplay(std::abs(step.from - step.to));
  };
  if (g.CurrentTurn.Status == sim::TurnStatus::Moving) {
    // Started begins the first step and turns to Moving. Moving then waits for the checkers to
    // land and starts the next step, until none is left and the move is reported as shown.
    if (Status::Chip == ChipStatus::Started) {
      ShowValidChips(false, false);
      Status::Chip = ChipStatus::Moving;
      if (!moves.empty()) startStep();
    } else if (Status::Chip == ChipStatus::Moving) {
      if (!ChipsAreLanded()) return;
      if (!moves.empty()) {
        startStep();
        return;
      }
      undoActive = false;
      Status::Chip = ChipStatus::Off;
      ClearValidChips();
      ClearValidPoints();
      ShowValidChips(moverLocal, true);
      SendWorkingDone("Move angezeigt");
      if (Globals::COMPARE_POSITIONS) ComparePositionsSimulation(*vframe);
    }
    return;
  }
  if (g.CurrentTurn.Status == sim::TurnStatus::Rolling) {
    // Holds the handshake back until the dice have landed; a slot without a die object is not
    // waited for.
    for (auto& die : dice)
      if (Dice* d = die.get(); d && !d->landed()) return;
    // An equal opening throw, such as 3 and 3, decides nothing: the step is reported as done, but
    // Status::Rolled is not set, because the dice are thrown again.
    if (g.FirstRoll && g.Position.Dice[0] == g.Position.Dice[1]) {
      SendWorkingDone("FirstRoll Invalid");
      return;
    }
    if (BlackWhite) ShowWhoStarts();
    ShowDirection();
    ShowValidChips(moverLocal, true);
    SendWorkingDone("Roll OK");
    // Must follow ShowValidChips, which brings `validChips` up to date for the new roll.
    if ((!validChips.empty() || moverLocal) && E.P) BuildDiceDisplay(E.P->DiceUsed);
    Status::Rolled = true;
  }
}

void Board::CheckNoMoves(bool moverLocal) {
  if (!E.P) return;
  // With the mover's home count at the full number of checkers there is nothing left to play, so
  // the flag is set without a message.
  if (E.P->home[Engine::currentColor] == bg::kCheckersPerSide) {
    noMoves = true;
    return;
  }
  GameUI* ui = GUI.get();
  // The `!noMoves` test makes the message appear once and not on every update. Having used all
  // dice is a finished turn, not a blocked one, and is left out.
  if (moverLocal && !(ui && ui->backToMainmenuRequested) && Status::Rolled && validChips.empty() && !noMoves &&
      !AllDiceUsed()) {
    noMoves = true;
    if (World* world = World::getInstance())
      world->makeInfo(Globals::ALERT_WAIT, getInfoText("", "No_legal_Moves"), false, [](int) {});
    if (ui) ui->SetRollButtonStatus(ButtonStatus::EndOfTurn);
  } else if (!validChips.empty() && noMoves) {
    // Playable checkers have come back, for example after a take-back or a new roll, so the
    // blocked state and its button are undone.
    if (ui) {
      ui->SetRollButtonStatus(ButtonStatus::None);
      ui->UpdateButtonStatus(*vframe);
    }
    noMoves = false;
  }
}

void Board::ShowWhoStarts() {
  if (Globals::DEBUG_POSITION || Globals::SELF_PLAY_AI_TEST || !vframe) return;
  Engine::currentColor = vframe->global().Position.CurrentColor;
  const Vestra::Player& mover = GameData::GetPlayerWithColor(Engine::currentColor);
  const bool hotseat = GameData::isHotseatGame();
  std::string text;
  if (hotseat) text = getInfoText(mover.playername, "HSPlayer_Starts");
  else text = getInfoText("", mover.me ? "Player_Starts" : "Opponent_Starts");
  Debug::Log("Board: who starts: " + text);
  if (World* world = World::getInstance()) world->makeInfo(Globals::ALERT_WAIT, text, false, [](int) {});
}

void Board::ShowDirection() {
  const int color = Engine::currentColor;
  // Guards the array index below, as the current colour may be something other than 0 or 1.
  if (color != 0 && color != 1) return;
  const Vestra::Player& mover = GameData::GetPlayerWithColor(color);
  if (!mover.me || directionShown[color]) return;
  directionShown[color] = true;
  Debug::LogVOSK(platform::concat("Board: playing direction of colour ", color));
}

// ---------------------------------------------------------------- handshake

void Board::StartWorking(std::string_view reason) {
  working = true;
  Debug::Log(std::string("Start Working: ") + std::string(reason));
}

void Board::SendWorkingDone(std::string_view reason) {
  RelayManager* relay = RelayManager::Instance();
  if (!relay || !relay->SimulationRunning()) return;
  const sim::Frame* frame = relay->Runner().verifiedFrame();
  if (!frame) return;
  // Reports for each human seat played on this device, so a hot-seat game can send two commands.
  // Computer seats and remote players are skipped.
  for (const auto& [entity, actor] : frame->each<sim::Actor>()) {
    if (actor.IsBot || !relay->Runner().isLocalPlayer(actor.Player.number())) continue;
    if (WorldMatchFlags::multiplayer && World::getInstance()) World::getInstance()->SetWaiting(true);
    working = false;
    SC.Data.entityRef = entity;
    SC.Data.working = false;
    // A seat is watched only if its command really went out; CheckPendingTimeout removes it once
    // the frame shows it is no longer working.
    if (Send(actor.Player, SC, false)) awaitingStatus_.push_back(entity);
    Debug::Log(platform::concat("SendWorkingDone (", actor.Player.number(), ") : ", reason));
  }
}

// The simulation has moved on, so both kinds of waiting end here, for events and for seat status.
void Board::OnWorkingDone(const sim::EventOnWorkingDone&) {
  if (WorldMatchFlags::multiplayer && World::getInstance()) World::getInstance()->SetWaiting(false);
  Debug::Log("OnWorkingDone");
  pending = false;
  working = false;
  awaitingEvent_ = false;
  awaitingStatus_.clear();
}

bool Board::SendRaw(platform::lockstep::PlayerRef player, platform::lockstep::RawCommand raw, int type,
                    bool awaitsEvent) {
  RelayManager* relay = RelayManager::Instance();
  sim::Runner* runner = relay ? &relay->Runner() : nullptr;
  // The order matters: the runner is tested before it is used, and sending comes last, so a
  // refused command leaves `pending` and the tick untouched.
  if (!runner || !runner->isRunning() || player.isNone() || !runner->isLocalPlayer(player.number()) ||
      !runner->sendCommand(player.number(), std::move(raw))) {
    Debug::LogError(
        platform::concat("Board: a command of type ", type, " for player ", player.number(), " could not be sent"));
    return false;
  }
  pending = true;
  const sim::Frame* frame = relay->Runner().verifiedFrame();
  pendingSentTick_ = frame ? frame->tick() : 0;
  // Set but never cleared here, so a status command sent later does not cancel the wait for an
  // earlier command's event.
  if (awaitsEvent) awaitingEvent_ = true;
  return true;
}

void Board::CheckPendingTimeout() {
  if (!pending || !vframe) return;
  // A status command has been applied once its seat is no longer working.
  std::erase_if(awaitingStatus_, [this](platform::lockstep::EntityRef entity) {
    const sim::Actor* actor = vframe->get<sim::Actor>(entity);
    return !actor || !actor->Working;
  });
  if (!awaitingEvent_ && awaitingStatus_.empty()) return;
  // Counted from the latest command sent. With a limit of 120 ticks, one sent at tick 1000 is
  // given up at tick 1121.
  if (vframe->tick() - pendingSentTick_ <= kCommandTimeoutTicks) return;
  Debug::LogWarning(platform::concat("Board: the command sent at tick ", pendingSentTick_,
                                     " was not applied by the simulation; no longer waiting for it"));
  // Worked out before the flags are cleared. It is true for a move that was started on the table
  // but whose showing never began.
  const bool droppedMove = awaitingEvent_ && Status::Chip == ChipStatus::Started && !working;
  pending = false;
  awaitingEvent_ = false;
  awaitingStatus_.clear();
  if (droppedMove) RestoreDroppedMove();
}

void Board::RestoreDroppedMove() {
  // The move never reached the frame: the turn goes on from the frame's position, without take-backs.
  Debug::LogWarning("Board: the refused move is dropped; the turn goes on from the frame's position");
  const sim::_globals_& g = vframe->global();
  // The engine takes the frame's position first, because the playable checkers shown at the end
  // are worked out for it. Undo data and queued steps belong to the dropped move and are
  // discarded.
  E.SetPosition(g.Position);
  E.deleteUndos();
  undoPosition = nullptr;
  undoActive = false;
  moves.clear();
  Status::Chip = ChipStatus::Off;
  currentStart = nullptr;
  currentEnd = nullptr;
  ClearValidChips();
  ClearValidPoints();
  const Vestra::Player& mover = GameData::GetPlayerWithColor(g.Position.CurrentColor);
  ShowValidChips(mover.me && mover.type == Vestra::PlayerType::Human, true);
}

// ---------------------------------------------------------------- gates

void Board::BuildDiceDisplay(const std::array<bool, 4>& used) {
  const Dice* first = dice[0].get();
  const Dice* second = dice[1].get();
  // Without both dice there are no faces, and SyncDiceText then shows neither value as used.
  diceFaces =
      first && second ? dice_display::Build(first->value, second->value, used) : std::vector<dice_display::Face>{};
  SyncDiceText();
}

void Board::UpdateDiceDisplay(int distance) {
  if (E.P) dice_display::Fade(diceFaces, E.P->DiceUsed, distance);
  SyncDiceText();
}

void Board::SyncDiceText() {
  // A die's value beside the board reads as used once every face showing that die has faded
  // (for a doublet die 1 shows faces 1 and 3, die 2 faces 2 and 4).
  for (size_t i = 0; i < dice.size(); ++i) {
    Dice* d = dice[i].get();
    if (!d) continue;
    // Starts as false when the die has no face, so an empty display never reads as used. The loop
    // then steps by two to stay on the same die's faces.
    bool faded = i < diceFaces.size();
    for (size_t f = i; f < diceFaces.size(); f += 2) faded = faded && diceFaces[f].faded;
    d->faded = faded;
  }
}

bool Board::AllDiceUsed() const {
  if (!E.P) return false;
  // A doublet needs four flags set, an ordinary roll two: flags 1, 1, 0, 0 are complete for 5 and
  // 2 but not for 5 and 5.
  const int count = E.P->pasch ? 4 : 2;
  for (int i = 0; i < count; ++i)
    if (!E.P->DiceUsed[i]) return false;
  return true;
}

bool Board::AnyDieUsed() const {
  if (!E.P) return false;
  const int count = E.P->pasch ? 4 : 2;
  for (int i = 0; i < count; ++i)
    if (E.P->DiceUsed[i]) return true;
  return false;
}

// Gathers the state into one value, so a check works on a single consistent snapshot. Fields that
// depend on the controls or on an online match keep their defaults without them.
GateState Board::Gates() const {
  GateState s;
  const GameUI* ui = GUI.get();
  s.controlsAttached = ui != nullptr;
  if (WorldMatchFlags::multiplayer) {
    const RelayManager* relay = RelayManager::Instance();
    // ReadyForAction answers with a text; an empty one means that nothing stands in the way.
    s.relayReady = relay && relay->ReadyForAction().empty();
  }
  s.rolled = Status::Rolled;
  s.chip = Status::Chip;
  s.working = working;
  s.pending = pending;
  s.noMoves = noMoves;
  s.allDiceUsed = AllDiceUsed();
  s.anyDieUsed = AnyDieUsed();
  s.moverIsHuman = GameData::IsHumanPlayer(Engine::currentColor);
  s.moverIsComputer = GameData::IsComputerPlayer(Engine::currentColor);
  // In a hot-seat game each seat's own switch rolls for it.
  const Vestra::Player* roller =
      GameData::isHotseatGame() ? &GameData::GetPlayerWithColor(Engine::currentColor) : GameData::GetMe();
  // No roller counts as automatic roll switched off.
  s.autoRollOn = roller && roller->autoroll != 0;
  s.automaticEnd = Prefs::gameAutomaticEnd == 1;
  s.cubeEnabled = Prefs::DoublingCubeEnabled();
  if (ui) {
    s.rollButton = ui->statusRollButton;
    s.cubeButton = ui->statusCube;
  }
  s.undoAvailable = E.UndoAvailable();
  return s;
}

bool Board::CheckAllowed(std::string_view key) const { return ::CheckAllowed(key, Gates()); }

// ---------------------------------------------------------------- small operations

void Board::resetUIElements() {
  if (GameUI* ui = GUI.get()) ui->resetTournamentElements();
}

std::string Board::getInfoText(std::string_view playername, std::string_view key) {
  return GameLoader::GetInfoText(playername, key);
}

// Sets colour and player number together so that the two cannot drift apart here.
void Board::setCurrentColor(int color) {
  Engine::currentColor = color;
  Engine::currentPlayer = GameData::getPlayerNumberWithColor(color);
}

void Board::SetUIActive(bool active) {
  if (GameUI* ui = GUI.get()) ui->shown = active;
}

void Board::DeleteOtherScreens() {
  for (const char* name : {"UI_FriendsInfo", "UI_Friends"})
    if (runtime().isSceneLoaded(name)) runtime().unloadScene(name);
}

void Board::StartTurnTimer() {
  if (GameUI* ui = GUI.get(); ui && ui->turnTimer.get()) ui->turnTimer->Run();
  if (World* world = World::getInstance()) world->playSound(Sounds::TickTack);
}

// Counterpart of StartTurnTimer: stops the clock display and the sound; either works without the
// other's object.
void Board::StopTurnTimer() {
  if (GameUI* ui = GUI.get(); ui && ui->turnTimer.get()) ui->turnTimer->Stop();
  if (World* world = World::getInstance()) world->stopSound();
}

void Board::StatsOk(const std::vector<std::pair<std::string, int>>& result) {
  World* world = World::getInstance();
  if (!world) return;
  // Zeroed first, so a name missing from the result reads as 0: a list with just "wins" 7 gives 7
  // won and 0 lost.
  world->onlinelost = world->onlinewon = 0;
  for (const auto& [name, value] : result) {
    if (name == "losses") world->onlinelost = value;
    if (name == "wins") world->onlinewon = value;
  }
}

void Board::StatsError(std::string_view error) { Debug::LogError("Backend statistics: " + std::string(error)); }

void Board::OnPlayerLeftGame(const sim::EventOnPlayerLeftGame& e) {
  Debug::Log(platform::concat("OnPlayerLeftGame ", e.id));
}
