/*
 * Implements the shell's link interfaces by forwarding each call to the relay manager, the backend
 * manager, the ad manager, the share service, the hints service or the cross-promotion panel, so
 * that shell code depends on the interfaces alone. The adapters keep no state of their own: where
 * a target is an instance, it is looked up anew on each call and tested for null, so a link can be
 * registered before its manager exists. With no instance, a call gives a fixed answer, runs the
 * base class's version, reports through the caller's callback or does nothing. RegisterAppLinks
 * has to run before a screen uses a link.
 */
#include "app/app_links.h"

#include "app/table_links.h"
#include "modules/ads/orvex_manager.h"
#include "modules/hints/hints_panel_script.h"
#include "modules/hints/hints_script.h"
#include "modules/crosspromo/ridazuro_panel.h"
#include "modules/crosspromo/ridazuro_panel_layout.h"
#include "modules/sharing/share_language_manager.h"
#include "modules/sharing/social_script.h"
#include "modules/sharing/texts/share_languages.h"
#include "online/backend_manager.h"
#include "online/relay_manager.h"
#include "platform/device/device_info.h"
#include "shell/hub/backend_link.h"
#include "shell/hub/banner.h"
#include "shell/hub/rec_panel_link.h"
#include "shell/hub/simulation_link.h"
#include "shell/main_menu/hints_link.h"
#include "shell/platform_bridge/platform_helper.h"
#include "shell/profil/invite_share_link.h"
#include "shell/settings/prefs.h"

