#pragma once
// The relay's own Ed25519 key that signs its match reports: the secret half
// as 128 hex digits in an owner-only file ("report_signing.key", made with
// the public half "report_signing.pub" by bg-relay --create-keys); the
// backend checks the reports with the public half (bg-backend --relay-key).
#include <optional>
#include <string>

#include "platform/tickets/ticket.h"

namespace relay_server {

inline constexpr const char* kReportKeyName = "report_signing";

// The key pair from the secret key file; none with the reason when the file
// cannot be read, holds no key, or may be read by others than its owner.
std::optional<platform::tickets::KeyPair> ReadReportKey(const std::string& path, std::string* reason);

}  // namespace relay_server
