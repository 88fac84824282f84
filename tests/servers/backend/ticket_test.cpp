/*
 * Signs tickets with a key made anew for each test and checks what the verifying side returns: an
 * empty string for an accepted ticket, otherwise the reason for the refusal. checkTicket judges
 * the text, key and time it is handed, while TicketChecker also remembers what it accepted. The
 * clock is a constant, so expiry comes from offsets to it.
 */
#include "servers/backend/ticket.h"

#include <gtest/gtest.h>

#include "servers/backend/crypto.h"

using namespace backend;

namespace {

class Tickets : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(initialiseCrypto());
    key = newSigningKey();
  }
  SigningKey key;
  const std::int64_t now = 1'800'000'000;
};

TEST_F(Tickets, AValidTicketGivesBackItsClaims) {
  const std::string ticket = signTicket(key, {"ABCDEF0123456789", "Anna \xE2\x98\x85", now + 60, {}});
  TicketClaims claims;
  EXPECT_EQ(checkTicket(key.publicKey, ticket, now, claims), "");
  EXPECT_EQ(claims.accountId, "ABCDEF0123456789");
  EXPECT_EQ(claims.displayName, "Anna \xE2\x98\x85");
  EXPECT_EQ(claims.expires, now + 60);
  EXPECT_EQ(claims.nonce.size(), 16u);
}

TEST_F(Tickets, ForgedExpiredAndAlteredTicketsAreRefused) {
  TicketClaims claims;
  const std::string ticket = signTicket(key, {"A1", "Anna", now + 60, {}});
  EXPECT_EQ(checkTicket(newSigningKey().publicKey, ticket, now, claims), "bad ticket signature");
  // The expiry second itself is too late: expires is now + 60, and the check at now + 60 refuses.
  EXPECT_EQ(checkTicket(key.publicKey, ticket, now + 60, claims), "ticket expired");
  // Another payload under the old signature.
  const std::string other = signTicket(key, {"B2", "Bert", now + 60, {}});
  // B2's payload before A1's dot and signature: the shape is valid, so the refusal has to come
  // from the signature.
  const std::string spliced = other.substr(0, other.find('.')) + ticket.substr(ticket.find('.'));
  EXPECT_EQ(checkTicket(key.publicKey, spliced, now, claims), "bad ticket signature");
  for (const std::string& bad : std::vector<std::string>{"", "no-dot", "a.b", "!!!.???", std::string(5000, 'a') + ".b"})
    EXPECT_EQ(checkTicket(key.publicKey, bad, now, claims), "malformed ticket")
        << bad.substr(0, 20);
}

TEST_F(Tickets, ACheckerRefusesATicketItHasSeen) {
  TicketChecker checker(key.publicKey);
  TicketClaims claims;
  const std::string first = signTicket(key, {"A1", "Anna", now + 60, {}});
  // The claims equal the first ticket's; the nonce, left empty here and filled in by signTicket,
  // tells the two apart.
  const std::string second = signTicket(key, {"A1", "Anna", now + 60, {}});
  EXPECT_EQ(checker.accept(first, now, claims), "");
  EXPECT_EQ(checker.accept(first, now + 1, claims), "ticket already used");
  EXPECT_EQ(checker.accept(second, now + 1, claims), "");  // a fresh ticket of the same player
}

}  // namespace
