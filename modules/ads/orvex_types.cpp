/*
 * Converts between the kit's JSON texts and the game's records, and gives enumerations readable
 * names for logs. On the way out, ToJson writes the start configuration with the consent nested
 * inside it. On the way in, the FromJson overloads share readObject, which parses the text and
 * turns bad input into a false result with a reason, while the small field readers keep defaults
 * for keys that are missing or null. ToImpression then makes the typed record from the raw one.
 */
#include "modules/ads/orvex_types.h"

#include <array>
#include <sstream>

namespace {

using Json = nlohmann::json;

// The index is the AdNetwork value: ADCOLONY is 0, HOUSEADS 24 and VUNGLE2 26. A new network needs
// its name at the same position and a larger size; a size without its name would leave a null
// pointer at the end, which Name cannot turn into a string.
constexpr std::array<const char*, 27> kNetworkNames = {"ADCOLONY",
                                                       "ADMOB",
                                                       "RTB2",
                                                       "AMAZONHB",
                                                       "APPLOVIN",
                                                       "APPLOVINMAX",
                                                       "APPNEXUS",
                                                       "BLUESTACK",
                                                       "CRITEOSDK",
                                                       "DFP",
                                                       "DFPDIRECT",
                                                       "EMPTY",
                                                       "FACEBOOK",
                                                       "FEEDAD",
                                                       "HUAWEI",
                                                       "INMOBI",
                                                       "IRONSOURCE",
                                                       "MINTEGRAL",
                                                       "OGURY",
                                                       "PUBNATIVE",
                                                       "SMAATO",
                                                       "SMARTAD",
                                                       "SMARTADSERVERDIRECT",
                                                       "TEADS",
                                                       "HOUSEADS",
                                                       "YOC",
                                                       "VUNGLE2"};

template <class T>
Json networkList(const std::vector<T>& networks) {
  // Starting from an explicit array makes an empty list come out as [] and not as null. ADMOB and
  // HOUSEADS together give [1,24].
  Json list = Json::array();
  for (T network : networks) list.push_back(static_cast<int>(network));
  return list;
}

// Reads the object and calls read(json); false with the reason on bad JSON or a wrong type.
template <class Read>
bool readObject(const std::string& text, std::string* error, Read read) {
  // With exceptions switched off, bad JSON comes back as a discarded value, so it is caught by the
  // test below together with valid JSON that is no object, such as [1].
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    if (error) *error = "not a JSON object: " + text.substr(0, 80);
    return false;
  }
  // The get calls inside read throw on a wrong type. Fields read before the failing one have
  // already been written to the caller's record, so after false the record may be partly filled.
  try {
    read(json);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

// The key is looked for first because operator[] on a const object must not be used with a missing
// key. A value of another type, such as 5 where text is expected, throws and is caught in
// readObject.
void text(const Json& json, const char* key, std::string& out) {
  if (json.contains(key) && !json[key].is_null()) out = json[key].get<std::string>();
}
// A fractional number is cut, so 2.9 gives 2; a number in quotes throws.
void number(const Json& json, const char* key, int& out) {
  if (json.contains(key) && !json[key].is_null()) out = json[key].get<int>();
}

}  // namespace

const char* Name(OrvexEnums::PlacementSize size) {
  using S = OrvexEnums::PlacementSize;
  // There is no default case, so a compiler can warn when a new enumerator has no name here. The
  // return after the switch serves numbers cast to the enumeration that match no enumerator.
  switch (size) {
    case S::Banner320x53: return "Banner320x53";
    case S::Banner320x50: return "Banner320x50";
    case S::Banner768x90: return "Banner768x90";
    case S::Banner300x250: return "Banner300x250";
    case S::Fullscreen: return "Fullscreen";
    case S::MultiSizeBanner: return "MultiSizeBanner";
    case S::Rewarded: return "Rewarded";
    case S::BannerAuto: return "BannerAuto";
  }
  return "Unknown";
}

const char* Name(OrvexEnums::ManagedConsentState state) {
  using S = OrvexEnums::ManagedConsentState;
  switch (state) {
    case S::Unknown: return "Unknown";
    case S::Withheld: return "Withheld";
    case S::Custom: return "Custom";
    case S::Obtained: return "Obtained";
  }
  return "Unknown";
}

std::string Name(OrvexEnums::AdNetwork network) {
  const int value = static_cast<int>(network);
  // The range test also covers negative values: a network of -1, the default in the raw records,
  // gives "-1" and does not read outside the table.
  if (value >= 0 && value < static_cast<int>(kNetworkNames.size())) return kNetworkNames[value];
  return std::to_string(value);
}

nlohmann::ordered_json OrvexConsent::ToJson() const {
  // The ordered type keeps keys in the order of assignment, where plain nlohmann::json would sort
  // them; moving a line here changes the written text.
  nlohmann::ordered_json json;
  json["Type"] = static_cast<int>(Type);
  json["NonIABConsent"] = static_cast<int>(NonIABConsent);
  json["VendorConsentObtainedNetworks"] = networkList(VendorConsentObtainedNetworks);
  json["NoConsentNetworkStopSet"] = networkList(NoConsentNetworkStopSet);
  json["ConsentForPlexio"] = static_cast<int>(ConsentForPlexio);
  json["AssetKeyCMPOgury"] = AssetKeyCMPOgury;
  json["ShowIfNeededSetting"] = static_cast<int>(ShowIfNeededSetting);
  json["SourcePointAccountId"] = SourcePointAccountId;
  json["SourcePointPropertyId"] = SourcePointPropertyId;
  json["SourcePointPropertyName"] = SourcePointPropertyName;
  json["SourcePointPMId"] = SourcePointPMId;
  return json;
}

nlohmann::ordered_json OrvexConfiguration::ToJson() const {
  nlohmann::ordered_json json;
  json["AlternativeBundleId"] = AlternativeBundleId;
  json["ConsentRequired"] = ConsentRequired;
  json["InitialRules"] = InitialRules;
  json["ShouldCacheRules"] = ShouldCacheRules;
  json["ShouldSkipRules"] = ShouldSkipRules;
  json["ShouldReportUsingAlternativeBundleId"] = ShouldReportUsingAlternativeBundleId;
  json["TestModeAccountId"] = TestModeAccountId;
  json["UseDebugShake"] = UseDebugShake;
  json["UseGeoLocation"] = UseGeoLocation;
  json["Platform"] = static_cast<int>(Platform);
  // The consent becomes a nested object, not a string holding JSON.
  json["Consent"] = Consent.ToJson();
  return json;
}

std::string OrvexStatisticsData::ToString() const {
  return "OrvexStatisticsData PlacementName: " + PlacementName + " AdNetwork: " + std::to_string(AdNetwork);
}

std::string OrvexIncentiveData::ToString() const {
  std::string line = "PlacementName: " + PlacementName;
  if (Reward) line += " Reward.Name: " + Reward->Name + " Reward.Value: " + Reward->Value;
  return line;
}

std::string OrvexImpressionData::ToString() const {
  // A stream prints six significant digits, so a tiny price stays visible: 0.0000012 prints as
  // 1.2e-06, where std::to_string would give 0.000001.
  std::ostringstream price;
  price << Price;
  return "OrvexImpressionData PlacementName: " + PlacementName + " BannerSize: " + BannerSize +
         " MediationTypeName: " + MediationTypeName + " MediationType: " + MediationType +
         " AdNetworkName: " + AdNetworkName + " NetworkKey: " + NetworkKey +
         " AdNetwork: " + std::to_string(AdNetwork) + " Price: " + price.str() + " CurrencyCode: " + CurrencyCode +
         " Precision: " + Precision;
}

bool FromJson(const std::string& source, OrvexStatisticsData& out, std::string* error) {
  return readObject(source, error, [&](const Json& json) {
    text(json, "PlacementName", out.PlacementName);
    number(json, "AdNetwork", out.AdNetwork);
  });
}

bool FromJson(const std::string& source, OrvexIncentiveData& out, std::string* error) {
  return readObject(source, error, [&](const Json& json) {
    text(json, "PlacementName", out.PlacementName);
    // A Reward that is missing, null or no object leaves out.Reward untouched, and the read still
    // succeeds. An empty object gives a reward with empty texts, which counts as present.
    if (json.contains("Reward") && json["Reward"].is_object()) {
      // Filled apart from the record, so a wrong type in Value throws before a half-read reward
      // can reach out.
      OrvexReward reward;
      text(json["Reward"], "Name", reward.Name);
      text(json["Reward"], "Value", reward.Value);
      out.Reward = reward;
    }
  });
}

bool FromJson(const std::string& source, OrvexImpressionData& out, std::string* error) {
  return readObject(source, error, [&](const Json& json) {
    text(json, "PlacementName", out.PlacementName);
    text(json, "BannerSize", out.BannerSize);
    text(json, "MediationTypeName", out.MediationTypeName);
    text(json, "MediationType", out.MediationType);
    text(json, "AdNetworkName", out.AdNetworkName);
    text(json, "NetworkKey", out.NetworkKey);
    number(json, "AdNetwork", out.AdNetwork);
    // A whole number is accepted as well, so 2 is read as 2.0.
    if (json.contains("Price") && !json["Price"].is_null()) out.Price = json["Price"].get<double>();
    text(json, "CurrencyCode", out.CurrencyCode);
    text(json, "Precision", out.Precision);
  });
}

OrvexImpression ToImpression(const OrvexImpressionData& data) {
  // The values are matched by position with the fields of OrvexImpression. The first six are all
  // strings, so two swapped lines would still compile and mix up the fields.
  return {data.PlacementName,
          data.BannerSize,
          data.MediationTypeName,
          data.MediationType,
          data.AdNetworkName,
          data.NetworkKey,
          static_cast<OrvexEnums::AdNetwork>(data.AdNetwork),
          data.Price,
          data.CurrencyCode,
          data.Precision};
}
