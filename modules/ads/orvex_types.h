#pragma once
// The advertising kit's enumerations, the start configuration and the
// records its callback texts carry (as the kit sends and reads them).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The bridge's enumerations, reached as OrvexBinding::PlacementSize and so on.
struct OrvexEnums {
  enum class PlacementSize {
    Banner320x53 = 0,
    Banner320x50 = 8,
    Banner768x90 = 1,
    Banner300x250 = 2,
    Fullscreen = 3,
    MultiSizeBanner = 6,
    Rewarded = 7,
    BannerAuto = 10
  };
  enum class BannerAlignment {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomCenter = 4,
    BottomRight = 5
  };
  enum class PlacementContentGravity { Top = 0, Bottom = 1, Center = 2 };
  enum class ManagedConsentState { Unknown = 0, Withheld = 1, Custom = 2, Obtained = 3 };
  enum class NativeAdType { APP_INSTALL = 0, CONTENT = 1, OTHER = 2, UNKNOWN = 3, VIDEO = 4 };
  // The ad networks the kit knows; HOUSEADS is our own house-ads network.
  enum class AdNetwork {
    ADCOLONY = 0,
    ADMOB,
    RTB2,
    AMAZONHB,
    APPLOVIN,
    APPLOVINMAX,
    APPNEXUS,
    BLUESTACK,
    CRITEOSDK,
    DFP,
    DFPDIRECT,
    EMPTY,
    FACEBOOK,
    FEEDAD,
    HUAWEI,
    INMOBI,
    IRONSOURCE,
    MINTEGRAL,
    OGURY,
    PUBNATIVE,
    SMAATO,
    SMARTAD,
    SMARTADSERVERDIRECT,
    TEADS,
    HOUSEADS,
    YOC,
    VUNGLE2
  };
};

// The enumeration names as texts ("BannerAuto", "Obtained").
const char* Name(OrvexEnums::PlacementSize size);
const char* Name(OrvexEnums::ManagedConsentState state);
// A network's enumeration name, or its decimal digits outside the enumeration.
std::string Name(OrvexEnums::AdNetwork network);

struct OrvexConsent {
  enum class ConsentTypes { ManagedCMPGoogle = 0, ManagedCMPOgury, ManagedCMPSourcePoint, Simple, Vendor, None };
  enum class NonIABConsentType { Obtained = 0, Unknown, Withheld };
  enum class ShowIfNeededSettingType { Always = 0, Never, ServerSideControl };

  ConsentTypes Type = ConsentTypes::None;
  NonIABConsentType NonIABConsent = NonIABConsentType::Unknown;
  std::vector<OrvexEnums::AdNetwork> VendorConsentObtainedNetworks;
  std::vector<OrvexEnums::AdNetwork> NoConsentNetworkStopSet;
  NonIABConsentType ConsentForPlexio = NonIABConsentType::Unknown;
  std::string AssetKeyCMPOgury;
  ShowIfNeededSettingType ShowIfNeededSetting = ShowIfNeededSettingType::ServerSideControl;
  int SourcePointAccountId = -1;
  int SourcePointPropertyId = -1;
  std::string SourcePointPropertyName;
  std::string SourcePointPMId;

  // One key per field, in this order; enumerations as numbers.
  nlohmann::ordered_json ToJson() const;
};

struct OrvexConfiguration {
  enum class PlatformType { Android = 0, Huawei = 1 };

  std::string AlternativeBundleId;
  bool ConsentRequired = true;
  std::string InitialRules;
  bool ShouldCacheRules = true;
  bool ShouldSkipRules = false;
  bool ShouldReportUsingAlternativeBundleId = true;
  int TestModeAccountId = 0;
  bool UseDebugShake = true;
  bool UseGeoLocation = false;
  PlatformType Platform = PlatformType::Android;
  OrvexConsent Consent;
  std::function<void(const std::string&)> OnReportsSentDelegate;  // not written

  // One key per field in this order, the consent as an object, the callback left out.
  nlohmann::ordered_json ToJson() const;
};

struct OrvexStatisticsData {
  std::string PlacementName;
  int AdNetwork = -1;
  std::string ToString() const;
};

struct OrvexReward {
  std::string Name, Value;
};

struct OrvexIncentiveData {
  std::string PlacementName;
  std::optional<OrvexReward> Reward;
  std::string ToString() const;
};

struct OrvexImpressionData {
  std::string PlacementName, BannerSize, MediationTypeName, MediationType, AdNetworkName, NetworkKey;
  int AdNetwork = -1;
  double Price = 0;
  std::string CurrencyCode, Precision;
  std::string ToString() const;
};

// What an impression callback gets: the same fields, the network as the enumeration.
struct OrvexImpression {
  std::string PlacementName, BannerSize, MediationTypeName, MediationType, AdNetworkName, NetworkKey;
  OrvexEnums::AdNetwork AdNetwork = OrvexEnums::AdNetwork::EMPTY;
  double Price = 0;
  std::string CurrencyCode, Precision;
};

// Read from the kit's callback texts (keys = field names, missing keys keep
// their defaults); false with the reason when the text is not a JSON object
// or a field has the wrong type.
bool FromJson(const std::string& text, OrvexStatisticsData& out, std::string* error);
bool FromJson(const std::string& text, OrvexIncentiveData& out, std::string* error);
bool FromJson(const std::string& text, OrvexImpressionData& out, std::string* error);
OrvexImpression ToImpression(const OrvexImpressionData& data);
