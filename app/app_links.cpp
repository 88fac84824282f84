#include "app/app_links.h"

#include "app/table_links.h"
#include "modules/ads/orvex_manager.h"
#include "modules/hints/hints_panel_script.h"
#include "modules/hints/hints_script.h"
#include "modules/sharing/share_language_manager.h"
#include "modules/sharing/social_script.h"
#include "modules/sharing/texts/share_languages.h"
#include "online/backend_manager.h"
#include "online/relay_manager.h"
#include "platform/device/device_info.h"
#include "shell/hub/backend_link.h"
#include "shell/hub/banner.h"
#include "shell/hub/simulation_link.h"
#include "shell/main_menu/hints_link.h"
#include "shell/platform_bridge/platform_helper.h"
#include "shell/profil/invite_share_link.h"
#include "shell/settings/prefs.h"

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

// The backend manager's login as the hub and the shell's screens read it; a
// run without one answers as the hub's own default does.
class ManagerBackendLink final : public BackendLink {
 public:
  bool IsLoggedIn() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager && manager->IsLoggedIn();
  }
  bool HasInternet() const override {
    BackendManager* manager = BackendManager::Instance();
    return !manager || manager->HasInternet();
  }
  bool LoginFinished() const override {
    BackendManager* manager = BackendManager::Instance();
    return !manager || manager->loginOK;
  }
  std::string BackendId() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager ? manager->BackendId() : std::string();
  }
  std::string DisplayName() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager ? manager->displayname : Prefs::backendName;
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

// The share service's prefilled invitations; without a service (no runtime to
// create it on) the link cannot be handed on, which the screen is told.
class SocialScriptInvites final : public InviteShareLink {
 public:
  void SendInviteMailPreFilled(NoAppCallback noApp) override {
    if (SocialManager::SocialScript* service = SocialManager::SocialScript::Instance())
      service->SendInviteMailPreFilled(kMethod, std::move(noApp));
    else if (noApp) noApp();
  }
  void SendTwitterMessagePreFilled(NoAppCallback noApp) override {
    if (SocialManager::SocialScript* service = SocialManager::SocialScript::Instance())
      service->SendTwitterMessagePreFilled(kMethod, std::move(noApp));
    else if (noApp) noApp();
  }
  void SendWhatsAppMessagePreFilled(NoAppCallback noApp) override {
    if (SocialManager::SocialScript* service = SocialManager::SocialScript::Instance())
      service->SendWhatsAppMessagePreFilled(kMethod, std::move(noApp));
    else if (noApp) noApp();
  }

 private:
  static constexpr auto kMethod = SocialManager::SocialScript::ShareMethod::NORMAL;
};

// The hints service and the hint panel on the menu's ticker text.
class HintsServiceLink final : public HintsLink {
 public:
  bool SettingsSetInited() const override {
    const HintsManager::HintsScript* service = HintsManager::HintsScript::instance;
    return service && service->settingsSetInited;
  }
  void OnLanguageChange(platform::SceneObject& menu) override {
    if (auto* panel = menu.getComponent<HintsPanelScript>()) panel->OnLanguageChange("");
  }
};

}  // namespace

void RegisterAppLinks() {
  static RelayLink relay;
  static OrvexBanner banner;
  static ManagerBackendLink backend;
  static SocialScriptInvites invites;
  static HintsServiceLink hints;
  TableLink::Register(&BoardTableLink());
  MatchTable::Register(&BoardMatchTable());
  TablePosition::Register(&BoardTablePosition());
  SimulationLink::Register(&relay);
  BannerLink::Register(&banner);
  BackendLink::Register(&backend);
  InviteShareLink::Register(&invites);
  HintsLink::Register(&hints);
  // The feedback mail's template follows the share-text manager's language code.
  PlatformHelper::countryCode = [] {
    const ShareModule::ShareLanguageManager* texts = ShareModule::ShareLanguageManager::Instance();
    return texts ? texts->GetCountryCode() : ShareModule::ShareCodeFor(platform::device::DeviceInfo::languageName());
  };
}
