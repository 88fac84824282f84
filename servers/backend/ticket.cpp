/*
 * Makes and checks short signed texts: a JSON payload, a dot and the signature, both parts in
 * unpadded base64url. signTicket builds one, checkTicket verifies it and fills the claims, and
 * TicketChecker::accept also refuses a nonce it has already taken. An empty reason means success.
 */
#include "servers/backend/ticket.h"

#include <nlohmann/json.hpp>

#include "servers/backend/crypto.h"

namespace backend {

std::string signTicket(const SigningKey& key, TicketClaims claims) {
  // An empty nonce gets a fresh id, so that accept can tell tickets with otherwise equal claims
  // apart.
  if (claims.nonce.empty()) claims.nonce = newId();
  nlohmann::json payload = {{"v", 1}, {"id", claims.accountId}, {"name", claims.displayName},
                            {"exp", claims.expires}, {"nonce", claims.nonce}};
  const std::string text = payload.dump();
  return toBase64Url(text) + "." + toBase64Url(sign(key, text));
}

std::string checkTicket(std::string_view publicKey, std::string_view ticket, std::int64_t now, TicketClaims& claims) {
  const std::size_t dot = ticket.find('.');
  if (ticket.size() > 4096 || dot == std::string_view::npos) return "malformed ticket";
  std::string payload, signature;
  if (!fromBase64Url(ticket.substr(0, dot), payload) || !fromBase64Url(ticket.substr(dot + 1), signature))
    return "malformed ticket";
  // The signature covers the decoded JSON, not its base64 text, and is checked before the JSON is
  // parsed.
  if (!verifySignature(publicKey, payload, signature)) return "bad ticket signature";
  const nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
  if (!parsed.is_object() || parsed.value("v", 0) != 1 || !parsed.contains("id") || !parsed["id"].is_string() ||
      !parsed.contains("name") || !parsed["name"].is_string() || !parsed.contains("exp") ||
      !parsed["exp"].is_number_integer() || !parsed.contains("nonce") || !parsed["nonce"].is_string())
    return "malformed ticket";
  claims.accountId = parsed["id"];
  claims.displayName = parsed["name"];
  claims.expires = parsed["exp"];
  claims.nonce = parsed["nonce"];
  // A ticket ends at its expiry itself: exp 100 passes at 99 and fails at 100. claims are filled
  // by then, so callers go by the returned reason.
  if (claims.expires <= now) return "ticket expired";
  return {};
}

std::string TicketChecker::accept(std::string_view ticket, std::int64_t now, TicketClaims& claims) {
  std::string reason = checkTicket(publicKey_, ticket, now, claims);
  if (!reason.empty()) return reason;
  // Entries are dropped from the front, which relies on seen_ being ordered by expiry. They can be
  // forgotten because checkTicket refuses those tickets from the same moment on.
  std::lock_guard lock(mutex_);
  while (!seen_.empty() && seen_.begin()->first <= now) seen_.erase(seen_.begin());
  for (const auto& [expires, nonce] : seen_)
    if (nonce == claims.nonce) return "ticket already used";
  seen_.emplace(claims.expires, claims.nonce);
  return {};
}

}  // namespace backend
