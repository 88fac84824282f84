#pragma once
// The key-value settings store: int, float and string values by key. Values
// are read from and written to memory at once (a value written is readable
// before any save); save() writes the changes since the last save in one
// transaction, so a crash leaves the store as it was after the last complete
// save. The store file is SQLite. A file that is damaged (not a database, or
// failing its integrity check) or can be read but never written is set aside
// (renamed with ".damaged-<time>") with a log line and a fresh store is
// started; the values of a readable one are carried over. A file held busy by
// another process is waited for and tried again, then left alone: the values
// live in memory for this run. So are they on a full disk (leaving no file
// behind) and when the file or its journal is a symbolic link (refused, never
// followed).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/key_value_store.h"

struct sqlite3;

namespace platform::store {

class SettingsStore : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "settings.sqlite";

  // Opens (or creates, with its folder) the store file.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore() override;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A value of another kind than asked for reads as the default.
  std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const override;
  float getFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string getString(std::string_view key, std::string_view fallback = "") const override;
  void setInt(std::string_view key, std::int32_t value) override;
  void setFloat(std::string_view key, float value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;

  // Writes the changes in one transaction; false (logged, changes kept for
  // the next save) when the file could not be written.
  bool save() override;
  bool hasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }
  // False when no file could be opened: values then live in memory only.
  bool isPersistent() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  enum class Opened { Ok, Busy, Damaged, ReadOnly, DiskFull, Failed };

  void open();
  Opened openFile();
  Opened openFileOnce();
  Opened failure(Opened fallback);
  static Opened classify(int code);
  bool load();
  bool setAside(std::string_view reason);
  void close();
  bool writeChanges(bool everything);
  void set(std::string_view key, Value value);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::optional<Value>, std::less<>> pending_;  // nothing: deleted
  bool clearAll_ = false;
  int lastErrorCode_ = 0;
  std::string lastError_;
};

}  // namespace platform::store
