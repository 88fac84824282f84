#pragma once
// The backend login's state as the main menu reads it before the intro starts.
// The backend client is not built yet: no login attempt runs, so there is
// nothing to wait for. The backend manager sets attemptRunning while an
// attempt is on its way and loginOK once it has succeeded.
class BackendLogin {
 public:
  // True once no answer is to be waited for: the login has succeeded, or no attempt is running
  // (it failed, or there is no backend); called every frame while the menu waits.
  static bool Finished();
  static inline bool loginOK = false;
  static inline bool attemptRunning = false;
};
