/*
 * Turns static calls from the game into calls on the advertising kit, for the one manager of the
 * run. awake claims the instance and goes straight on to InitOrvex, which hooks up the consent
 * handlers, starts the kit and creates both placements under the ids that the later show and hide
 * calls use. When the kit asks for a dialog, a handler starts ConsentRoutine; the state reported
 * at the end decides whether usage events are uploaded. The ad calls do nothing, or answer that no
 * ad comes, while the switch is off or no manager exists.
 */
#include "modules/ads/orvex_manager.h"

#include "config/debug.h"
#include "config/globals.h"
#include "modules/ads/ad_statistics.h"
#include "platform/ads/house_ads_kit.h"
#include "shell/hub/usage_upload.h"
#include "shell/hub/world.h"
#include "shell/settings/prefs.h"

namespace {

constexpr const char* kFirstTimeKey = "OrvFirsttime";

// Adds the handler and returns a closure that takes it out again. The closure holds the slot by
// reference, so the slot must outlive it.
template <class Slot, class Handler>
std::function<void()> subscribe(Slot& slot, Handler handler) {
  const int id = slot.add(std::move(handler));
  return [&slot, id] { slot.remove(id); };
}

}  // namespace

platform::Ref<OrvexManager> OrvexManager::_instance;

void OrvexManager::awake() {
  // A second manager destroys its own object and returns before it touches _instance or owner_, so
  // it never reaches InitOrvex.
  if (OrvexManager* other = _instance.get(); other && other != this) {
    object().destroy();
    return;
  }
  object().keepAcrossLoads();
  _instance = this;
  owner_ = this;
  Debug::LogAPP("Starte Orvex");
  align = OrvexBinding::BannerAlignment::BottomCenter;
  InitOrvex();
}

void OrvexManager::onDestroy() {
  if (owner_ != this) return;  // a second manager went; the first stays
  owner_ = nullptr;
  _instance.reset();
  // The handlers capture this, so they have to leave the kit's slots before the manager is gone.
  Unsubscribe();
}

OrvexConfiguration OrvexManager::StartConfiguration() {
  OrvexConfiguration configuration;
  configuration.Consent = OrvexConsent{};
  configuration.Consent.Type = OrvexConsent::ConsentTypes::ManagedCMPGoogle;
  return configuration;
}

void OrvexManager::Subscribe() {
  // The flag changes before the handler runs, so whatever the handler calls already sees the new
  // state through NoStartAdComing.
  unsubscribe_.push_back(
      subscribe(OrvexBinding::OnManagedConsentCMPFinishedDelegate, [this](OrvexBinding::ManagedConsentState state) {
        consentPending_ = false;
        OnManagedConsentCMPFinished(state);
      }));
  unsubscribe_.push_back(subscribe(OrvexBinding::OnManagedConsentNeedsUserInterfaceDelegate, [this] {
    consentPending_ = true;
    OnManagedConsentNeedsUserInterface();
  }));
  unsubscribe_.push_back(subscribe(OrvexBinding::OnManagedConsentCMPFailedToLoadDelegate,
                                   [this](const std::string& text) { OnManagedConsentFailed(text); }));
  unsubscribe_.push_back(subscribe(OrvexBinding::OnManagedConsentCMPFailedToShowDelegate,
                                   [this](const std::string& text) { OnManagedConsentFailed2(text); }));
}

void OrvexManager::Unsubscribe() {
  for (auto& leave : unsubscribe_) leave();
  unsubscribe_.clear();
}

void OrvexManager::InitOrvex() {
  const OrvexConfiguration configuration = StartConfiguration();
  // The switch is tested before kitStarted_ is set, so a call made while ads are off leaves the
  // way open for a later start.
  if (!Globals::ORVEX_AN) return;
  if (kitStarted_) return;
  kitStarted_ = true;
  Debug::LogAPP("Init Orvex");
  // The handlers are in place before Init, so a consent callback raised during Init is not lost.
  Subscribe();
  OrvexBinding::Init(configuration);
  OrvexBinding::SetDebugShakeEnabled(true);
  OrvexBinding::ScriptLogEnabled = false;
  OrvexBinding::CreatePlacement(bannerId, OrvexBinding::PlacementSize::BannerAuto, std::make_shared<BannerStats>());
  OrvexBinding::SetPlacementAlignment(bannerId, align);
  OrvexBinding::StartPlacementAutoReload(bannerId);
  OrvexBinding::CreatePlacement(interstitialId, OrvexBinding::PlacementSize::Fullscreen,
                                std::make_shared<InterstitialStats>());
  OrvexBinding::StartPlacementAutoReload(interstitialId);
  Debug::LogAPP("Init Orvex fertig");
}

