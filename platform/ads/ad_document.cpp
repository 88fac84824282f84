/*
 * Turns the text of a house-ads document into a checked AdDocument and dates into day numbers.
 * parseAdDocument tests size, JSON form, versions and rules in that order and gives up at the
 * first failure, then passes the ads one at a time to readAd, where a failure costs just that ad.
 * The small checkers return false on a bad value and write their output only on success, which
 * keeps defaults intact. Nothing is kept between calls.
 */
#include "platform/ads/ad_document.h"

#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/ads/ad_urls.h"
#include "platform/base/log.h"

namespace platform::ads {

namespace {

using Json = nlohmann::json;

bool wholeNumber(const Json& value, long low, long high, int& out) {
  // Accepts JSON integers only: 2 passes, while 2.0 and "2" do not.
  if (!value.is_number_integer()) return false;
  // Compared in the wide type before narrowing, so 5000000000 is refused instead of being cut to
  // some other int. An unsigned value too large for long long turns negative and falls below the
  // low bound, which is 0 or more in every call here.
  const long long n = value.get<long long>();
  if (n < low || n > high) return false;
  out = static_cast<int>(n);
  return true;
}

bool shortText(const Json& value, std::size_t most, std::string& out) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  // The length is counted in bytes, so a UTF-8 letter outside ASCII uses up two or more.
  if (text.empty() || text.size() > most) return false;
  // The bytes must be unsigned here. Where char is signed, the bytes of a UTF-8 letter would be
  // negative and be taken for control characters.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  out = text;
  return true;
}

bool idText(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  // std::isalnum is undefined for negative values other than EOF, hence the cast.
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// A rules object: every field optional, each checked when present.
bool readRules(const Json& object, PlacementRules& rules, std::string& error) {
  if (!object.is_object()) {
    error = "rules are not an object";
    return false;
  }
  // Ties each key to its range and to the field it fills, so a new rule needs one more row and no
  // new check.
  struct Field {
    const char* key;
    long low, high;
    int* out;
  };
  const Field fields[] = {{"refreshSeconds", 10, 3600, &rules.refreshSeconds},
                          {"minimumIntervalSeconds", 0, 86400, &rules.minimumIntervalSeconds},
                          {"mostPerRun", 0, 1000, &rules.mostPerRun},
                          {"mostPerDay", 0, 10000, &rules.mostPerDay}};
  for (const Field& field : fields) {
    // An absent key keeps the default of PlacementRules. The test also has to come before the
    // lookup, because operator[] on a const object needs an existing key.
    if (!object.contains(field.key)) continue;
    if (!wholeNumber(object[field.key], field.low, field.high, *field.out)) {
      error = std::string("rule ") + field.key + " is not a whole number in " + std::to_string(field.low) + ".." +
              std::to_string(field.high);
      return false;
    }
  }
  return true;
}

std::optional<HouseAd> readAd(const Json& item, std::string& why) {
  if (!item.is_object()) {
    why = "not an object";
    return std::nullopt;
  }
  HouseAd ad;
  std::string placement, first, last;
  // The chain stops at the first failed test, so why names one reason. Each contains call guards
  // the lookup behind it, and shortText fills the ad or the local text as a side effect. The last
  // test can dereference both dates because earlier branches have ruled out unreadable ones.
  if (!item.contains("id") || !shortText(item["id"], 64, ad.id) || !idText(ad.id)) why = "bad id";
  else if (!item.contains("placement") || !shortText(item["placement"], 16, placement) ||
           (placement != "banner" && placement != "fullscreen"))
    why = "placement is neither banner nor fullscreen";
  else if (!item.contains("picture") || !shortText(item["picture"], 512, ad.picture) ||
           !isAllowedPictureReference(ad.picture))
    why = "bad picture URL";
  else if (!item.contains("target") || !shortText(item["target"], 1024, ad.target) || !isAllowedClickTarget(ad.target))
    why = "target is not an https URL";
  else if (item.contains("weight") && !wholeNumber(item["weight"], 1, 1000, ad.weight))
    why = "weight is not a whole number in 1..1000";
  else if (!item.contains("firstDay") || !shortText(item["firstDay"], 10, first) || !dayNumber(first))
    why = "bad firstDay";
  else if (!item.contains("lastDay") || !shortText(item["lastDay"], 10, last) || !dayNumber(last)) why = "bad lastDay";
  else if (*dayNumber(last) < *dayNumber(first)) why = "lastDay before firstDay";
  // An empty why is the sign of success, so the caller must pass it in empty.
  if (!why.empty()) return std::nullopt;
  ad.placement = placement == "banner" ? PlacementKind::Banner : PlacementKind::Fullscreen;
  ad.firstDay = *dayNumber(first);
  ad.lastDay = *dayNumber(last);
  return ad;
}

}  // namespace

const char* kindName(PlacementKind kind) { return kind == PlacementKind::Banner ? "banner" : "fullscreen"; }

// Reads the digits at fixed places and lets the calendar judge the result: "1970-01-02" gives 1,
// "2026-02-30" gives nothing. Years before 1970 are refused, so a day number is not negative.
std::optional<int> dayNumber(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < lengths[p]; ++i) {
      const char c = date[starts[p] + i];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  const std::chrono::year_month_day day{std::chrono::year(parts[0]), std::chrono::month(parts[1]),
                                        std::chrono::day(parts[2])};
  if (!day.ok() || parts[0] < 1970 || parts[0] > 9999) return std::nullopt;
  return static_cast<int>(std::chrono::sys_days(day).time_since_epoch().count());
}

int today() {
  // Rounds down to whole days: 36 hours after the start of 1970 is day 1. The result compares
  // directly with firstDay and lastDay.
  return static_cast<int>(
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()).time_since_epoch().count());
}