namespace {

// The relay manager as the hub and the match start use it.
class RelayLink final : public SimulationLink {
 public:
  // The pointer leads to an object reached through the manager, so the caller does not own it and
  // has to expect null while no manager exists.
  sim::Runner* Runner() override {
    RelayManager* relay = RelayManager::Instance();
    return relay ? &relay->Runner() : nullptr;
  }
  bool InRoom() const override {
    RelayManager* relay = RelayManager::Instance();
    return relay && relay->InRoom();
  }
  // True means only that a manager was there to take the call; the manager's own start reports
  // nothing back here. StartSimulationOnline differs: it passes on the manager's result.
  bool StartSimulationOffline(Vestra::RuntimeConfigContainer& container, int LocalPlayer, int Bots, int currentColor,
                              bool continueGame) override {
    RelayManager* relay = RelayManager::Instance();
    if (!relay) return false;
    relay->StartSimulationOffline(container, LocalPlayer, Bots, currentColor, continueGame);
    return true;
  }
  // False has two causes the caller cannot tell apart: there is no relay manager, or the manager
  // itself answered false.
  bool StartSimulationOnline(Vestra::RuntimeConfigContainer& container) override {
    RelayManager* relay = RelayManager::Instance();
    return relay && relay->StartSimulationOnline(container);
  }
  void SimulateDisconnect() override { RelayManager::SimulateDisconnect(); }
};

// SubscribeReady hands the screen's handler straight to the manager's event without translating
// the codes, so both enumerations must hold equal values. Changing one side alone stops the build
// here.
static_assert(BackendLink::NO_INTERNET == BackendManager::NO_INTERNET &&
                  BackendLink::LOGIN_READY == BackendManager::LOGIN_READY &&
                  BackendLink::LOGIN_ERROR == BackendManager::LOGIN_ERROR,
              "the account screen hears the manager's ready codes");
// The limits are declared once on each side, because the screens see only BackendLink. A limit has
// to be changed in both places together.
static_assert(BackendLink::MAX_NAMELEN == BackendManager::MAX_NAMELEN &&
                  BackendLink::MIN_NAMELEN == BackendManager::MIN_NAMELEN &&
                  BackendLink::MAX_EMAILLEN == BackendManager::MAX_EMAILLEN &&
                  BackendLink::MIN_EMAILLEN == BackendManager::MIN_EMAILLEN &&
                  BackendLink::MAX_PWLEN == BackendManager::MAX_PWLEN &&
                  BackendLink::MIN_PWLEN == BackendManager::MIN_PWLEN,
              "the account screen's limits are the manager's");

// The backend manager's login as the hub and the shell's screens read it; a
// run without one answers as the hub's own default does.
class ManagerBackendLink final : public BackendLink {
 public:
  // Without a manager the answers fit together as a login that has ended with nobody logged in:
  // IsLoggedIn and LoginRunning are false, while HasInternet and LoginFinished are true. Code that
  // waits for LoginFinished is therefore not held up in such a run.
  bool IsLoggedIn() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager && manager->IsLoggedIn();
  }
  // The test is inverted compared with IsLoggedIn: a missing manager counts as being online, so
  // its absence is not reported as a network failure.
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
  // The fallback is the name kept in Prefs, not an empty string as in BackendId and
  // StoredUsername, so a screen can still show a name without a manager.
  std::string DisplayName() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager ? manager->displayname : Prefs::backendName;
  }
  bool IsRegistered() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager && manager->isRegistered;
  }
  bool LoginRunning() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager && manager->LoginRunning();
  }
  std::string StoredUsername() const override {
    BackendManager* manager = BackendManager::Instance();
    return manager ? manager->StoredUsername() : std::string();
  }
  // Just one of the two branches runs, so moving the password and the callback in both is sound.
  // The base class's version takes over the callback when there is no manager; the other calls
  // here with callbacks follow the same pattern.
  void IsStoredAccount(const std::string& username, std::optional<std::string> password,
                       std::function<void(bool same)> answered) override {
    if (BackendManager* manager = BackendManager::Instance())
      manager->IsStoredAccount(username, std::move(password), std::move(answered));
    else BackendLink::IsStoredAccount(username, std::move(password), std::move(answered));
  }
  // The event is a static member of the manager, so a screen can subscribe before an instance
  // exists. The returned token has to be kept, as UnsubscribeReady needs it to remove the handler.
  int SubscribeReady(ReadyHandler handler) override {
    return BackendManager::onBackendReady.Subscribe(std::move(handler));
  }
  void UnsubscribeReady(int token) override { BackendManager::onBackendReady.Unsubscribe(token); }
  void LoginWithBackendAccount(const std::string& username, const std::string& password,
                               LoginAnswer answered) override {
    if (BackendManager* manager = BackendManager::Instance())
      manager->LoginWithBackendAccount(username, password, std::move(answered));
    else BackendLink::LoginWithBackendAccount(username, password, std::move(answered));
  }
  void RegisterUser(const std::string& username, const std::string& email, const std::string& password, Success ok,
                    Failure failed) override {
    if (BackendManager* manager = BackendManager::Instance())
      manager->RegisterUser(username, email, password, std::move(ok), std::move(failed));
    else BackendLink::RegisterUser(username, email, password, std::move(ok), std::move(failed));
  }
  void SetNewDisplayName(const std::string& name, Success ok, Failure failed) override {
    if (BackendManager* manager = BackendManager::Instance())
      manager->SetNewDisplayName(name, std::move(ok), std::move(failed));
    else BackendLink::SetNewDisplayName(name, std::move(ok), std::move(failed));
  }
  // Unlike SetNewDisplayName, this takes no callbacks: without a manager the name is dropped and
  // the caller is not told. SetAvatar behaves the same way.
  void SetDisplayName(const std::string& name) override {
    if (BackendManager* manager = BackendManager::Instance()) manager->SetDisplayName(name);
  }
  void SetAvatar(const std::string& avatar) override {
    if (BackendManager* manager = BackendManager::Instance()) manager->SetAvatar(avatar);
  }
  void UpdateUserData(const std::map<std::string, std::string>& values, Success ok, Failure failed) override {
    if (BackendManager* manager = BackendManager::Instance())
      manager->UpdateUserData(values, std::move(ok), std::move(failed));
    else BackendLink::UpdateUserData(values, std::move(ok), std::move(failed));
  }
  void DeleteTitleAccount(std::function<void(bool deleted)> answered) override {
    if (BackendManager* manager = BackendManager::Instance()) manager->DeleteTitleAccount(std::move(answered));
    else BackendLink::DeleteTitleAccount(std::move(answered));
  }
};

// The ad manager's banner.
class OrvexBanner final : public BannerLink {
 public:
  // The four banner calls go to static functions of the ad manager, so there is no instance to
  // look up and no fallback at this level.
  void ShowOrvex() override { OrvexManager::ShowOrvex(); }
  void HideOrvex() override { OrvexManager::HideOrvex(); }
  bool ShowStartAd() override { return OrvexManager::ShowStartAd(); }
  bool NoStartAdComing() override { return OrvexManager::NoStartAdComing(); }
};

