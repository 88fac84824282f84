/*
 * Runs a table of texts through both escapings and back, then sorts mail recipients into accepted
 * and refused.
 */
#include "platform/device/url_escape.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::device;

struct EscapeCase {
  const char* text;
  const char* component;
  const char* form;
};

// Escaping works on UTF-8 bytes, not characters: ü becomes the two escapes %C3%BC. In these rows
// the two forms differ only for a space, %20 in a component and + in a form, so unescape takes a
// flag for which one it reads.
TEST(UrlEscape, OnlyUnreservedCharactersStayAndEveryTextDecodesBack) {
  const EscapeCase cases[] = {
      {"aZ09-._~", "aZ09-._~", "aZ09-._~"},
      {"a b", "a%20b", "a+b"},
      {"+&#?/=%@", "%2B%26%23%3F%2F%3D%25%40", "%2B%26%23%3F%2F%3D%25%40"},
      {"ü你", "%C3%BC%E4%BD%A0", "%C3%BC%E4%BD%A0"},
      {"", "", ""},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(escapeComponent(c.text), c.component) << c.text;
    EXPECT_EQ(escapeForm(c.text), c.form) << c.text;
    EXPECT_EQ(unescape(c.component, false), c.text);
    EXPECT_EQ(unescape(c.form, true), c.text);
  }
  // Incomplete escapes stay as they are: one digit, no hex digits, nothing after the sign.
  EXPECT_EQ(unescape("%4 %zz %", false), "%4 %zz %");
  EXPECT_EQ(withoutControlCharacters("a\nb\x7f\tc"), "abc");
}

TEST(UrlEscape, AMailRecipientIsOnePlainAddress) {
  for (const char* good : {"a@b.org", "first.last+tag@mail.example.org"}) EXPECT_TRUE(isMailRecipient(good)) << good;
  for (const char* bad : {"", "a", "@b.org", "a@", "a@@b.org", "a@b@c.org", "a b@c.org", "a@b.org?cc=x", "a@b.org&x",
                          "a@b.org#x", "%41@b.org", "a,b@c.org", "a@b.org\n"})
    EXPECT_FALSE(isMailRecipient(bad)) << bad;
}

}  // namespace
