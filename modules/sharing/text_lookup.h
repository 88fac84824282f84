#pragma once
// Looking up a share text by key and putting it into a label, with the log
// lines of a failed lookup; shared by the share-text manager and the share
// service, which keep tables of their own.
#include <string>
#include <string_view>

#include "modules/sharing/texts/share_text_table.h"

namespace platform {
class TextView;
}

namespace ShareModule {

// The text of a key, or the empty text (logged) when the table has none.
std::string LookUpText(const TextTable* table, std::string_view key);
// The text of a key, or defaultValue (logged) when the table has none.
std::string LookUpTextWithDefault(const TextTable* table, std::string_view key, std::string_view defaultValue);
// Writes the text into the label; false (logged) when it is empty or there is no label.
bool TranslateLabel(const TextTable* table, platform::TextView* label, std::string_view key);
// Writes the text or the default into the label; false (logged) without a label.
bool TranslateLabelWithDefault(const TextTable* table, platform::TextView* label, std::string_view key,
                               std::string_view defaultValue);

}  // namespace ShareModule
