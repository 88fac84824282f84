/*
 * Lets each verified ticket in once by remembering its nonce until the ticket expires. Two
 * containers hold the same nonces: seen_ answers whether one was used, byExpiry_ finds those that
 * can be dropped, so they must change together. With a file set by keepIn(), accepted nonces are
 * also appended there and read back at the next start.
 */
#include "platform/tickets/ticket_checker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform::tickets {
namespace {

std::string nonceHex(const Nonce& nonce) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : nonce) text += {digits[byte >> 4], digits[byte & 15]};
  return text;
}

// Takes just the form nonceHex() writes: 32 lowercase digits. A line cut short in the file
// therefore gives none.
std::optional<Nonce> nonceFromHex(const std::string& text) {
  if (text.size() != 2 * kNonceBytes) return std::nullopt;
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  Nonce nonce{};
  for (size_t i = 0; i < kNonceBytes; ++i) {
    const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    nonce[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return nonce;
}

}  // namespace

std::optional<Ticket> TicketChecker::accept(const std::string& text, int64_t now, std::string* reason) {
  // With a clock set back, dropped nonces would belong to tickets that verify again, so the latest
  // time seen is used instead.
  now = std::max(now, latest_);
  latest_ = now;
  // An expired ticket is refused by verify(), so its nonce need not be kept.
  while (!byExpiry_.empty() && byExpiry_.begin()->first <= now) {
    // Goes first, as the nonce is read from the map entry that the next line removes.
    seen_.erase(byExpiry_.begin()->second);
    byExpiry_.erase(byExpiry_.begin());
  }
  auto ticket = verify(text, publicKey_, now, reason);
  if (!ticket) return std::nullopt;
  // The insert tests and records in one step. It comes after verify(), so texts that fail there
  // take up no memory.
  if (!seen_.insert(ticket->nonce).second) {
    if (reason) *reason = "the ticket has been used before";
    return std::nullopt;
  }
  byExpiry_.emplace(ticket->expiresAt, ticket->nonce);
  if (!path_.empty()) {
    std::ofstream out(path_, std::ios::app);
    out << ticket->expiresAt << ' ' << nonceHex(ticket->nonce) << '\n';
    out.flush();
  }
  return ticket;
}

void TicketChecker::remember(int64_t expiresAt, const Nonce& nonce) {
  // A nonce listed twice in the file is entered once, which keeps both containers the same size.
  if (seen_.insert(nonce).second) byExpiry_.emplace(expiresAt, nonce);
}

bool TicketChecker::keepIn(const std::string& path, int64_t now, std::string* reason) {
  latest_ = std::max(now, latest_);
  {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      int64_t expiresAt = 0;
      std::string hex;
      if (!(fields >> expiresAt >> hex) || expiresAt <= latest_) continue;  // expired, or cut short by a crash
      if (auto nonce = nonceFromHex(hex)) remember(expiresAt, *nonce);
    }
  }
  // Rewritten with what is still valid, through a new file put in its place.
  const std::string fresh = path + ".new";
  {
    // The old file stays whole until the new one is written and flushed. The rewrite also drops a
    // half-written last line, so later appends start on a line of their own.
    std::ofstream out(fresh, std::ios::trunc);
    for (const auto& [expiresAt, nonce] : byExpiry_) out << expiresAt << ' ' << nonceHex(nonce) << '\n';
    out.flush();
    if (!out) {
      if (reason) *reason = "cannot write " + fresh;
      return false;
    }
  }
  if (std::rename(fresh.c_str(), path.c_str()) != 0) {
    if (reason) *reason = "cannot replace " + path;
    return false;
  }
  // Set last: after a failure accept() writes no file and remembers in memory only.
  path_ = path;
  return true;
}

}  // namespace platform::tickets
