#pragma once
// The house-ads kit: our own advertising provider in place of a native ad
// kit. It offers the native methods a bridge calls (their names, arguments
// and the configuration JSON are the bridge's contract) and answers with
// messages to the bridge's object by name (platform::Messages, main thread).
//
// What it does:
//   - reads the house-ads document from the configured URL (else the cached
//     one, else the configuration's InitialRules, else no ads) and answers
//     OnObtainedAdRules "true" after a good one;
//   - asks for consent (OnManagedConsentNeedsUserInterface) while no answer is
//     stored for the document's consent version, and reports the answer with
//     OnManagedConsentCMPFinished at every start;
//   - shows, requests and counts nothing before the player has answered; after
//     "Decline" it shows house ads and counts nothing;
//   - a banner in its slot that reloads every refresh interval while in view,
//     and a fullscreen ad within the caps (interval, per run, per day).
// Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_document.h"
#include "platform/ads/kit_config.h"
#include "platform/runtime/vec_math.h"
#include "platform/view/image.h"
#include "platform/view/rect.h"

namespace platform {
class Runtime;
class Messages;
namespace web {
class WebClient;
class WebRequest;
}  // namespace web
namespace files {
class DataFolder;
class BackgroundWrites;
}  // namespace files
namespace device {
class UrlOpener;
}
}  // namespace platform

namespace platform::ads {

class AdLayer;

inline constexpr const char* kKitVersion = "1.4.0";
// The network number the kit reports for its own ads.
inline constexpr int kHouseNetwork = 24;
// Picture files larger than this are refused before decoding.
inline constexpr std::size_t kMostPictureBytes = 512 * 1024;

// The stored consent answer.
enum class ConsentAnswer { None, Obtained, Withheld };

// Where the kit reaches the app's services.
struct KitServices {
  Runtime& runtime;
  Messages& messages;
  web::WebClient& web;
  files::DataFolder& data;
  device::UrlOpener& opener;
  std::string language;     // the device's language code ("de")
  std::string documentUrl;  // BG_ADS_URL; empty: no download
};

class HouseAdsKit {
 public:
  explicit HouseAdsKit(KitServices services);
  ~HouseAdsKit();
  HouseAdsKit(const HouseAdsKit&) = delete;
  HouseAdsKit& operator=(const HouseAdsKit&) = delete;

  // The runtime's kit, made on first use from the app's services and
  // BG_ADS_URL (the native side's "instance"); nullptr without an app.
  static HouseAdsKit* instance(Runtime& runtime);
  // Whether the kit still exists (callers that kept a pointer across a runtime's end).
  static bool isAlive(const HouseAdsKit* kit);

  // ---- Native methods (names and arguments as the bridge calls them)
  void orvexInit(const std::string& objectName, const std::string& configurationJson);
  void orvexReconfigureUsingConfiguration(const std::string& configurationJson);
  void orvexSetDebugEnabled();
  void orvexSetDebugShakeEnabled(bool enabled);
  std::string orvexGetVersion() const;
  std::string orvexGetDebugInfo() const;
  bool orvexIsNetworkEnable(int network) const;
  void orvexSetNetworkEnabled(int network, bool enabled);
  void orvexSetIsChildDirected(bool enabled);
  // "W x H" in pixels: a banner's size for the window, or the window's size.
  std::string orvexCreatePlacement(const std::string& name, int size);
  void orvexAddPlacementToView(const std::string& name);
  void orvexRemovePlacementFromView(const std::string& name);
  void orvexStartPlacementAutoReload(const std::string& name);
  void orvexStopPlacementAutoReload(const std::string& name);
  void orvexStartPlacementAutoReloadWithSeconds(const std::string& name, int seconds);
  bool orvexReloadPlacement(const std::string& name);
  bool orvexReloadPlacementForced(const std::string& name, bool forced);
  bool orvexHasAdForPlacement(const std::string& name) const;
  void orvexCreateAppOpenAdPlacement(const std::string& name);
  void orvexSetImpressionListener(const std::string& name);
  bool orvexShowPlacement(const std::string& name);
  bool orvexIsFrequencyCapReachedForPlacement(const std::string& name) const;
  void orvexSetPlacementAlignment(const std::string& name, int alignment);
  void orvexSetPlacementAlignmentWithOffset(const std::string& name, int alignment, int x, int y);
  void orvexSetPlacementAlignmentWithOffsetInPixels(const std::string& name, int alignment, int x, int y);
  void orvexSetMultiSizeAlignment(const std::string& name, int alignment);
  void orvexSetMultiSizeAlignmentWithOffset(const std::string& name, int alignment, int x, int y);
  void orvexSetPlacementPosition(const std::string& name, int x, int y);
  void orvexSetPlacementPositionInPixels(const std::string& name, int x, int y);
  void orvexSetMultiSizePosition(const std::string& name, int x, int y);
  void orvexSetPlacementContentGravity(const std::string& name, int gravity);
  void orvexAddAdNetworkForKeywordTargeting(int network);
  void orvexRemoveAdNetworkForKeywordTargeting(int network);
  void orvexSetTargetingInfo(const std::map<std::string, std::vector<std::string>>& targeting);
  void orvexSetTargetingInfo(const std::string& name, const std::map<std::string, std::string>& targeting);
  void orvexSetContentTargetingUrl(const std::string& url);
  void orvexSetContentTargetingUrl(const std::string& name, const std::string& url);
  // Opens the consent dialog when an answer is due; true when it opened.
  bool orvexShowConsentDialogIfNeeded();
  void orvexEditConsentDialog();
  // Whether statistics may be counted (the player accepted).
  bool orvexIsConsentOptIn() const;
  void orvexReloadConsent();
  void orvexMuteVideoAds(bool mute);
  void orvexSetPublisherProvidedId(const std::string& id);
  void orvexOnPause();
  void orvexOnResume();
  void orvexOnDestroy();

