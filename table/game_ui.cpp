/*
 * Turns each verified frame into the states of the roll, cube, undo and automatic-roll controls,
 * and turns presses back into calls on the board. UpdateButtonStatus computes the wanted states,
 * compares them with the stored ones and sends only the differences through the setters, which
 * store a state and then apply it to the scene. Presses are checked again with the board's
 * CheckAllowed, so a shown button alone never decides a move. start() attaches this object to the
 * board as its GUI and onDestroy() detaches it; update() handles what does not come from the frame
 * handed in, such as the dice pictures and a pending request to leave.
 */
#include "table/game_ui.h"

#include "config/debug.h"
#include "config/globals.h"
#include "online/relay_manager.h"
#include "shell/hub/match_flags.h"
#include "shell/hub/world.h"
#include "shell/match/game_data.h"
#include "shell/match_start/game_loader.h"
#include "shell/settings/prefs.h"
#include "table/board.h"
#include "table/button_status.h"
#include "table/game_pictures.h"

namespace {

// A null object is skipped, so callers can pass the get() of a reference whether or not its
// control exists.
void setShown(platform::SceneObject* object, bool on) {
  if (object) object->setActive(on);
}

// For references to components: what is shown or hidden is the whole object that carries the
// component.
template <class T>
void setShown(const platform::Ref<T>& ref, bool on) {
  if (T* component = ref.get()) component->object().setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- states

ButtonStatus GameUI::UpdateButtonStatus(const sim::Frame& f) {
  const sim::_globals_& g = f.global();
  const int turnPlayer = g.CurrentTurn.Player.isNone() ? -1 : g.CurrentTurn.Player.number();
  // The remembered player starts at -2 while "no player" gives -1, so the first frame already
  // counts as a new turn. After that the serial grows only when the player or the type differs
  // from the previous frame.
  if (turnPlayer != lastTurnPlayer_ || static_cast<int>(g.CurrentTurn.Type) != lastTurnType_) {
    ++turnSerial_;
    lastTurnPlayer_ = turnPlayer;
    lastTurnType_ = static_cast<int>(g.CurrentTurn.Type);
  }
  // Without a running simulation these defaults stand: both seats' buttons and the roll button
  // hidden, the cube without its marker.
  newStatusUndoButton = {ButtonStatus::Hidden, ButtonStatus::Hidden};
  newAutoRollStatus = {ButtonStatus::Hidden, ButtonStatus::Hidden};
  ButtonStatus roll = ButtonStatus::Hidden;
  ButtonStatus cubeState = ButtonStatus::Deactivated;
  if (RelayManager* relay = RelayManager::Instance(); relay && relay->SimulationRunning()) {
    // The roll button and the cube belong to the mover alone: they need a play turn that is not
    // being worked on and a mover who is local to this client. The undo and automatic-roll states
    // below are computed for both seats regardless.
    if (g.CurrentTurn.Type == sim::TurnType::Play && !g.CurrentTurn.Working && turnPlayer >= 0 &&
        relay->Runner().isLocalPlayer(turnPlayer)) {
      roll = GetRollButtonStatus(f);
      cubeState = GetCubeStatus(f);
    }
    GetOtherButtonStatus(f, newStatusUndoButton, newAutoRollStatus);
  }
  if (cubeState != statusCube) SetCubeStatus(cubeState);
  // Applied on a change only, because applying has side effects: EndOfTurn starts the turn timer,
  // and repeating it every frame would start it again each time.
  if (roll != statusRollButton) SetRollButtonStatus(roll);
  for (int i = 0; i < 2; ++i)
    if (newStatusUndoButton[i] != undoStatus[i]) SetUndoStatus(i, newStatusUndoButton[i]);
  for (int i = 0; i < 2; ++i)
    if (newAutoRollStatus[i] != autoRollStatus[i]) setAutoRollStatus(i, newAutoRollStatus[i]);
  for (auto& clock : timer)
    if (Timer* t = clock.get()) t->Step(f);
  return statusRollButton;
}

ButtonStatus GameUI::GetRollButtonStatus(const sim::Frame& f) const {
  const Board* board = Board::getInstance();
  RollButtonInputs in;
  in.setupComplete = Status::SetupComplete;
  in.offerWaiting = f.global().CurrentTurn.Status == sim::TurnStatus::Request;
  in.rolled = Status::Rolled;
  in.moverIsLocal = GameData::GetPlayerWithColor(Engine::currentColor).me;
  // Without a board a commit counts as not allowed.
  in.commitAllowed = board && board->CheckAllowed("Commit");
  // The leading :: is needed: inside the class the plain name finds this member, which takes a
  // frame and not the inputs.
  return ::GetRollButtonStatus(in);
}

ButtonStatus GameUI::GetCubeStatus(const sim::Frame& f) const {
  const sim::_globals_& g = f.global();
  const Vestra::Player* me = GameData::GetMe();
  CubeInputs c;
  c.turnWorking = g.CurrentTurn.Working;
  c.doubling = g.Cube.Doubling;
  c.rolled = g.Rolled;
  c.multiplier = g.Cube.Multiplier;
  c.cubeColor = g.Cube.Color;
  c.crawford = g.Cube.Crawford;
  // With no local player the colour is -1, which matches neither white (0) nor black (1).
  c.myColor = me ? me->color : -1;
  return ::GetCubeStatus(c);
}

void GameUI::GetOtherButtonStatus(const sim::Frame& f, std::array<ButtonStatus, 2>& newUndoStatus,
                                  std::array<ButtonStatus, 2>& newAutoRollStatus) {
  const sim::_globals_& g = f.global();
  const Board* board = Board::getInstance();
  const Vestra::Player* me = GameData::GetMe();
  const int myColor = me ? me->color : -1;
  const int onMove = g.Position.CurrentColor;
  const bool undoAllowed = board && board->CheckAllowed("Undo");
  for (int seat = 0; seat < 2; ++seat) {
    const Vestra::Player& p = GameData::player[static_cast<size_t>(seat)];
    SeatButtonInputs in;
    in.computer = p.type == Vestra::PlayerType::Computer;
    in.online = WorldMatchFlags::multiplayer;
    in.mine = p.me;
    in.myColorOnMove = myColor == onMove;
    in.firstRoll = g.FirstRoll;
    in.seatOnMove = p.color == onMove;
    in.hotseat = hotSeatEnabled;
    in.undoAllowed = undoAllowed;
    in.cubeEnabled = Prefs::DoublingCubeEnabled();
    const SeatButtons out = GetSeatButtonStatus(in);
    // Button indexes run against seat numbers: seat 0 fills index 1, the near end, and seat 1
    // fills index 0, the far end.
    newUndoStatus[static_cast<size_t>(1 - seat)] = out.undo;
    newAutoRollStatus[static_cast<size_t>(1 - seat)] = out.autoRoll;
  }
  // In a hot-seat game the roll button and the dice turn to the seat on move: seat 1 sits at the far
  // end, facing the other way. In every other game the board camera already shows the local player's
  // side, so the groups keep their places.
  if (hotSeatEnabled) mirror(buttonSwitch.get(), GameData::GetPlayerWithColor(onMove).id == 1, buttonSwitchMirrored);
}

// Turns a group by 180 degrees about its own centre, drawing and touches alike.
void GameUI::mirror(platform::SceneObject* group, bool on, bool& current) {
  // The caller's flag remembers the last turn applied, so the call made every frame does work only
  // when the side changes.
  if (!group || on == current) return;
  current = on;
  auto* turn = group->getComponent<platform::UiHalfTurn>();
  // The group is built without a half-turn component; it gets one the first time it has to turn.
  if (!turn) turn = &group->addComponent<platform::UiHalfTurn>();
  turn->turned = on;
}

// Applies without comparing, so start() can force Hidden onto the scene even though the stored
// state is already Hidden.
void GameUI::SetRollButtonStatus(ButtonStatus status) {
  statusRollButton = status;
  applyRollButton(status);
}

void GameUI::SetUndoStatus(int nr, ButtonStatus status) {
  undoStatus[static_cast<size_t>(nr)] = status;
  applyUndo(nr);
}

void GameUI::setAutoRollStatus(int nr, ButtonStatus status) {
  autoRollStatus[static_cast<size_t>(nr)] = status;
  applyAutoRoll(nr);
}

void GameUI::SetCubeStatus(ButtonStatus status) {
  statusCube = status;
  applyCube();
}

void GameUI::SetUIStatus(ButtonStatus status) {
  if (platform::Button* button = mainmenuButton.get()) button->setInteractable(status == ButtonStatus::Available);
}

void GameUI::applyRollButton(ButtonStatus status) {
  Board* board = Board::getInstance();
  platform::Button* button = rollButton.get();
  platform::ImageView* picture = rollButtonImage.get();
  const int color = Engine::currentColor == 0 ? 0 : 1;
  switch (status) {
    case ButtonStatus::None:
    case ButtonStatus::Hidden: setShown(rollButton, false); break;
    case ButtonStatus::RollStart:
      // The button stays hidden here, yet its picture is already set to one die of each colour.
      setShown(rollButton, false);
      if (picture) picture->setImage(game_pictures::RollDice(-1));
      break;
    case ButtonStatus::Roll:
      if (board) board->StopTurnTimer();
      if (picture) picture->setImage(game_pictures::RollDice(color));
      if (button) button->object().setActive(true);
      break;
    case ButtonStatus::EndOfTurn:
      // With the automatic end on, picture, visibility and countdown are left as they are, though
      // the stored state is already EndOfTurn.
      if (Prefs::gameAutomaticEnd == 1) break;
      // Stamps the countdown with its turn. Started at serial 7, it no longer matches once the
      // serial is 8, and CountdownExpired then presses nothing.
      countdownTurn_ = turnSerial_;
      if (board) board->StartTurnTimer();
      if (picture) picture->setImage(game_pictures::EndOfTurn(color));
      if (button) button->object().setActive(true);
      break;
    default: break;
  }
}

void GameUI::applyUndo(int nr) {
  const ButtonStatus s = undoStatus[static_cast<size_t>(nr)];
  platform::Button* button = undoButton[static_cast<size_t>(nr)].get();
  if (!button) return;
  // Deactivated keeps the button visible but dead to presses; the remaining states hide it.
  button->object().setActive(s == ButtonStatus::Available || s == ButtonStatus::Deactivated);
  button->setInteractable(s == ButtonStatus::Available);
}

void GameUI::applyAutoRoll(int nr) {
  const ButtonStatus s = autoRollStatus[static_cast<size_t>(nr)];
  platform::Button* button = autoRollButton[static_cast<size_t>(nr)].get();
  if (!button) return;
  button->object().setActive(s != ButtonStatus::Hidden);
  button->setInteractable(s == ButtonStatus::Available);
}

void GameUI::applyCube() { setShown(cubeMarker.get(), statusCube == ButtonStatus::Available); }

// ---------------------------------------------------------------- presses

void GameUI::onRollButtonPressed() {
  if (WorldMatchFlags::multiplayer) {
    RelayManager* relay = RelayManager::Instance();
    // In an online match any non-empty answer from the relay blocks the press.
    if (!relay || !relay->ReadyForAction().empty()) return;
  }
  if (Globals::DICE_CREATOR) {
    Debug::Log("GameUI: a recorded throw of the recording tool");
    return;
  }
  Board* board = Board::getInstance();
  if (!board) return;
  // One button has two meanings: in the EndOfTurn state it commits, in any other it rolls,
  // provided the board allows it.
  if (statusRollButton == ButtonStatus::EndOfTurn) {
    board->StopTurnTimer();
    if (board->CheckAllowed("Commit")) board->Commit();
  } else if (board->CheckAllowed("Rolling")) {
    board->RollDices(false);
  }
}

void GameUI::CountdownExpired() {
  Board* board = Board::getInstance();
  if (!board || board->GUI.get() != this) return;
  // Both tests are needed: the button may show EndOfTurn again, but for a later turn than the one
  // the countdown was started in.
  if (statusRollButton != ButtonStatus::EndOfTurn || countdownTurn_ != turnSerial_) {
    Debug::Log("GameUI: the end-of-turn countdown ran out after its turn had ended; no press");
    return;
  }
  onRollButtonPressed();
}

void GameUI::doUndo() {
  if (Globals::DICE_CREATOR) {
    Debug::Log("GameUI: the recorded throw is saved by the recording tool");
    return;
  }
  Board* board = Board::getInstance();
  if (!board || !board->CheckAllowed("Undo")) return;
  board->noMoves = false;
  board->onUndoButtonPressed();
}

// ---------------------------------------------------------------- lifecycle

void GameUI::start() {
  hotSeatEnabled = GameData::isHotseatGame();
  // The flag is static and outlives this object; a request left from an earlier game would
  // otherwise end this one.
  backToMainmenuRequested = false;
  Board* board = Board::getInstance();
  if (board) board->GUI = this;
  SetRollButtonStatus(ButtonStatus::Hidden);
  if (board)
    for (PipCounter* c : {board->pipCounterWhite.get(), board->pipCounterBlack.get()})
      if (c) c->object().setActive(Prefs::gamePip == 1);
  for (int i = 0; i < 2; ++i) {
    undoStatus[static_cast<size_t>(i)] = autoRollStatus[static_cast<size_t>(i)] = ButtonStatus::Hidden;
    if (Timer* t = timer[static_cast<size_t>(i)].get()) t->Init();
    setShown(zzz[static_cast<size_t>(i)].get(), false);
  }
  resetTournamentElements();
  pipWhite = pipBlack = 0;
  SetUIStatus(ButtonStatus::Deactivated);
  // The states above were written straight into the arrays, so they still have to be applied to
  // the buttons.
  for (int i = 0; i < 2; ++i) {
    applyUndo(i);
    applyAutoRoll(i);
  }
  if (TurnTimer* countdown = turnTimer.get()) countdown->onExpired = [this] { CountdownExpired(); };
  spieler1w = spieler2w = 500;
  // The panels' built positions are read before hideSpieler() runs; for the lower panel that is
  // {10, -162}, from -12 - 150.
  if (auto* r = spieler1.get() ? spieler1->getComponent<platform::UiRect>() : nullptr) spieler1pos = r->offsetMin;
  if (auto* r = spieler2.get() ? spieler2->getComponent<platform::UiRect>() : nullptr) spieler2pos = r->offsetMin;
  hideSpieler();
  setShown(spieler1.get(), false);
  setShown(spieler2.get(), false);
  RegisterRelayCallbacks();
  invitedToken_ = World::SubscribeInvited([this] { onInvited(); });
}

void GameUI::update() {
  setShown(panelUI.get(), shown);
  Board* board = Board::getInstance();
  // In the opening roll each side throws one die, so the first is drawn white and the second
  // black; later both take the colour on move.
  const bool opening = board && board->vframe && board->vframe->global().FirstRoll;
  for (size_t i = 0; i < diceImage.size(); ++i) {
    platform::ImageView* view = diceImage[i].get();
    const Dice* die = board ? board->dice[i].get() : nullptr;
    if (!view) continue;
    // A die still rolling, or with a value outside 1 to 6, is hidden and recorded as face 0.
    const bool visible = die && die->shown && !die->rolling && die->value >= 1 && die->value <= 6;
    view->object().setActive(visible);
    diceFace[i] = visible ? die->value : 0;
    if (!visible) continue;
    const bool white = opening ? i == 0 : Engine::currentColor == 0;
    view->setImage(game_pictures::Die(die->value, white));
    view->setAlpha(die->faded ? 0.35f : 1.0f);
  }
  UpdatePips();
  StepPanelSlide();
  StepReconnect();
  // The main-menu button becomes usable once the match start has placed the checkers.
  if (!menuEnabled_ && GameLoader::ready && Status::SetupComplete) {
    // The latch makes this happen once, so a later SetUIStatus is not overwritten on the next
    // frame.
    menuEnabled_ = true;
    SetUIStatus(ButtonStatus::Available);
  }
  // A request stays pending, tested every frame, until leaving is possible; it is cleared first so
  // that it is carried out once.
  if (backToMainmenuRequested && BackToMainmenuOK()) {
    backToMainmenuRequested = false;
    PerformBackToMainmenu();
  }
}

void GameUI::onDestroy() {
  DelInvited();
  if (Board* board = Board::getInstance())
    for (PipCounter* c : {board->pipCounterWhite.get(), board->pipCounterBlack.get()})
      if (c) {
        // The counters are reached through the board and are not part of this screen's controls,
        // so they are reset and hidden here by hand.
        c->reset();
        c->object().setActive(false);
      }
  UnregisterRelayCallbacks();
  // Detaches only if the board still points here; another GameUI that has attached itself
  // meanwhile keeps its place.
  if (Board* board = Board::getInstance(); board && board->GUI.get() == this) board->GUI = nullptr;
}
