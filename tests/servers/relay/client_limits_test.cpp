// The per-client buckets: messages and bytes, each with its burst and rate.
#include "servers/relay/client_limits.h"

#include <gtest/gtest.h>

namespace {

using relay_server::ClientLimits;
using relay_server::LimitSettings;

TEST(ClientLimits, LargeMessagesAreHeldByTheByteBucketWhileFewMessagesAreSent) {
  LimitSettings settings;  // 128 KiB burst, 64 KiB a second; 240 messages of burst
  ClientLimits limits(settings, 0);
  int admitted = 0;
  for (int i = 0; i < 40; ++i) admitted += limits.admit(4096, 0);
  EXPECT_EQ(admitted, 32);  // 128 KiB in 4 KiB messages, far below the message burst
  EXPECT_FALSE(limits.admit(4096, 0));
  EXPECT_TRUE(limits.admit(4096, 63));  // 63 ms bring 4 KiB back
  EXPECT_FALSE(limits.tooManyOverLimit());
}

TEST(ClientLimits, SmallMessagesAreHeldByTheMessageBucketAndComeBackWithTime) {
  LimitSettings settings;
  ClientLimits limits(settings, 1000);
  int admitted = 0;
  for (int i = 0; i < 300; ++i) admitted += limits.admit(10, 1000);
  EXPECT_EQ(admitted, 240);
  EXPECT_TRUE(limits.admit(10, 1009));  // 120 a second: one more after 8.3 ms
  EXPECT_FALSE(limits.admit(10, 1009));
}

}  // namespace