  // ---- For the kit's own layer and for tests
  // Advances timers, loads and statistics; the kit's host calls it every frame.
  void tick();
  // The dialog's buttons and the back key.
  void answerConsent(bool accepted);
  void closeConsentUndecided();
  // The fullscreen ad's close button and the back key; a tap on an ad.
  void closeFullscreen();
  void tapAd(const std::string& placement);
  // Takes the back key while the fullscreen ad or the dialog is open.
  bool takeBack();

  bool initialised() const { return initialised_; }
  bool consentDialogOpen() const { return dialogOpen_; }
  bool fullscreenShown() const { return !shownFullscreen_.empty(); }
  ConsentAnswer consentAnswer() const { return answer_; }
  bool consentAnswered() const { return answer_ != ConsentAnswer::None; }
  const std::optional<AdDocument>& document() const { return document_; }
  // The document (or its absence) is known and there is none: no ad will come in this run.
  bool withoutAds() const { return rulesSettled_ && !document_; }
  // The banner rectangle in pixels while one is drawn (for layouts that keep it free).
  std::optional<Rect> bannerRect() const;
  // Pixels at the bottom of the window a shown banner covers (0 when none).
  float reservedBottom() const;
  int fullscreenShownToday() const { return shownToday_; }
  // Statistics messages sent in this run.
  int statisticsSent() const { return statisticsSent_; }
  // Whether the placement exists and is in the view (banners).
  bool placementInView(const std::string& name) const;
  // The id of the ad the placement holds, empty when none is loaded.
  std::string loadedAd(const std::string& name) const;
  const std::string& language() const { return services_.language; }
  // Window size in pixels (the view's, else 1280 x 720).
  Vec2 windowSize() const;

  struct Placement;

 private:
  void send(const std::string& message, const std::string& argument = {});
  void countStatistic(const std::string& message, const Placement& placement);
  Placement* find(const std::string& name);
  const Placement* find(const std::string& name) const;
  void log(const std::string& line) const;
  void readConfiguration(const std::string& json);
  void fetchDocument();
  void documentArrived(bool ok, const std::string& body);
  void adoptDocument(AdDocument document, const std::string& from);
  void announceConsent();
  void loadConsent();
  void storeConsent();
  void loadCaps();
  void storeCaps();
  bool mayRun() const;
  bool capReached(const Placement& placement) const;
  void startLoad(Placement& placement, bool forced);
  void pictureArrived(const std::string& name, bool ok, const std::string& pictureUrl);
  // Whether the view (if any) has the picture's texture; asks it to upload it ahead otherwise.
  bool uploadedAhead(const Image& picture);
  std::optional<HouseAd> pickAd(PlacementKind kind, const std::string& avoid) const;
  void updateBanner(Placement& placement, double now);
  bool bannerCovered() const;
  void openDialog();
  void logFailedWrites(const std::vector<std::string>& files);

  KitServices services_;
  std::unique_ptr<files::BackgroundWrites> writes_;  // the cache, the answer and the counts, off the frame path
  std::unique_ptr<AdLayer> layer_;
  int tickHook_ = 0;
  std::string objectName_;
  KitConfiguration configuration_;
  bool initialised_ = false;
  bool paused_ = false;
  bool debug_ = false;
  bool childDirected_ = false;
  std::map<int, bool> networks_;
  std::optional<AdDocument> document_;
  bool rulesSettled_ = false;  // the document (or its absence) is known
  std::shared_ptr<web::WebRequest> documentRequest_;
  ConsentAnswer answer_ = ConsentAnswer::None;
  int answeredVersion_ = 0;
  bool dialogOpen_ = false;
  std::map<std::string, std::unique_ptr<Placement>> placements_;
  std::map<std::string, Image> pictures_;  // decoded, by URL
  std::string shownFullscreen_;            // the placement on screen
  double lastFullscreenAt_ = -1e9;
  int shownThisRun_ = 0;
  int shownToday_ = 0;
  int capsDay_ = 0;
  int statisticsSent_ = 0;
};

}  // namespace platform::ads
