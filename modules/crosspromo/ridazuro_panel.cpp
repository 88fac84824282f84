/*
 * Runs the recommended-apps panel: it fetches the set on the first start of a run, picks a usable
 * set, fills the pages and handles the star vote. Whatever way the fetch ends, control reaches
 * ShowRidAzuro(), which reads the set afresh, copies the rating rules to the shared
 * RecInfoHolderScript and chooses the page from its counters. A star click lights stars and arms
 * the accept button; accepting records the vote and raises the low or high rating event. Two
 * static flags span panel instances, so a rebuilt panel neither fetches nor counts an ignored
 * prompt again in the same run.
 */
#include "modules/crosspromo/ridazuro_panel.h"

#include "config/debug.h"
#include "modules/crosspromo/rec_app_panel.h"
#include "modules/crosspromo/rec_info_holder_script.h"
#include "modules/crosspromo/ridazuro_downloader.h"
#include "modules/crosspromo/ridazuro_language_manager.h"
#include "modules/crosspromo/ridazuro_parser.h"
#include "platform/device/url_opener.h"
#include "platform/files/data_folder.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/store/settings_store.h"
#include "platform/view/controls.h"
#include "shell/localization/localization_manager.h"
#include "shell/settings/prefs.h"
#include "shell/ui/ui_kit.h"

