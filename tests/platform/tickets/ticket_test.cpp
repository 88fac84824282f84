// Tickets: what the backend signs reads back under its public key only,
// not after its expiry, and not after any byte of it changed; its key files.
#include "platform/tickets/ticket.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <filesystem>
#include <vector>

#include "platform/tickets/key_files.h"
#include "support/temp_folder.h"

namespace {

using namespace platform::tickets;

// Checks both sides of the expiry. With expiry 1'000'000 the ticket still reads back at 999'999
// and is refused at 1'000'000, so the second of expiry itself already counts as too late.
TEST(TicketTest, ASignedTicketReadsBackUnderItsKeyUntilItExpires) {
  const KeyPair keys = KeyPair::generate();
  const Ticket ticket{"acc-17", "Änne", 1'000'000};
  const std::string text = sign(ticket, keys.secretKey);
  ASSERT_FALSE(text.empty());
  std::string reason;
  auto back = verify(text, keys.publicKey, 999'999, &reason);
  ASSERT_TRUE(back) << reason;
  EXPECT_EQ(*back, ticket);
  EXPECT_FALSE(verify(text, keys.publicKey, 1'000'000, &reason));
  EXPECT_EQ(reason, "the ticket has expired");
  // The time is 0 here, long before the expiry, so this refusal comes from the foreign public key
  // and not from the clock.
  EXPECT_FALSE(verify(text, KeyPair::generate().publicKey, 0, &reason));
}

TEST(TicketTest, AnyChangedCharacterBreaksTheTicket) {
  const KeyPair keys = KeyPair::generate();
  const std::string text = sign({"acc-1", "Anna", 2'000'000'000}, keys.secretKey);
  for (size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    // The replacement has to differ from what stood there, or the loop would test an unchanged
    // ticket: an 'A' becomes 'B', anything else becomes 'A'.
    changed[i] = changed[i] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(verify(changed, keys.publicKey, 0)) << i;
  }
  EXPECT_FALSE(verify(text + "AA", keys.publicKey, 0));
  EXPECT_FALSE(verify(std::string(kMaxTicketTextBytes + 1, 'A'), keys.publicKey, 0));
}

// sign() reports a ticket it won't make by returning an empty string, so a caller has to test for
// that before sending the text on.
TEST(TicketTest, NamesThatAreEmptyTooLongOrNotUtf8AndAZeroNonceAreNotSigned) {
  const KeyPair keys = KeyPair::generate();
  EXPECT_TRUE(sign({"", "Anna", 1}, keys.secretKey).empty());
  EXPECT_TRUE(sign({"acc", std::string(kMaxFieldBytes + 1, 'x'), 1}, keys.secretKey).empty());
  // 0xC3 opens a two-byte UTF-8 sequence, but 0x28, a plain "(", can't continue one.
  EXPECT_TRUE(sign({"acc", "\xC3\x28", 1}, keys.secretKey).empty());
  EXPECT_TRUE(sign({"acc", "Anna", 1, Nonce{}}, keys.secretKey).empty());
  // The longest names still fit the text form the relay accepts.
  const std::string longest(kMaxFieldBytes, 'x');
  // Both names are at kMaxFieldBytes, so this is the longest text two names can lead to. If the
  // field limit grows without kMaxTicketTextBytes, the verify below starts to fail.
  const std::string text = sign({longest, longest, 2'000'000'000}, keys.secretKey);
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(verify(text, keys.publicKey, 0));
}

// A ticket whose nonce is all zeros, written and signed by hand in the
// ticket's form ("BGT2", two length-prefixed names, expiry, nonce, signature):
// the check refuses it even though the signature holds.
TEST(TicketTest, AProperlySignedTicketWithAZeroNonceIsRefused) {
  // sodium_init() returns 0 the first time, 1 when the library is already set up and -1 on
  // failure, hence "at least 0" and not "equal to 0".
  ASSERT_GE(sodium_init(), 0);
  const KeyPair keys = KeyPair::generate();
  std::vector<uint8_t> body = {'B', 'G', 'T', '2'};
  for (const std::string field : {"acc", "Anna"}) {
    // The length takes two bytes, low byte first. Both names are shorter than 256 bytes, so the
    // high byte is 0: "acc" is written as 3, 0, 'a', 'c', 'c'.
    body.push_back(static_cast<uint8_t>(field.size()));
    body.push_back(0);
    body.insert(body.end(), field.begin(), field.end());
  }
  const uint64_t expiry = 2'000'000'000;
  // Eight bytes, lowest first: 2'000'000'000 is 0x77359400, which gives 00 94 35 77 and then four
  // zeros.
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<uint8_t>(expiry >> (8 * i)));
  // Signs the body alone, appends the signature behind it and encodes the two together.
  auto textOf = [&](const std::vector<uint8_t>& unsignedBody) {
    std::vector<uint8_t> bytes = unsignedBody;
    std::array<uint8_t, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, bytes.data(), bytes.size(), keys.secretKey.data());
    bytes.insert(bytes.end(), signature.begin(), signature.end());
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length from sodium counts the closing zero byte, so the string is cut back at
    // that zero. Left in, it would be part of the ticket text.
    text.resize(text.find('\0'));
    return text;
  };
  // The two bodies differ just in the last nonce byte. As the one ending in 1 passes, the refusal
  // of the other must be due to its nonce and not to a slip in the hand-made layout.
  std::vector<uint8_t> zero = body, one = body;
  zero.insert(zero.end(), kNonceBytes, 0);
  one.insert(one.end(), kNonceBytes, 0);
  one.back() = 1;
  std::string reason;
  EXPECT_TRUE(verify(textOf(one), keys.publicKey, 0, &reason)) << reason;  // the hand-made form is right
  EXPECT_FALSE(verify(textOf(zero), keys.publicKey, 0, &reason));
  EXPECT_EQ(reason, "the ticket has no nonce");
}

// The nonce is drawn when a Ticket is built, not when it is signed: two tickets with equal names
// and expiry already differ, and signing carries the nonce through unchanged.
TEST(TicketTest, TwoTicketsForTheSamePlayerCarryDifferentNonces) {
  const KeyPair keys = KeyPair::generate();
  const Ticket first{"acc-1", "Anna", 2'000'000'000};
  const Ticket second{"acc-1", "Anna", 2'000'000'000};
  EXPECT_NE(first.nonce, second.nonce);
  EXPECT_NE(first.nonce, Nonce{});
  auto back = verify(sign(second, keys.secretKey), keys.publicKey, 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->nonce, second.nonce);
}

TEST(TicketTest, AKeyPairIsMadeOnceAndReadBackFromItsFiles) {
  TempFolder folder;
  std::string reason;
  auto made = loadOrCreateKeyPair(folder.path().string(), "ticket_signing", &reason);
  ASSERT_TRUE(made) << reason;
  // The second call finds the files of the first and must hand back the same pair. A new pair here
  // would make tickets signed earlier unreadable under the new public key.
  auto again = loadOrCreateKeyPair(folder.path().string(), "ticket_signing", &reason);
  ASSERT_TRUE(again) << reason;
  EXPECT_EQ(again->publicKey, made->publicKey);
  EXPECT_EQ(again->secretKey, made->secretKey);
  auto publicKey = readPublicKey((folder / "ticket_signing.pub").string(), &reason);
  ASSERT_TRUE(publicKey) << reason;
  EXPECT_EQ(*publicKey, made->publicKey);
  const auto secretMode = std::filesystem::status(folder / "ticket_signing.key").permissions();
  EXPECT_EQ(secretMode & std::filesystem::perms::others_read, std::filesystem::perms::none);
  EXPECT_EQ(secretMode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  // A damaged secret file is reported, not replaced.
  std::filesystem::resize_file(folder / "ticket_signing.key", 10);
  // Ten bytes are too few for a secret key, and the call fails instead of making a new pair in its
  // place.
  EXPECT_FALSE(loadOrCreateKeyPair(folder.path().string(), "ticket_signing", &reason));
}

TEST(TicketTest, KeyFilesOfTwoDifferentPairsAreReportedAndLeftAlone) {
  TempFolder mine, theirs;
  ASSERT_TRUE(loadOrCreateKeyPair(mine.path().string(), "ticket_signing"));
  ASSERT_TRUE(loadOrCreateKeyPair(theirs.path().string(), "ticket_signing"));
  // Now the folder holds its own secret key beside the public key of the other pair.
  std::filesystem::copy_file(theirs / "ticket_signing.pub", mine / "ticket_signing.pub",
                             std::filesystem::copy_options::overwrite_existing);
  std::string reason;
  EXPECT_FALSE(loadOrCreateKeyPair(mine.path().string(), "ticket_signing", &reason));
  EXPECT_NE(reason.find("do not belong together"), std::string::npos) << reason;
  // The public file is still the foreign one, so the failed load did not write a matching key over
  // it.
  EXPECT_EQ(readPublicKey((mine / "ticket_signing.pub").string()),
            readPublicKey((theirs / "ticket_signing.pub").string()));
}

}  // namespace
