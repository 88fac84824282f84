#include "platform/tickets/ticket_checker.h"

#include <algorithm>

namespace platform::tickets {

std::optional<Ticket> TicketChecker::accept(const std::string& text, int64_t now, std::string* reason) {
  now = std::max(now, latest_);
  latest_ = now;
  // An expired ticket is refused by verify(), so its nonce need not be kept.
  while (!byExpiry_.empty() && byExpiry_.begin()->first <= now) {
    seen_.erase(byExpiry_.begin()->second);
    byExpiry_.erase(byExpiry_.begin());
  }
  auto ticket = verify(text, publicKey_, now, reason);
  if (!ticket) return std::nullopt;
  if (!seen_.insert(ticket->nonce).second) {
    if (reason) *reason = "the ticket has been used before";
    return std::nullopt;
  }
  byExpiry_.emplace(ticket->expiresAt, ticket->nonce);
  return ticket;
}

}  // namespace platform::tickets
