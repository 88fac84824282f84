#pragma once
// Secure storage for the few secrets the game keeps (a password): the
// desktop's Secret Service when one answers on the session bus, otherwise an
// owner-only file in the data folder. Calls are asynchronous; their answers
// are delivered from poll(), on the thread that calls it (the frame loop).
// Secret values never reach the log.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::secrets {

class SecretStore {
 public:
  // The value, or none when nothing is stored or the store could not be read.
  using ReadDone = std::function<void(std::optional<std::string> value)>;
  // True when the store took the change.
  using WriteDone = std::function<void(bool ok)>;

  virtual ~SecretStore() = default;
  // Starts reading the secret under key.
  virtual void read(const std::string& key, ReadDone done) = 0;
  // Starts storing value under key (replacing an older one).
  virtual void write(const std::string& key, const std::string& value, WriteDone done) = 0;
  // Starts removing the secret under key; removing one that is not there succeeds.
  virtual void remove(const std::string& key, WriteDone done) = 0;
  // Delivers the answers that have arrived; call once per frame.
  virtual void poll() = 0;
  // "secret service" or "file", for the log.
  virtual std::string kind() const = 0;
};

// The store for this session: the Secret Service when one owns (or can start)
// its name on the session bus, else the file "secrets.json" in dataFolder.
// Makes dataFolder owner-only (0700) and writes one log line saying which.
// appName labels the secrets in the keyring.
std::unique_ptr<SecretStore> openSecretStore(const std::filesystem::path& dataFolder, const std::string& appName);

}  // namespace platform::secrets
