// The relay's ticket check: a good ticket is let in once; forged, expired,
// garbled and replayed ones are refused, and what it remembers ends with the
// tickets' lifetimes, even when the clock is set back.
#include "platform/tickets/ticket_checker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace platform::tickets;

constexpr int64_t kNow = 1'800'000'000;

class TicketCheckerTest : public ::testing::Test {
 protected:
  std::string ticketFor(const std::string& name, int64_t lifetime = 300) {
    return sign({"account-" + name, name, kNow + lifetime}, keys.secretKey);
  }
  KeyPair keys = KeyPair::generate();
  TicketChecker checker{keys.publicKey};
};

TEST_F(TicketCheckerTest, AGoodTicketIsLetInOnceAndItsReplayIsRefused) {
  const std::string text = ticketFor("Anna");
  std::string reason;
  auto first = checker.accept(text, kNow, &reason);
  ASSERT_TRUE(first) << reason;
  EXPECT_EQ(first->displayName, "Anna");
  EXPECT_EQ(first->accountId, "account-Anna");
  EXPECT_FALSE(checker.accept(text, kNow + 1, &reason));
  EXPECT_EQ(reason, "the ticket has been used before");
  // A fresh ticket for the same player is a new ticket.
  EXPECT_TRUE(checker.accept(ticketFor("Anna"), kNow + 1, &reason)) << reason;
}

TEST_F(TicketCheckerTest, TicketsThatDoNotCheckAreRefusedAndNotRemembered) {
  const KeyPair other = KeyPair::generate();
  const Ticket stolen{"account-Anna", "Anna", kNow + 300};
  std::string resigned = sign(stolen, other.secretKey);
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"signed by another key", resigned, "the ticket's signature does not check"},
      {"expired", ticketFor("Late", -1), "the ticket has expired"},
      {"expiring this second", ticketFor("Late", 0), "the ticket has expired"},
      {"not base64", "hello!", "the ticket is not base64"},
      {"too short", "aGVsbG8", "the ticket is too short"},
      {"empty", "", "the ticket is empty or too long"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(checker.accept(c.text, kNow, &reason)) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
  }
  EXPECT_EQ(checker.remembered(), 0u);
  // The real ticket of the same nonce is still let in: a forgery does not use it up.
  std::string reason;
  EXPECT_TRUE(checker.accept(sign(stolen, keys.secretKey), kNow, &reason)) << reason;
}

TEST_F(TicketCheckerTest, ATicketIsForgottenOnceItHasExpiredAndStaysRefused) {
  const std::string shortLived = ticketFor("Anna", 10);
  ASSERT_TRUE(checker.accept(shortLived, kNow));
  ASSERT_TRUE(checker.accept(ticketFor("Ben", 100), kNow));
  EXPECT_EQ(checker.remembered(), 2u);
  std::string reason;
  EXPECT_FALSE(checker.accept(shortLived, kNow + 10, &reason));
  EXPECT_EQ(reason, "the ticket has expired");
  EXPECT_EQ(checker.remembered(), 1u);
  // A clock set back afterwards does not let the forgotten ticket in again.
  EXPECT_FALSE(checker.accept(shortLived, kNow, &reason));
  EXPECT_EQ(reason, "the ticket has expired");
}

}  // namespace

namespace {

class KeptTickets : public TicketCheckerTest {
 protected:
  void SetUp() override {
    const char* base = std::getenv("BG_DATA_DIR");
    folder = std::filesystem::path(base ? base : "/tmp") /
             ("kept-tickets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder);
    file = (folder / "used_tickets").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  std::string file;
};

TEST_F(KeptTickets, AUsedTicketStaysRefusedAfterARestartUntilItExpires) {
  const std::string used = ticketFor("Anna", 300), shortLived = ticketFor("Ben", 10), unused = ticketFor("Cleo");
  {
    TicketChecker first(keys.publicKey);
    ASSERT_TRUE(first.keepIn(file, kNow));
    ASSERT_TRUE(first.accept(used, kNow));
    ASSERT_TRUE(first.accept(shortLived, kNow));
  }
  std::ofstream(file, std::ios::app) << "17999";  // a line cut short by a crash
  TicketChecker restarted(keys.publicKey);
  ASSERT_TRUE(restarted.keepIn(file, kNow + 20));
  EXPECT_EQ(restarted.remembered(), 1u);  // Ben's has expired
  std::string reason;
  EXPECT_FALSE(restarted.accept(used, kNow + 20, &reason));
  EXPECT_EQ(reason, "the ticket has been used before");
  EXPECT_TRUE(restarted.accept(unused, kNow + 20, &reason)) << reason;
}

TEST_F(KeptTickets, AFolderThatCannotBeWrittenIsTold) {
  TicketChecker checker(keys.publicKey);
  std::string reason;
  EXPECT_FALSE(checker.keepIn((folder / "missing" / "used_tickets").string(), kNow, &reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
