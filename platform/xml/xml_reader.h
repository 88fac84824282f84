#pragma once
// Reads an XML document into a small tree of elements, with one of two
// readers: the lightweight one keeps texts as written (no character or entity
// references decoded, CDATA and processing instructions dropped), the
// standard one decodes the predefined and numeric references and keeps CDATA
// text. Neither reads a DTD: a DOCTYPE is skipped, no entity is declared or
// expanded, nothing outside the text is fetched. A document larger than
// kMaxBytes or nested deeper than kMaxDepth is refused.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::xml {

enum class Reader { Lightweight, Standard };

struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // the element's own text pieces, joined
  std::vector<Element> children;

  // The value of an attribute; empty when the element has none of that name.
  std::string attribute(std::string_view attributeName) const;
};

struct Document {
  Element root;
};

inline constexpr std::size_t kMaxBytes = 4u << 20;
inline constexpr int kMaxDepth = 64;

// The parsed document; nothing, with the reason, when the text is not
// well-formed XML, has no root element or is beyond the limits.
std::optional<Document> parse(std::string_view text, Reader reader, std::string* reason = nullptr);

}  // namespace platform::xml
