// The house-ads document read from outside input: good documents, refused
// documents, dropped ads, and the URLs the kit fetches and opens.
#include "platform/ads/ad_document.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ads/ad_urls.h"
#include "support/log_capture.h"

namespace {

using namespace platform::ads;
using Json = nlohmann::json;

// An ad that passes every check. Tests overwrite one field of it, so that field alone explains a
// drop; keep these values valid, or the drop tests would pass for the wrong reason.
Json goodAd(const std::string& id = "hints") {
  return {{"id", id},
          {"placement", "banner"},
          {"picture", "pictures/hints.png"},
          {"target", "https://example.org/hints"},
          {"weight", 2},
          {"firstDay", "2026-01-01"},
          {"lastDay", "2027-12-31"}};
}

// Returns a new document on each call, so a test can damage its copy without touching another's.
// Json::array is spelled out because nlohmann's braces around a single value can, depending on the
// compiler, yield the value itself in place of a list of one.
Json goodDocument() {
  return {{"version", 3},
          {"consentVersion", 1},
          {"rules",
           {{"banner", {{"refreshSeconds", 30}}},
            {"fullscreen", {{"minimumIntervalSeconds", 90}, {"mostPerRun", 3}, {"mostPerDay", 6}}}}},
          {"ads", Json::array({goodAd()})}};
}

TEST(AdDocument, AGoodDocumentIsReadFieldByField) {
  std::string error;
  auto document = parseAdDocument(goodDocument().dump(), &error);
  ASSERT_TRUE(document) << error;
  EXPECT_EQ(document->version, 3);
  EXPECT_EQ(document->consentVersion, 1);
  EXPECT_EQ(document->banner.refreshSeconds, 30);
  EXPECT_EQ(document->fullscreen.minimumIntervalSeconds, 90);
  EXPECT_EQ(document->fullscreen.mostPerRun, 3);
  EXPECT_EQ(document->fullscreen.mostPerDay, 6);
  ASSERT_EQ(document->ads.size(), 1u);
  const HouseAd& ad = document->ads[0];
  EXPECT_EQ(ad.id, "hints");
  EXPECT_EQ(ad.placement, PlacementKind::Banner);
  EXPECT_EQ(ad.weight, 2);
  // dayNumber gives an optional, dereferenced here because the dates are known to be valid. The ad
  // runs from 2026-01-01 to 2027-12-31, so a day in June 2026 is inside and 2028-01-01 is the
  // first day after it.
  EXPECT_EQ(ad.firstDay, *dayNumber("2026-01-01"));
  EXPECT_TRUE(ad.runsOn(*dayNumber("2026-06-30")));
  EXPECT_FALSE(ad.runsOn(*dayNumber("2028-01-01")));
}

// These faults cost the whole document: the result is empty and the error text is filled. Each
// JSON variant differs from the good document in one place, so no other fault can cause the
// refusal.
TEST(AdDocument, BadDocumentsAreRefusedWithAReason) {
  struct Case {
    const char* label;
    std::string text;
  };
  Json noVersion = goodDocument();
  noVersion.erase("version");
  Json textVersion = goodDocument();
  textVersion["version"] = "3";
  Json zeroConsent = goodDocument();
  zeroConsent["consentVersion"] = 0;
  Json fastBanner = goodDocument();
  fastBanner["rules"]["banner"]["refreshSeconds"] = 1;
  Json negativeCap = goodDocument();
  negativeCap["rules"]["fullscreen"]["mostPerDay"] = -1;
  Json adsNotAList = goodDocument();
  adsNotAList["ads"] = Json::object();
  // The padding alone is kMostDocumentBytes long, so the rest of the JSON pushes the text over the
  // limit even if that constant changes.
  Json huge = goodDocument();
  huge["padding"] = std::string(kMostDocumentBytes, 'x');
  const Case cases[] = {
      {"not JSON", "{\"version\": 3,"},
      {"a list", "[1, 2]"},
      {"empty", ""},
      {"no version", noVersion.dump()},
      {"version as text", textVersion.dump()},
      {"consent version 0", zeroConsent.dump()},
      {"refresh of 1 s", fastBanner.dump()},
      {"negative cap", negativeCap.dump()},
      {"ads not a list", adsNotAList.dump()},
      {"larger than 64 KB", huge.dump()},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by an earlier row can't satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(parseAdDocument(c.text, &error)) << c.label;
    EXPECT_FALSE(error.empty()) << c.label;
  }
}

// A fault inside one ad costs only that ad. The bad one stands between two good ones, which shows
// that reading goes on after the drop and that the order is kept.
TEST(AdDocument, ABadAdIsDroppedWithALogLineAndTheOthersStay) {
  struct Case {
    const char* field;
    Json value;
  };
  // Some values are well formed and still refused: 2026-02-30 is no calendar day, and the last day
  // 2025-12-31 comes before the good ad's first day, 2026-01-01. Weights fail at 0, at 1001 and as
  // a fraction.
  const Case cases[] = {
      {"id", ""},
      {"id", "has space"},
      {"id", std::string(65, 'a')},
      {"placement", "popup"},
      {"picture", "http://ads.example.org/a.png"},
      {"picture", "../secret.png"},
      {"picture", "/etc/passwd"},
      {"picture", 5},
      {"target", "http://example.org/"},
      {"target", "javascript:alert(1)"},
      {"target", "https://example.org/with space"},
      {"weight", 0},
      {"weight", 1001},
      {"weight", 1.5},
      {"firstDay", "2026-02-30"},
      {"lastDay", "31.12.2027"},
      {"lastDay", "2025-12-31"},
  };
  for (const Case& c : cases) {
    Json document = goodDocument();
    Json bad = goodAd("bad");
    bad[c.field] = c.value;
    document["ads"] = Json::array({goodAd("first"), bad, goodAd("last")});
    // A new capture for each row, so the "dropped" line has to come from this read.
    LogCapture log;
    std::string error;
    auto read = parseAdDocument(document.dump(), &error);
    ASSERT_TRUE(read) << c.field << ": " << error;
    ASSERT_EQ(read->ads.size(), 2u) << c.field << " " << c.value.dump();
    EXPECT_EQ(read->ads[0].id, "first");
    EXPECT_EQ(read->ads[1].id, "last");
    EXPECT_TRUE(log.contains("dropped")) << c.field;
  }
}

// Fetching is the wider rule: plain http is allowed to a loopback host. A click target needs https
// even there, so the three loopback rows differ between the two columns.
TEST(AdUrls, DocumentsAndPicturesComeOverHttpsOrFromLoopbackClickTargetsOnlyOverHttps) {
  struct Case {
    const char* url;
    bool fetch, click;
  };
  const Case cases[] = {
      {"https://ads.example.org/houseads.json", true, true},
      {"http://127.0.0.1:8471/houseads.json", true, false},
      {"http://localhost:8471/a.png", true, false},
      {"http://[::1]:8471/a.png", true, false},
      {"http://ads.example.org/houseads.json", false, false},
      {"http://127.0.0.1.example.org/a.png", false, false},
      {"http://127.0.0.1@example.org/a.png", false, false},
      {"ftp://127.0.0.1/a.png", false, false},
      {"file:///etc/passwd", false, false},
      {"https://", false, false},
      {"https://example.org/a b", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAllowedFetchUrl(c.url), c.fetch) << c.url;
    EXPECT_EQ(isAllowedClickTarget(c.url), c.click) << c.url;
  }
}

// The document's query and last path segment are cut off before the picture is appended:
// /ads/houseads.json?x=1 with pictures/a.png gives /ads/pictures/a.png. An address without a path
// gets a slash, and a full https picture address replaces the base. The result is empty when the
// picture climbs out with ".." or when the document's own address is not one that may be fetched.
TEST(AdUrls, RelativePicturesResolveBesideTheDocument) {
  EXPECT_EQ(resolvePicture("http://127.0.0.1:9/ads/houseads.json?x=1", "pictures/a.png"),
            "http://127.0.0.1:9/ads/pictures/a.png");
  EXPECT_EQ(resolvePicture("https://example.org", "a.png"), "https://example.org/a.png");
  EXPECT_EQ(resolvePicture("http://127.0.0.1:9/x.json", "https://cdn.example.org/a.png"),
            "https://cdn.example.org/a.png");
  EXPECT_FALSE(resolvePicture("http://127.0.0.1:9/x.json", "../a.png"));
  EXPECT_FALSE(resolvePicture("http://ads.example.org/x.json", "a.png"));
}

}  // namespace
