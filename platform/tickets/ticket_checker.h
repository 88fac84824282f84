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

 private:
  PublicKey publicKey_;
  int64_t latest_ = 0;  // the latest `now` seen
  std::set<Nonce> seen_;
  std::multimap<int64_t, Nonce> byExpiry_;
};

}  // namespace platform::tickets
