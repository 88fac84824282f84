/*
 * Maps device language names to the game's text language number and to the resource codes of the
 * share and social texts. Each mapping has its own constant table, and one linear search serves
 * them all, with a fallback for names that have no row.
 */
#include "modules/sharing/texts/share_languages.h"

#include <span>

namespace ShareModule {
namespace {

struct LanguageCode {
  std::string_view language;
  std::string_view code;
};

// Codes here must be a single digit, because GameTextLanguageFor reads only the first character:
// "10" would come out as 1.
constexpr LanguageCode kGameTextLanguages[] = {{"French", "4"},     {"German", "1"},  {"Italian", "3"},
                                               {"Portuguese", "5"}, {"Russian", "6"}, {"Spanish", "2"},
                                               {"Turkish", "7"}};

// English has no row and gets "en" through the fallback. A code added here belongs in kShareCodes
// of the header too.
constexpr LanguageCode kShareCodeTable[] = {{"Chinese", "zh-rCN"},
                                            {"ChineseSimplified", "zh-rCN"},
                                            {"ChineseTraditional", "zh-rCN"},
                                            {"Dutch", "nl"},
                                            {"French", "fr"},
                                            {"German", "de"},
                                            {"Hungarian", "hu"},
                                            {"Italian", "it"},
                                            {"Japanese", "ja"},
                                            {"Polish", "pl"},
                                            {"Portuguese", "pt"},
                                            {"Russian", "ru"},
                                            {"Spanish", "es"},
                                            {"Swedish", "sv"},
                                            {"Turkish", "tr"}};

// Differs from the share table: Indonesian, Korean and Thai are added, Hungarian and Swedish are
// absent. So "Korean" gives "ko" here but "en" from ShareCodeFor. Its codes are mirrored in
// kSocialCodes.
constexpr LanguageCode kSocialCodeTable[] = {{"Chinese", "zh-rCN"},
                                             {"ChineseSimplified", "zh-rCN"},
                                             {"ChineseTraditional", "zh-rCN"},
                                             {"Dutch", "nl"},
                                             {"French", "fr"},
                                             {"German", "de"},
                                             {"Indonesian", "id"},
                                             {"Italian", "it"},
                                             {"Japanese", "ja"},
                                             {"Korean", "ko"},
                                             {"Polish", "pl"},
                                             {"Portuguese", "pt"},
                                             {"Russian", "ru"},
                                             {"Spanish", "es"},
                                             {"Thai", "th"},
                                             {"Turkish", "tr"}};

// The match is exact and case-sensitive, so "german" gets the fallback. The returned view points
// at a table literal or at otherwise, whose characters must therefore outlive the result; the
// callers here pass literals.
std::string_view lookUp(std::span<const LanguageCode> table, std::string_view language, std::string_view otherwise) {
  for (const LanguageCode& row : table)
    if (row.language == language) return row.code;
  return otherwise;
}

}  // namespace

int GameTextLanguageFor(std::string_view deviceLanguage) {
  // "Russian" finds "6", and '6' - '0' is 6. An unlisted name yields "0" and so 0, which also
  // means the index [0] never meets an empty view.
  return lookUp(kGameTextLanguages, deviceLanguage, "0")[0] - '0';
}

std::string ShareCodeFor(std::string_view language) { return std::string(lookUp(kShareCodeTable, language, "en")); }

std::string SocialCodeFor(std::string_view language) { return std::string(lookUp(kSocialCodeTable, language, "en")); }

}  // namespace ShareModule
