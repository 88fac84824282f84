#pragma once
// The house-ads document: its version, the consent version, the rules per
// placement kind and the ads. Read from outside input, so every field is
// checked: a bad ad is dropped with a log line, a bad document as a whole is
// refused with a reason.
//
//   {"version": 3, "consentVersion": 1,
//    "rules": {"banner": {"refreshSeconds": 30},
//              "fullscreen": {"minimumIntervalSeconds": 90, "mostPerRun": 3, "mostPerDay": 6}},
//    "ads": [{"id": "hints", "placement": "banner", "picture": "pictures/hints_banner.png",
//             "target": "https://example.org/hints", "weight": 2,
//             "firstDay": "2026-01-01", "lastDay": "2027-12-31"}]}
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ads {

inline constexpr std::size_t kMostDocumentBytes = 64 * 1024;
inline constexpr std::size_t kMostAds = 100;

enum class PlacementKind { Banner, Fullscreen };

// "banner" or "fullscreen".
const char* kindName(PlacementKind kind);

struct PlacementRules {
  int refreshSeconds = 60;          // a banner's next ad after this long in view (10..3600)
  int minimumIntervalSeconds = 60;  // between two fullscreen ads (0..86400)
  int mostPerRun = 10;              // fullscreen ads per run of the app (0..1000)
  int mostPerDay = 20;              // fullscreen ads per calendar day (0..10000)
};

struct HouseAd {
  std::string id;  // 1..64 of A-Z a-z 0-9 _ -
  PlacementKind placement = PlacementKind::Banner;
  std::string picture;  // the picture's URL, absolute or relative to the document
  std::string target;   // an https URL opened on a tap
  int weight = 1;       // 1..1000, the chance among the ads of a placement
  int firstDay = 0;     // days since 1970-01-01, from "YYYY-MM-DD"
  int lastDay = 0;

  bool runsOn(int day) const { return firstDay <= day && day <= lastDay; }
};

struct AdDocument {
  int version = 0;         // 1 or more
  int consentVersion = 0;  // 1 or more: a new one asks the player again
  PlacementRules banner;
  PlacementRules fullscreen;
  std::vector<HouseAd> ads;

  const PlacementRules& rules(PlacementKind kind) const { return kind == PlacementKind::Banner ? banner : fullscreen; }
};

// Days since 1970-01-01 of a "YYYY-MM-DD" date; nothing when it is no real date.
std::optional<int> dayNumber(std::string_view date);
// Today's day number (UTC).
int today();

// Reads a document. Nothing, with the reason in error, when it is larger than
// kMostDocumentBytes, not JSON, or its version, consent version or rules
// are missing or out of range; a bad ad alone is dropped (logged).
std::optional<AdDocument> parseAdDocument(std::string_view text, std::string* error);

}  // namespace platform::ads
