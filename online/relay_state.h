#pragma once
// The relay manager's client state, one for the run: the current client, the
// parties registered for its callbacks, the frame's server time, and the room
// a reconnect goes back to.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/relay/relay_callbacks.h"
#include "platform/relay/relay_client.h"
#include "platform/relay/relay_settings.h"
#include "platform/runtime/runtime.h"

struct RelayState {
  // The one state of the run.
  static RelayState& Get();

  std::unique_ptr<platform::relay::RelayClient> client;
  std::vector<platform::relay::RelayCallbacks*> callbacks;  // registered on every client
  uint64_t generation = 0;                                  // counts the clients made
  std::string nickname;                                     // asked for at the connect
  std::string roomName;                                     // the room joined last
  bool rejoinPending = false;                               // a reconnect goes back to roomName
  double frametime = -1;
  int64_t frame = -1;
  platform::Runtime* runtime = nullptr;  // the relay manager's, for the frame number and the data folder

  // Tells every registered party that the connection is gone (or never came).
  void notifyDisconnected(platform::relay::DisconnectCause cause);
  // The relay settings of the data folder and the environment.
  platform::relay::RelaySettings settings() const;
};
