/*
 * Runs the same parse function with both of its readers, which give an optional document and, on
 * refusal, a reason. One document shows where the two differ: in references and CDATA. The limits,
 * the broken documents and the DTD then go through both readers, which must behave alike.
 */
#include "platform/xml/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::xml::parse;
using platform::xml::Reader;

TEST(XmlReader, TheLightweightReaderKeepsTextAsWrittenAndTheStandardOneDecodesIt) {
  const char* text = "<r a=\"1&amp;2\"><s n=\"k\">x &amp; &#65; <![CDATA[<raw>]]> y</s><!-- note --><?pi x?></r>";
  const auto light = parse(text, Reader::Lightweight);
  const auto standard = parse(text, Reader::Standard);
  ASSERT_TRUE(light && standard);
  // The CDATA section is dropped, which leaves the spaces from both its sides next to each other.
  EXPECT_EQ(light->root.children.at(0).text, "x &amp; &#65;  y");
  EXPECT_EQ(standard->root.children.at(0).text, "x & A <raw> y");
  EXPECT_EQ(standard->root.attribute("a"), "1&2");
  EXPECT_EQ(standard->root.attribute("missing"), "");
  // The comment and the processing instruction do not count as children.
  EXPECT_EQ(standard->root.children.size(), 1u);
}

TEST(XmlReader, BrokenOversizedOrTooDeepDocumentsAreRefusedWithAReason) {
  std::string deep;
  for (int i = 0; i < platform::xml::kMaxDepth + 1; ++i) deep += "<a>";
  for (int i = 0; i < platform::xml::kMaxDepth + 1; ++i) deep += "</a>";
  std::string justDeepEnough;
  for (int i = 0; i < platform::xml::kMaxDepth; ++i) justDeepEnough += "<a>";
  for (int i = 0; i < platform::xml::kMaxDepth; ++i) justDeepEnough += "</a>";
  // The content alone has kMaxBytes bytes, so the 7 bytes of the tags take the document over the
  // limit.
  const std::string huge = "<r>" + std::string(platform::xml::kMaxBytes, 'x') + "</r>";
  struct Case {
    std::string text;
    const char* reason;  // nullptr: read
  };
  // Each fragment has to appear in the reasons of both readers, so their wording must agree that
  // far.
  const Case cases[] = {{"", "No document"}, {"<r>", "mismatch"}, {"<r></s>", "mismatch"},  {"text", "No document"},
                        {deep, "nested"},    {huge, "larger"},    {justDeepEnough, nullptr}};
  for (Reader reader : {Reader::Lightweight, Reader::Standard})
    for (const Case& c : cases) {
      std::string reason;
      const auto document = parse(c.text, reader, &reason);
      EXPECT_EQ(document.has_value(), c.reason == nullptr) << c.text.substr(0, 20) << ": " << reason;
      if (c.reason) {
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
      }
    }
}

TEST(XmlReader, ADtdIsSkippedAndItsEntitiesAreNeverExpanded) {
  const char* text = "<!DOCTYPE r [<!ENTITY e \"EXPANDED\"><!ENTITY f SYSTEM \"file:///etc/hostname\">]><r>&e;&f;</r>";
  for (Reader reader : {Reader::Lightweight, Reader::Standard}) {
    const auto document = parse(text, reader);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root.text.find("EXPANDED"), std::string::npos);
    // Even the reader that decodes &amp; leaves both references as text, the one whose value is
    // declared in the document and the one that names a file.
    EXPECT_EQ(document->root.text, "&e;&f;");
  }
}

}  // namespace
