/*
 * Stateless checks on text that came from a document; none depends on another having been called
 * first. The two address checks share HasSpaceOrControl and HostOf, which cuts the host out of
 * what follows the scheme. The name check walks a path part by part, and PlainText walks UTF-8 one
 * character at a time.
 */
#include "modules/crosspromo/crosspromo_rules.h"

namespace RidAzuroModule::Logic {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The host part of an address after its scheme ("" when there is none).
std::string_view HostOf(std::string_view rest) {
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  // Without this, "localhost:1@other" would be cut at its first colon and pass as "localhost".
  if (authority.find('@') != std::string_view::npos) return {};  // no user parts
  // A bracketed IPv6 host holds colons itself, so it ends at the bracket: "[::1]:8080" gives
  // "[::1]". An unclosed bracket gives no host.
  if (StartsWith(authority, "[")) {
    const std::size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string_view{} : authority.substr(0, close + 1);
  }
  return authority.substr(0, authority.find(':'));
}

bool HasSpaceOrControl(std::string_view url) {
  for (const char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return true;
  return false;
}

}  // namespace

bool CrossPromoRules::IsFetchableUrl(std::string_view url) {
  if (HasSpaceOrControl(url)) return false;
  if (StartsWith(url, "https://")) return !HostOf(url.substr(8)).empty();
  if (!StartsWith(url, "http://")) return false;
  // The port is already gone here, and the comparison is exact, so "LOCALHOST" is refused.
  const std::string_view host = HostOf(url.substr(7));
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool CrossPromoRules::IsStoreLink(std::string_view url) {
  return !HasSpaceOrControl(url) && StartsWith(url, "https://") && !HostOf(url.substr(8)).empty();
}

bool CrossPromoRules::IsPlainRelativeName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  std::size_t partStart = 0;
  // Runs one step past the end so that the last part is checked like the others; "a/" therefore
  // fails on its empty last part.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(partStart, i - partStart);
      if (part.empty() || part == "." || part == "..") return false;
      partStart = i + 1;
      continue;
    }
    const char c = name[i];
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  // Catches dots inside a longer part, such as "a..b", which the loop lets through.
  return name.find("..") == std::string_view::npos;
}

std::string CrossPromoRules::PlainText(std::string_view text) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || i + length > text.size()) return {};
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {};
    const bool control = length == 1 ? (lead < 0x20 || lead == 0x7f)
                                     : (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);
    if (!control) {
      // Bytes after the cut are not examined, so broken UTF-8 there does not empty the result.
      if (characters == kMostTextCharacters) break;
      out.append(text.substr(i, length));
      ++characters;
    }
    i += length;
  }
  return out;
}

}  // namespace RidAzuroModule::Logic
