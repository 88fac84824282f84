#pragma once
// Checks on request fields where they enter the server. A failed check
// throws ApiError with the code and per-field detail the client reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "servers/backend/api_error.h"

namespace backend {

// Nesting depth of a JSON text (counted over brackets outside strings).
int jsonDepth(std::string_view text);

// Characters (code points) of valid UTF-8; -1 when the bytes are no UTF-8.
long countCodePoints(std::string_view text);
// True when the text holds an ASCII or Unicode C0/C1 control character.
bool hasControlCharacter(std::string_view text);
// True when the text holds a character that changes the direction of the
// text around it (embeddings, overrides, isolates, direction marks).
bool hasBidiControl(std::string_view text);

// The field as a string of min..max characters; field is also the detail name.
std::string requireText(const nlohmann::json& body, const char* field, long minChars, long maxChars);
// The field when present (else fallback), same limits.
std::string optionalText(const nlohmann::json& body, const char* field, long minChars, long maxChars,
                         std::string fallback = {});
// An integer field within low..high (fallback when absent).
std::int64_t optionalInteger(const nlohmann::json& body, const char* field, std::int64_t low, std::int64_t high,
                             std::int64_t fallback);
// A list of strings, each of at most maxChars characters.
std::vector<std::string> optionalTextList(const nlohmann::json& body, const char* field, std::size_t maxItems,
                                          long maxChars);

// True when text has min..max bytes, each an ASCII letter, digit or one of extra.
bool isPlainName(std::string_view text, std::size_t minBytes, std::size_t maxBytes, std::string_view extra);

// Lower-case ASCII letters: the key that makes names unique regardless of case.
std::string nameKey(std::string_view name);

}  // namespace backend
