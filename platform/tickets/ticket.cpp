/*
 * Turns a ticket into signed text and back. sign() lays the fields out as bytes, appends a
 * signature over them and encodes the whole as base64. verify() undoes this in reverse and trusts
 * no field until the signature has checked. Both apply the same rules to names and nonces, and
 * both refuse to work when libsodium has not started.
 */
#include "platform/tickets/ticket.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <vector>

#include "platform/lockstep/bit_stream.h"

namespace platform::tickets {
namespace {

constexpr char kMagic[4] = {'B', 'G', 'T', '2'};
constexpr int kBase64Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

// sodium_init() returns 0 at first start, 1 when already started and -1 on failure, hence the >=
// 0. The static keeps the first answer for the whole run.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool usableField(const std::string& field) {
  return !field.empty() && field.size() <= kMaxFieldBytes &&
         lockstep::isValidUtf8({reinterpret_cast<const uint8_t*>(field.data()), field.size()});
}

// Low byte first: "acc-17" is written as 06 00 and then its six bytes. The count fits 16 bits
// because sign() has checked the field with usableField() before.
void putField(std::vector<uint8_t>& out, const std::string& field) {
  out.push_back(static_cast<uint8_t>(field.size() & 0xFF));
  out.push_back(static_cast<uint8_t>(field.size() >> 8));
  out.insert(out.end(), field.begin(), field.end());
}

// Reads one field and moves `in` past it. On false `in` is unchanged.
bool takeField(std::span<const uint8_t>& in, std::string& field) {
  if (in.size() < 2) return false;
  const size_t size = in[0] | size_t{in[1]} << 8;
  // The subtraction cannot wrap, since at least two bytes are known to be there.
  if (size > kMaxFieldBytes || in.size() - 2 < size) return false;
  field.assign(reinterpret_cast<const char*>(in.data() + 2), size);
  in = in.subspan(2 + size);
  return true;
}

std::optional<Ticket> refuse(std::string* reason, const char* why) {
  if (reason) *reason = why;
  return std::nullopt;
}

// All zero is what newNonce() leaves when the random source did not start, so it counts as no
// nonce.
bool usableNonce(const Nonce& nonce) {
  return std::any_of(nonce.begin(), nonce.end(), [](uint8_t byte) { return byte != 0; });
}

}  // namespace

Nonce newNonce() {
  Nonce nonce{};
  if (sodiumReady()) randombytes_buf(nonce.data(), nonce.size());
  return nonce;
}

KeyPair KeyPair::generate() {
  KeyPair keys;
  if (sodiumReady()) crypto_sign_keypair(keys.publicKey.data(), keys.secretKey.data());
  return keys;
}

std::string sign(const Ticket& ticket, const SecretKey& secretKey) {
  if (!sodiumReady() || !usableField(ticket.accountId) || !usableField(ticket.displayName) ||
      !usableNonce(ticket.nonce))
    return {};
  std::vector<uint8_t> body(kMagic, kMagic + 4);
  putField(body, ticket.accountId);
  putField(body, ticket.displayName);
  const auto expiry = static_cast<uint64_t>(ticket.expiresAt);
  // The byte order is fixed by shifting, so the text does not depend on the machine. verify()
  // reads it back with the same shifts.
  for (int i = 0; i < 8; ++i) body.push_back(static_cast<uint8_t>(expiry >> (8 * i)));
  body.insert(body.end(), ticket.nonce.begin(), ticket.nonce.end());
  std::array<uint8_t, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr, body.data(), body.size(), secretKey.data());
  body.insert(body.end(), signature.begin(), signature.end());
  // The encoded length counts the closing zero byte that libsodium writes; the resize below cuts
  // it off again.
  std::string text(sodium_base64_encoded_len(body.size(), kBase64Variant), '\0');
  sodium_bin2base64(text.data(), text.size(), body.data(), body.size(), kBase64Variant);
  text.resize(text.find('\0'));
  return text;
}

std::optional<Ticket> verify(const std::string& text, const PublicKey& publicKey, int64_t now, std::string* reason) {
  if (!sodiumReady()) return refuse(reason, "the signature library did not start");
  // The longest ticket is 4 + 2 * 130 + 24 + 64 = 352 bytes, which makes 470 characters, so the
  // limit refuses nothing that sign() makes.
  if (text.empty() || text.size() > kMaxTicketTextBytes) return refuse(reason, "the ticket is empty or too long");
  std::vector<uint8_t> bytes(text.size());
  size_t length = 0;
  // With no end pointer given, libsodium fails on text it cannot read to the end, so trailing
  // characters are refused too.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        kBase64Variant) != 0)
    return refuse(reason, "the ticket is not base64");
  bytes.resize(length);
  // Keeps the subtraction below from wrapping and leaves at least the four bytes that the magic is
  // compared with.
  if (bytes.size() < 4 + crypto_sign_BYTES) return refuse(reason, "the ticket is too short");
  const size_t bodySize = bytes.size() - crypto_sign_BYTES;
  if (crypto_sign_verify_detached(bytes.data() + bodySize, bytes.data(), bodySize, publicKey.data()) != 0)
    return refuse(reason, "the ticket's signature does not check");
  std::span<const uint8_t> in(bytes.data(), bodySize);
  if (!std::equal(kMagic, kMagic + 4, in.begin())) return refuse(reason, "the ticket has an unknown form");
  in = in.subspan(4);
  Ticket ticket;
  // Exactly 24 bytes must remain, expiry and nonce, so a body with extra bytes at its end is
  // refused.
  if (!takeField(in, ticket.accountId) || !takeField(in, ticket.displayName) || in.size() != 8 + kNonceBytes)
    return refuse(reason, "the ticket's fields do not read back");
  uint64_t expiry = 0;
  for (int i = 0; i < 8; ++i) expiry |= uint64_t{in[i]} << (8 * i);
  ticket.expiresAt = static_cast<int64_t>(expiry);
  std::copy(in.begin() + 8, in.end(), ticket.nonce.begin());
  if (!usableField(ticket.accountId) || !usableField(ticket.displayName))
    return refuse(reason, "the ticket's names are empty or not UTF-8");
  if (!usableNonce(ticket.nonce)) return refuse(reason, "the ticket has no nonce");
  // A ticket is already expired in the second it names. TicketChecker relies on this when it
  // forgets nonces whose expiry is <= now.
  if (ticket.expiresAt <= now) return refuse(reason, "the ticket has expired");
  return ticket;
}

int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace platform::tickets
