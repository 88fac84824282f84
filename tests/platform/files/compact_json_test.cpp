// JSON from outside within bounds, and the compact form caches keep.
#include "platform/files/compact_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::files::fromCompact;
using platform::files::parseJsonText;
using platform::files::toCompact;

TEST(CompactJson, AValueComesBackFromItsCompactFormUnchanged) {
  const nlohmann::json value = {{"version", "1.10"}, {"Hints", {{{"message", {{"fa", "سلام"}}}}}}, {"n", -3}};
  const std::string bytes = toCompact(value);
  EXPECT_LT(bytes.size(), value.dump().size());
  EXPECT_EQ(fromCompact(bytes, {}), value);
}

TEST(CompactJson, TextsAndBytesBeyondTheLimitsAreRefusedWithAReason) {
  // The limit cases stay clear of the other limit: the 80 brackets are well under 256 bytes but
  // nest 40 deep, while the 302-character array is valid and shallow and fails on its length
  // alone.
  const struct {
    const char* what;
    std::string input;
    bool compact;
  } cases[] = {
      {"malformed text", "{\"a\": ", false},
      {"too deep", std::string(40, '[') + std::string(40, ']'), false},
      {"too long", "[" + std::string(300, ' ') + "]", false},
      {"damaged bytes", "\xdc\xff\xff", true},
      {"too deep bytes", std::string(40, '\x91') + "\xc0", true},
      {"empty bytes", "", true},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a reason left by an earlier case cannot make this one pass.
    std::string reason;
    const platform::files::JsonLimits limits{.maxBytes = 256, .maxDepth = 32};
    const auto value = c.compact ? fromCompact(c.input, limits, &reason) : parseJsonText(c.input, limits, &reason);
    EXPECT_FALSE(value) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
}

// The limit is inclusive: 32 open brackets pass and 33 fail. At 64 and 66 bytes both texts are far
// below maxBytes, so depth alone decides.
TEST(CompactJson, NestingUpToTheLimitIsRead) {
  EXPECT_TRUE(parseJsonText(std::string(32, '[') + std::string(32, ']'), {.maxBytes = 1024, .maxDepth = 32}));
  EXPECT_FALSE(parseJsonText(std::string(33, '[') + std::string(33, ']'), {.maxBytes = 1024, .maxDepth = 32}));
}

}  // namespace
