#pragma once
// Ticket keys on disk: the public key as 64 hex digits in "<name>.pub" and the
// secret key as 128 hex digits in "<name>.key" (readable by its owner only).
#include <optional>
#include <string>

#include "platform/tickets/ticket.h"

namespace platform::tickets {

// The file stem of the ticket key pair the backend signs with and the relay checks with.
inline constexpr const char* kTicketKeyName = "ticket_signing";

// The key pair kept under `folder` with the file stem `name`, created and
// written there first when neither file exists. None with the reason when the
// files cannot be read or written, do not hold keys or not halves of one pair.
std::optional<KeyPair> loadOrCreateKeyPair(const std::string& folder, const std::string& name,
                                           std::string* reason = nullptr);

// A public key from 64 hex digits, or from a file holding them.
std::optional<PublicKey> publicKeyFromHex(const std::string& hex);
std::optional<PublicKey> readPublicKey(const std::string& path, std::string* reason = nullptr);
std::string toHex(const PublicKey& key);

}  // namespace platform::tickets
