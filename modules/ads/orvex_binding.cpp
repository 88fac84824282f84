/*
 * Passes calls from the program to the advertising kit and the kit's text messages back to
 * subscribers. Outgoing calls write a log line, look the kit up again and do nothing, or return a
 * fallback value, when it is gone. Incoming messages arrive in onMessage, which picks a callback
 * slot, an impression action or a statistics listener by message name and, for the latter two, by
 * placement name. Listeners and actions live in static maps shared by the static operations and
 * the bridge object. The object's awake must run before calls can reach the kit, and its onDestroy
 * empties those maps.
 */
#include "modules/ads/orvex_binding.h"

#include <charconv>

#include "config/debug.h"
#include "platform/ads/house_ads_kit.h"

namespace {

// Spelling for log lines only; the kit's own messages use lower-case "true", which onMessage
// compares against.
std::string flag(bool value) { return value ? "True" : "False"; }

// Succeeds only if the whole text is one int: "50" passes, while "50px", " 50" and a number too
// large for int fail.
bool readInt(std::string_view text, int& out) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

platform::Ref<OrvexBinding> OrvexBinding::_instance;

// The kit can go before this class's static pointer is cleared, so the pointer is checked at each
// use and a dead kit reads as nullptr.
platform::ads::HouseAdsKit* OrvexBinding::plugin() {
  return platform::ads::HouseAdsKit::isAlive(_plugin) ? _plugin : nullptr;
}

void OrvexBinding::Log(const std::string& message) {
  if (ScriptLogEnabled) Debug::Log(LogPrefix + message);
}

// Callers of the string slots spell out the template argument, because deduction from a string
// argument would give std::string and clash with the slot's const std::string&.
template <class... Args>
void OrvexBinding::Deliver(const Multicast<Args...>& slot, Args... args) {
  if (slot.empty()) {
    Log("Not calling delegate. Delegate is null.");
    return;
  }
  Log("Calling delegate.");
  slot(args...);
}

// ---- Creation and life cycle

void OrvexBinding::awake() {
  // Static state survives an earlier bridge, so logging is switched on again here before the first
  // line is written.
  ScriptLogEnabled = true;
  Log("OrvexBinding created");
  // A second bridge leaves before it touches _instance, owner_ or the kit. Its own onDestroy then
  // sees a different owner_ and leaves the first bridge's state intact.
  if (OrvexBinding* other = _instance.get(); other && other != this) {
    Log("Another OrvexBinding exists; this one is destroyed");
    object().destroy();
    return;
  }
  _instance = this;
  // onDestroy compares against this plain pointer, so it can recognise the run's bridge without
  // asking _instance.
  owner_ = this;
  object().keepAcrossLoads();
  // A kit that is still alive is kept; otherwise the one belonging to this object's runtime is
  // fetched.
  if (!plugin()) _plugin = platform::ads::HouseAdsKit::instance(runtime());
}

void OrvexBinding::onPause(bool paused) {
  // Only the registered bridge forwards, so a duplicate waiting for its destruction cannot tell
  // the kit about the same pause twice.
  if (_instance.get() != this) return;
  Log("OnApplicationPause: " + flag(paused));
  auto* kit = plugin();
  if (!kit) return;
  if (paused) kit->orvexOnPause();
  else kit->orvexOnResume();
}

void OrvexBinding::onQuit() {
  if (_instance.get() != this) return;
  Log("OnApplicationQuit");
  // Quitting only informs the kit; listeners and actions stay registered until onDestroy.
  if (auto* kit = plugin()) kit->orvexOnDestroy();
}

void OrvexBinding::onDestroy() {
  if (owner_ != this) return;  // a second bridge went; the first stays
  owner_ = nullptr;
  _instance.reset();
  // The run's bridge went with its runtime: nothing of it may outlive the kit.
  _plugin = nullptr;
  // The maps are static and would otherwise keep listeners, and whatever the actions captured,
  // beyond this bridge. The public callback slots are not emptied here; their subscribers stay
  // until removed.
  statisticsListeners.clear();
  impressionActions.clear();
  onReportsSentDelegate = nullptr;
}

// ---- Forwarding

void OrvexBinding::Init(const OrvexConfiguration& configuration) {
  // The kit addresses its messages to this object name. Without a bridge the fallback is the same
  // name that BuildAdObjects gives the object.
  Init(_instance ? _instance->object().name() : std::string("OrvexBinding"), configuration);
}

void OrvexBinding::Init(const std::string& objectName, const OrvexConfiguration& configuration) {
  // Stored before the kit is started, so a report sent during orvexInit already finds it. A
  // configuration with an empty delegate replaces an earlier one.
  onReportsSentDelegate = configuration.OnReportsSentDelegate;
  const std::string json = configuration.ToJson().dump();
  Log("Init objectName: " + objectName + " configuration: " + json);
  if (auto* kit = plugin()) kit->orvexInit(objectName, json);
}

// Sends only the JSON form; the reports delegate remains the one given to Init.
void OrvexBinding::ReconfigureUsingConfiguration(const OrvexConfiguration& configuration) {
  const std::string json = configuration.ToJson().dump();
  Log("ReconfigureUsingConfiguration configuration: " + json);
  if (auto* kit = plugin()) kit->orvexReconfigureUsingConfiguration(json);
}

void OrvexBinding::SetDebugEnabled() {
  Log("SetDebugEnabled");
  if (auto* kit = plugin()) kit->orvexSetDebugEnabled();
}

void OrvexBinding::SetDebugShakeEnabled(bool enabled) {
  Log("SetDebugShakeEnabled enabled: " + flag(enabled));
  if (auto* kit = plugin()) kit->orvexSetDebugShakeEnabled(enabled);
}

std::string OrvexBinding::GetVersion() {
  Log("GetVersion");
  // The fallback text covers a missing kit, so callers get a printable value in either case.
  return plugin() ? plugin()->orvexGetVersion() : "unknown";
}

std::string OrvexBinding::GetDebugInfo() {
  Log("GetDebugInfo");
  return plugin() ? plugin()->orvexGetDebugInfo() : "unknown";
}

bool OrvexBinding::IsNetworkEnabled(int network) {
  Log("IsNetworkEnabled network: " + std::to_string(network));
  // Without a kit the answer is false, as in the other yes/no calls below; a caller cannot tell
  // that from the kit's own "no".
  return plugin() && plugin()->orvexIsNetworkEnable(network);
}

void OrvexBinding::SetNetworkEnabled(int network, bool enabled) {
  Log("SetNetworkEnabled network: " + std::to_string(network) + " enabled: " + flag(enabled));
  if (auto* kit = plugin()) kit->orvexSetNetworkEnabled(network, enabled);
}

void OrvexBinding::SetIsChildDirected(bool enabled) {
  Log("SetIsChildDirected enabled: " + flag(enabled));
  if (auto* kit = plugin()) kit->orvexSetIsChildDirected(enabled);
}

OrvexBinding::Size OrvexBinding::CreatePlacement(const std::string& name, PlacementSize size,
                                                 std::shared_ptr<IOrvexStatisticsListener> listener) {
  // Registered before the placement is created, so counts sent during creation reach the listener.
  // A null listener is skipped, and a name already present keeps its first listener, even if the
  // placement is created again.
  if (listener) {
    if (statisticsListeners.count(name)) Log("A StatisticsListener for " + name + " exists already; the first stays");
    else statisticsListeners.emplace(name, std::move(listener));
  }
  return CreatePlacement(name, size);
}

OrvexBinding::Size OrvexBinding::CreatePlacement(const std::string& name, PlacementSize size) {
  Log("CreatePlacement placementName:" + name + " placementSize: " + Name(size));
  // This default is readable, so a missing kit gives (0, 0) without the error line that ParseSize
  // writes for bad text.
  std::string text = "0x0";
  if (auto* kit = plugin()) text = kit->orvexCreatePlacement(name, static_cast<int>(size));
  return ParseSize(text);
}

// Splits at the first 'x': in "320x50" it is at index 3, so characters 0 to 2 give width 320 and
// those from index 4 give height 50.
OrvexBinding::Size OrvexBinding::ParseSize(const std::string& text) {
  const std::size_t x = text.find('x');
  Size size;
  // The npos test must come first, since npos + 1 wraps to 0 and the height would then be read
  // from the start of the text.
  if (x == std::string::npos || !readInt(std::string_view(text).substr(0, x), size.width) ||
      !readInt(std::string_view(text).substr(x + 1), size.height)) {
    Log("Exception: the placement size \"" + text + "\" cannot be read");
    // Returns a fresh size, because a text such as "320xabc" has already put 320 into size.width.
    return {};
  }
  return size;
}

void OrvexBinding::AddPlacementToView(const std::string& name) {
  Log("AddPlacementToView placementName: " + name);
  if (auto* kit = plugin()) kit->orvexAddPlacementToView(name);
}

void OrvexBinding::RemovePlacementFromView(const std::string& name) {
  Log("RemovePlacementFromView placementName: " + name);
  if (auto* kit = plugin()) kit->orvexRemovePlacementFromView(name);
}

void OrvexBinding::StartPlacementAutoReload(const std::string& name) {
  Log("StartPlacementAutoReload placementName: " + name);
  if (auto* kit = plugin()) kit->orvexStartPlacementAutoReload(name);
}

void OrvexBinding::StopPlacementAutoReload(const std::string& name) {
  Log("StopPlacementAutoReload placementName: " + name);
  if (auto* kit = plugin()) kit->orvexStopPlacementAutoReload(name);
}

void OrvexBinding::StartPlacementAutoReloadWithSeconds(const std::string& name, int seconds) {
  Log("StartPlacementAutoReloadWithSeconds placementName: " + name + " seconds: " + std::to_string(seconds));
  if (auto* kit = plugin()) kit->orvexStartPlacementAutoReloadWithSeconds(name, seconds);
}

bool OrvexBinding::ReloadPlacement(const std::string& name) {
  Log("ReloadPlacement placementName: " + name);
  return plugin() && plugin()->orvexReloadPlacement(name);
}

bool OrvexBinding::ReloadPlacementForced(const std::string& name, bool forced) {
  Log("ReloadPlacementForced placementName: " + name + " forced: " + flag(forced));
  return plugin() && plugin()->orvexReloadPlacementForced(name, forced);
}

bool OrvexBinding::HasAdForPlacement(const std::string& name) {
  Log("HasAdForPlacement placementName: " + name);
  return plugin() && plugin()->orvexHasAdForPlacement(name);
}

void OrvexBinding::CreateAppOpenAdPlacement(const std::string& name) {
  Log("CreateAppOpenAdPlacement placementName: " + name);
  if (auto* kit = plugin()) kit->orvexCreateAppOpenAdPlacement(name);
}

void OrvexBinding::SetImpressionAction(const std::string& name, ImpressionAction action) {
  Log("SetImpressionAction placementName: " + name);
  // Assignment replaces an earlier action for the name, whereas statistics listeners keep the
  // first. It is stored before the kit is asked, so an impression reported at once finds it.
  impressionActions[name] = std::move(action);
  if (auto* kit = plugin()) kit->orvexSetImpressionListener(name);
}

bool OrvexBinding::ShowPlacement(const std::string& name) {
  Log("ShowPlacement placementName: " + name);
  return plugin() && plugin()->orvexShowPlacement(name);
}

bool OrvexBinding::IsFrequencyCapReachedForPlacement(const std::string& name) {
  Log("IsFrequencyCapReachedForPlacement placementName: " + name);
  return plugin() && plugin()->orvexIsFrequencyCapReachedForPlacement(name);
}

void OrvexBinding::SetPlacementAlignment(const std::string& name, BannerAlignment alignment) {
  Log("SetPlacementAlignment placementName: " + name + " alignment: " + std::to_string(static_cast<int>(alignment)));
  // Enums cross to the kit as plain integers, here and in the calls below, so renumbering an
  // enumerator changes what the kit receives.
  if (auto* kit = plugin()) kit->orvexSetPlacementAlignment(name, static_cast<int>(alignment));
}

void OrvexBinding::SetPlacementAlignmentWithOffset(const std::string& name, BannerAlignment alignment, int x, int y) {
  Log("SetPlacementAlignmentWithOffset placementName: " + name + " alignment: " +
      std::to_string(static_cast<int>(alignment)) + " x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (auto* kit = plugin()) kit->orvexSetPlacementAlignmentWithOffset(name, static_cast<int>(alignment), x, y);
}

void OrvexBinding::SetPlacementAlignmentWithOffsetInPixels(const std::string& name, BannerAlignment alignment, int x,
                                                           int y) {
  Log("SetPlacementAlignmentWithOffsetInPixels placementName: " + name + " alignment: " +
      std::to_string(static_cast<int>(alignment)) + " x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (auto* kit = plugin()) kit->orvexSetPlacementAlignmentWithOffsetInPixels(name, static_cast<int>(alignment), x, y);
}

void OrvexBinding::SetMultiSizeAlignment(const std::string& name, BannerAlignment alignment) {
  Log("SetMultiSizeAlignment placementName: " + name + " alignment: " + std::to_string(static_cast<int>(alignment)));
  if (auto* kit = plugin()) kit->orvexSetMultiSizeAlignment(name, static_cast<int>(alignment));
}

void OrvexBinding::SetMultiSizeAlignmentWithOffset(const std::string& name, BannerAlignment alignment, int x, int y) {
  Log("SetMultiSizeAlignmentWithOffset placementName: " + name + " alignment: " +
      std::to_string(static_cast<int>(alignment)) + " x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (auto* kit = plugin()) kit->orvexSetMultiSizeAlignmentWithOffset(name, static_cast<int>(alignment), x, y);
}

void OrvexBinding::SetPlacementPosition(const std::string& name, int x, int y) {
  Log("SetPlacementPosition placementName: " + name + " x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (auto* kit = plugin()) kit->orvexSetPlacementPosition(name, x, y);
}

void OrvexBinding::SetPlacementPositionInPixels(const std::string& name, int x, int y) {
  Log("SetPlacementPositionInPixels placementName: " + name + " x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (auto* kit = plugin()) kit->orvexSetPlacementPositionInPixels(name, x, y);
}

void OrvexBinding::SetMultiSizePosition(const std::string& name, int x, int y) {
  Log("SetMultiSizePosition placementName: " + name + " x: " + std::to_string(x) + " y: " + std::to_string(y));
  if (auto* kit = plugin()) kit->orvexSetMultiSizePosition(name, x, y);
}

void OrvexBinding::SetPlacementContentGravity(const std::string& name, PlacementContentGravity gravity) {
  Log("SetPlacementContentGravity placementName: " + name + " gravity: " + std::to_string(static_cast<int>(gravity)));
  if (auto* kit = plugin()) kit->orvexSetPlacementContentGravity(name, static_cast<int>(gravity));
}

void OrvexBinding::AddAdNetworkForKeywordTargeting(AdNetwork network) {
  Log("AddAdNetworkForKeywordTargeting network: " + Name(network));
  if (auto* kit = plugin()) kit->orvexAddAdNetworkForKeywordTargeting(static_cast<int>(network));
}

void OrvexBinding::RemoveAdNetworkForKeywordTargeting(AdNetwork network) {
  Log("RemoveAdNetworkForKeywordTargeting network: " + Name(network));
  if (auto* kit = plugin()) kit->orvexRemoveAdNetworkForKeywordTargeting(static_cast<int>(network));
}

// Keys come out in map order, with a line break between entries only: age with 20 and 30, then sex
// without values, gives "age;20;30", a line break and "sex".
std::string OrvexBinding::TargetingText(const std::map<std::string, std::vector<std::string>>& targeting) {
  std::string text;
  for (const auto& [key, values] : targeting) {
    if (!text.empty()) text += NewLine;
    text += key;
    for (const std::string& value : values) text += CSVSeparator + value;
  }
  return text;
}

void OrvexBinding::SetTargetingInfo(const std::map<std::string, std::vector<std::string>>& targeting) {
  Log("SetTargetingInfo targetingInfo: " + TargetingText(targeting));
  // The kit receives the map itself; the joined text serves the log alone.
  if (auto* kit = plugin()) kit->orvexSetTargetingInfo(targeting);
}

void OrvexBinding::SetTargetingInfo(const std::string& name, const std::map<std::string, std::string>& targeting) {
  std::string text;
  // The line break is put before each entry except the first, so the text neither starts nor ends
  // with one.
  for (const auto& [key, value] : targeting) text += (text.empty() ? "" : NewLine) + key + CSVSeparator + value;
  Log("SetTargetingInfo placementName: " + name + " targetingInfo: " + text);
  if (auto* kit = plugin()) kit->orvexSetTargetingInfo(name, targeting);
}

void OrvexBinding::SetContentTargetingUrl(const std::string& url) {
  Log("SetContentTargetingUrl url: " + url);
  if (auto* kit = plugin()) kit->orvexSetContentTargetingUrl(url);
}

void OrvexBinding::SetContentTargetingUrl(const std::string& name, const std::string& url) {
  Log("SetContentTargetingUrl placementName: " + name + " url: " + url);
  if (auto* kit = plugin()) kit->orvexSetContentTargetingUrl(name, url);
}

bool OrvexBinding::ShowConsentDialogIfNeeded() {
  Log("ShowConsentDialogIfNeeded");
  // True comes only from the kit; without one the dialog is reported as not shown.
  return plugin() && plugin()->orvexShowConsentDialogIfNeeded();
}

void OrvexBinding::EditConsent() {
  Log("EditConsent");
  if (auto* kit = plugin()) kit->orvexEditConsentDialog();
}

bool OrvexBinding::IsConsentOptIn() {
  Log("IsConsentOptIn");
  return plugin() && plugin()->orvexIsConsentOptIn();
}

void OrvexBinding::ReloadConsent() {
  Log("ReloadConsent");
  if (auto* kit = plugin()) kit->orvexReloadConsent();
}

void OrvexBinding::MuteVideoAds(bool mute) {
  Log("MuteVideoAds mute: " + flag(mute));
  if (auto* kit = plugin()) kit->orvexMuteVideoAds(mute);
}

void OrvexBinding::SetPublisherProvidedId(const std::string& id) {
  Log("SetPublisherProvidedId");  // the id itself stays out of the log
  if (auto* kit = plugin()) kit->orvexSetPublisherProvidedId(id);
}

// ---- Callbacks

OrvexBinding::ManagedConsentState OrvexBinding::ConsentStateFrom(std::string_view text) {
  if (text == "Obtained") return ManagedConsentState::Obtained;
  if (text == "Withheld") return ManagedConsentState::Withheld;
  if (text == "Custom") return ManagedConsentState::Custom;
  return ManagedConsentState::Unknown;
}

// Handles two argument forms: for countedAdSpace and countedMediationCycle the argument is the
// bare placement name, for the other counts it is JSON holding the placement and the network.
void OrvexBinding::DispatchStatistics(std::string_view message, const std::string& argument) {
  if (message == "countedAdSpace" || message == "countedMediationCycle") {
    auto found = statisticsListeners.find(argument);
    // Counts for a placement without a listener are normal and dropped without a log line.
    if (found == statisticsListeners.end()) return;
    Log("Calling StatisticsListener's method.");
    if (message == "countedAdSpace") found->second->CountedAdSpace();
    else found->second->CountedMediationCycle();
    return;
  }
  OrvexStatisticsData data;
  std::string error;
  // Text that cannot be parsed drops this one count with a logged reason; nothing reaches a
  // listener.
  if (!FromJson(argument, data, &error)) {
    Log("Exception: " + std::string(message) + " dropped: " + error);
    return;
  }
  Log(data.ToString());
  auto found = statisticsListeners.find(data.PlacementName);
  if (found == statisticsListeners.end()) return;
  Log("Calling StatisticsListener's method.");
  IOrvexStatisticsListener& listener = *found->second;
  const auto network = static_cast<AdNetwork>(data.AdNetwork);
  // A "counted" message with a name not listed here ends without a call.
  if (message == "countedRequest") listener.CountedRequest(network);
  else if (message == "countedResponse") listener.CountedResponse(network);
  else if (message == "countedImpression") listener.CountedImpression(network);
  else if (message == "countedVimpression") listener.CountedVimpression(network);
  else if (message == "countedNimpression") listener.CountedNimpression(network);
  else if (message == "countedDirectDealImpression") listener.CountedDirectDealImpression(network);
  else if (message == "countedClick") listener.CountedClick(network);
}

// Names are compared exactly, and each message takes one branch. Since the slots are static,
// subscribers can be added before the bridge object exists.
void OrvexBinding::onMessage(std::string_view message, const std::string& argument) {
  Log(std::string(message) + ": " + argument);
  if (message == "OnHaveAd") Deliver<const std::string&>(OnHaveAdDelegate, argument);
  else if (message == "OnHaveAdOnMultiSizeBanner")
    Deliver<const std::string&>(OnHaveAdOnMultiSizeBannerDelegate, argument);
  else if (message == "OnNoAd") Deliver<const std::string&>(OnNoAdDelegate, argument);
  else if (message == "OnPauseForAd") Deliver<const std::string&>(OnPauseForAdDelegate, argument);
  else if (message == "OnResumeAfterAd") Deliver<const std::string&>(OnResumeAfterAdDelegate, argument);
  else if (message == "OnShowingEmpty") Deliver<const std::string&>(OnShowingEmptyDelegate, argument);
  else if (message == "OnUserEarnedIncentive") {
    OrvexIncentiveData data;
    std::string error;
    // Parsed before delivery, so subscribers get complete data or no call at all.
    if (!FromJson(argument, data, &error)) {
      Log("Exception: OnUserEarnedIncentive dropped: " + error);
      return;
    }
    Log(data.ToString());
    Deliver<const OrvexIncentiveData&>(OnUserEarnedIncentiveDelegate, data);
  } else if (message == "OnObtainedAdRules") Deliver<bool>(OnObtainedAdRulesDelegate, argument == "true");
  else if (message == "OnManagedConsentNeedsUserInterface") Deliver<>(OnManagedConsentNeedsUserInterfaceDelegate);
  else if (message == "OnManagedConsentCMPFinished")
    Deliver<ManagedConsentState>(OnManagedConsentCMPFinishedDelegate, ConsentStateFrom(argument));
  else if (message == "OnManagedConsentCMPFailedToLoad")
    Deliver<const std::string&>(OnManagedConsentCMPFailedToLoadDelegate, argument);
  else if (message == "OnManagedConsentCMPFailedToShow")
    Deliver<const std::string&>(OnManagedConsentCMPFailedToShowDelegate, argument);
  else if (message == "didCountImpression") {
    OrvexImpressionData data;
    std::string error;
    if (!FromJson(argument, data, &error)) {
      Log("Exception: didCountImpression dropped: " + error);
      return;
    }
    Log(data.ToString());
    auto found = impressionActions.find(data.PlacementName);
    // SetImpressionAction accepts an empty function, and calling one would throw
    // std::bad_function_call, hence the second test.
    if (found != impressionActions.end() && found->second) found->second(ToImpression(data));
  } else if (message == "onReportsSent") {
    // Empty until Init supplies a delegate and again after onDestroy; a report arriving then is
    // only logged.
    if (onReportsSentDelegate) onReportsSentDelegate(argument);
  } else if (message.starts_with("counted")) {
    // Reached by prefix, so "countedClick" comes here while "didCountImpression" was handled
    // above.
    DispatchStatistics(message, argument);
  } else {
    Log("Unknown message " + std::string(message) + " dropped");
  }
}
