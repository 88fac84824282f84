/*
 * Turns a player's name into a stored form and a look-alike key with ICU. readDisplayName() checks
 * the encoding, normalises to NFC, applies the length and character rules and then calls keyOf().
 * displayNameKey() takes the same path without the name rules, so both give the same key for the
 * same name.
 */
#include "servers/backend/display_names.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>

namespace backend {
namespace {

struct SpoofCloser {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};

// ICU's spoof checker; its skeleton call is thread-safe once it is made.
const USpoofChecker* spoofChecker() {
  // Made once, on first use. When ICU cannot open a checker this stays null, and keyOf() goes on
  // without the skeleton step.
  static std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<USpoofChecker, SpoofCloser> made(uspoof_open(&status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return checker.get();
}

// Decodes and encodes again: a well-formed text comes back byte for byte, so a difference means
// bad input.
bool validUtf8(std::string_view text) {
  icu::UnicodeString decoded = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), text.size()));
  std::string again;
  decoded.toUTF8String(again);
  return again == text;  // ill-formed bytes come back as U+FFFD
}

// Case folded, skeleton of the confusable characters, accents dropped.
std::string keyOf(const icu::UnicodeString& nfc) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString folded(nfc);
  folded.foldCase();
  icu::UnicodeString skeleton;
  if (const USpoofChecker* checker = spoofChecker())
    uspoof_getSkeletonUnicodeString(checker, 0, folded, skeleton, &status);
  // Without a skeleton the key still ignores letter case and accents, but no longer joins
  // look-alike letters.
  if (!spoofChecker() || U_FAILURE(status)) skeleton = folded;
  status = U_ZERO_ERROR;
  // NFD splits an accented letter into its base and marks, which the loop below can then drop: é
  // becomes e plus U+0301, and only e is kept.
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  icu::UnicodeString decomposed = U_SUCCESS(status) ? nfd->normalize(skeleton, status) : skeleton;
  if (U_FAILURE(status)) decomposed = skeleton;
  icu::UnicodeString bare;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    i += U16_LENGTH(c);
    if (u_charType(c) != U_NON_SPACING_MARK && u_charType(c) != U_ENCLOSING_MARK) bare.append(c);
  }
  // The skeleton can bring capitals back: the digit 0 maps to a capital O, so "b0b" needs this
  // second folding to share the key "bob".
  bare.foldCase();
  std::string key;
  bare.toUTF8String(key);
  return key;
}

}  // namespace

std::optional<DisplayName> readDisplayName(std::string_view utf8, std::string* reason) {
  auto refuse = [&](const char* why) -> std::optional<DisplayName> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  // A cheap bound before any normalising. 20 code points take at most 80 bytes, so 400 leaves room
  // for separate marks that NFC joins.
  if (utf8.size() > 400 || !validUtf8(utf8)) return refuse("the name is no valid UTF-8 of 3 to 20 characters");
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return refuse("names cannot be checked");
  const icu::UnicodeString name = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
  if (U_FAILURE(status)) return refuse("names cannot be checked");
  // Counts code points after NFC, so an e followed by a combining acute accent counts as one
  // character.
  const int32_t characters = name.countChar32();
  if (characters < 3 || characters > 20) return refuse("a name has 3 to 20 characters");
  bool visible = false;
  for (int32_t i = 0; i < name.length();) {
    const UChar32 c = name.char32At(i);
    i += U16_LENGTH(c);
    switch (u_charType(c)) {
      case U_CONTROL_CHAR:
      case U_FORMAT_CHAR:  // zero-width and direction characters
      case U_SURROGATE:
      case U_PRIVATE_USE_CHAR:
      case U_UNASSIGNED:
      case U_LINE_SEPARATOR:
      case U_PARAGRAPH_SEPARATOR: return refuse("the name holds an invisible or control character");
      default: break;
    }
    if (u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
      if (c != ' ') return refuse("the name holds a space other than a plain one");
      // A plain space is allowed but does not make the name visible, so three spaces pass the
      // length check and are refused as blank below.
      continue;
    }
    visible = true;
  }
  if (!visible) return refuse("the name is blank");
  // Looking at single UTF-16 units is enough here, since a space is never half of a surrogate
  // pair.
  if (name.charAt(0) == u' ' || name.charAt(name.length() - 1) == u' ')
    return refuse("the name starts or ends with a space");
  DisplayName read;
  name.toUTF8String(read.text);
  read.key = keyOf(name);
  return read;
}

std::string displayNameKey(std::string_view utf8) {
  if (!validUtf8(utf8)) return {};
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString name = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
  return U_FAILURE(status) ? std::string() : keyOf(name);
}

}  // namespace backend
