#include "app/app_links.h"

#include "app/table_links.h"
#include "modules/ads/orvex_manager.h"
#include "online/relay_manager.h"
#include "shell/hub/banner.h"
#include "shell/hub/simulation_link.h"

namespace {

// The relay manager as the hub and the match start use it.
class RelayLink final : public SimulationLink {
 public:
  sim::Runner* Runner() override {
    RelayManager* relay = RelayManager::Instance();
    return relay ? &relay->Runner() : nullptr;
  }
  bool InRoom() const override {
    RelayManager* relay = RelayManager::Instance();
    return relay && relay->InRoom();
  }
  bool StartSimulationOffline(Vestra::RuntimeConfigContainer& container, int LocalPlayer, int Bots, int currentColor,
                              bool continueGame) override {
    RelayManager* relay = RelayManager::Instance();
    if (!relay) return false;
    relay->StartSimulationOffline(container, LocalPlayer, Bots, currentColor, continueGame);
    return true;
  }
  bool StartSimulationOnline(Vestra::RuntimeConfigContainer& container) override {
    RelayManager* relay = RelayManager::Instance();
    return relay && relay->StartSimulationOnline(container);
  }
};

// The ad manager's banner.
class OrvexBanner final : public BannerLink {
 public:
  void ShowOrvex() override { OrvexManager::ShowOrvex(); }
  void HideOrvex() override { OrvexManager::HideOrvex(); }
  bool ShowStartAd() override { return OrvexManager::ShowStartAd(); }
  bool NoStartAdComing() override { return OrvexManager::NoStartAdComing(); }
};

}  // namespace

void RegisterAppLinks() {
  static RelayLink relay;
  static OrvexBanner banner;
  TableLink::Register(&BoardTableLink());
  MatchTable::Register(&BoardMatchTable());
  TablePosition::Register(&BoardTablePosition());
  SimulationLink::Register(&relay);
  BannerLink::Register(&banner);
}
