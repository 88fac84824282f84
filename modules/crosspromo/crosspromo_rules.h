#pragma once
// What the cross-promotion module accepts from a downloaded document: the
// addresses it fetches from, the names it stores under, the links it opens,
// the texts it shows and the size limits.
#include <cstddef>
#include <string>
#include <string_view>

namespace RidAzuroModule::Logic {

struct CrossPromoRules {
  static constexpr std::size_t kMostDocumentBytes = 256u * 1024;  // a configuration or recommendation document
  static constexpr std::size_t kMostImageBytes = 1024u * 1024;    // one icon or star picture
  static constexpr int kMostImageSide = 1024;                     // pixels a side
  static constexpr std::size_t kMostListedFiles = 32;             // files of one pass
  static constexpr std::size_t kMostTextCharacters = 200;         // a shown text, in characters

  // A document or file may come from here: https, or http from a loopback address.
  static bool IsFetchableUrl(std::string_view url);
  // A store page or rating address the panel may open: https with a host.
  static bool IsStoreLink(std::string_view url);
  // A listed path or image name: letters, digits, "-", "_", "." in parts joined by single "/",
  // no "..", no empty part, no scheme, at most 200 bytes.
  static bool IsPlainRelativeName(std::string_view name);
  // A document text as the panel shows it: control characters dropped, cut to
  // kMostTextCharacters characters (never inside a character), broken UTF-8 refused (empty).
  static std::string PlainText(std::string_view text);
};

}  // namespace RidAzuroModule::Logic
