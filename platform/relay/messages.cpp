/*
 * Gives disconnect causes a readable text and reads a packet's type byte, so that a receiver can
 * choose which message to decode.
 */
#include "platform/relay/messages.h"

namespace platform::relay {

// A cause can arrive as a bare number, so values outside the enum fall through to "unknown".
const char* describe(DisconnectCause cause) {
  switch (cause) {
    case DisconnectCause::None: return "none";
    case DisconnectCause::ClientLogic: return "disconnect by client logic";
    case DisconnectCause::BadTicket: return "the ticket was refused";
    case DisconnectCause::BadMessages: return "too many malformed messages";
    case DisconnectCause::RateLimit: return "too many messages";
    case DisconnectCause::ServerShutdown: return "the server shut down";
    case DisconnectCause::Timeout: return "the connection timed out";
    case DisconnectCause::ProtocolMismatch: return "the protocol versions differ";
    case DisconnectCause::ConnectFailed: return "the server could not be reached";
    case DisconnectCause::Replaced: return "the account connected again elsewhere";
    case DisconnectCause::TooManyConnections: return "too many connections from this address";
  }
  return "unknown";
}

// The byte is not checked against the declared kinds, so callers must expect values that match no
// enumerator.
std::optional<MessageType> peekType(std::span<const uint8_t> packet) {
  if (packet.empty()) return std::nullopt;
  return static_cast<MessageType>(packet[0]);
}

}  // namespace platform::relay