std::optional<AdDocument> parseAdDocument(std::string_view text, std::string* error) {
  std::string why;
  auto refuse = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  // The size is tested before parsing, so an oversized text costs no parsing work.
  if (text.size() > kMostDocumentBytes) return refuse("the document is larger than 64 KB");
  // The false argument turns exceptions off; malformed text comes back as a discarded value, which
  // the next line catches.
  const Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return refuse("the document is not a JSON object");
  AdDocument document;
  if (!json.contains("version") || !wholeNumber(json["version"], 1, 1000000000, document.version))
    return refuse("version is not a whole number of 1 or more");
  if (!json.contains("consentVersion") || !wholeNumber(json["consentVersion"], 1, 1000000000, document.consentVersion))
    return refuse("consentVersion is not a whole number of 1 or more");
  if (json.contains("rules")) {
    const Json& rules = json["rules"];
    if (!rules.is_object()) return refuse("rules are not an object");
    if (rules.contains("banner") && !readRules(rules["banner"], document.banner, why)) return refuse("banner " + why);
    if (rules.contains("fullscreen") && !readRules(rules["fullscreen"], document.fullscreen, why))
      return refuse("fullscreen " + why);
  }
  if (!json.contains("ads") || !json["ads"].is_array()) return refuse("ads are not a list");
  for (const Json& item : json["ads"]) {
    // Counts accepted ads, not entries read, so dropped ones use up no place. With 101 good ads
    // the warning comes at the last one and 100 are kept.
    if (document.ads.size() == kMostAds) {
      log::write(log::Level::Warning, "house ads: more than " + std::to_string(kMostAds) + " ads, the rest dropped");
      break;
    }
    // A reason left from the ad before would make readAd drop a good one.
    why.clear();
    if (auto ad = readAd(item, why)) {
      document.ads.push_back(std::move(*ad));
      continue;
    }
    // The ad was refused, so its id may be of any length or content. It is cut to 64 bytes and
    // made printable before it goes into the log, and "?" stands for an id that is absent or not a
    // string.
    const std::string id = item.is_object() && item.contains("id") && item["id"].is_string()
                               ? log::printable(item["id"].get<std::string>().substr(0, 64))
                               : std::string("?");
    log::write(log::Level::Warning, "house ads: ad " + id + " dropped: " + why);
  }
  return document;
}

}  // namespace platform::ads
