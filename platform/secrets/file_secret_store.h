#pragma once
// The fallback secret store: one JSON object of key to value in a file of
// the data folder, mode 0600, replaced atomically (a temporary file, synced,
// renamed over it) and never opened through a symbolic link. Answers are
// delivered at the next poll().
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/secrets/secret_store.h"

namespace platform::secrets {

class FileSecretStore : public SecretStore {
 public:
  static constexpr const char* kFileName = "secrets.json";

  explicit FileSecretStore(std::filesystem::path file);

  void read(const std::string& key, ReadDone done) override;
  void write(const std::string& key, const std::string& value, WriteDone done) override;
  void remove(const std::string& key, WriteDone done) override;
  void poll() override;
  std::string kind() const override { return "file"; }

  // The stored values; none when the file is there but cannot be read
  // (a link, a damaged file), empty when there is no file.
  std::optional<std::map<std::string, std::string>> load() const;
  // Replaces the file with values; false (and the old file kept) on failure.
  bool save(const std::map<std::string, std::string>& values) const;

 private:
  std::filesystem::path file_;
  std::deque<std::function<void()>> answers_;
};

}  // namespace platform::secrets
