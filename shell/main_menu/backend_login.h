#pragma once
// The backend login's state as the main menu reads it before the intro starts.
// The backend client is not built yet: the login reads as not finished until
// something sets loginOK.
class BackendLogin {
 public:
  // True once the backend login attempt has ended; called every frame while the menu waits.
  static bool Finished();
  static inline bool loginOK = false;
};
