/*
 * Holds text measures and the field checks built on them for JSON request bodies. requireText
 * fetches a string field and measures it with countCodePoints; optionalText adds the fallback, and
 * optionalTextList applies the same measure to each item. The field checks throw ApiError with the
 * field's name, while the plain text tests only return a value and leave the decision to the
 * caller. The functions keep no state, so the order of calls is free.
 */
#include "servers/backend/validation.h"

namespace backend {

// Codes not listed here fall to 400, so a new code reads as a bad request until it gets its own
// case.
int ApiError::httpStatus() const {
  using namespace platform::backend;
  switch (code) {
    case kNotAuthenticated:
    case kInvalidUsernameOrPassword: return 401;
    case kBlockedByRecipient:
    case kPushNotEnabled:
    case kReportRejected: return 403;
    case kAccountNotFound:
    case kUnknownOperation: return 404;
    case kAccountDeleted: return 410;
    case kNameNotAvailable:
    case kAlreadyFriends:
    case kAccountAlreadyRegistered: return 409;
    case kTooManyRequests: return 429;
    case kInternalError: return 500;
    default: return 400;
  }
}

// One pass without parsing, so depth can be measured before a recursive parser sees the text. For
// {"a":[1,"]"]} the result is 2: the quoted bracket is skipped.
int jsonDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is consumed unseen, so an escaped quote does not end the
      // string and an escaped backslash does not escape what follows.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// Decodes each sequence in full, because the lead byte alone does not prove valid UTF-8. The bytes
// C3 A9 have length 2: C3 & 1F is 3, and (3 << 6) | 29 hex gives E9, one character. Empty text
// counts 0.
long countCodePoints(std::string_view text) {
  long count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Length 0 marks a byte that cannot begin a character; the second test keeps the inner loop
    // inside the text when a sequence is cut off.
    if (length == 0 || i + length > text.size()) return -1;
    std::uint32_t point = length == 1 ? c : c & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return -1;
      point = (point << 6) | (next & 0x3F);
    }
    // The lowest point that needs each length, indexed by length. C0 80 decodes to 0, below the
    // 0x80 of two-byte forms, and is refused as overlong; surrogates and points above 10FFFF are
    // refused too.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
    i += length;
    ++count;
  }
  return count;
}

bool hasControlCharacter(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // In valid UTF-8, C2 leads U+0080 to U+00BF, and a second byte below A0 leaves just the
    // control half: C2 85 is U+0085, while C2 A9 is a printable sign.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      return true;  // U+0080..U+009F
  }
  return false;
}

bool hasBidiControl(std::string_view text) {
  // U+061C, U+200E..U+200F, U+202A..U+202E and U+2066..U+2069 in UTF-8.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto a = static_cast<unsigned char>(text[i]);
    const auto b = static_cast<unsigned char>(text[i + 1]);
    if (a == 0xD8 && b == 0x9C) return true;
    // The remaining characters take three bytes starting with E2, so the third must exist before
    // it is read.
    if (a != 0xE2 || i + 2 >= text.size()) continue;
    const auto c = static_cast<unsigned char>(text[i + 2]);
    // The low six bits of the last byte complete the point: E2 80 8E is U+200E, and E2 81 A6 is
    // U+2066.
    if (b == 0x80 && (c == 0x8E || c == 0x8F || (c >= 0xAA && c <= 0xAE))) return true;
    if (b == 0x81 && c >= 0xA6 && c <= 0xA9) return true;
  }
  return false;
}

namespace {

// The detail name of a field: its JSON name with a capital first letter ("Username").
std::string detailName(const char* field) {
  std::string name(field);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

void checkLength(const std::string& text, const char* field, long minChars, long maxChars) {
  const long chars = countCodePoints(text);
  // Tested before the range, since the -1 for invalid bytes would otherwise be reported as a wrong
  // length.
  if (chars < 0) throw ApiError::invalidField(detailName(field), std::string(field) + " is not valid UTF-8");
  if (chars < minChars || chars > maxChars)
    throw ApiError::invalidField(detailName(field), std::string(field) + " must have " + std::to_string(minChars) +
                                                        " to " + std::to_string(maxChars) + " characters");
}

}  // namespace

// A missing field, null and a value of another type all get the same "is required" error. Limits
// count code points, so a two-byte letter uses up one character.
std::string requireText(const nlohmann::json& body, const char* field, long minChars, long maxChars) {
  const auto found = body.find(field);
  if (found == body.end() || !found->is_string())
    throw ApiError::invalidField(detailName(field), std::string(field) + " is required");
  const std::string& text = found->get_ref<const std::string&>();
  checkLength(text, field, minChars, maxChars);
  return text;
}

std::string optionalText(const nlohmann::json& body, const char* field, long minChars, long maxChars,
                         std::string fallback) {
  // Presence is tested first because the const operator[] must not be used with a missing key. An
  // empty string counts as present and still has to meet minChars.
  if (!body.contains(field) || body[field].is_null()) return fallback;
  return requireText(body, field, minChars, maxChars);
}

std::int64_t optionalInteger(const nlohmann::json& body, const char* field, std::int64_t low, std::int64_t high,
                             std::int64_t fallback) {
  const auto found = body.find(field);
  if (found == body.end() || found->is_null()) return fallback;
  if (!found->is_number_integer())
    throw ApiError::invalidField(detailName(field), std::string(field) + " must be a whole number");
  // JSON integers may be unsigned values beyond the int64 range, which would wrap on conversion:
  // 18446744073709551615 would become -1 and could pass a negative low. Such a value is replaced
  // by high + 1, so with high 100 it becomes 101 and fails the range check below.
  const auto value = found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                         ? high + 1
                         : found->get<std::int64_t>();
  if (value < low || value > high)
    throw ApiError::invalidField(detailName(field), std::string(field) + " must lie between " + std::to_string(low) +
                                                        " and " + std::to_string(high));
  return value;
}

std::vector<std::string> optionalTextList(const nlohmann::json& body, const char* field, std::size_t maxItems,
                                          long maxChars) {
  std::vector<std::string> items;
  const auto found = body.find(field);
  if (found == body.end() || found->is_null()) return items;
  // The item count is checked before any item is measured or copied.
  if (!found->is_array() || found->size() > maxItems)
    throw ApiError::invalidField(
        detailName(field), std::string(field) + " must be a list of at most " + std::to_string(maxItems) + " texts");
  for (const auto& item : *found) {
    if (!item.is_string())
      throw ApiError::invalidField(detailName(field), std::string(field) + " must hold texts only");
    // The minimum is 0, so empty items are accepted; order and duplicates are kept.
    checkLength(item.get<std::string>(), field, 0, maxChars);
    items.push_back(item.get<std::string>());
  }
  return items;
}

// Works on bytes, so a byte of a non-ASCII character fails unless extra contains it.
bool isPlainName(std::string_view text, std::size_t minBytes, std::size_t maxBytes, std::string_view extra) {
  if (text.size() < minBytes || text.size() > maxBytes) return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
          extra.find(c) != std::string_view::npos))
      return false;
  return true;
}

// Changes only A to Z, whatever the locale: "Anna_7" gives "anna_7", and bytes of other scripts
// stay as they are.
std::string nameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace backend
