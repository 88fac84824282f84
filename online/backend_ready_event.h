#pragma once
// The backend manager's ready-code event: a code and the backend's error (or
// nullptr) to every subscribed handler, in the order they subscribed.
#include <functional>
#include <map>

#include "platform/backend/backend_client.h"

class BackendReadyEvent {
 public:
  using Handler = std::function<void(int code, const platform::backend::BackendError* error)>;

  // Adds a handler; the number removes it again.
  int Subscribe(Handler handler) {
    handlers_[++last_] = std::move(handler);
    return last_;
  }
  // Removes a handler (an unknown number is ignored).
  void Unsubscribe(int token) { handlers_.erase(token); }
  // Calls every handler; one may subscribe or unsubscribe others meanwhile.
  void Raise(int code, const platform::backend::BackendError* error) {
    const auto copy = handlers_;
    for (const auto& [token, handler] : copy)
      if (handlers_.count(token) && handler) handler(code, error);
  }

 private:
  std::map<int, Handler> handlers_;
  int last_ = 0;
};
