#pragma once
// The push-messaging service of this platform: there is no phone push
// service, so a player's messages wait in the inbox on our backend and reach
// the running game through the backend client's long-poll. The token names
// this installation for the backend's push registration.
#include <functional>
#include <string>

#include "platform/backend/backend_client.h"

namespace platform::backend {

class PushService {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;

  // installationId: the device id the game keeps in its settings.
  PushService(BackendClient& client, std::string installationId)
      : client_(client), token_("desktop-" + std::move(installationId)) {}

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
