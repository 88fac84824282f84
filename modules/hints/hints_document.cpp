/*
 * Parses the hint header and hint document into plain values and compares dotted versions and
 * dates. The Read helpers write their output only for a valid value, so defaults set beforehand
 * survive missing or wrong input. ParseSettingsJson checks the switches and the size limit, reads
 * the hints, then the presets they name, and finally fills gaps in the hints from those presets.
 */
#include "modules/hints/hints_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "platform/view/utf8.h"

namespace HintsManager {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxVersionChars = 64;
constexpr std::int64_t kMaxLaunchNr = 1'000'000'000;
constexpr std::int64_t kMaxPriority = 1'000'000;

// The next run of a version text: its digits without leading zeros; the separator is dropped.
std::string_view NextRun(std::string_view& text, std::string& digits) {
  // Without a separator the run reaches the end of the text. The limit on remove_prefix below
  // keeps that last step inside the view.
  const std::size_t end = std::min(text.find_first_of(".,"), text.size());
  digits.clear();
  for (char c : text.substr(0, end))
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
  text.remove_prefix(std::min(end + 1, text.size()));
  return digits;
}

// The pointer refers into the given object and is valid only while that document lives unchanged.
const Json* Member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto at = object.find(key);
  return at == object.end() ? nullptr : &*at;
}

bool ReadBool(const Json& object, const char* key, bool& out) {
  const Json* value = Member(object, key);
  if (!value || !value->is_boolean()) return false;
  out = value->get<bool>();
  return true;
}

// An integer from low to high; a value of another type or outside the range counts as missing.
void ReadInt(const Json& object, const char* key, std::int64_t low, std::int64_t high, int& out) {
  const Json* value = Member(object, key);
  if (!value) return;
  std::int64_t number = 0;
  // Unsigned is tested first because is_number_integer is also true for unsigned values. Comparing
  // with high before the conversion keeps a huge number from turning negative and passing as a
  // small one.
  if (value->is_number_unsigned()) {
    const auto u = value->get<std::uint64_t>();
    if (u > std::uint64_t(high)) return;
    number = std::int64_t(u);
  } else if (value->is_number_integer()) {
    number = value->get<std::int64_t>();
  } else {
    return;
  }
  if (number >= low && number <= high) out = int(number);
}

// An hour: -1 (no bound) or 0 to 23.
void ReadHour(const Json& object, const char* key, float& out) {
  const Json* value = Member(object, key);
  if (!value || !value->is_number()) return;
  const double hour = value->get<double>();
  // Fractions are kept, so 7.5 is a valid hour, while 23.5 and -0.5 leave the field as it was.
  if (hour == -1 || (hour >= 0 && hour <= 23)) out = float(hour);
}

// A version or a date: a short text of visible ASCII characters (only its digits count).
void ReadVersion(const Json& object, const char* key, std::string& out) {
  const Json* value = Member(object, key);
  if (!value || !value->is_string()) return;
  const auto& text = value->get_ref<const std::string&>();
  if (text.size() > kMaxVersionChars) return;
  for (char c : text)
    if (c <= ' ' || c > '~') return;
  out = text;
}

void ReadText(const Json& object, const char* key, std::string& out) {
  const Json* value = Member(object, key);
  if (value && value->is_string()) out = PlainHintText(value->get_ref<const std::string&>());
}

// The hint's own values win; only fields still at their "unset" mark are filled. An explicit -1
// therefore cannot lift a bound set by the preset. The active flags are not inherited.
void TakePreset(Hint& hint, const Hint& preset) {
  if (hint.minLaunchNr < 0) hint.minLaunchNr = preset.minLaunchNr;
  if (hint.maxLaunchNr < 0) hint.maxLaunchNr = preset.maxLaunchNr;
  if (hint.minGameVer.empty()) hint.minGameVer = preset.minGameVer;
  if (hint.maxGameVer.empty()) hint.maxGameVer = preset.maxGameVer;
  if (hint.minHour <= -1) hint.minHour = preset.minHour;
  if (hint.maxHour <= -1) hint.maxHour = preset.maxHour;
  if (hint.minDate.empty()) hint.minDate = preset.minDate;
  if (hint.maxDate.empty()) hint.maxDate = preset.maxDate;
  if (hint.priority < 0) hint.priority = preset.priority;
  // Messages are taken as a whole or not at all: a hint with one language of its own gets no other
  // languages from the preset.
  if (hint.messages.empty() && !preset.messages.empty()) hint.messages = preset.messages;
}

HintsSettingsSet Inactive(bool& success, bool result) {
  success = result;
  return {};
}

}  // namespace

// Compares run by run without converting to numbers, so long runs cannot overflow. An ended text
// gives empty runs, which equal zero: "1.2" and "1.2.0" are not lower than each other.
bool IsLower(std::string_view a, std::string_view b) {
  std::string first, second;
  while (!a.empty() || !b.empty()) {
    const std::string_view x = NextRun(a, first);
    const std::string_view y = NextRun(b, second);
    // Leading zeros are gone, so the longer run is the larger number: in "1.9" against "1.10", "9"
    // is shorter than "10", and the result is true. Equal lengths compare as text.
    if (x.size() != y.size()) return x.size() < y.size();
    if (x != y) return x < y;
  }
  return false;
}

