#pragma once
// The key-to-text tables of the sharing module, read from packaged XML
// resources: entries with a "name" attribute (the key) and the text as
// content. The lightweight reader takes every child of the root element,
// whatever its name; the standard reader every element named "string", at
// any depth, in document order. A key that comes again is logged and its
// first text kept; reading goes on.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/xml/xml_reader.h"

namespace platform::files {
class Resources;
}

namespace ShareModule {

using TextTable = std::map<std::string, std::string>;
using TextCleaner = std::function<std::string(std::string_view)>;

// Backslash-quote becomes a quote, backslash-apostrophe an apostrophe.
std::string CleanShareText(std::string_view text);
// As CleanShareText, then "&amp;" becomes "&".
std::string CleanSocialText(std::string_view text);

struct TextReading {
  bool lightXml = true;   // the lightweight reader, else the standard one
  bool debugLog = false;  // log every entry read
  TextCleaner clean = CleanShareText;
};

// Adds the entries of a document read with the lightweight reader.
void AddLightEntries(const platform::xml::Document& document, TextTable& table, const TextReading& reading);
// Adds the entries of a document read with the standard reader.
void AddStandardEntries(const platform::xml::Document& document, TextTable& table, const TextReading& reading);

// Parses a resource's text with the chosen reader and adds its entries;
// false (logged with the name and the reason) when it does not parse.
bool AddEntriesFromText(std::string_view xmlText, std::string_view resourceName, TextTable& table,
                        const TextReading& reading);

// The table of folder + code + suffix; a missing or broken resource is
// logged and the code "en" read in its place (logged); both missing leave
// the table empty. usedCode (when given) receives the code read.
TextTable LoadTextResource(const platform::files::Resources* resources, std::string_view folder, std::string_view code,
                           std::string_view suffix, const TextReading& reading, std::string* usedCode = nullptr);

}  // namespace ShareModule
