/*
 * Gives callers a table to talk to at any time: the registered one, or a null object whose calls
 * do nothing.
 */
#include "shell/match_start/match_table.h"

namespace {

class NoTable final : public MatchTable {
 public:
  bool Present() const override { return false; }
  // Stays at SetupStart and never reports landed checkers, so a start must check Present() before
  // it waits on the table.
  SetupStatus setupStatus() const override { return SetupStatus::SetupStart; }
  void setSetupStatus(SetupStatus) override {}
  void onBackToMainmenu() override {}
  void StartWorking(std::string_view) override {}
  void SendWorkingDone(std::string_view) override {}
  void SetUIActive(bool) override {}
  void ClearGameOverShown() override {}
  void ClearStartAufstellung() override {}
  bool HasControls() const override { return false; }
  void setBoardCamera() override {}
  void DoSetupBoard(bool, bool, bool) override {}
  bool ChipsAreLanded() const override { return false; }
  void DoJumpingChips() override {}
};

}  // namespace

// Looks the registration up on every call, so fetch it anew rather than keep the reference.
MatchTable& MatchTable::Get() {
  static NoTable none;
  MatchTable* link = Registered();
  return link ? *link : none;
}
