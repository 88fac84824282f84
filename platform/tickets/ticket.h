#pragma once
// Connection tickets: a short-lived statement, signed by the backend with its
// Ed25519 key, of who a player is (account id and display name) and until when.
//
//   auto keys = tickets::KeyPair::generate();
//   std::string text = tickets::sign({"acc-17", "Anna", now + 300}, keys.secretKey);
//   auto who = tickets::verify(text, keys.publicKey, now, &reason);   // none when forged or expired
//
// The text form is URL-safe base64 (no padding) of: "BGT2", account id and
// display name each as a 16-bit little-endian byte count and UTF-8 bytes, the
// expiry as 64-bit little-endian Unix seconds, the 16-byte nonce, then the
// 64-byte signature over everything before it. It travels in JSON and in the
// relay's hello message. The relay lets each nonce in once (ticket_checker.h).
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace platform::tickets {

inline constexpr size_t kPublicKeyBytes = 32;
inline constexpr size_t kSecretKeyBytes = 64;
inline constexpr size_t kNonceBytes = 16;
// Longest account id and display name a ticket carries, in bytes.
inline constexpr size_t kMaxFieldBytes = 128;
// Longest text form accepted before any decoding.
inline constexpr size_t kMaxTicketTextBytes = 512;

using PublicKey = std::array<uint8_t, kPublicKeyBytes>;
using SecretKey = std::array<uint8_t, kSecretKeyBytes>;
using Nonce = std::array<uint8_t, kNonceBytes>;

// 128 fresh bits from the system's random source; all zero only when libsodium cannot start.
Nonce newNonce();

struct Ticket {
  std::string accountId;
  std::string displayName;
  int64_t expiresAt = 0;     // Unix seconds
  Nonce nonce = newNonce();  // tells this ticket from every other one

  bool operator==(const Ticket&) const = default;
};

struct KeyPair {
  PublicKey publicKey{};
  SecretKey secretKey{};
  // A fresh key pair from the system's random source.
  static KeyPair generate();
};

// Signs the ticket; empty when a name is empty, too long or not UTF-8, or the nonce is all zero.
std::string sign(const Ticket& ticket, const SecretKey& secretKey);

// The ticket the text holds when its signature checks with the key and it has
// not expired at `now` (Unix seconds); none with the reason otherwise.
std::optional<Ticket> verify(const std::string& text, const PublicKey& publicKey, int64_t now,
                             std::string* reason = nullptr);

// The current Unix time in seconds.
int64_t unixNow();

}  // namespace platform::tickets
