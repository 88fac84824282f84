#pragma once
// Display names as other players see them: normalised (NFC), free of the
// characters that hide or turn text, and keyed by what they look like, so
// that a look-alike of a taken name (another letter case, a Cyrillic letter,
// an added accent) counts as taken.
#include <optional>
#include <string>
#include <string_view>

namespace backend {

struct DisplayName {
  std::string text;  // the NFC form that is stored and shown
  std::string key;   // the look-alike key the uniqueness compares
};

// The stored form and key of a name of 3 to 20 characters, or none and the
// reason: no valid UTF-8, a control, format, direction or unassigned
// character, white space other than an inner plain space, a blank name.
std::optional<DisplayName> readDisplayName(std::string_view utf8, std::string* reason);

// The look-alike key of any text (lookups by name); empty for no valid UTF-8.
std::string displayNameKey(std::string_view utf8);

}  // namespace backend
