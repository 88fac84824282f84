#pragma once
// Relay tickets: after a login the backend signs who the player is, and the
// relay checks it with the backend's public key ("ticket-public.key").
//
// Format, version 1: base64url(payload) "." base64url(signature), both
// without padding. The payload is compact JSON
//   {"v":1,"id":"<account id>","name":"<display name>","exp":<unix seconds>,"nonce":"<16 hex>"}
// and the signature is Ed25519 (crypto_sign_detached) over the payload bytes
// exactly as they stand in the ticket. The nonce lets a relay refuse a
// ticket it has already seen.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "servers/backend/signing.h"

namespace backend {

struct TicketClaims {
  std::string accountId;
  std::string displayName;
  std::int64_t expires = 0;  // unix seconds
  std::string nonce;
};

// Signs a ticket for the claims (a fresh nonce is drawn when it is empty).
std::string signTicket(const SigningKey& key, TicketClaims claims);

// Checks a ticket: well-formed, signed by publicKey, not expired at now.
// Empty when valid, otherwise the reason.
std::string checkTicket(std::string_view publicKey, std::string_view ticket, std::int64_t now, TicketClaims& claims);

// A checker that also refuses a ticket whose nonce it has accepted before
// (until that ticket expires). Thread-safe.
class TicketChecker {
 public:
  explicit TicketChecker(std::string publicKey) : publicKey_(std::move(publicKey)) {}
  std::string accept(std::string_view ticket, std::int64_t now, TicketClaims& claims);

 private:
  std::string publicKey_;
  std::mutex mutex_;
  std::set<std::pair<std::int64_t, std::string>> seen_;  // (expiry, nonce)
};

}  // namespace backend
