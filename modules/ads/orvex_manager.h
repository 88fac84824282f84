#pragma once
// The game's ad policy on the advertising kit bridge: starts the kit once,
// creates the bottom banner and the fullscreen placement, shows and hides
// the banner, shows the fullscreen ad when asked, runs the consent flow the
// kit asks for and sets the usage-event upload from the answer. One manager
// per run, on the first scene "Main", kept across loads. Everything but the
// consent flow is off while Globals::ORVEX_AN is false.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/ads/orvex_binding.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"

class OrvexManager : public platform::Behaviour {
 public:
  static inline const std::string bannerId = "Backgammon_Banner";
  static inline const std::string interstitialId = "Backgammon_Fullscreen";
  static inline OrvexBinding::BannerAlignment align = OrvexBinding::BannerAlignment::BottomCenter;
  // A consent routine is running.
  bool consentShown = false;

  // The single manager (nullptr before it was made or after it went).
  static OrvexManager* Instance() { return _instance.get(); }
  // Puts the banner into the view, aligned, and restarts its reload; screens call it when they start.
  static void ShowOrvex();
  // Takes the banner out of the view; the main menu calls it.
  static void HideOrvex();
  // Shows the fullscreen placement; true when the kit showed an advertisement.
  static bool ShowStartAd();
  // The same as ShowStartAd: at the end of a game and when a game is left.
  static bool ShowInterstitial();
  // Opens the kit's consent editing dialog (privacy options).
  static void EditConsent();
  // Starts the consent routine (also while advertising is switched off).
  static void ShowConsentDialogIfNeeded();

  // Starts the kit with the game's configuration and creates the placements.
  void InitOrvex();
  // The start configuration: all defaults but the consent type (managed, Google).
  static OrvexConfiguration StartConfiguration();

  // The kit's consent callbacks.
  void OnManagedConsentNeedsUserInterface();
  void OnManagedConsentCMPFinished(OrvexBinding::ManagedConsentState state);
  void OnManagedConsentFailed(const std::string& text);
  void OnManagedConsentFailed2(const std::string& text);

  // The kit has answered that no fullscreen advertisement can come in this run
  // (ads off, the consent dialog unanswered, or no document at all).
  static bool NoStartAdComing();

  void awake() override;
  void onDestroy() override;

 private:
  platform::Routine ConsentRoutine();
  void Subscribe();
  void Unsubscribe();

  static platform::Ref<OrvexManager> _instance;
  static inline const OrvexManager* owner_ = nullptr;  // the run's manager, also while it is torn down
  bool kitStarted_ = false;
  bool consentPending_ = false;  // the kit waits for the player's answer
  std::vector<std::function<void()>> unsubscribe_;
};
