#pragma once
// The recommended-apps panel of the main menu: three pages (the apps, the
// rate-this-game prompt with its stars and accept button, a thank-you page).
// Its first start in a run fetches the set; which page shows follows the
// holder's counters. A vote raises the low- or the high-rating event.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modules/ads/multicast.h"
#include "modules/crosspromo/rec_app_panel.h"
#include "modules/crosspromo/recommended_games.h"
#include "modules/crosspromo/ridazuro_paths.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"

namespace RidAzuroModule::GUI {

class RidAzuroPanel : public platform::Behaviour {
 public:
  static constexpr const char* DEFAULT_REC_GAMES_FOLDER_PATH = Logic::Paths::kDefaultFolder;
  static constexpr const char* DEFAULT_REC_GAMES_ICONS_FOLDER_PATH = Logic::Paths::kDefaultIcons;
  static constexpr const char* DEFAULT_REC_GAMES_CONFIG_FILE_PATH = Logic::Paths::kDefaultConfig;
  static constexpr int kAppsPage = 0, kRatePage = 1, kThanksPage = 2;

  using LowRating = Multicast<std::string, std::string, std::string>;
  using HighRating = Multicast<std::string, std::string, std::string, std::string>;

  // Scene references.
  platform::Ref<platform::ImageView> backgroundImg;
  platform::Ref<platform::TextView> titleText;
  platform::Ref<RecAppPanel> appPanel1, appPanel2, appPanel3;
  std::vector<platform::Ref<platform::SceneObject>> mainPanels;  // apps, rate, thank-you page
  std::vector<platform::Ref<platform::Button>> rateButtons;      // star i + 1; first child: the full star
  platform::Ref<platform::Button> acceptRateButton;
  platform::Ref<platform::TextView> rateTopText, rateButtonText;
  std::function<void(std::string, std::string, std::string)> AdditionalEventLowRating;
  std::function<void(std::string, std::string, std::string, std::string)> AdditionalEventHighRating;

  LowRating EventLowRating;
  HighRating EventHighRating;

  static inline bool firstSessionLaunch = true;
  static inline bool appliedIgnoreRatesYet = false;

  std::string rtgUrl, rtgThanksText, rtgButtonText, feedbackTitleText, feedbackYesText, feedbackNoText, rateTitleText,
      rateYesText, rateNoText;
  int currentActiveStars = 0;

  // Sets the title view.
  void SetTitleText(const std::string& text);
  // Show page 0, 1 or 2 (bindable to buttons; no caller in code).
  void SetRecommendedPanelVisible() { ShowPage(kAppsPage); }
  void SetRatePanelEnabled() { ShowPage(kRatePage); }
  void SetThankPanelEnabled() { ShowPage(kThanksPage); }
  // The other platform's native rating dialog: a warning here.
  void ShowNativeRateThisGame();
  // Chooses the shown set and shows its page; the star choice and the accept.
  void ShowRidAzuro();
  void OnRateStarClick(int starNr);
  void OnRateAcceptClick();
  // The page shown (-1 none), and whether the fetch of this run has ended.
  int ShownPage() const { return shownPage_; }
  bool FetchEnded() const { return fetchEnded_; }

  // Forgets the run's statics (a test starting a new run in the same process).
  static void NewRun() {
    firstSessionLaunch = true;
    appliedIgnoreRatesYet = false;
  }

  void start() override;
  void onEnable() override;

 private:
  void StartFetch();
  void OnFetchEnded();
  void ShowPage(int page);
  void SetBoxStateAfterVote();
  void HideContent();
  std::optional<Logic::RecommendedGames> GetRidAzuroAssets() const;

  bool started_ = false;
  bool fetchStarted_ = false;
  bool fetchEnded_ = false;
  int shownPage_ = -1;
};

}  // namespace RidAzuroModule::GUI
