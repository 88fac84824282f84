/*
 * Answers questions about the device from environment variables, the host name and the settings
 * store. The language lookups build on each other: locale() picks the variable, languageCode()
 * cuts it down to its leading letters, and languageName() maps that code through a table, going
 * back to the full locale only for Chinese regions. The device id alone is written back to the
 * store.
 */
#include "platform/device/device_info.h"

#include <unistd.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <random>
#include <string_view>
#include <utility>

#include "platform/store/settings_store.h"

namespace platform::device {
namespace {

// Searched by exact lower-case code, and several codes may share a name, as "nb" and "no" do. Keep
// the array size in step with the entries: more entries than that do not compile, fewer leave
// empty pairs at the end.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguageNames = {{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},    {"bg", "Bulgarian"},
    {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},    {"et", "Estonian"},   {"fo", "Faroese"},       {"fi", "Finnish"},       {"fr", "French"},
    {"de", "German"},     {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},
    {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"fa", "Persian"},       {"hi", "Hindi"},
}};

// isxdigit accepts both cases, so upper case is ruled out separately. A stored value that fails
// here is replaced by deviceId().
bool isDeviceId(const std::string& id) {
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c));
         });
}

}  // namespace

DeviceInfo::DeviceInfo(store::SettingsStore& store, std::string appVersion)
    : store_(store), appVersion_(std::move(appVersion)) {}

std::string DeviceInfo::locale() {
  // A variable that is set but empty counts as unset, and the next one is tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "C";
}

std::string DeviceInfo::languageCode() {
  const std::string full = locale();
  // Caught before the letter scan, which would turn "C.UTF-8" into the code "c".
  if (full == "C" || full == "POSIX" || full.starts_with("C.")) return "en";
  std::string code;
  for (char c : full) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;  // stops at "_", "-", "." and "@"
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return code.empty() ? "en" : code;
}

std::string DeviceInfo::languageName() {
  const std::string code = languageCode();
  if (code == "zh") {
    const std::string full = locale();
    // The two characters after a two-letter code and its separator: "zh_TW.UTF-8" gives "TW". A
    // locale with no region gives an empty string and ends up at the table's plain "Chinese".
    const std::string region = full.size() >= 5 && (full[2] == '_' || full[2] == '-') ? full.substr(3, 2) : "";
    if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
    if (region == "CN" || region == "SG") return "ChineseSimplified";
  }
  for (const auto& [known, name] : kLanguageNames)
    if (known == code) return std::string(name);
  return "Unknown";
}

std::string DeviceInfo::deviceName() {
  char name[256] = {};
  // One byte is held back, so the zero-filled buffer stays terminated even when the name fills it.
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == 0) return "Unknown";
  return name;
}

std::string DeviceInfo::deviceId() {
  std::string id = store_.getString(kDeviceIdKey);
  if (isDeviceId(id)) return id;
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  id.clear();
  for (int i = 0; i < 32; i += 8) {
    // Each draw supplies eight digits, lowest nibble first, so four draws make up the 32:
    // 0x1234abcd adds "dcba4321".
    unsigned word = source();
    for (int nibble = 0; nibble < 8; ++nibble, word >>= 4) id += kHex[word & 0xf];
  }
  store_.setString(kDeviceIdKey, id);
  store_.save();
  return id;
}

}  // namespace platform::device
