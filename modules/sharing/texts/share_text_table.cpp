/*
 * Builds key-to-text tables from packaged XML resources. LoadTextResource composes the resource
 * name and reads it, AddEntriesFromText parses it, and one of two collectors, chosen by the reader
 * setting, cleans the texts and stores them. When the wanted language cannot be read, the whole
 * table comes from "en" instead.
 */
#include "modules/sharing/texts/share_text_table.h"

#include <vector>

#include "config/debug.h"
#include "platform/base/format.h"
#include "platform/files/resources.h"

namespace ShareModule {
namespace {

// Storing goes through here for both readers, so the first text of a key wins in either case.
void add(TextTable& table, std::string key, std::string text) {
  if (table.contains(key)) {
    Debug::LogWarning("Share text key " + key + " comes again; its first text is kept");
    return;
  }
  table.emplace(std::move(key), std::move(text));
}

// An element is pushed before its children are visited, which gives document order and so decides
// which duplicate counts as first. The pointers refer into the document, which must outlive the
// list.
void collectStrings(const platform::xml::Element& element, std::vector<const platform::xml::Element*>& found) {
  if (element.name == "string") found.push_back(&element);
  for (const platform::xml::Element& child : element.children) collectStrings(child, found);
}

}  // namespace

std::string CleanShareText(std::string_view text) {
  return platform::replaceAll(platform::replaceAll(std::string(text), "\\\"", "\""), "\\'", "'");
}

std::string CleanSocialText(std::string_view text) { return platform::replaceAll(CleanShareText(text), "&amp;", "&"); }

void AddLightEntries(const platform::xml::Document& document, TextTable& table, const TextReading& reading) {
  for (const platform::xml::Element& node : document.root.children) {
    std::string key = node.attribute("name");
    // An empty clean function leaves the text as read; calling it unchecked would throw.
    std::string text = reading.clean ? reading.clean(node.text) : node.text;
    // Logging has to come before the add, which moves key and text away.
    if (reading.debugLog) Debug::Log("Language node: key: " + key + " value: " + text);
    add(table, std::move(key), std::move(text));
  }
}

void AddStandardEntries(const platform::xml::Document& document, TextTable& table, const TextReading& reading) {
  std::vector<const platform::xml::Element*> strings;
  collectStrings(document.root, strings);
  if (reading.debugLog) Debug::Log("Language count: " + std::to_string(strings.size()));
  for (const platform::xml::Element* element : strings) {
    std::string key = element->attribute("name");
    std::string text = reading.clean ? reading.clean(element->text) : element->text;
    if (reading.debugLog) Debug::Log("LanguageElement: key" + key + " value: " + text);
    add(table, std::move(key), std::move(text));
  }
}

bool AddEntriesFromText(std::string_view xmlText, std::string_view resourceName, TextTable& table,
                        const TextReading& reading) {
  std::string reason;
  // The same flag picks the parser here and the collector below; the two choices must stay paired.
  const auto reader = reading.lightXml ? platform::xml::Reader::Lightweight : platform::xml::Reader::Standard;
  const std::optional<platform::xml::Document> document = platform::xml::parse(xmlText, reader, &reason);
  // Parsing is complete before anything is added, so a failure leaves the table as it was.
  if (!document) {
    Debug::LogWarning(std::string("Text resource ") + std::string(resourceName) + " does not parse: " + reason);
    return false;
  }
  if (reading.lightXml) AddLightEntries(*document, table, reading);
  else AddStandardEntries(*document, table, reading);
  return true;
}

TextTable LoadTextResource(const platform::files::Resources* resources, std::string_view folder, std::string_view code,
                           std::string_view suffix, const TextReading& reading, std::string* usedCode) {
  auto tryCode = [&](std::string_view tried, TextTable& table) {
    // No separator is inserted: folder "texts/", code "de" and suffix "_strings" give
    // "texts/de_strings", so the folder must bring its own slash.
    const std::string name = std::string(folder) + std::string(tried) + std::string(suffix);
    std::optional<std::string> text = resources ? resources->readText(name) : std::nullopt;
    if (!text) {
      Debug::LogWarning(name + " resource is missing.");
      return false;
    }
    return AddEntriesFromText(*text, name, table, reading);
  };
  TextTable table;
  // Success means the resource parsed, even if it held no entries. Keys absent from it are not
  // filled in from "en".
  if (tryCode(code, table)) {
    if (usedCode) *usedCode = std::string(code);
    return table;
  }
  table.clear();
  // A failed "en" is not tried a second time.
  if (code != "en") {
    Debug::LogWarning(std::string("Reading the texts of en in place of ") + std::string(code));
    if (tryCode("en", table)) {
      if (usedCode) *usedCode = "en";
      return table;
    }
  }
  // An empty usedCode tells a total failure apart from a resource that parsed without entries.
  if (usedCode) usedCode->clear();
  return {};
}

}  // namespace ShareModule
