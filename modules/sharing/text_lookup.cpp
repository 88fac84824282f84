/*
 * Finds share texts in a table and writes them into labels, with all four public functions going
 * through one search helper. A failed lookup is logged and answered with a substitute text or
 * false.
 */
#include "modules/sharing/text_lookup.h"

#include "config/debug.h"
#include "platform/base/format.h"
#include "platform/view/controls.h"

namespace ShareModule {
namespace {

// Gives null for no table or no key, so an entry with an empty text still counts as found. The
// pointer refers into the table and is used before the table can change.
const std::string* find(const TextTable* table, std::string_view key) {
  if (!table) return nullptr;
  auto found = table->find(std::string(key));
  return found == table->end() ? nullptr : &found->second;
}

}  // namespace

std::string LookUpText(const TextTable* table, std::string_view key) {
  if (const std::string* text = find(table, key)) return *text;
  Debug::LogFremdSDK(platform::concat("GetLangString method failed for key: ", key, ". Empty string is used"));
  return {};
}

std::string LookUpTextWithDefault(const TextTable* table, std::string_view key, std::string_view defaultValue) {
  if (const std::string* text = find(table, key)) return *text;
  Debug::LogFremdSDK(platform::concat("GetLangStringWithDefault method failed for key: ", key,
                                      ". Default value: ", defaultValue, " is used"));
  return std::string(defaultValue);
}

bool TranslateLabel(const TextTable* table, platform::TextView* label, std::string_view key) {
  // The lookup runs before the label check, so an absent key logs twice. On failure the label
  // keeps its old text.
  std::string text = LookUpText(table, key);
  if (text.empty() || !label) {
    Debug::LogFremdSDK(platform::concat("TranslateText method failed for key: ", key));
    return false;
  }
  label->setText(std::move(text));
  return true;
}

bool TranslateLabelWithDefault(const TextTable* table, platform::TextView* label, std::string_view key,
                               std::string_view defaultValue) {
  if (!label) {
    Debug::LogFremdSDK(
        platform::concat("TranslateTextWithDefault method failed for key: ", key, ". ", "null", " label is null"));
    return false;
  }
  // The default replaces only an absent key; a stored empty text blanks the label and still
  // returns true.
  label->setText(LookUpTextWithDefault(table, key, defaultValue));
  return true;
}

}  // namespace ShareModule