// Slashes are not among the allowed characters, so the name cannot lead into another folder. The
// shortest accepted form has one character before the ending, as in "a.json".
bool IsPlainJsonFileName(std::string_view name) {
  if (name.size() <= 5 || name.size() > 128 || !name.ends_with(".json") || name.front() == '.') return false;
  for (char c : name) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// Only a value that is not an object is rejected; a missing or unsuitable field stays at its
// default in the returned header.
std::optional<HintsHeader> ReadHeader(const Json& header) {
  if (!header.is_object()) return std::nullopt;
  HintsHeader out;
  ReadVersion(header, "version", out.version);
  if (const Json* file = Member(header, "hintsFile"); file && file->is_string())
    out.hintsFile = file->get<std::string>();
  return out;
}

// Control characters and line separators become spaces, which keeps a hint on one line. The length
// is cut in decoded code points, not bytes, so a multi-byte character is never split.
std::string PlainHintText(std::string_view text) {
  std::u32string points = platform::utf8::decode(text);
  for (char32_t& c : points)
    if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) c = U' ';
  if (points.size() > kMaxHintChars) points.resize(kMaxHintChars);
  return platform::utf8::encode(points);
}

// Serves both hints and presets. Messages follow the order of LANG_CODES, not that of the
// document, and codes outside that list are ignored.
Hint ParseHintJson(const Json& json) {
  Hint hint;
  ReadBool(json, "activeAndroid", hint.activeAndroid);
  ReadBool(json, "activeIOS", hint.activeiOS);
  ReadText(json, "preset", hint.presetName);
  ReadInt(json, "priority", -1, kMaxPriority, hint.priority);
  ReadInt(json, "minLaunchNr", -1, kMaxLaunchNr, hint.minLaunchNr);
  ReadInt(json, "maxLaunchNr", -1, kMaxLaunchNr, hint.maxLaunchNr);
  ReadVersion(json, "minGameVersion", hint.minGameVer);
  ReadVersion(json, "maxGameVersion", hint.maxGameVer);
  ReadHour(json, "minHour", hint.minHour);
  ReadHour(json, "maxHour", hint.maxHour);
  ReadVersion(json, "minDate", hint.minDate);
  ReadVersion(json, "maxDate", hint.maxDate);
  if (const Json* message = Member(json, "message"); message && message->is_object())
    for (std::string_view code : LANG_CODES)
      if (const Json* text = Member(*message, std::string(code).c_str()); text && text->is_string())
        hint.messages.emplace_back(code, PlainHintText(text->get_ref<const std::string&>()));
  return hint;
}

// An empty inactive set has two meanings, told apart by success: true when the document switches
// hints off, false when it is malformed or too large.
HintsSettingsSet ParseSettingsJson(const Json* document, bool& success) {
  const Json* settings = document ? Member(*document, "HintsSettings") : nullptr;
  const Json* hints = document ? Member(*document, "Hints") : nullptr;
  if (!settings || !settings->is_object() || !hints || !(hints->is_object() || hints->is_array()))
    return Inactive(success, false);
  // Starts as true so that a missing switch counts as on. Either switch being false is enough to
  // turn the hints off.
  bool flag = true;
  if ((ReadBool(*settings, "active", flag) && !flag) || (ReadBool(*settings, "activeAndroid", flag) && !flag))
    return Inactive(success, true);
  if (hints->size() > kMaxHints) {
    Debug::LogWarning("HintsScript.ParseSettingsJson: more than " + std::to_string(kMaxHints) + " hints.");
    return Inactive(success, false);
  }
  HintsSettingsSet set;
  set.active = true;
  ReadBool(*settings, "randomOrder", set.randomizeOrder);
  std::vector<std::string> presetNames;
  // Iterating a JSON object yields its values, so hints given as an object or an array are read
  // alike.
  for (const Json& member : *hints) {
    if (!member.is_object()) continue;
    set.hints.push_back(ParseHintJson(member));
    const std::string& preset = set.hints.back().presetName;
    // Each preset name is collected once, so a preset shared by many hints is parsed once and a
    // missing one is logged once here.
    if (!preset.empty() && std::find(presetNames.begin(), presetNames.end(), preset) == presetNames.end())
      presetNames.push_back(preset);
  }
  if (const Json* presets = Member(*settings, "presets")) {
    for (const std::string& name : presetNames) {
      const Json* preset = Member(*presets, name.c_str());
      if (!preset || !preset->is_object()) {
        Debug::LogError("HintsScript.ParseSettingsJson: could not find node HintsSettings / presets / " + name + ".");
        set.presets.emplace_back();
        continue;
      }
      set.presets.push_back(ParseHintJson(*preset));
      // The name is the member's key and not part of its value, so it is set after parsing; the
      // lookup below depends on it.
      set.presets.back().name = name;
    }
  }
  // Runs after all presets are read, since a hint is completed from the finished list.
  for (Hint& hint : set.hints) {
    if (hint.presetName.empty()) continue;
    Hint preset;
    if (GetHintWithName(&set.presets, hint.presetName, preset)) TakePreset(hint, preset);
    else Debug::LogError("HintsScript.ParseSettingsJson: could not find preset with name " + hint.presetName);
    // For a hint that names a preset, a priority still unset after the merge becomes 0, even when
    // the preset was not found.
    if (hint.priority < 0) hint.priority = 0;
  }
  success = true;
  return set;
}

// hint is reset first, so a failed search leaves default values and not those of an earlier call.
// With equal names the first preset wins.
bool GetHintWithName(const std::vector<Hint>* presets, std::string_view name, Hint& hint) {
  hint = Hint{};
  if (name.empty() || !presets) return false;
  for (const Hint& preset : *presets)
    if (preset.name == name) {
      hint = preset;
      return true;
    }
  return false;
}

}  // namespace HintsManager