namespace RidAzuroModule::GUI {

using Logic::RecInfoHolderScript;
using Logic::RecommendedGames;
using Logic::RidAzuroDownloader;

void RidAzuroPanel::start() {
  Debug::LogFremdSDK("RidAzuroPanel Block start");
  started_ = true;
  // The flag is static: the first panel of a run counts the launch and fetches, while a panel
  // built later, for example after a scene change, shows the stored set at once.
  if (firstSessionLaunch) {
    if (RecInfoHolderScript* holder = RecInfoHolderScript::Instance(runtime())) ++holder->launchNr;
    StartFetch();
    firstSessionLaunch = false;
  } else {
    fetchEnded_ = true;
    ShowRidAzuro();
  }
  for (std::size_t i = 0; i < rateButtons.size(); ++i)
    if (platform::Button* star = rateButtons[i].get()) {
      // Clearing first leaves exactly one click handler on the star, whatever was bound before.
      star->removeAllListeners();
      // Stars are numbered from 1 while the vector starts at 0, so the third button reports 3. The
      // number is captured by value because the loop variable is gone by the time of the click.
      const int number = static_cast<int>(i) + 1;
      star->addClickListener([this, number] { OnRateStarClick(number); });
    }
  if (platform::Button* accept = acceptRateButton.get()) {
    accept->removeAllListeners();
    accept->addClickListener([this] { OnRateAcceptClick(); });
    accept->setInteractable(currentActiveStars > 0);  // a vote needs a star first
  }
  Debug::LogFremdSDK("RidAzuroPanel Block end");
}

void RidAzuroPanel::onEnable() {
  // A fetch stopped by hiding the panel does not resume: the set it has shows at once.
  if (started_ && fetchStarted_ && !fetchEnded_) OnFetchEnded();
}

// Hides the background and the pages but leaves the panel's own object active, because the
// downloader's routine runs on that object.
void RidAzuroPanel::HideContent() {
  if (platform::ImageView* background = backgroundImg.get()) background->object().setActive(false);
  for (auto& page : mainPanels)
    if (platform::SceneObject* object = page.get()) object->setActive(false);
  shownPage_ = -1;
}

void RidAzuroPanel::StartFetch() {
  auto& downloader = object().addComponent<RidAzuroDownloader>();
  fetchStarted_ = true;
  HideContent();
  downloader.InitConfig();
  // The three outcomes are subscribed before the routine starts, so none raised early in it is
  // missed. All lead to OnFetchEnded(): success or failure is only logged here, and which set
  // shows is decided later by what can be read.
  downloader.EventFailedToDownload.add([this](const std::string& reason) {
    Debug::LogFremdSDK("Loading failed: " + reason);
    OnFetchEnded();
  });
  downloader.EventAssetsDownloaded.add([this](bool succesful) {
    Debug::LogFormat("OnDownloadedRecGameAssets: succesful: {0}", succesful ? "True" : "False");
    OnFetchEnded();
  });
  downloader.EventLoadedLocally.add([this] {
    Debug::LogFormat("OnLoadedFromFiles");
    OnFetchEnded();
  });
  downloader.startRoutine(downloader.UpdateConfigData());
}

void RidAzuroPanel::OnFetchEnded() {
  // Set before showing, because ShowRidAzuro() may switch the object off; a later enable then
  // finds the fetch ended and does not run this again.
  fetchEnded_ = true;
  ShowRidAzuro();
}

// Prefers the downloaded set and falls back to the default one; a set that parses but is not
// Usable() counts as missing. Settings and parser are built on each call, so the current text
// language applies. Returns nullopt when neither set will do.
std::optional<RecommendedGames> RidAzuroPanel::GetRidAzuroAssets() const {
  const auto settings =
      Logic::RidAzuroSettings::CreateOrLoad(runtime().service<platform::files::Resources>(),
                                            Logic::RidAzuroSettings::RESOURCE_DIR, Logic::RidAzuroSettings::ASSET_NAME);
  const Logic::ParserSources sources{runtime().service<platform::files::DataFolder>(),
                                     runtime().service<platform::files::Resources>(),
                                     runtime().service<platform::store::SettingsStore>()};
  const Logic::RidAzuroParser parser(settings, Utils::RidAzuroLanguageManager::GameTextLanguageCode(Prefs::language),
                                     sources);
  if (auto remote = parser.GetRecommendedGames(RecommendedGames::versionTypeRidAzuro::REMOTE_REC_GAMES);
      remote && remote->Usable())
    return remote;
  if (auto fallback = parser.GetRecommendedGames(RecommendedGames::versionTypeRidAzuro::DEFAULT_REC_GAMES);
      fallback && fallback->Usable())
    return fallback;
  return std::nullopt;
}

void RidAzuroPanel::ShowRidAzuro() {
  Debug::LogFormat("ShowRidAzuro");
  const std::optional<RecommendedGames> set = GetRidAzuroAssets();
  // Without a set the whole panel goes away, not just its pages.
  if (!set) {
    Debug::LogWarning("RidAzuro is null");
    object().setActive(false);
    return;
  }
  Debug::LogFormat("{0}:OnLoaded: withVersionType: {1} withVersion: {2}", "RidAzuroPanel",
                   RecommendedGames::TypeName(set->versionType), set->version);
  RecInfoHolderScript* holder = RecInfoHolderScript::Instance(runtime());
  if (holder) {
    // The on/off flag is copied every time, the remaining rules only when rating is active, so an
    // inactive set leaves the holder's earlier values in place.
    holder->rtgActive = set->rtgActive;
    if (set->rtgActive) {
      holder->maxIgnoreRatesValue = set->rtgRetention;
      holder->rtgMinLaunches = set->rtgMinLaunches;
      holder->rtgMinSecs = set->rtgMinSecs;
      holder->rtgForce = set->rtgForce;
      holder->rtgHighScoreStars = set->rtgMinStars;
      holder->nativeIOSDialog = set->rtgIOSNative;
      holder->iOSNewVerReset = set->rtgIOSNewVerReset;
    }
  }
  if (set->rtgActive) {
    feedbackTitleText = set->feedbackTitleText;
    feedbackYesText = set->feedbackYesText;
    feedbackNoText = set->feedbackNoText;
    rateTitleText = set->rateTitleText;
    rateYesText = set->rateYesText;
    rateNoText = set->rateNoText;
    rtgThanksText = set->rtgThankYouText;
    rtgButtonText = set->rtgButtonText;
    rtgUrl = set->rtgUrl;
    if (platform::TextView* top = rateTopText.get()) ui::SetPlainText(*top, set->rtgTitleText);
    if (platform::TextView* button = rateButtonText.get()) ui::SetPlainText(*button, set->rtgButtonText);
  }
  int page = kAppsPage;
  if (holder && holder->GetAreStarsOut()) {
    // Showing the prompt counts as one ignored rating unless the user has voted in this launch.
    // The static flag limits this to once per run, so returning to the menu several times adds 1,
    // not several. GetAreStarsOut() has already answered, so the increment cannot change that
    // answer.
    if (!appliedIgnoreRatesYet && !holder->hasRatedThisLaunch) ++holder->ignoredRates;
    appliedIgnoreRatesYet = true;
    // With the stars due, the rate page shows if the set forces it, if the vote was cast in this
    // launch, or if the user has never rated. Someone who rated in an earlier launch gets the apps
    // page unless rtgForce is set.
    if (set->rtgForce || holder->hasRatedThisLaunch || !holder->GetHasUserRated()) page = kRatePage;
  }
  ShowPage(page);
  // Must follow the text block above: it replaces the question just written to rateTopText with
  // the thanks text.
  if (holder && holder->hasRatedThisLaunch) SetBoxStateAfterVote();
  if (auto* texts = LocalizationManager::Instance()) SetTitleText(texts->GetLocalizedValue("Hauptmenu_Empfehlungen"));
  RecAppPanel* apps[] = {appPanel1.get(), appPanel2.get(), appPanel3.get()};
  for (int i = 0; i < 3; ++i)
    if (apps[i]) apps[i]->OnLoaded(set->app(i));
  if (set->rtgActive)
    for (auto& ref : rateButtons) {
      platform::Button* star = ref.get();
      if (!star) continue;
      // The star's own image is the unlit picture and its first child carries the lit one. A
      // picture missing from the set keeps the one the star already has.
      if (auto* empty = star->object().getComponent<platform::ImageView>(); empty && !set->starEmptyImage.empty())
        empty->setImage(set->starEmptyImage);
      if (!star->object().children().empty())
        if (auto* full = star->object().children().front()->getComponent<platform::ImageView>();
            full && !set->starFullImage.empty())
          full->setImage(set->starFullImage);
    }
}

// Activates one page and hides the others. An index outside mainPanels, such as 3 with three
// pages, leaves all of them and the background hidden and records -1.
void RidAzuroPanel::ShowPage(int page) {
  for (std::size_t i = 0; i < mainPanels.size(); ++i)
    if (platform::SceneObject* object = mainPanels[i].get()) object->setActive(static_cast<int>(i) == page);
  const bool valid = page >= 0 && page < static_cast<int>(mainPanels.size());
  if (platform::ImageView* background = backgroundImg.get()) background->object().setActive(valid);
  shownPage_ = valid ? page : -1;
}

void RidAzuroPanel::SetTitleText(const std::string& text) {
  if (platform::TextView* title = titleText.get()) ui::SetPlainText(*title, text);
}

void RidAzuroPanel::ShowNativeRateThisGame() { Debug::LogWarning("Not working on platform different than iOS"); }

void RidAzuroPanel::SetBoxStateAfterVote() {
  RecInfoHolderScript* holder = RecInfoHolderScript::Instance(runtime());
  // Relights the stars of a vote already given in this launch. This has to come before the
  // disabling below, since OnRateStarClick() enables the accept button for any count above 0.
  if (holder && holder->hasRatedThisLaunch) OnRateStarClick(holder->lastlyRatedStars);
  if (platform::Button* accept = acceptRateButton.get()) accept->setInteractable(false);
  for (auto& ref : rateButtons)
    if (platform::Button* star = ref.get()) star->setInteractable(false);
  if (platform::TextView* top = rateTopText.get()) ui::SetPlainText(*top, rtgThanksText);
  if (platform::TextView* button = rateButtonText.get()) ui::SetPlainText(*button, rtgButtonText);
}

void RidAzuroPanel::OnRateStarClick(int starNr) {
  Debug::LogFremdSDK("OnRateStarClick called with starNr = " + std::to_string(starNr));
  // Lights the stars up to the clicked one: for starNr 3 the children of indexes 0 to 2 are
  // switched on and those of 3 and 4 off.
  for (std::size_t i = 0; i < rateButtons.size(); ++i)
    if (platform::Button* star = rateButtons[i].get())
      for (platform::SceneObject* child : star->object().children()) child->setActive(static_cast<int>(i) < starNr);
  if (platform::Button* accept = acceptRateButton.get()) accept->setInteractable(starNr > 0);
  currentActiveStars = starNr;
}

void RidAzuroPanel::OnRateAcceptClick() {
  Debug::LogFremdSDK("OnRateAcceptClick called");
  if (currentActiveStars < 1) return;  // a vote needs a star
  RecInfoHolderScript* holder = RecInfoHolderScript::Instance(runtime());
  // Runs while hasRatedThisLaunch is normally still false, so it does not replay the holder's
  // older star count over currentActiveStars, which the next step records and the threshold test
  // reads.
  SetBoxStateAfterVote();
  if (holder) holder->SetHasUserRated(true, currentActiveStars);
  // Votes at or above the threshold count as high. Without a holder it is 4, so 3 stars raise the
  // low event and 4 the high one.
  const int high = holder ? holder->rtgHighScoreStars : 4;
  if (currentActiveStars < high) {
    if (!EventLowRating.empty()) EventLowRating(feedbackTitleText, feedbackYesText, feedbackNoText);
    if (AdditionalEventLowRating) AdditionalEventLowRating(feedbackTitleText, feedbackYesText, feedbackNoText);
  } else {
    // Decided before any handler runs, so a handler that unsubscribes itself does not cause the
    // store to open as well. The panel opens the address itself only when nobody listens.
    const bool listened = !EventHighRating.empty() || AdditionalEventHighRating;
    if (!EventHighRating.empty()) EventHighRating(rateTitleText, rateYesText, rateNoText, rtgUrl);
    if (AdditionalEventHighRating) AdditionalEventHighRating(rateTitleText, rateYesText, rateNoText, rtgUrl);
    if (!listened)
      if (auto* opener = runtime().service<platform::device::UrlOpener>()) opener->open(rtgUrl, {"https"});
  }
  if (holder) holder->hasRatedThisLaunch = true;
}

}  // namespace RidAzuroModule::GUI
