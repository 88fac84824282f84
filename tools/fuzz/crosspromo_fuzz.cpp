// Feeds arbitrary bytes to the cross-promotion readers: the first byte picks
// the configuration document, the recommendation document or the cached
// compact form. None may throw; a set read must hold numbers in range, plain
// star names, https or empty store links and short plain texts; a
// recommendation document must read the same again from its compact form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "modules/crosspromo/compact_form.h"
#include "modules/crosspromo/config_document.h"
#include "modules/crosspromo/crosspromo_rules.h"
#include "modules/crosspromo/ridazuro_parser.h"
#include "quiet_log.h"

namespace {

using RidAzuroModule::Logic::CrossPromoRules;
using RidAzuroModule::Logic::RecommendedGames;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool ShortPlain(const std::string& text) { return CrossPromoRules::PlainText(text) == text; }

bool StarPath(const std::string& path) {
  return path.empty() || CrossPromoRules::IsPlainRelativeName(path.substr(path.find('/') + 1));
}

void Check(const RecommendedGames& set) {
  Require(set.rtgMinStars >= 1 && set.rtgMinStars <= 5);
  Require(set.rtgMinLaunches >= 0 && set.rtgMinLaunches <= 50);
  Require(set.rtgRetention >= 0 && set.rtgRetention <= 50);
  Require(set.rtgMinSecs >= 0 && set.rtgMinSecs <= 36000);
  Require(CrossPromoRules::IsStoreLink(set.rtgUrl));
  Require(StarPath(set.starEmptyImagePath) && StarPath(set.starFullImagePath));
  for (int i = 0; i < 3; ++i) {
    const auto& app = set.app(i);
    Require(app.storeUrl.empty() || CrossPromoRules::IsStoreLink(app.storeUrl));
    Require(ShortPlain(app.appName) && ShortPlain(app.defaultAppName));
  }
  for (const std::string* text : {&set.title, &set.rtgTitleText, &set.rtgButtonText, &set.rtgThankYouText,
                                  &set.feedbackTitleText, &set.rateTitleText})
    Require(ShortPlain(*text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const RidAzuroModule::Logic::RidAzuroParser parser(RidAzuroModule::Logic::RidAzuroSettings{}, "de");
  using Type = RecommendedGames::versionTypeRidAzuro;
  switch (data[0] % 3) {
    case 0: {
      const auto config = RidAzuroModule::Logic::ConfigDocument::Read(bytes, nullptr);
      if (config) Require(config->lists.size() == 2 && ShortPlain(config->version));
      break;
    }
    case 1: {
      const auto document =
          RidAzuroModule::Logic::CompactForm::ParseText(bytes, CrossPromoRules::kMostDocumentBytes, nullptr);
      if (!document) break;
      const auto set = parser.GetRecommendedGames(*document, Type::REMOTE_REC_GAMES, "1", "de");
      if (set) Check(*set);
      const auto again = RidAzuroModule::Logic::CompactForm::Read(RidAzuroModule::Logic::CompactForm::Write(*document));
      Require(again && *again == *document);
      break;
    }
    default: {
      const auto document = RidAzuroModule::Logic::CompactForm::Read(bytes);
      if (!document) break;
      if (const auto set = parser.GetRecommendedGames(*document, Type::REMOTE_REC_GAMES, "1", "de")) Check(*set);
      break;
    }
  }
  return 0;
}
