#pragma once
// The secret store on the desktop's Secret Service (libsecret's asynchronous
// calls on a main context of its own, advanced by poll()). A call that has
// no answer after the timeout (a locked keyring waiting for its password)
// is answered as failed (a read: nothing stored) and its late answer dropped.
#include <chrono>
#include <memory>
#include <string>

#include "platform/secrets/secret_store.h"

namespace platform::secrets {

class SecretServiceStore : public SecretStore {
 public:
  // True when a Secret Service owns its bus name or can be started by the
  // session bus; false at once when there is no session bus.
  static bool available();

  SecretServiceStore(std::string appName, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  ~SecretServiceStore() override;  // calls still running are cancelled, their answers dropped
  SecretServiceStore(const SecretServiceStore&) = delete;
  SecretServiceStore& operator=(const SecretServiceStore&) = delete;

  void read(const std::string& key, ReadDone done) override;
  void write(const std::string& key, const std::string& value, WriteDone done) override;
  void remove(const std::string& key, WriteDone done) override;
  void poll() override;
  std::string kind() const override { return "secret service"; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::secrets
