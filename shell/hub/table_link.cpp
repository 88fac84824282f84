/*
 * Get looks the table up on each call and otherwise returns one stateless object, so a reference
 * kept from before registration would go on doing nothing after it.
 */
#include "shell/hub/table_link.h"

namespace {

class NoTable final : public TableLink {
 public:
  void createStartaufstellung(bool, bool) override {}
  void LoadDiceData() override {}
  void ShowGui() override {}
  void HideGui() override {}
  void resetUIElements() override {}
  bool pending() const override { return false; }
  void ShutDownSimulation() override {}
  void StatsOk(const PlayerStatistics&) override {}
  void StatsError(const std::string&) override {}
};

}  // namespace

TableLink& TableLink::Get() {
  static NoTable none;
  TableLink* link = Registered();
  return link ? *link : none;
}
