#pragma once
// The relay's ticket check: a ticket must verify under the backend's public
// key and is let in once only, so that a ticket seen on the way cannot be
// shown again. One thread (the relay's network loop) calls it.
//
//   tickets::TicketChecker checker(backendKey);
//   auto who = checker.accept(hello.ticket, tickets::unixNow(), &reason);  // none: forged, expired or used
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/tickets/ticket.h"

namespace platform::tickets {

class TicketChecker {
 public:
  explicit TicketChecker(const PublicKey& publicKey) : publicKey_(publicKey) {}

  // The ticket when it verifies at `now` and its nonce has not been accepted
  // before; none with the reason otherwise. Call once per connection attempt.
  // Its time never goes back: a clock set back brings no forgotten ticket back.
  std::optional<Ticket> accept(const std::string& text, int64_t now, std::string* reason = nullptr);

  // How many accepted tickets are remembered (those not yet expired at the last call).
  size_t remembered() const { return seen_.size(); }

  // Keeps the accepted tickets in the file as well, so that a ticket stays
  // used across a restart until it expires: reads the file's unexpired
  // entries (a missing file is none), rewrites it with them and appends each
  // accepted ticket from then on. False with the reason when the file cannot
  // be written. Call once, before the first accept.
  bool keepIn(const std::string& path, int64_t now, std::string* reason = nullptr);

 private:
  void remember(int64_t expiresAt, const Nonce& nonce);

  PublicKey publicKey_;
  int64_t latest_ = 0;  // the latest `now` seen
  std::set<Nonce> seen_;
  std::multimap<int64_t, Nonce> byExpiry_;
  std::string path_;  // empty: in memory only
};

}  // namespace platform::tickets
