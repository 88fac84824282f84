#pragma once
// The push-messaging service of this platform: there is no phone push
// service, so a player's messages wait in the inbox on our backend and reach
// the running game through the backend client's long-poll. The token names
// this installation for the backend's push registration: a random value of
// its own (never the device id), made once and kept in the settings store.
#include <functional>
#include <string>

#include "platform/backend/backend_client.h"
#include "platform/base/key_value_store.h"

namespace platform::backend {

class PushService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  static constexpr const char* kTokenKey = "platform.pushToken";

  // Reads the installation's token from store, or makes and saves one.
  PushService(BackendClient& client, KeyValueStore& store);

  // Hands the registration token to the handler (at once: nothing to wait for).
  void requestToken(const TokenHandler& onToken) const {
    if (onToken) onToken(token_);
  }
  // The message event: every inbox message, once, on the frame loop's thread.
  void setMessageHandler(BackendClient::PushHandler handler) { client_.setPushHandler(std::move(handler)); }

 private:
  BackendClient& client_;
  std::string token_;
};

}  // namespace platform::backend
