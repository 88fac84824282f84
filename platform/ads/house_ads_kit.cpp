/*
 * Runs house ads from the ad document to the counted tap. After orvexInit the document comes from
 * the download, the cache or the initial rules, and the consent state is announced; loads wait
 * until mayRun() holds. A load then picks an ad, fetches its picture, decodes it on a worker and
 * has the view upload it, while tick() moves each placement along and updates banner and counters.
 * AdLayer does the drawing and reports taps back. Outcomes go as messages to the object named at
 * the start, and state is shared through placements_, pictures_ and the consent answer.
 */
#include "platform/ads/house_ads_kit.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/ads/ad_layer.h"
#include "platform/ads/ad_urls.h"
#include "platform/ads/consent_texts.h"
#include "platform/app/app.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/device_info.h"
#include "platform/files/background_writes.h"
#include "platform/files/data_folder.h"
#include "platform/runtime/messages.h"
#include "platform/runtime/runtime.h"
#include "platform/view/screen_size.h"
#include "platform/view/view.h"
#include "platform/web/url_for_log.h"
#include "platform/web/web_client.h"

namespace platform::ads {

namespace {

using Json = nlohmann::json;

constexpr const char* kDocumentCache = "houseads/document.json";
constexpr const char* kConsentFile = "houseads/consent.json";
constexpr const char* kCapsFile = "houseads/caps.json";
constexpr double kVisibleSeconds = 1.0;

// Holds addresses only. isAlive() looks a pointer up here without following it, so it can be asked
// about a kit that is already gone.
std::set<const HouseAdsKit*>& liveKits() {
  static std::set<const HouseAdsKit*> kits;
  return kits;
}

// These are the two sizes for which sizeFor returns the whole window; a new fullscreen size has to
// be added in both places.
bool isFullscreenSize(int size) { return size == 3 || size == 7; }

// A placement's size in pixels for the window; nothing for an unknown size value.
std::optional<Vec2> sizeFor(int size, Vec2 window) {
  switch (size) {
    case 0: return Vec2{320, 53};
    case 6:
    case 8: return Vec2{320, 50};
    case 1: return Vec2{768, 90};
    case 2: return Vec2{300, 250};
    // This size follows the window: 1024x768 gives 728x90, while 1280x500 gives 320x50 because the
    // height has to exceed 500.
    case 10: return window.x >= 768 && window.y > 500 ? Vec2{728, 90} : Vec2{320, 50};
    case 3:
    case 7: return window;
    default: return std::nullopt;
  }
}

// Owns the runtime's kit: a kept object, so the kit lives as long as the runtime.
class KitOwner : public Behaviour {
 public:
  std::unique_ptr<HouseAdsKit> kit;
  void onDestroy() override {
    // The service is withdrawn before the kit is destroyed, so a lookup during the teardown cannot
    // return a kit that is half gone.
    runtime().provide<HouseAdsKit>(nullptr);
    kit.reset();
  }
};

}  // namespace

// One ad slot: its settings, the ad it holds and the load under way. A load passes through
// loading, request, decoding and uploadingUrl before it replaces ad and picture, so the previous
// ad stays usable until the new one is complete.
struct HouseAdsKit::Placement {
  std::string name;
  PlacementKind kind = PlacementKind::Banner;
  int size = 10;
  // 0 to 2 are left, centre and right at the top, 3 to 5 the same at the bottom; the default 4 is
  // bottom centre.
  int alignment = 4;
  Vec2 offset{};                 // pixels
  std::optional<Vec2> position;  // pixels, top left; overrides the alignment
  bool inView = false;
  bool autoReload = false;
  int reloadSeconds = 0;  // 0: the rules'
  bool impressionListener = false;
  std::optional<HouseAd> ad;  // loaded
  Image picture;
  // Set from the pick until pictureArrived() ends the load, so it spans download, decoding and
  // upload, while request covers the download alone.
  std::optional<HouseAd> loading;
  std::shared_ptr<web::WebRequest> request;
  // A future from std::async waits for its worker when destroyed, so removing a placement during a
  // decode blocks until the decode ends.
  std::future<Image> decoding;  // the picture being decoded off the main thread
  std::string decodingUrl;
  std::string uploadingUrl;  // decoded, its texture being uploaded ahead by the view
  // Far in the past, so the first load is not held back by the refresh interval.
  double lastLoadAt = -1e9;
  bool impressionCounted = false;
  // Seconds the current ad has been visible, added up over frames and set back to 0 for each new
  // ad.
  double visibleFor = 0;
  bool visibleCounted = false;
};

// writes_ is built from services_.data, so services_ has to be declared before writes_: members
// are initialised in declaration order, whatever the order written here.
HouseAdsKit::HouseAdsKit(KitServices services)
    : services_(std::move(services)), writes_(std::make_unique<files::BackgroundWrites>(services_.data)) {
  layer_ = std::make_unique<AdLayer>(services_.runtime, *this);
  // The back taker and the frame hook both capture this, so the destructor has to take them out
  // again.
  services_.runtime.input().setBackTaker([this] { return takeBack(); });
  tickHook_ = services_.runtime.addFrameHook([this] { tick(); });
  liveKits().insert(this);
}

bool HouseAdsKit::isAlive(const HouseAdsKit* kit) { return kit && liveKits().count(kit) > 0; }

HouseAdsKit::~HouseAdsKit() {
  logFailedWrites(writes_->flush());  // nothing asked for is lost
  liveKits().erase(this);
  services_.runtime.removeHook(tickHook_);
  services_.runtime.input().setBackTaker({});
  // The reply callbacks capture this as well, which is why open requests are cancelled before the
  // kit goes.
  for (auto& [name, placement] : placements_)
    if (placement->request) services_.web.cancel(placement->request);
  if (documentRequest_) services_.web.cancel(documentRequest_);
}

// Returns the runtime's kit and builds it on the first call. Building needs the App service;
// without it the result is null and nothing is created, so callers have to check.
HouseAdsKit* HouseAdsKit::instance(Runtime& runtime) {
  if (HouseAdsKit* kit = runtime.service<HouseAdsKit>()) return kit;
  App* app = runtime.service<App>();
  if (!app) return nullptr;
  // An unset variable becomes an empty URL, which fetchDocument() treats as having nothing to
  // download.
  const char* url = std::getenv("BG_ADS_URL");
  SceneObject& object = runtime.createObjectIn(runtime.keptScene(), "HouseAdsKit");
  auto& owner = object.addComponent<KitOwner>();
  owner.kit =
      std::make_unique<HouseAdsKit>(KitServices{runtime, app->messages(), app->web(), app->dataFolder(),
                                                app->urlOpener(), device::DeviceInfo::languageCode(), url ? url : ""});
  runtime.provide<HouseAdsKit>(owner.kit.get());
  return owner.kit.get();
}

void HouseAdsKit::log(const std::string& line) const {
  if (debug_) log::write(log::Level::Info, "house ads: " + line);
}

void HouseAdsKit::send(const std::string& message, const std::string& argument) {
  // Before orvexInit there is no receiver, and the message is dropped rather than queued.
  if (objectName_.empty()) return;
  services_.messages.send(objectName_, message, argument);
}

void HouseAdsKit::countStatistic(const std::string& message, const Placement& placement) {
  // Consent is checked at each event, so a withdrawn consent stops the counting at once. Events
  // skipped here are not made up for later, and statisticsSent_ does not include them.
  if (!orvexIsConsentOptIn()) return;
  ++statisticsSent_;
  send(message, Json{{"PlacementName", placement.name}, {"AdNetwork", kHouseNetwork}}.dump());
}

HouseAdsKit::Placement* HouseAdsKit::find(const std::string& name) {
  auto found = placements_.find(name);
  return found == placements_.end() ? nullptr : found->second.get();
}

const HouseAdsKit::Placement* HouseAdsKit::find(const std::string& name) const {
  auto found = placements_.find(name);
  return found == placements_.end() ? nullptr : found->second.get();
}

Vec2 HouseAdsKit::windowSize() const {
  if (const ScreenSize* size = services_.runtime.service<ScreenSize>()) return {size->width, size->height};
  // The fallback equals the reference size by which the dp offsets and positions are scaled.
  return {1280, 720};
}

// ---- Start and configuration

void HouseAdsKit::orvexInit(const std::string& objectName, const std::string& configurationJson) {
  if (initialised_) {
    log::write(log::Level::Warning, "house ads: started twice; the second start is ignored");
    return;
  }
  // The order matters. fetchDocument() can finish within this call when there is nothing to
  // download, and it then sends messages and compares the stored consent answer, so the receiver,
  // the configuration and the answer have to be in place before it.
  objectName_ = objectName;
  readConfiguration(configurationJson);
  initialised_ = true;
  loadConsent();
  loadCaps();
  fetchDocument();
}

void HouseAdsKit::orvexReconfigureUsingConfiguration(const std::string& configurationJson) {
  // Only the settings change: the document is not fetched again and consent is not announced
  // again.
  readConfiguration(configurationJson);
}

void HouseAdsKit::readConfiguration(const std::string& json) {
  std::string error;
  // Read into a separate object, so a failed read leaves the settings in use untouched.
  KitConfiguration read;
  if (readKitConfiguration(json, read, &error)) configuration_ = read;
  else log::write(log::Level::Warning, "house ads: " + error + "; the defaults apply");
}

void HouseAdsKit::orvexSetDebugEnabled() { debug_ = true; }
void HouseAdsKit::orvexSetDebugShakeEnabled(bool enabled) { configuration_.useDebugShake = enabled; }
std::string HouseAdsKit::orvexGetVersion() const { return kKitVersion; }

std::string HouseAdsKit::orvexGetDebugInfo() const {
  return std::string("house ads ") + kKitVersion + ", document " +
         (document_ ? std::to_string(document_->version) : std::string("none")) + ", consent " +
         (answer_ == ConsentAnswer::Obtained   ? "obtained"
          : answer_ == ConsentAnswer::Withheld ? "withheld"
                                               : "unanswered") +
         ", placements " + std::to_string(placements_.size());
}

bool HouseAdsKit::orvexIsNetworkEnable(int network) const {
  auto found = networks_.find(network);
  // A network that was never switched counts as enabled only if it is the house network.
  return found == networks_.end() ? network == kHouseNetwork : found->second;
}
void HouseAdsKit::orvexSetNetworkEnabled(int network, bool enabled) { networks_[network] = enabled; }
void HouseAdsKit::orvexSetIsChildDirected(bool enabled) { childDirected_ = enabled; }

// ---- The document

void HouseAdsKit::fetchDocument() {
  const std::string& url = services_.documentUrl;
  // Skipping the download still goes through documentArrived(), so the cache and the initial rules
  // get their turn and the rules become settled.
  if (configuration_.shouldSkipRules || url.empty()) {
    documentArrived(false, {});
    return;
  }
  if (!isAllowedFetchUrl(url)) {
    log::write(log::Level::Warning,
               "house ads: document URL refused (https only, http only to loopback): " + web::urlForLog(url));
    documentArrived(false, {});
    return;
  }
  web::WebOptions options;
  options.timeoutMs = 15000;
  options.maxBodyBytes = kMostDocumentBytes + 1;
  documentRequest_ = services_.web.get(
      url,
      [this](const web::WebResponse& response) {
        // Cleared on success and failure alike, so the destructor does not cancel a request that
        // has already ended.
        documentRequest_.reset();
        if (!response.ok)
          log::write(log::Level::Warning, "house ads: document not loaded: " + log::printable(response.error));
        documentArrived(response.ok, response.body);
      },
      options);
}

// Tries the download, then the cache, then the initial rules, and the first one that parses wins.
// Ending without a document also settles the rules, so consent handling does not wait forever.
void HouseAdsKit::documentArrived(bool ok, const std::string& body) {
  std::string error;
  if (ok) {
    if (auto document = parseAdDocument(body, &error)) {
      // Cached only after it parsed, so a damaged download cannot replace the last good copy.
      if (configuration_.shouldCacheRules) writes_->write(kDocumentCache, body);
      adoptDocument(std::move(*document), "download");
      // "true" is sent only for a fresh download; cache, initial rules and no document at all
      // report "false". adoptDocument() announces consent itself, so on this path the consent
      // message goes out before this one.
      send("OnObtainedAdRules", "true");
      return;
    }
    log::write(log::Level::Warning, "house ads: downloaded document refused: " + error);
  }
  if (configuration_.shouldCacheRules) {
    if (auto cached = services_.data.read(kDocumentCache)) {
      if (auto document = parseAdDocument(*cached, &error)) {
        adoptDocument(std::move(*document), "cache");
        send("OnObtainedAdRules", "false");
        return;
      }
      log::write(log::Level::Warning, "house ads: cached document ignored: " + error);
    }
  }
  if (!configuration_.initialRules.empty()) {
    if (auto document = parseAdDocument(configuration_.initialRules, &error)) {
      adoptDocument(std::move(*document), "initial rules");
      send("OnObtainedAdRules", "false");
      return;
    }
    log::write(log::Level::Warning, "house ads: initial rules ignored: " + error);
  }
  log::write(log::Level::Info, "house ads: no document, no ads");
  // Set before announceConsent(), so a receiver that reacts to its message already finds the rules
  // settled.
  rulesSettled_ = true;
  send("OnObtainedAdRules", "false");
  announceConsent();
}

void HouseAdsKit::adoptDocument(AdDocument document, const std::string& from) {
  // Logged before the move below, which leaves the parameter's contents unspecified.
  log("document " + std::to_string(document.version) + " from " + from + " with " +
      std::to_string(document.ads.size()) + " ads");
  document_ = std::move(document);
  rulesSettled_ = true;
  announceConsent();
}

// ---- Consent

void HouseAdsKit::loadConsent() {
  // Starting from None makes a missing or damaged file count as not answered.
  answer_ = ConsentAnswer::None;
  auto text = services_.data.read(kConsentFile);
  if (!text) return;
  // With exceptions switched off, broken text gives a discarded value, for which is_object() is
  // false.
  const Json json = Json::parse(*text, nullptr, false);
  const std::string answer = json.is_object() && json.contains("answer") && json["answer"].is_string()
                                 ? json["answer"].get<std::string>()
                                 : std::string();
  // The answer is tested first: it is empty for anything that is not an object, so the indexing
  // further on is reached only for an object that has the key.
  if ((answer != "Obtained" && answer != "Withheld") || !json.contains("consentVersion") ||
      !json["consentVersion"].is_number_integer()) {
    log::write(log::Level::Warning, "house ads: stored consent answer is damaged and ignored");
    return;
  }
  answer_ = answer == "Obtained" ? ConsentAnswer::Obtained : ConsentAnswer::Withheld;
  answeredVersion_ = json["consentVersion"].get<int>();
}

void HouseAdsKit::storeConsent() {
  // Anything but Obtained is written as "Withheld", so this may be called only once an answer has
  // been given.
  const Json json{{"consentVersion", answeredVersion_},
                  {"answer", answer_ == ConsentAnswer::Obtained ? "Obtained" : "Withheld"}};
  writes_->write(kConsentFile, json.dump());
}

void HouseAdsKit::announceConsent() {
  // Without a document the version is 0, so a stored answer from version 0 or later still holds.
  const int version = document_ ? document_->consentVersion : 0;
  if (!configuration_.consentRequired) {
    // Set in memory only: the stored answer is not overwritten and counts again if consent becomes
    // required.
    answer_ = ConsentAnswer::Obtained;
    send("OnManagedConsentCMPFinished", "Obtained");
    return;
  }
  // An answer holds for its own and for older consent versions. One given for version 2 is dropped
  // when the document says 3, and mayRun() is then false until the dialog is answered.
  if (answer_ != ConsentAnswer::None && answeredVersion_ >= version) {
    send("OnManagedConsentCMPFinished", answer_ == ConsentAnswer::Obtained ? "Obtained" : "Withheld");
    return;
  }
  answer_ = ConsentAnswer::None;
  // Without any document there are no ads and nothing to count: nothing to ask.
  if (!document_) return;
  send("OnManagedConsentNeedsUserInterface");
}

bool HouseAdsKit::orvexShowConsentDialogIfNeeded() {
  // True means that this call opened the dialog. False covers both "already answered" and "too
  // early", the latter until the rules are settled.
  if (!initialised_ || !rulesSettled_ || answer_ != ConsentAnswer::None || dialogOpen_) return false;
  openDialog();
  return true;
}

void HouseAdsKit::orvexEditConsentDialog() {
  // Opens the dialog whatever the current answer is. That answer stays in force until a new one is
  // given.
  if (!initialised_ || dialogOpen_) return;
  openDialog();
}

void HouseAdsKit::openDialog() {
  // The fullscreen ad is closed first, so its receiver gets OnResumeAfterAd before the dialog
  // takes over.
  if (fullscreenShown()) closeFullscreen();
  dialogOpen_ = true;
  layer_->showDialog(consentTextsFor(services_.language));
}

void HouseAdsKit::answerConsent(bool accepted) {
  // A second tap finds the dialog closed and neither stores nor announces anything.
  if (!dialogOpen_) return;
  dialogOpen_ = false;
  layer_->hideDialog();
  answer_ = accepted ? ConsentAnswer::Obtained : ConsentAnswer::Withheld;
  // The answer is tied to the consent version of the document in use, so a document with a higher
  // version asks again.
  answeredVersion_ = document_ ? document_->consentVersion : 0;
  storeConsent();
  send("OnManagedConsentCMPFinished", accepted ? "Obtained" : "Withheld");
}

void HouseAdsKit::closeConsentUndecided() {
  // Nothing is stored or sent here. An unanswered consent stays unanswered, and
  // orvexShowConsentDialogIfNeeded() can open the dialog again.
  if (!dialogOpen_) return;
  dialogOpen_ = false;
  layer_->hideDialog();
}

bool HouseAdsKit::orvexIsConsentOptIn() const { return answer_ == ConsentAnswer::Obtained; }

void HouseAdsKit::orvexReloadConsent() {
  loadConsent();
  // Before the rules are settled, documentArrived() makes the announcement later, so doing it here
  // would be too early.
  if (rulesSettled_) announceConsent();
}

// Only once the document (or its absence) is known: a stored answer may be for an older consent
// version, and a load tried before the document arrives would hold the placement back a whole retry.
bool HouseAdsKit::mayRun() const { return initialised_ && rulesSettled_ && answer_ != ConsentAnswer::None; }

// ---- Caps

void HouseAdsKit::loadCaps() {
  // Today with a count of 0 is set first and stays in force if the file is missing, damaged or
  // from another day.
  capsDay_ = today();
  shownToday_ = 0;
  auto text = services_.data.read(kCapsFile);
  if (!text) return;
  const Json json = Json::parse(*text, nullptr, false);
  // Each type is checked before its value is read, since get() throws on a mismatch.
  if (!json.is_object() || !json.contains("day") || !json["day"].is_number_integer() || !json.contains("count") ||
      !json["count"].is_number_integer() || json["count"].get<long long>() < 0) {
    log::write(log::Level::Warning, "house ads: stored counts are damaged and ignored");
    return;
  }
  if (json["day"].get<int>() == capsDay_)
    shownToday_ = static_cast<int>(std::min<long long>(json["count"].get<long long>(), 100000));
}

void HouseAdsKit::storeCaps() { writes_->write(kCapsFile, Json{{"day", capsDay_}, {"count", shownToday_}}.dump()); }

bool HouseAdsKit::capReached(const Placement& placement) const {
  // Banners are never capped, and without a document there are no limits to apply.
  if (placement.kind != PlacementKind::Fullscreen || !document_) return false;
  const PlacementRules& rules = document_->fullscreen;
  // A count from an earlier day is taken as 0 here; the stored members are reset only when the
  // next fullscreen ad is shown.
  const int shownToday = capsDay_ == today() ? shownToday_ : 0;
  const double now = services_.runtime.time().unscaledTime();
  // Any one of the three limits is enough. With an interval of 60, an ad shown at second 100
  // blocks until 160: at 159 the difference is 59, still below 60.
  return shownThisRun_ >= rules.mostPerRun || shownToday >= rules.mostPerDay ||
         now - lastFullscreenAt_ < rules.minimumIntervalSeconds;
}

bool HouseAdsKit::orvexIsFrequencyCapReachedForPlacement(const std::string& name) const {
  const Placement* placement = find(name);
  return placement && capReached(*placement);
}

// ---- Placements

std::string HouseAdsKit::orvexCreatePlacement(const std::string& name, int size) {
  const auto pixels = sizeFor(size, windowSize());
  // Checked before the entry is made, so a refused size leaves no placement behind.
  if (name.empty() || !pixels) {
    log::write(log::Level::Warning,
               "house ads: placement " + log::printable(name) + " of size " + std::to_string(size) + " refused");
    return "0x0";
  }
  // Creating an existing name again changes its size and kind but keeps its loaded ad and other
  // settings.
  auto& placement = placements_[name];
  if (!placement) placement = std::make_unique<Placement>();
  placement->name = name;
  placement->size = size;
  placement->kind = isFullscreenSize(size) ? PlacementKind::Fullscreen : PlacementKind::Banner;
  const int width = static_cast<int>(pixels->x), height = static_cast<int>(pixels->y);
  return std::to_string(width) + "x" + std::to_string(height);
}

void HouseAdsKit::orvexAddPlacementToView(const std::string& name) {
  // This only sets the flag. The banner appears in tick(), once the placement has an ad as well.
  if (Placement* placement = find(name); placement && placement->kind == PlacementKind::Banner)
    placement->inView = true;
}

void HouseAdsKit::orvexRemovePlacementFromView(const std::string& name) {
  Placement* placement = find(name);
  if (!placement || placement->kind != PlacementKind::Banner) return;
  placement->inView = false;
  // Hidden right here, because tick() returns before the banner update while the kit is paused or
  // consent is unanswered.
  layer_->hideBanner();
}

void HouseAdsKit::orvexStartPlacementAutoReload(const std::string& name) {
  if (Placement* placement = find(name)) placement->autoReload = true;
}

void HouseAdsKit::orvexStopPlacementAutoReload(const std::string& name) {
  if (Placement* placement = find(name)) placement->autoReload = false;
}

void HouseAdsKit::orvexStartPlacementAutoReloadWithSeconds(const std::string& name, int seconds) {
  Placement* placement = find(name);
  if (!placement) return;
  placement->autoReload = true;
  // Negative seconds become 0, which leaves the interval to the rules. The larger of the two
  // applies, so 30 here against 60 in the rules still means 60.
  placement->reloadSeconds = std::max(0, seconds);
}

bool HouseAdsKit::orvexReloadPlacement(const std::string& name) { return orvexReloadPlacementForced(name, false); }

bool HouseAdsKit::orvexReloadPlacementForced(const std::string& name, bool forced) {
  Placement* placement = find(name);
  // True means only that a load was attempted; OnNoAd can still follow, even before this returns.
  if (!placement || !mayRun() || placement->request) return false;
  const double now = services_.runtime.time().unscaledTime();
  const int refresh = document_ ? std::max(placement->reloadSeconds, document_->banner.refreshSeconds) : 0;
  // forced lifts the refresh interval and nothing else. Fullscreen placements are not held back by
  // it at all.
  if (placement->kind == PlacementKind::Banner && !forced && now - placement->lastLoadAt < refresh) return false;
  startLoad(*placement, forced);
  return true;
}

bool HouseAdsKit::placementInView(const std::string& name) const {
  const Placement* placement = find(name);
  return placement && placement->inView;
}

std::string HouseAdsKit::loadedAd(const std::string& name) const {
  const Placement* placement = find(name);
  return placement && placement->ad ? placement->ad->id : std::string();
}

bool HouseAdsKit::orvexHasAdForPlacement(const std::string& name) const {
  const Placement* placement = find(name);
  // While the dialog is open the answer is false although the ad stays loaded, so no fullscreen ad
  // can start above or below the dialog.
  return placement && mayRun() && !dialogOpen_ && placement->ad.has_value();
}

void HouseAdsKit::orvexCreateAppOpenAdPlacement(const std::string& name) { orvexCreatePlacement(name, 3); }

void HouseAdsKit::orvexSetImpressionListener(const std::string& name) {
  if (Placement* placement = find(name)) placement->impressionListener = true;
}

std::optional<HouseAd> HouseAdsKit::pickAd(PlacementKind kind, const std::string& avoid) const {
  if (!document_) return std::nullopt;
  const int day = today();
  std::vector<const HouseAd*> running;
  for (const HouseAd& ad : document_->ads)
    if (ad.placement == kind && ad.runsOn(day)) running.push_back(&ad);
  // The ad shown last is left out only when others are running; a single running ad may follow
  // itself.
  if (running.size() > 1) std::erase_if(running, [&](const HouseAd* ad) { return ad->id == avoid; });
  if (running.empty()) return std::nullopt;
  int total = 0;
  for (const HouseAd* ad : running) total += ad->weight;
  // With weights 3 and 1 the total is 4: rolls 0 to 2 pick the first ad, and roll 3 fails "3 < 3",
  // drops to 0 and picks the second.
  int roll = platform::random::range(0, total);
  for (const HouseAd* ad : running) {
    if (roll < ad->weight) return *ad;
    roll -= ad->weight;
  }
  // Keeps the result defined if the roll is not below the total of the weights.
  return *running.back();
}

void HouseAdsKit::startLoad(Placement& placement, bool) {
  // Noted before anything can fail, so a load that finds no ad also waits for the interval before
  // the automatic retry.
  placement.lastLoadAt = services_.runtime.time().unscaledTime();
  auto ad = pickAd(placement.kind, placement.ad ? placement.ad->id : std::string());
  if (!ad) {
    send("OnNoAd", placement.name);
    return;
  }
  auto url = resolvePicture(services_.documentUrl, ad->picture);
  if (!url || !isAllowedFetchUrl(*url)) {
    log::write(log::Level::Warning, "house ads: picture of " + ad->id + " refused");
    send("OnNoAd", placement.name);
    return;
  }
  // Counted only once an ad is picked and its picture URL accepted, so refusals do not appear as
  // requests. A picture already in memory still counts as one.
  countStatistic("countedRequest", placement);
  placement.loading = ad;
  // A picture decoded earlier in this run is not fetched again. If the view has its texture, the
  // ad arrives within this call; otherwise tick() finishes the load through uploadingUrl.
  if (pictures_.count(*url)) {
    if (uploadedAhead(pictures_[*url])) pictureArrived(placement.name, true, *url);
    else placement.uploadingUrl = *url;
    return;
  }
  web::WebOptions options;
  options.timeoutMs = 20000;
  options.maxBodyBytes = kMostPictureBytes;
  // The callback carries the name and looks the placement up again, so it does not depend on a
  // reference from this call.
  const std::string name = placement.name;
  placement.request = services_.web.get(
      *url,
      [this, name, pictureUrl = *url](const web::WebResponse& response) {
        Placement* target = find(name);
        if (!target) return;
        target->request.reset();
        if (response.ok) {
          const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
          static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
          // The length is tested first, so memcmp never reads past the end of a short body.
          if (response.body.size() < 8 || std::memcmp(bytes, kSignature, 8) != 0) {
            log::write(log::Level::Warning, "house ads: picture refused: not a PNG");
          } else if (auto refusal = Image::pngRefusal({bytes, response.body.size()}, response.body.size())) {
            log::write(log::Level::Warning, "house ads: picture refused: " + *refusal);
          } else {
            // Decoded on a worker: no frame waits for it; tick() takes the result.
            target->decodingUrl = pictureUrl;
            // The worker gets its own copy of the body, because the response is only borrowed for
            // the length of this callback.
            target->decoding = std::async(std::launch::async, [body = response.body] {
              return Image::fromPngBytes({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
            });
            return;
          }
        } else {
          log::write(log::Level::Warning, "house ads: picture not loaded: " + log::printable(response.error));
        }
        // Reached only when this download gave nothing to decode. The load still succeeds if
        // another placement has brought the same picture in meanwhile.
        pictureArrived(name, pictures_.count(pictureUrl) > 0, pictureUrl);
      },
      options);
}

bool HouseAdsKit::uploadedAhead(const Image& picture) {
  View* view = services_.runtime.service<View>();
  // Without a view there is nothing to upload to, so the load is not held back. Otherwise a false
  // result means asking again on a later frame.
  return !view || view->prepare(picture);
}

void HouseAdsKit::pictureArrived(const std::string& name, bool ok, const std::string& pictureUrl) {
  Placement* placement = find(name);
  // Without a load under way there is nothing to complete, and a stray result changes nothing.
  if (!placement || !placement->loading) return;
  HouseAd ad = *placement->loading;
  placement->loading.reset();
  // Resolving again is needed only for an empty URL. It cannot come back empty, since startLoad()
  // has already resolved the same reference with the same document URL.
  const std::string url = pictureUrl.empty() ? *resolvePicture(services_.documentUrl, ad.picture) : pictureUrl;
  if (!ok) {
    // A failed load leaves the previous ad and picture in place, so a banner keeps showing what it
    // had.
    send("OnNoAd", name);
    return;
  }
  placement->ad = ad;
  placement->picture = pictures_[url];
  // The counters belong to the ad, not the placement: each newly loaded ad can count one
  // impression and one visible impression.
  placement->impressionCounted = false;
  placement->visibleFor = 0;
  placement->visibleCounted = false;
  countStatistic("countedResponse", *placement);
  send("OnHaveAd", name);
}

// ---- Showing

bool HouseAdsKit::orvexShowPlacement(const std::string& name) {
  Placement* placement = find(name);
  // orvexHasAdForPlacement() brings in the consent and dialog conditions; the rest are caps,
  // another fullscreen ad and the pause. An unknown name is refused without a message.
  const bool can = placement && placement->kind == PlacementKind::Fullscreen && orvexHasAdForPlacement(name) &&
                   !capReached(*placement) && !fullscreenShown() && !paused_;
  if (!can) {
    if (placement) send("OnNoAd", name);
    return false;
  }
  shownFullscreen_ = name;
  // The caps are charged when the ad opens, not when it closes, and stored at once, so ending the
  // game during the ad does not give the showing back.
  lastFullscreenAt_ = services_.runtime.time().unscaledTime();
  ++shownThisRun_;
  // The first showing after midnight starts the new day at 0 before it is counted.
  if (capsDay_ != today()) capsDay_ = today(), shownToday_ = 0;
  ++shownToday_;
  storeCaps();
  layer_->showFullscreen(placement->picture, name);
  send("OnPauseForAd", name);
  return true;
}

void HouseAdsKit::closeFullscreen() {
  if (shownFullscreen_.empty()) return;
  // Copied, because shownFullscreen_ is cleared before the name is last used.
  const std::string name = shownFullscreen_;
  shownFullscreen_.clear();
  layer_->hideFullscreen();
  if (Placement* placement = find(name)) {
    // A fullscreen ad is used up by one showing. With the ad gone, tick() may load the next one if
    // auto reload is on.
    placement->ad.reset();
    placement->picture = {};
  }
  send("OnResumeAfterAd", name);
}

void HouseAdsKit::tapAd(const std::string& name) {
  Placement* placement = find(name);
  if (!placement || !placement->ad) return;
  if (!isAllowedClickTarget(placement->ad->target)) {
    log::write(log::Level::Warning, "house ads: target of " + placement->ad->id + " refused (https only)");
    return;
  }
  // A tap counts as a click only when the opener reports success, and the opener is limited to
  // https as well.
  if (services_.opener.open(placement->ad->target, {"https"})) countStatistic("countedClick", *placement);
}

bool HouseAdsKit::takeBack() {
  // Closes one thing per press, the fullscreen ad before the dialog. False means there was nothing
  // to close.
  if (fullscreenShown()) {
    closeFullscreen();
    return true;
  }
  if (dialogOpen_) {
    closeConsentUndecided();
    return true;
  }
  return false;
}

std::optional<Rect> HouseAdsKit::bannerRect() const {
  for (const auto& [name, placement] : placements_) {
    // The first banner that is in view, loaded and allowed to run decides the rectangle; later
    // ones are not looked at.
    if (placement->kind != PlacementKind::Banner || !placement->inView || !placement->ad || !mayRun()) continue;
    const Vec2 window = windowSize();
    const Vec2 size = sizeFor(placement->size, window).value_or(Vec2{320, 50});
    const float bw = size.x, bh = size.y;
    // An explicit position is returned as it is: neither alignment nor offset is added to it.
    if (placement->position) return Rect{placement->position->x, placement->position->y, bw, bh};
    // With alignment 4 and size 10 in a 1280x720 window the banner is 728x90: column 1 gives x =
    // (1280 - 728) / 2 = 276, and the bottom row gives y = 720 - 90 = 630.
    const int column = placement->alignment % 3;
    const bool bottom = placement->alignment >= 3;
    const float x = column == 0 ? 0 : column == 1 ? (window.x - bw) / 2 : window.x - bw;
    const float y = bottom ? window.y - bh : 0;
    return Rect{x + placement->offset.x, y + placement->offset.y, bw, bh};
  }
  return std::nullopt;
}

float HouseAdsKit::reservedBottom() const {
  auto rect = bannerRect();
  if (!rect) return 0;
  const float window = windowSize().y;
  // Space is reserved only for a banner that reaches the bottom edge, within one pixel, and starts
  // in the lower half. At y 630 in a 720 px window that is 90 px; moved up by 20 it ends at 700
  // and reserves nothing.
  return rect->y + rect->height >= window - 1 && rect->y > window / 2 ? window - rect->y : 0;
}

bool HouseAdsKit::bannerCovered() const {
  return fullscreenShown() || dialogOpen_ || paused_ || layer_->bannerCovered();
}

void HouseAdsKit::updateBanner(Placement& placement, double now) {
  // The longer of the placement's own and the rules' interval applies, with 60 seconds in place of
  // the rules when there is no document.
  const int refresh = std::max(placement.reloadSeconds, document_ ? document_->banner.refreshSeconds : 60);
  // All three stages of a running load are checked, so a slow decode or upload is not overtaken by
  // a second load.
  if (placement.inView && placement.autoReload && !placement.request && !placement.decoding.valid() &&
      placement.uploadingUrl.empty() && now - placement.lastLoadAt >= refresh)
    startLoad(placement, false);
  // Computed after startLoad(), which can bring in a new ad at once when the picture is already in
  // memory.
  auto rect = bannerRect();
  if (!placement.inView || !placement.ad || !rect) {
    layer_->hideBanner();
    return;
  }
  // Passed on every frame, so the banner follows changes of the window, the alignment and the
  // picture.
  layer_->showBanner(placement.picture, *rect, placement.name);
  if (!placement.impressionCounted) {
    // Marked even when consent is withheld, so a consent given later does not count an ad that was
    // already on screen.
    placement.impressionCounted = true;
    countStatistic("countedImpression", placement);
    if (placement.impressionListener && orvexIsConsentOptIn())
      send("didCountImpression", Json{{"PlacementName", placement.name},
                                      {"BannerSize", std::to_string(static_cast<int>(rect->width)) + "x" +
                                                         std::to_string(static_cast<int>(rect->height))},
                                      {"AdNetworkName", "HOUSEADS"},
                                      {"AdNetwork", kHouseNetwork}}
                                     .dump());
  }
  // Covered time is left out but does not reset the sum: 0.7 s, a popup and then 0.5 s give 1.2 s,
  // which passes the one second needed.
  if (!placement.visibleCounted && !bannerCovered()) {
    placement.visibleFor += services_.runtime.time().unscaledDeltaTime();
    if (placement.visibleFor >= kVisibleSeconds) {
      placement.visibleCounted = true;
      countStatistic("countedVimpression", placement);
    }
  }
}

// The kit's files are written off the frame path; a failure is only logged (the old file stays whole).
void HouseAdsKit::logFailedWrites(const std::vector<std::string>& files) {
  // The last case needs no test of its own: the kit writes three files, and the counts are the
  // remaining one.
  for (const std::string& file : files)
    log::write(log::Level::Warning, file == kDocumentCache ? "house ads: the document could not be cached"
                                    : file == kConsentFile ? "house ads: the consent answer could not be stored"
                                                           : "house ads: the counts could not be stored");
}

void HouseAdsKit::tick() {
  logFailedWrites(writes_->poll());
  for (auto& [name, placement] : placements_) {
    // valid() has to come first, since waiting on an empty future is undefined. The zero wait only
    // asks whether the worker is done and never blocks the frame.
    if (!placement->decoding.valid() ||
        placement->decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
      continue;
    // get() empties the future, so each result is taken exactly once.
    Image picture = placement->decoding.get();
    const bool ok = !picture.empty() && !picture.isPlaceholder();
    if (!ok) {
      log::write(log::Level::Warning, "house ads: picture refused: it cannot be decoded");
      pictureArrived(name, false, placement->decodingUrl);
      continue;
    }
    // Stored by URL, so other placements that pick the same picture can use it without a download.
    // The loop below may complete the upload in this same frame.
    pictures_[placement->decodingUrl] = std::move(picture);
    placement->uploadingUrl = placement->decodingUrl;
  }
  // An ad counts as loaded once the view has its picture's texture: the frame that shows it uploads nothing.
  for (auto& [name, placement] : placements_) {
    if (placement->uploadingUrl.empty() || !uploadedAhead(pictures_[placement->uploadingUrl])) continue;
    // The URL is taken out and the member cleared before pictureArrived(), so the load is not
    // completed again on the next frame. The explicit clear is needed because a moved-from string
    // has no guaranteed content.
    const std::string url = std::move(placement->uploadingUrl);
    placement->uploadingUrl.clear();
    pictureArrived(name, true, url);
  }
  // Updated before the early return below, so the reserved space is given back even when ads may
  // no longer run.
  if (ScreenSize* screen = services_.runtime.service<ScreenSize>()) screen->reservedBottom = reservedBottom();
  if (!initialised_ || paused_ || !mayRun()) return;
  const double now = services_.runtime.time().unscaledTime();
  for (auto& [name, placement] : placements_) {
    if (placement->kind == PlacementKind::Banner) {
      updateBanner(*placement, now);
      continue;
    }
    if (shownFullscreen_ == name) {
      if (!placement->impressionCounted) {
        placement->impressionCounted = true;
        countStatistic("countedImpression", *placement);
        if (placement->impressionListener && orvexIsConsentOptIn())
          send("didCountImpression",
               Json{{"PlacementName", name}, {"AdNetworkName", "HOUSEADS"}, {"AdNetwork", kHouseNetwork}}.dump());
      }
      // There is no bannerCovered() test here: it is true whenever a fullscreen ad is shown, and
      // the time would never add up.
      if (!placement->visibleCounted) {
        placement->visibleFor += services_.runtime.time().unscaledDeltaTime();
        if (placement->visibleFor >= kVisibleSeconds) {
          placement->visibleCounted = true;
          countStatistic("countedVimpression", *placement);
        }
      }
      continue;
    }
    // Fullscreen placements load ahead only while they are empty. After a failure the next try
    // waits 5 seconds, independent of the rules' refresh time.
    if (placement->autoReload && !placement->ad && !placement->loading && !placement->request &&
        now - placement->lastLoadAt >= 5)
      startLoad(*placement, false);
  }
}

// ---- Alignment, position, targeting: kept for the banner's slot or only noted

void HouseAdsKit::orvexSetPlacementAlignment(const std::string& name, int alignment) {
  orvexSetPlacementAlignmentWithOffsetInPixels(name, alignment, 0, 0);
}

void HouseAdsKit::orvexSetPlacementAlignmentWithOffset(const std::string& name, int alignment, int x, int y) {
  const Vec2 window = windowSize();
  // The smaller ratio decides. A 1280x720 window gives 2, so an offset of 10 becomes 20 px;
  // 640x720 gives min(0.5, 1) * 2 = 1.
  const float scale = std::min(window.x / 1280.0f, window.y / 720.0f) * 2;  // dp at 320 per 720 px
  orvexSetPlacementAlignmentWithOffsetInPixels(name, alignment, static_cast<int>(x * scale),
                                               static_cast<int>(y * scale));
}

void HouseAdsKit::orvexSetPlacementAlignmentWithOffsetInPixels(const std::string& name, int alignment, int x, int y) {
  Placement* placement = find(name);
  if (!placement) return;
  // bannerRect() derives column and row from this number, so only 0 to 5 have a meaning. A refused
  // value leaves the old alignment and offset as they were.
  if (alignment < 0 || alignment > 5) {
    log::write(log::Level::Warning, "house ads: alignment " + std::to_string(alignment) + " refused");
    return;
  }
  placement->alignment = alignment;
  placement->offset = {static_cast<float>(x), static_cast<float>(y)};
  // An explicit position would override the alignment, so it is dropped and the latest call wins.
  placement->position.reset();
}

void HouseAdsKit::orvexSetMultiSizeAlignment(const std::string& name, int alignment) {
  orvexSetPlacementAlignment(name, alignment);
}

void HouseAdsKit::orvexSetMultiSizeAlignmentWithOffset(const std::string& name, int alignment, int x, int y) {
  orvexSetPlacementAlignmentWithOffset(name, alignment, x, y);
}

void HouseAdsKit::orvexSetPlacementPosition(const std::string& name, int x, int y) {
  const Vec2 window = windowSize();
  // The same scale as for the alignment offsets, so both kinds of dp value match on screen.
  const float scale = std::min(window.x / 1280.0f, window.y / 720.0f) * 2;
  orvexSetPlacementPositionInPixels(name, static_cast<int>(x * scale), static_cast<int>(y * scale));
}

void HouseAdsKit::orvexSetPlacementPositionInPixels(const std::string& name, int x, int y) {
  // The position stays in force until an alignment is set again.
  if (Placement* placement = find(name)) placement->position = Vec2{static_cast<float>(x), static_cast<float>(y)};
}

void HouseAdsKit::orvexSetMultiSizePosition(const std::string& name, int x, int y) {
  orvexSetPlacementPosition(name, x, y);
}

void HouseAdsKit::orvexSetPlacementContentGravity(const std::string& name, int gravity) {
  log(name + " gravity " + std::to_string(gravity));
}

// House ads are not targeted: the targeting calls are accepted and only logged.
void HouseAdsKit::orvexAddAdNetworkForKeywordTargeting(int network) {
  log("keyword targeting for " + std::to_string(network));
}
void HouseAdsKit::orvexRemoveAdNetworkForKeywordTargeting(int network) {
  log("no keyword targeting for " + std::to_string(network));
}
void HouseAdsKit::orvexSetTargetingInfo(const std::map<std::string, std::vector<std::string>>& targeting) {
  // Only the number of keys reaches the log, not the keys or their values.
  log("targeting with " + std::to_string(targeting.size()) + " keys");
}
void HouseAdsKit::orvexSetTargetingInfo(const std::string& name, const std::map<std::string, std::string>& targeting) {
  log("targeting of " + name + " with " + std::to_string(targeting.size()) + " keys");
}
void HouseAdsKit::orvexSetContentTargetingUrl(const std::string&) { log("content targeting URL set"); }
void HouseAdsKit::orvexSetContentTargetingUrl(const std::string& name, const std::string&) {
  log("content targeting URL of " + name + " set");
}
void HouseAdsKit::orvexMuteVideoAds(bool mute) { log(mute ? "video muted" : "video unmuted"); }
void HouseAdsKit::orvexSetPublisherProvidedId(const std::string&) {
  // Requests carry no identifier: the id is never stored or sent.
  log("publisher id ignored");
}

// ---- Life cycle

void HouseAdsKit::orvexOnPause() { paused_ = true; }
// During a pause tick() still takes finished writes and decoded pictures, but starts no automatic
// load and adds no visible time.
void HouseAdsKit::orvexOnResume() { paused_ = false; }
void HouseAdsKit::orvexOnDestroy() {
  // Before the start the stored count has not been read, and writing now would replace it with a
  // value that was never loaded.
  if (initialised_) storeCaps();
  logFailedWrites(writes_->flush());
}

}  // namespace platform::ads
