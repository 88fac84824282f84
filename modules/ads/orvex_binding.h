#pragma once
// The bridge to the advertising kit (our house-ads kit, platform/ads): one
// static operation per native call of the kit, each logged and forwarded;
// the kit's callback messages to this object are handed to the static
// callback slots or to the placements' statistics listeners. One bridge per
// run, kept across scene loads; a second one destroys itself.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "modules/ads/multicast.h"
#include "modules/ads/orvex_statistics_listener.h"
#include "modules/ads/orvex_types.h"
#include "platform/runtime/messages.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/runtime.h"

namespace platform::ads {
class HouseAdsKit;
}

class OrvexBinding : public platform::Behaviour, public platform::MessageReceiver, public OrvexEnums {
 public:
  // A placement's size in pixels; (0, 0) when the kit gave none.
  struct Size {
    int width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  using ImpressionAction = std::function<void(const OrvexImpression&)>;

  static inline const std::string version = "3.3.2";
  static inline const std::string LogPrefix = "[OrvexBinding] ";
  static inline const std::string CSVSeparator = ";";
  static inline const std::string NewLine = "\n";
  // The bridge writes its log lines only while this is true.
  static inline bool ScriptLogEnabled = true;

  static const std::string& Version() { return version; }
  // The bridge object (nullptr before it was created or after it went).
  static OrvexBinding* Instance() { return _instance.get(); }

  // ---- Callback slots
  static inline Multicast<const std::string&> OnHaveAdDelegate, OnHaveAdOnMultiSizeBannerDelegate, OnNoAdDelegate,
      OnPauseForAdDelegate, OnResumeAfterAdDelegate, OnShowingEmptyDelegate;
  static inline Multicast<const OrvexIncentiveData&> OnUserEarnedIncentiveDelegate;
  static inline Multicast<bool> OnObtainedAdRulesDelegate;
  static inline Multicast<> OnManagedConsentNeedsUserInterfaceDelegate;
  static inline Multicast<ManagedConsentState> OnManagedConsentCMPFinishedDelegate;
  static inline Multicast<const std::string&> OnManagedConsentCMPFailedToLoadDelegate,
      OnManagedConsentCMPFailedToShowDelegate;

  // ---- Forwarding operations (each logged, then sent to the kit)
  static void Init(const OrvexConfiguration& configuration);
  static void Init(const std::string& objectName, const OrvexConfiguration& configuration);
  static void ReconfigureUsingConfiguration(const OrvexConfiguration& configuration);
  static void SetDebugEnabled();
  static void SetDebugShakeEnabled(bool enabled);
  // The kit's version; "unknown" without the kit.
  static std::string GetVersion();
  static std::string GetDebugInfo();
  static bool IsNetworkEnabled(int network);
  static void SetNetworkEnabled(int network, bool enabled);
  static void SetIsChildDirected(bool enabled);
  // Registers the listener for the name (once per name), then creates the placement.
  static Size CreatePlacement(const std::string& name, PlacementSize size,
                              std::shared_ptr<IOrvexStatisticsListener> listener);
  static Size CreatePlacement(const std::string& name, PlacementSize size);
  static void AddPlacementToView(const std::string& name);
  static void RemovePlacementFromView(const std::string& name);
  static void StartPlacementAutoReload(const std::string& name);
  static void StopPlacementAutoReload(const std::string& name);
  static void StartPlacementAutoReloadWithSeconds(const std::string& name, int seconds);
  static bool ReloadPlacement(const std::string& name);
  static bool ReloadPlacementForced(const std::string& name, bool forced);
  static bool HasAdForPlacement(const std::string& name);
  static void CreateAppOpenAdPlacement(const std::string& name);
  // Stores the callback for the name, then asks the kit for impression data.
  static void SetImpressionAction(const std::string& name, ImpressionAction action);
  static bool ShowPlacement(const std::string& name);
  static bool IsFrequencyCapReachedForPlacement(const std::string& name);
  static void SetPlacementAlignment(const std::string& name, BannerAlignment alignment);
  static void SetPlacementAlignmentWithOffset(const std::string& name, BannerAlignment alignment, int x, int y);
  static void SetPlacementAlignmentWithOffsetInPixels(const std::string& name, BannerAlignment alignment, int x, int y);
  static void SetMultiSizeAlignment(const std::string& name, BannerAlignment alignment);
  static void SetMultiSizeAlignmentWithOffset(const std::string& name, BannerAlignment alignment, int x, int y);
  static void SetPlacementPosition(const std::string& name, int x, int y);
  static void SetPlacementPositionInPixels(const std::string& name, int x, int y);
  static void SetMultiSizePosition(const std::string& name, int x, int y);
  static void SetPlacementContentGravity(const std::string& name, PlacementContentGravity gravity);
  static void AddAdNetworkForKeywordTargeting(AdNetwork network);
  static void RemoveAdNetworkForKeywordTargeting(AdNetwork network);
  static void SetTargetingInfo(const std::map<std::string, std::vector<std::string>>& targeting);
  static void SetTargetingInfo(const std::string& name, const std::map<std::string, std::string>& targeting);
  static void SetContentTargetingUrl(const std::string& url);
  static void SetContentTargetingUrl(const std::string& name, const std::string& url);
  static bool ShowConsentDialogIfNeeded();
  static void EditConsent();
  static bool IsConsentOptIn();
  static void ReloadConsent();
  static void MuteVideoAds(bool mute);
  static void SetPublisherProvidedId(const std::string& id);
  static float GetScale() { return 0; }
  static float GetNativeScale() { return 0; }

  // The size text "320x50" read as a size; (0, 0) and a log line when it cannot be read.
  static Size ParseSize(const std::string& text);
  // The targeting map as it is logged: entries on lines, "key;value;value".
  static std::string TargetingText(const std::map<std::string, std::vector<std::string>>& targeting);
  // The consent state a callback text names; Unknown for any other text.
  static ManagedConsentState ConsentStateFrom(std::string_view text);

  // ---- The kit's callbacks
  void onMessage(std::string_view message, const std::string& argument) override;

  void awake() override;
  void onPause(bool paused) override;
  void onQuit() override;
  void onDestroy() override;

 private:
  static void Log(const std::string& message);
  // The kit while it exists (it goes with its runtime).
  static platform::ads::HouseAdsKit* plugin();
  template <class... Args>
  static void Deliver(const Multicast<Args...>& slot, Args... args);
  static void DispatchStatistics(std::string_view message, const std::string& argument);

  static platform::Ref<OrvexBinding> _instance;
  static inline const OrvexBinding* owner_ = nullptr;  // the run's bridge, also while it is torn down
  static inline platform::ads::HouseAdsKit* _plugin = nullptr;
  static inline std::map<std::string, std::shared_ptr<IOrvexStatisticsListener>> statisticsListeners;
  static inline std::map<std::string, ImpressionAction> impressionActions;
  static inline std::function<void(const std::string&)> onReportsSentDelegate;
};
