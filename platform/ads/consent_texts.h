#pragma once
// The consent dialog's texts in the languages the kit knows; English for any other.
#include <string>
#include <string_view>

namespace platform::ads {

struct ConsentTexts {
  std::string headline, body, accept, decline;
  bool rightToLeft = false;
};

// The texts for a language code ("de", "pt", "fa"); English when the code is not known.
const ConsentTexts& consentTextsFor(std::string_view languageCode);

}  // namespace platform::ads
