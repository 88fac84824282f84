/*
 * Gives the installation a lasting random token, generated only when the store holds none of the
 * expected length.
 */
#include "platform/backend/push_service.h"

#include <random>

namespace platform::backend {

namespace {

// 64 hex digits from the system's random source.
std::string newToken() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (int i = 0; i < 8; ++i) {
    // Each draw supplies 32 bits as 8 digits, highest first; 8 draws make the 64 characters the
    // constructor checks for.
    const unsigned value = source();
    for (int shift = 28; shift >= 0; shift -= 4) token += kHex[(value >> shift) & 0xF];
  }
  return token;
}

}  // namespace

PushService::PushService(BackendClient& client, KeyValueStore& store)
    : client_(client), token_(store.getString(kTokenKey)) {
  if (token_.size() == 64) return;
  token_ = newToken();
  store.setString(kTokenKey, token_);
  store.save();
}

}  // namespace platform::backend
