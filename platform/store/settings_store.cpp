/*
 * Keeps settings in two maps: values_ answers reads, pending_ collects what the next save has to
 * write. Opening checks the SQLite file, loads its rows into values_ and probes that it can be
 * written; when no file can be used, db_ stays null and the maps work alone. save() replays
 * pending_ in one transaction and clears it only after the commit. Damage, found at opening or
 * while saving, leads through setAside() to a fresh file. lastError_ and lastErrorCode_ carry the
 * cause from the failing step to the code that logs it or decides what to do.
 */
#include "platform/store/settings_store.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/base/log.h"
#include "platform/store/sqlite_statement.h"

namespace platform::store {
namespace {

// These numbers are stored in the kind column, so changing one would make load() misread or reject
// rows in existing files.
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

// Extended codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is 11,
// SQLITE_CORRUPT.
bool isDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The wait applies to each locked statement, not to the whole opening.
constexpr int kBusyWaitMs = 2000;
constexpr int kOpenAttempts = 2;

// symlink_status looks at the link itself, not its target; a path that is missing or cannot be
// examined counts as no link.
bool isLink(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

// A link whose target is gone still counts as present, because the name is taken.
bool isPresent(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// += appends to the name itself, giving "settings.sqlite-journal", the name SQLite uses for its
// rollback journal; / would name a child of the file.
std::filesystem::path journalOf(const std::filesystem::path& file) {
  std::filesystem::path journal = file;
  journal += "-journal";
  return journal;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { open(); }

// Closing writes nothing: changes made since the last save() are gone with the object.
SettingsStore::~SettingsStore() { close(); }

// A null db_ is what marks the store as memory-only, so it is reset here; a second call does
// nothing.
void SettingsStore::close() {
  if (db_) sqlite3_close_v2(db_);  // also while a statement is still open: freed once it is finalised
  db_ = nullptr;
}

void SettingsStore::open() {
  const std::string name = log::printable(file_.string());
  const std::string inMemory = "; settings are kept in memory for this run";
  std::error_code error;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  // The folders above the file are the user's (a home folder reached through
  // a link, say): followed, so that the file is opened by its real path,
  // which SQLite's no-links rule then accepts. The file itself and its
  // journal are never followed.
  if (file_.has_parent_path())
    if (auto folder = std::filesystem::canonical(file_.parent_path(), error); !error) file_ = folder / file_.filename();
  if (isLink(file_) || isLink(journalOf(file_))) {
    logLine(log::Level::Error, "refused " + name + " (a symbolic link)" + inMemory);
    return;
  }
  // Asked before openFile(), which creates the file: the disk-full case may delete only a file
  // that was not there before.
  const bool existed = isPresent(file_);
  const Opened result = openFile();
  // The cases that return after logging leave db_ null. Only Damaged and ReadOnly go on to replace
  // the file.
  switch (result) {
    case Opened::Ok: return;
    case Opened::Busy:
      logLine(log::Level::Error, name + " is in use by another process; the file is left alone" + inMemory);
      return;
    case Opened::DiskFull:
      logLine(log::Level::Error, "the disk is full, " + name + " cannot be written" + inMemory);
      if (!existed) {
        std::filesystem::remove(file_, error);
        std::filesystem::remove(journalOf(file_), error);
      }
      return;
    case Opened::Failed:
      logLine(log::Level::Error, "cannot open " + name + " (" + log::printable(lastError_) + ")" + inMemory);
      return;
    case Opened::Damaged:
    case Opened::ReadOnly: break;
  }
  // Values read from a store that only cannot be written are carried over.
  auto kept = std::exchange(values_, {});
  if (result != Opened::ReadOnly) kept.clear();
  if (!setAside(lastError_)) {
    // With no usable file, what was read still serves this run from memory.
    values_ = std::move(kept);
    logLine(log::Level::Error, "cannot set " + name + " aside" + inMemory);
    return;
  }
  if (openFile() != Opened::Ok) {
    values_ = std::move(kept);
    logLine(log::Level::Error, "cannot open a fresh " + name + inMemory);
    return;
  }
  values_ = std::move(kept);
  // The fresh file is empty and pending_ knows nothing of the carried values, so every value is
  // written, not just the changes.
  if (!values_.empty() && !writeChanges(true))
    logLine(log::Level::Error, "could not carry the values over: " + lastError_);
}

SettingsStore::Opened SettingsStore::openFile() {
  Opened result = Opened::Failed;
  // Only Busy is worth a second try; any other result ends the loop at once.
  for (int attempt = 1; attempt <= kOpenAttempts; ++attempt) {
    result = openFileOnce();
    if (result != Opened::Busy) break;
    if (attempt < kOpenAttempts)
      logLine(log::Level::Warning, log::printable(file_.string()) + " is busy; trying again");
  }
  return result;
}

// Ends a failed opening step: takes code and message while the connection still exists, then
// closes it. The fallback counts only when the code says nothing specific. If load() fails with a
// plain SQLITE_ERROR, say for a missing column, the fallback Damaged is returned; if it fails with
// SQLITE_BUSY, Busy wins and the file is not set aside.
SettingsStore::Opened SettingsStore::failure(Opened fallback) {
  const int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  if (db_) lastError_ = sqlite3_errmsg(db_);
  lastErrorCode_ = code;
  close();
  const Opened result = classify(code);
  return result == Opened::Failed ? fallback : result;
}

SettingsStore::Opened SettingsStore::classify(int code) {
  // The low byte is the primary code, so SQLITE_READONLY_ROLLBACK (776) & 0xff gives 8,
  // SQLITE_READONLY.
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Opened::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Opened::Damaged;
    case SQLITE_READONLY: return Opened::ReadOnly;
    case SQLITE_FULL: return Opened::DiskFull;
    default: return Opened::Failed;
  }
}

SettingsStore::Opened SettingsStore::openFileOnce() {
  // Each attempt starts empty, so a caller that still needs values_ must move them away first.
  lastError_.clear();
  values_.clear();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  // SQLite usually hands back a connection even when opening fails; failure() reads the error from
  // it and closes it.
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return failure(Opened::Failed);
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  // integrity_check, unlike quick_check, also finds keys out of order, which
  // would let a save add a second row for a key.
  {
    // Opening does not yet read the file, so a file that is no database first shows up at this
    // statement.
    Statement check(db_, "PRAGMA integrity_check(1)");
    const int code = check.ok() ? check.step() : SQLITE_ERROR;
    if (code != SQLITE_ROW) return failure(Opened::Failed);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.raw(), 0));
    if (!text || std::string_view(text) != "ok") {
      // No SQLite error exists here, as the check itself ran; its first finding becomes the
      // message.
      lastError_ = "integrity check: " + std::string(text ? text : "no answer");
      close();
      return Opened::Damaged;
    }
  }
  // DELETE mode keeps the rollback journal under the name journalOf() builds, which the link check
  // and setAside() depend on. FULL syncs to disk at the critical points of a commit, and
  // secure_delete overwrites deleted content with zeros.
  if (execute(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA secure_delete=ON") != SQLITE_OK ||
      execute(db_,
              "CREATE TABLE IF NOT EXISTS settings("
              "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID") != SQLITE_OK)
    return failure(Opened::Failed);
  if (!load()) return failure(Opened::Damaged);
  // A file that can be read but never written (read-only on disk, or marked
  // so in its header) fails here instead of at every save. The probe writes
  // the header inside a transaction that is rolled back.
  if (execute(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return failure(Opened::Failed);
  if (execute(db_, "PRAGMA user_version = 0") != SQLITE_OK) {
    // Saved before the rollback, which would replace the connection's code and message with its
    // own.
    const int code = sqlite3_extended_errcode(db_);
    const std::string message = sqlite3_errmsg(db_);
    execute(db_, "ROLLBACK");
    lastErrorCode_ = code;
    lastError_ = message;
    close();
    return classify(code);
  }
  execute(db_, "ROLLBACK");
  return Opened::Ok;
}

// Fills values_ from the table. A row whose kind and stored type disagree, or whose number does
// not fit, is skipped with a warning; false comes back only when the query cannot be prepared or
// stops before SQLITE_DONE.
bool SettingsStore::load() {
  values_.clear();
  Statement rows(db_, "SELECT key, kind, value FROM settings");
  if (!rows.ok()) return false;
  int code = SQLITE_DONE;
  while ((code = rows.step()) == SQLITE_ROW) {
    sqlite3_stmt* row = rows.raw();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count is read after the text, as SQLite advises, and keeps a key with an embedded
    // zero byte whole.
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == kInt && type == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(row, 2);
      // SQLite integers have 64 bits: 3000000000 is dropped here rather than wrapped to a negative
      // number.
      if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
        values_[key] = static_cast<std::int32_t>(number);
        continue;
      }
    } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      const double number = sqlite3_column_double(row, 2);
      // Casting a double beyond float's range is undefined, so 1e39 is refused while 0.5 passes.
      if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
        values_[key] = static_cast<float>(number);
        continue;
      }
    } else if (kind == kString && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
      continue;
    }
    // Reached by rows that met no continue. The row stays in the file, and a later write of the
    // same key replaces it through the upsert.
    logLine(log::Level::Warning, "ignored the malformed value of '" + log::printable(key) + "'");
  }
  return code == SQLITE_DONE;
}

// Renames the file out of the way; true also when there is none. Callers pass lastError_ as the
// reason, by view, so nothing here may change that string before the log line below.
bool SettingsStore::setAside(std::string_view reason) {
  close();
  std::error_code error;
  if (!isPresent(file_)) return true;
  std::filesystem::path aside = file_;
  aside += ".damaged-" + timeSuffix();
  // Two files set aside within the same second would share a name; the later one gets "-2", then
  // "-3", so that the rename does not replace an earlier one.
  for (int n = 2; isPresent(aside); ++n) {
    aside = file_;
    aside += ".damaged-" + timeSuffix() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, aside, error);
  if (error) return false;
  // A journal left under the old name could be taken by SQLite for the fresh file's own and rolled
  // back into it. Renamed to match, it stays paired with the file it belongs to.
  if (isPresent(journalOf(file_))) std::filesystem::rename(journalOf(file_), journalOf(aside), error);
  logLine(log::Level::Error, log::printable(file_.string()) + " is damaged (" + log::printable(reason) +
                                 "); set aside as " + log::printable(aside.filename().string()) +
                                 ", starting a fresh store");
  return true;
}

std::int32_t SettingsStore::getInt(std::string_view key, std::int32_t fallback) const {
  // The maps compare with std::less<>, so a string_view is looked up without building a string.
  auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<std::int32_t>(found->second)
             ? std::get<std::int32_t>(found->second)
             : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
  auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second)
                                                                                : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(key);
  return found != values_.end() && std::holds_alternative<std::string>(found->second)
             ? std::get<std::string>(found->second)
             : std::string(fallback);
}

