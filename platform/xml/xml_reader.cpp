/*
 * Parses a text with pugixml and copies the result into the caller's own tree, so nothing of
 * pugixml outlives the call. parse() checks the size first, picks the options for the reader, and
 * hands the root to copy(), which recurses and enforces the depth limit. Refusals fill the
 * optional reason through fail().
 */
#include "platform/xml/xml_reader.h"

#include <pugixml.hpp>

namespace platform::xml {
namespace {

bool fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return false;
}

// Copies one element and its children; false when the nesting goes beyond the limit.
bool copy(const pugi::xml_node& from, Element& to, int depth, std::string* reason) {
  if (depth > kMaxDepth) return fail(reason, "nested deeper than " + std::to_string(kMaxDepth) + " elements");
  to.name = from.name();
  for (const pugi::xml_attribute& attribute : from.attributes())
    to.attributes.emplace_back(attribute.name(), attribute.value());
  for (const pugi::xml_node& child : from.children()) {
    // Text on both sides of a child is joined with nothing between: "x", a child element, then "y"
    // gives "xy". Other node types are skipped.
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      to.text += child.value();
    } else if (child.type() == pugi::node_element) {
      // The child is built in place; the reference from back() stays valid because the recursion
      // grows only the child's own list.
      to.children.emplace_back();
      if (!copy(child, to.children.back(), depth + 1, reason)) return false;
    }
  }
  return true;
}

}  // namespace

std::string Element::attribute(std::string_view attributeName) const {
  for (const auto& [name, value] : attributes)
    if (name == attributeName) return value;
  return {};
}

std::optional<Document> parse(std::string_view text, Reader reader, std::string* reason) {
  if (text.size() > kMaxBytes) {
    fail(reason, "larger than " + std::to_string(kMaxBytes) + " bytes");
    return std::nullopt;
  }
  // No parse_doctype: a DTD is skipped unread, so no entity can be declared.
  const unsigned options = reader == Reader::Lightweight
                               ? pugi::parse_minimal | pugi::parse_wconv_attribute | pugi::parse_eol
                               : pugi::parse_default & ~pugi::parse_doctype;
  pugi::xml_document parsed;
  const pugi::xml_parse_result result = parsed.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!result) {
    fail(reason, std::string(result.description()) + " at byte " + std::to_string(result.offset));
    return std::nullopt;
  }
  const pugi::xml_node root = parsed.document_element();
  if (!root) {
    fail(reason, "no root element");
    return std::nullopt;
  }
  Document document;
  // The root counts as depth 1, so 64 nested elements pass and a 65th is refused.
  if (!copy(root, document.root, 1, reason)) return std::nullopt;
  return document;
}

}  // namespace platform::xml
