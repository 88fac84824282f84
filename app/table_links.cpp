/*
 * Gives the hub, the match start and the relay manager access to the game table through three
 * small stateless adapters. Each call looks up the current board, or the dice cache for the dice
 * data, and forwards to it. With no instance, commands do nothing and queries return a fixed
 * value, so callers need no check of their own before a command. The accessor functions at the end
 * hand out one lasting object per interface for RegisterAppLinks to register.
 */
#include "app/table_links.h"

#include <utility>
#include <vector>

#include "table/board.h"
#include "table/dice_data_cache.h"

namespace {

class BoardLink final : public TableLink {
 public:
  void createStartaufstellung(bool animate, bool forMainmenu) override {
    if (Board* board = Board::getInstance()) board->createStartaufstellung(animate, forMainmenu);
  }
  // The one call here that goes to the dice cache and not to the board, so it also works while no
  // board exists.
  void LoadDiceData() override {
    if (DiceDataCache* dice = DiceDataCache::Instance()) dice->Load();
  }
  void ShowGui() override {
    if (Board* board = Board::getInstance()) board->ShowGui();
  }
  void HideGui() override {
    if (Board* board = Board::getInstance()) board->HideGui();
  }
  void resetUIElements() override {
    if (Board* board = Board::getInstance()) board->resetUIElements();
  }
  bool pending() const override {
    Board* board = Board::getInstance();
    return board && board->pending;
  }
  void ShutDownSimulation() override {
    if (Board* board = Board::getInstance()) board->ShutDownSimulation();
  }
  void StatsOk(const PlayerStatistics& statistics) override {
    Board* board = Board::getInstance();
    if (!board) return;
    std::vector<std::pair<std::string, int>> result;
    result.reserve(statistics.size());
    // Copies the entries into plain name and value pairs, the form the board takes, keeping their
    // order. An entry with name "Wins" and value 12 becomes ("Wins", 12); empty statistics arrive
    // as an empty list.
    for (const PlayerStatistic& s : statistics) result.emplace_back(s.name, s.value);
    board->StatsOk(result);
  }
  void StatsError(const std::string& report) override {
    if (Board* board = Board::getInstance()) board->StatsError(report);
  }
};

class BoardStart final : public MatchTable {
 public:
  // Lets a caller tell a missing table from a real answer, since the queries below return ordinary
  // values without a board: setupStatus, for instance, gives SetupStart.
  bool Present() const override { return Board::getInstance() != nullptr; }
  SetupStatus setupStatus() const override {
    Board* board = Board::getInstance();
    return board ? board->SetupStatus : SetupStatus::SetupStart;
  }
  // Without a board the status is not remembered, so a later setupStatus still gives the board's
  // own value.
  void setSetupStatus(SetupStatus status) override {
    if (Board* board = Board::getInstance()) board->SetupStatus = status;
  }
  void onBackToMainmenu() override {
    if (Board* board = Board::getInstance()) board->onBackToMainmenu();
  }
  void StartWorking(std::string_view reason) override {
    if (Board* board = Board::getInstance()) board->StartWorking(reason);
  }
  void SendWorkingDone(std::string_view reason) override {
    if (Board* board = Board::getInstance()) board->SendWorkingDone(reason);
  }
  void SetUIActive(bool active) override {
    if (Board* board = Board::getInstance()) board->SetUIActive(active);
  }
  void ClearGameOverShown() override {
    if (Board* board = Board::getInstance()) board->gameoverIsshown = false;
  }
  void ClearStartAufstellung() override {
    if (Board* board = Board::getInstance()) board->startAufstellung = false;
  }
  // True needs both a board and its GUI object; a board whose GUI is not set counts as having no
  // controls.
  bool HasControls() const override {
    Board* board = Board::getInstance();
    return board && board->GUI.get();
  }
  void setBoardCamera() override {
    if (Board* board = Board::getInstance()) board->setBoardCamera();
  }
  void DoSetupBoard(bool InGame, bool Continue, bool reset) override {
    if (Board* board = Board::getInstance()) board->DoSetupBoard(InGame, Continue, reset);
  }
  // False without a board as well, so code that waits for true would wait on while no table
  // exists; Present tells the two cases apart.
  bool ChipsAreLanded() const override {
    Board* board = Board::getInstance();
    return board && board->ChipsAreLanded();
  }
  void DoJumpingChips() override {
    if (Board* board = Board::getInstance()) board->DoJumpingChips();
  }
};

class BoardPosition final : public TablePosition {
 public:
  // Points into the board itself and gives no ownership: the pointer must not be used once the
  // board is gone, so fetch it again for each use.
  Engine* TableEngine() override {
    Board* board = Board::getInstance();
    return board ? &board->E : nullptr;
  }
};

}  // namespace

// The static is created on the first call and lasts until the program ends, so its address can be
// registered. The two accessors below do the same.
TableLink& BoardTableLink() {
  static BoardLink link;
  return link;
}

MatchTable& BoardMatchTable() {
  static BoardStart link;
  return link;
}

TablePosition& BoardTablePosition() {
  static BoardPosition link;
  return link;
}