void SettingsStore::set(std::string_view key, Value value) {
  // Copied here first and moved on the next line; the other way round values_ would get an emptied
  // string.
  values_[std::string(key)] = value;
  pending_[std::string(key)] = std::move(value);
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
void SettingsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteKey(std::string_view key) {
  auto found = values_.find(key);
  // A key that is not there adds no pending entry, so nothing becomes unsaved.
  if (found == values_.end()) return;
  values_.erase(found);
  pending_[std::string(key)] = std::nullopt;
}

void SettingsStore::deleteAll() {
  values_.clear();
  // Earlier changes are pointless once the table is emptied. After deleteAll() and setInt("b", 2),
  // save() deletes all rows first and then inserts b.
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
  // After other errors, such as a full disk or a lock, the file stays and pending_ waits for the
  // next save().
  if (!isDamage(lastErrorCode_)) return false;
  // The file went bad under us: start a fresh one holding every value we know.
  auto kept = std::exchange(values_, {});
  // The order matters: setAside() still uses lastError_, which openFile() then clears. values_ is
  // held in kept meanwhile, because opening clears it too.
  const bool fresh = setAside(lastError_) && openFile() == Opened::Ok;
  values_ = std::move(kept);
  if (!fresh) return false;
  // The new file has no rows, so writing pending_ alone would lose the values loaded earlier.
  return writeChanges(true);
}

// Writes all of values_ or just the pending changes, in one transaction that is committed whole or
// rolled back. Needs an open db_. pending_ and clearAll_ are left as they were on failure, so the
// same changes can be tried again.
bool SettingsStore::writeChanges(bool everything) {
  // IMMEDIATE takes the write lock now, so another writer is met here and not halfway through the
  // changes.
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
  // Stores the kind next to the value, so int 5 becomes (key, 0, 5). Widening a float to double is
  // exact, so load() gets the same float back. The result goes into the shared ok, which stops the
  // loops.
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
  // Part of the same transaction: if a later insert fails, the rollback brings the old rows back.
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
  // Read before the rollback, which would overwrite both; save() decides by this code whether the
  // file is damaged.
  lastErrorCode_ = sqlite3_extended_errcode(db_);
  lastError_ = sqlite3_errmsg(db_);
  execute(db_, "ROLLBACK");
  return false;
}

}  // namespace platform::store