// The share service's prefilled invitations; without a service (no runtime to
// create it on) the link cannot be handed on, which the screen is told.
class SocialScriptInvites final : public InviteShareLink {
 public:
  // The callback goes to the service if there is one; otherwise it is called here at once, before
  // the method returns. The test of noApp keeps an empty callback from being called. The Twitter
  // and WhatsApp versions work alike.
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
  // Shared by the three send methods, so that mail, Twitter and WhatsApp invitations go out with
  // the same share method.
  static constexpr auto kMethod = SocialManager::SocialScript::ShareMethod::NORMAL;
};

// The hints service and the hint panel on the menu's ticker text.
class HintsServiceLink final : public HintsLink {
 public:
  // False covers both a service that does not exist yet and one whose settings set is not
  // initialised, so a caller can simply ask again later.
  bool SettingsSetInited() const override {
    const HintsManager::HintsScript* service = HintsManager::HintsScript::instance;
    return service && service->settingsSetInited;
  }
  // The panel is a component on the menu object, attached when the main menu scene is built, and
  // only if the ticker text was found too. Without it the language change is ignored here.
  void OnLanguageChange(platform::SceneObject& menu) override {
    if (auto* panel = menu.getComponent<HintsPanelScript>()) panel->OnLanguageChange("");
  }
};

// The cross-promotion panel of the main menu.
class RidAzuroPanelLink final : public RecPanelLink {
 public:
  platform::SceneObject& BuildPanel(platform::SceneObject& canvas) override {
    return RidAzuroModule::GUI::BuildRidAzuroPanel(canvas);
  }
  // Both handlers are moved into the panel's events, and this link offers no call to take them out
  // again. Whatever they capture has to stay valid as long as the panel can raise them. On an
  // object without the panel component they are dropped silently.
  void SubscribeRatings(platform::SceneObject& panel, LowRating low, HighRating high) override {
    if (auto* rec = panel.getComponent<RidAzuroModule::GUI::RidAzuroPanel>()) {
      rec->EventLowRating.add(std::move(low));
      rec->EventHighRating.add(std::move(high));
    }
  }
  void SetTitleText(platform::SceneObject& panel, const std::string& text) override {
    if (auto* rec = panel.getComponent<RidAzuroModule::GUI::RidAzuroPanel>()) rec->SetTitleText(text);
  }
  void ShowInCurrentLanguage(platform::SceneObject& panel) override {
    auto* rec = panel.getComponent<RidAzuroModule::GUI::RidAzuroPanel>();
    // Both conditions are needed: the fetch must have ended and a page must be on show. A
    // ShownPage of -1, for example, leaves the panel as it is, while 0 already counts as a page.
    if (rec && rec->FetchEnded() && rec->ShownPage() >= 0) rec->ShowRidAzuro();  // a fetch still running shows it later
  }
};

}  // namespace

// The links are function statics because Register receives their addresses: they have to outlive
// this call and stay in place while the screens use them. They are constructed once, so a repeated
// call would pass the same addresses.
void RegisterAppLinks() {
  static RelayLink relay;
  static OrvexBanner banner;
  static ManagerBackendLink backend;
  static SocialScriptInvites invites;
  static HintsServiceLink hints;
  static RidAzuroPanelLink recommendations;
  // The three table links are statics inside their accessor functions, which return references;
  // taking the address here is therefore as lasting as with the locals above.
  TableLink::Register(&BoardTableLink());
  MatchTable::Register(&BoardMatchTable());
  TablePosition::Register(&BoardTablePosition());
  SimulationLink::Register(&relay);
  BannerLink::Register(&banner);
  BackendLink::Register(&backend);
  InviteShareLink::Register(&invites);
  HintsLink::Register(&hints);
  RecPanelLink::Register(&recommendations);
  // The feedback mail's template follows the share-text manager's language code.
  PlatformHelper::countryCode = [] {
    // Looked up on each call instead of being fixed at registration, so a later change of language
    // takes effect. Until the manager exists, the code is derived from the device's language name.
    const ShareModule::ShareLanguageManager* texts = ShareModule::ShareLanguageManager::Instance();
    return texts ? texts->GetCountryCode() : ShareModule::ShareCodeFor(platform::device::DeviceInfo::languageName());
  };
}