void OrvexManager::ShowOrvex() {
  if (!Globals::ORVEX_AN || !Instance()) return;
  Debug::LogAPP("ShowOrvex");
  OrvexBinding::AddPlacementToView(bannerId);
  // align is a public static that may have changed since InitOrvex, so it is applied again at each
  // show.
  OrvexBinding::SetPlacementAlignment(bannerId, align);
  OrvexBinding::StartPlacementAutoReload(bannerId);
}

void OrvexManager::HideOrvex() {
  if (!Globals::ORVEX_AN || !Instance()) return;
  Debug::LogAPP("HideOrvex");
  OrvexBinding::RemovePlacementFromView(bannerId);
}

bool OrvexManager::ShowStartAd() {
  if (!Globals::ORVEX_AN || !Instance()) return false;
  return OrvexBinding::ShowPlacement(interstitialId);
}

bool OrvexManager::ShowInterstitial() { return ShowStartAd(); }

void OrvexManager::EditConsent() {
  if (!Globals::ORVEX_AN || !Instance()) return;
  OrvexBinding::EditConsent();
}

bool OrvexManager::NoStartAdComing() {
  OrvexManager* manager = Instance();
  if (!Globals::ORVEX_AN || !manager || manager->consentPending_) return true;
  // "No ad" for one attempt is no answer for the run: only a kit without any document is.
  const platform::ads::HouseAdsKit* kit = platform::ads::HouseAdsKit::instance(manager->runtime());
  // False means only that an ad may still come, not that one is ready.
  return !kit || kit->withoutAds();
}

void OrvexManager::ShowConsentDialogIfNeeded() {
  Debug::Log("----------------------------------ShowConsentDialogIfNeeded");
  if (OrvexManager* manager = Instance()) manager->startRoutine(manager->ConsentRoutine());
}

platform::Routine OrvexManager::ConsentRoutine() {
  // The flag is true only while a routine runs, so a second request during the wait ends here and
  // does not ask twice.
  if (consentShown) {
    Debug::Log("Consent already shown...");
    co_return;
  }
  consentShown = true;
  World::ShowATT();
  co_await platform::seconds(0.2);
  // The tracking answer is read after the wait; if it is a refusal, the kit's own dialog is not
  // requested.
  if (!World::ATTIsDeclined()) OrvexBinding::ShowConsentDialogIfNeeded();
  consentShown = false;
}

void OrvexManager::OnManagedConsentNeedsUserInterface() {
  Debug::Log("OnManagedConsentNeedsUserInterface");
  ShowConsentDialogIfNeeded();
}

void OrvexManager::OnManagedConsentCMPFinished(OrvexBinding::ManagedConsentState state) {
  Debug::Log(std::string("OnManagedConsentCMPFinished state: ") + Name(state));
  // Withheld and Unknown both count as no agreement, so either one switches the upload off, even
  // after an earlier yes.
  const bool agreed =
      state == OrvexBinding::ManagedConsentState::Obtained || state == OrvexBinding::ManagedConsentState::Custom;
  // The key is written and saved only while it still reads 0; a refusal leaves it as it was.
  if (agreed && Prefs::Store().getInt(kFirstTimeKey, 0) == 0) {
    Prefs::Store().setInt(kFirstTimeKey, 1);
    Prefs::Store().save();
  }
  // Usage events leave the device only with the player's agreement.
  SetUsageUpload(agreed);
}

void OrvexManager::OnManagedConsentFailed(const std::string& text) { Debug::Log("OnManagedConsent failed: " + text); }

void OrvexManager::OnManagedConsentFailed2(const std::string& text) {
  Debug::Log("OnManagedConsent failed show: " + text);
}
