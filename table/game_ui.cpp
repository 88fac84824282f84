#include "table/game_ui.h"

#include "online/relay_manager.h"
#include "shell/hub/scene_names.h"
#include "shell/match/game_data.h"
#include "table/board.h"
#include "table/button_status.h"

ButtonStatus GameUI::UpdateButtonStatus(const sim::Frame& f) {
  ButtonStatus roll = ButtonStatus::Hidden;
  ButtonStatus cube = ButtonStatus::Deactivated;
  Board* board = Board::getInstance();
  RelayManager* relay = RelayManager::Instance();
  const sim::_globals_& g = f.global();
  const int mover = g.CurrentTurn.Player.number();
  if (board && relay && relay->SimulationRunning() && g.CurrentTurn.Type == sim::TurnType::Play &&
      !g.CurrentTurn.Working && mover >= 0 && relay->Runner().isLocalPlayer(mover)) {
    const Vestra::Player& seat = GameData::GetPlayerWithColor(Engine::currentColor);
    RollButtonInputs in;
    in.setupComplete = Status::SetupComplete;
    in.offerWaiting = g.CurrentTurn.Status == sim::TurnStatus::Request;
    in.rolled = Status::Rolled;
    in.moverIsLocal = seat.me;
    in.commitAllowed = board->CheckAllowed("Commit");
    roll = GetRollButtonStatus(in);
    const Vestra::Player* me = GameData::GetMe();
    CubeInputs c;
    c.turnWorking = g.CurrentTurn.Working;
    c.doubling = g.Cube.Doubling;
    c.rolled = g.Rolled;
    c.multiplier = g.Cube.Multiplier;
    c.cubeColor = g.Cube.Color;
    c.crawford = g.Cube.Crawford;
    c.myColor = me ? me->color : -1;
    cube = GetCubeStatus(c);
  }
  statusRollButton = roll;
  statusCube = cube;
  return statusRollButton;
}

void GameUI::PerformBackToMainmenu() {
  if (Board* board = Board::getInstance()) board->onBackToMainmenu();
  runtime().unloadScene(scenes::Game);
}

void GameUI::BackToMainmenuRequested() {
  backToMainmenuRequested = true;
  PerformBackToMainmenu();
}

void GameUI::LeaveCheck(int answer) {
  if (answer == 1) PerformBackToMainmenu();
}

void GameUI::start() {
  if (Board* board = Board::getInstance()) board->GUI = this;
}

void GameUI::update() {
  Board* board = Board::getInstance();
  for (size_t i = 0; i < diceText.size(); ++i) {
    platform::TextView* text = diceText[i].get();
    const Dice* die = board ? board->dice[i].get() : nullptr;
    if (text) text->setText(die && !die->rolling ? die->Text() : "");
  }
}

void GameUI::onDestroy() {
  if (Board* board = Board::getInstance(); board && board->GUI.get() == this) board->GUI = nullptr;
}
