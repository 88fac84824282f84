#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "platform/base/log.h"
#include "platform/store/sqlite_statement.h"

namespace platform::store {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

void logLine(log::Level level, const std::string& text) { log::write(level, "Settings store: " + text); }

std::string timeSuffix() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { open(); }

SettingsStore::~SettingsStore() {
  if (db_) sqlite3_close(db_);
}

void SettingsStore::open() {
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  if (openFile()) return;
  setAside("it cannot be read");
  if (!openFile()) logLine(log::Level::Error, "cannot open " + file_.string() + "; settings are kept in memory only");
}

bool SettingsStore::openFile() {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  bool healthy = false;
  {
    Statement check(db_, "PRAGMA quick_check");
    healthy = check.ok() && check.step() == SQLITE_ROW &&
              std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.raw(), 0))) == "ok";
  }
  healthy = healthy && execute(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL") == SQLITE_OK &&
            execute(db_,
                    "CREATE TABLE IF NOT EXISTS settings("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID") == SQLITE_OK;
  if (healthy) {
    values_.clear();
    Statement rows(db_, "SELECT key, kind, value FROM settings");
    healthy = rows.ok();
    int code = SQLITE_DONE;
    while (healthy && (code = rows.step()) == SQLITE_ROW) {
      sqlite3_stmt* row = rows.raw();
      const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
      const int kind = sqlite3_column_int(row, 1);
      const int type = sqlite3_column_type(row, 2);
      if (kind == kInt && type == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
          values_[key] = static_cast<std::int32_t>(number);
          continue;
        }
      } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        values_[key] = static_cast<float>(sqlite3_column_double(row, 2));
        continue;
      } else if (kind == kString && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
        continue;
      }
      logLine(log::Level::Warning, "ignored the malformed value of '" + key + "'");
    }
    healthy = healthy && code == SQLITE_DONE;
  }
  if (!healthy) {
    sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
  }
  return healthy;
}

void SettingsStore::setAside(std::string_view reason) {
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::filesystem::path aside = file_;
  aside += ".damaged-" + timeSuffix();
  for (int n = 2; std::filesystem::exists(aside, error); ++n) {
    aside = file_;
    aside += ".damaged-" + timeSuffix() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, error);
  std::filesystem::path journal = file_;
  journal += "-journal";
  std::filesystem::path asideJournal = aside;
  asideJournal += "-journal";
  if (std::filesystem::exists(journal, error)) std::filesystem::rename(journal, asideJournal, error);
  logLine(log::Level::Error, file_.string() + " is damaged (" + std::string(reason) + "); set aside as " +
                                 aside.filename().string() + ", starting a fresh store");
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<std::int32_t>(found->second) ? std::get<std::int32_t>(found->second)
                                                                                        : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
  auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second) : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<std::string>(found->second) ? std::get<std::string>(found->second)
                                                                                      : std::string(fallback);
}

void SettingsStore::set(std::string_view key, Value value) {
  values_[std::string(key)] = value;
  pending_[std::string(key)] = std::move(value);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteKey(std::string_view key) {
  auto found = values_.find(key);
  if (found == values_.end()) return;
  values_.erase(found);
  pending_[std::string(key)] = std::nullopt;
}

void SettingsStore::deleteAll() {
  values_.clear();
  pending_.clear();
  clearAll_ = true;
}

bool SettingsStore::save() {
  if (!hasUnsavedChanges()) return true;
  if (!db_) {
    logLine(log::Level::Error, "not saved: no store file");
    return false;
  }
  if (writeChanges(false)) return true;
  logLine(log::Level::Error, "save failed: " + lastError_);
  if (!isDamage(lastErrorCode_)) return false;
  // The file went bad under us: start a fresh one holding every value we know.
  setAside(lastError_);
  if (!openFile()) return false;
  return writeChanges(true);
}

bool SettingsStore::writeChanges(bool everything) {
  if (execute(db_, "BEGIN IMMEDIATE") != SQLITE_OK) {
    lastErrorCode_ = sqlite3_extended_errcode(db_);
    lastError_ = sqlite3_errmsg(db_);
    return false;
  }
  bool ok = true;
  Statement upsert(db_,
                   "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
  ok = upsert.ok() && remove.ok();
  auto write = [&](const std::string& key, const Value& value) {
    upsert.bind(1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      upsert.bind(2, std::int64_t{kInt}).bind(3, std::int64_t{*number});
    } else if (const auto* real = std::get_if<float>(&value)) {
      upsert.bind(2, std::int64_t{kFloat}).bind(3, static_cast<double>(*real));
    } else {
      upsert.bind(2, std::int64_t{kString}).bind(3, std::get<std::string>(value));
    }
    ok = upsert.step() == SQLITE_DONE;
    upsert.reset();
  };
  if (ok && (everything || clearAll_)) ok = execute(db_, "DELETE FROM settings") == SQLITE_OK;
  if (everything) {
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) write(it->first, it->second);
  } else {
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
      if (it->second) {
        write(it->first, *it->second);
      } else {
        remove.bind(1, it->first);
        ok = remove.step() == SQLITE_DONE;
        remove.reset();
      }
    }
  }
  if (ok && execute(db_, "COMMIT") == SQLITE_OK) {
    pending_.clear();
    clearAll_ = false;
    return true;
  }
  lastErrorCode_ = sqlite3_extended_errcode(db_);
  lastError_ = sqlite3_errmsg(db_);
  execute(db_, "ROLLBACK");
  return false;
}

}  // namespace platform::store
