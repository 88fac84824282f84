/*
 * Serves the backend's database interface from one SQLite file. openSqlite checks the file through
 * the first connection and gives that one to the writer thread; the others go to a pool for
 * reading. transact is the way in: a read runs on the caller's own thread with a borrowed
 * connection, a write is queued and the caller sleeps until the writer is done with it. Both hand
 * the work a SqliteTransaction, which passes statements on to SqliteConnection::run. SQLite errors
 * surface as DatabaseError, whose conflict flag marks a duplicate key.
 */
#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/log.h"
#include "servers/backend/connection_pool.h"
#include "servers/backend/database.h"

namespace backend {

// Reads the leading digits: "42" gives 42 and "12ab" gives 12. Null, text without a number and a
// value beyond 64 bits all give 0, since from_chars leaves value alone on failure.
std::int64_t Field::number() const {
  std::int64_t value = 0;
  if (null) return 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

namespace {

// "$3" becomes "?3": SQLite numbers its parameters the same way.
std::string toSqliteDialect(std::string_view sql) {
  // The swap hits each $ in the text, so a statement must not hold one in a literal; values belong
  // in the parameters.
  std::string out(sql);
  for (char& c : out)
    if (c == '$') c = '?';
  return out;
}

// One connection with its prepared statements. It has no lock of its own and openSqlite opens the
// file with NOMUTEX, so only one thread at a time may use it.
class SqliteConnection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() {
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
  }
  sqlite3* db() const { return db_; }

  void exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      std::string text = message ? message : "sqlite error";
      sqlite3_free(message);
      throw DatabaseError(text, false);
    }
  }

  Rows run(std::string_view sql, const Params& params) {
    sqlite3_stmt* statement = prepared(sql);
    // A cached statement keeps its last values. It must be reset before new ones can be bound, and
    // clearing keeps an old value from standing in for one not given now.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (std::size_t i = 0; i < params.size(); ++i) {
      const int index = static_cast<int>(i + 1);
      if (params[i].isNumber) sqlite3_bind_int64(statement, index, std::stoll(params[i].text));
      else
        sqlite3_bind_text(statement, index, params[i].text.data(), static_cast<int>(params[i].text.size()),
                          SQLITE_TRANSIENT);
    }
    Rows rows;
    for (;;) {
      const int result = sqlite3_step(statement);
      if (result == SQLITE_DONE) break;
      if (result != SQLITE_ROW) {
        // Code and message are read before the reset, as later calls may replace them. Only unique
        // and primary key violations count as a conflict; a foreign key failure does not.
        const int extended = sqlite3_extended_errcode(db_);
        std::string text = sqlite3_errmsg(db_);
        sqlite3_reset(statement);
        throw DatabaseError(text, extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY);
      }
      Row row(static_cast<std::size_t>(sqlite3_column_count(statement)));
      for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
          row[c].null = true;
          continue;
        }
        // sqlite3_column_text comes first: it converts a number to text, and sqlite3_column_bytes
        // then gives the length of that text. The integer 42 leaves as "42", which Field::number
        // reads back.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        row[c].text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, c)));
      }
      rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
  }

 private:
  // The cache is keyed by the text as passed and drops nothing until the connection closes, so
  // statements should be fixed texts with parameters, not texts built with values in them.
  sqlite3_stmt* prepared(std::string_view sql) {
    auto found = statements_.find(std::string(sql));
    if (found != statements_.end()) return found->second;
    const std::string text = toSqliteDialect(sql);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement, nullptr) != SQLITE_OK)
      throw DatabaseError(std::string("prepare: ") + sqlite3_errmsg(db_), false);
    statements_.emplace(std::string(sql), statement);
    return statement;
  }

  sqlite3* db_;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

class SqliteTransaction : public Transaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection) : connection_(connection) {}
  Rows run(std::string_view sql, const Params& params) override { return connection_.run(sql, params); }

 private:
  SqliteConnection& connection_;
};

// Writes go through one writer thread that commits every write waiting at
// that moment in one transaction (each in a savepoint of its own, so one
// that fails leaves the others intact): one disk sync serves them all, and
// each caller hears back only after that commit is on the disk.
class SqliteDatabase : public Database {
 public:
  // stopping_ alone does not end writeLoop, which returns only when the queue is empty too, so
  // writes already queued still finish before the join. There is no thread to join if openSqlite
  // failed before startWriter.
  ~SqliteDatabase() override {
    {
      std::lock_guard lock(queueLock_);
      stopping_ = true;
    }
    queued_.notify_all();
    if (writer_.joinable()) writer_.join();
  }

  std::string engine() const override { return "sqlite"; }

  // The work of a write runs on the writer thread, so it must not call transact for another write:
  // the writer would wait for itself.
  void transact(const std::function<void(Transaction&)>& work, bool write) override {
    if (!write) {
      auto connection = pool.borrow();
      connection->exec("BEGIN");
      try {
        SqliteTransaction transaction(*connection);
        work(transaction);
        connection->exec("COMMIT");
      } catch (...) {
        // Called directly because exec could throw and hide the first error. The transaction must
        // end here, or the next BEGIN on this connection would fail.
        sqlite3_exec(connection->db(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
      }
      return;
    }
    // The job lives on this stack and the queue holds only its address, which stays valid because
    // this thread waits until done is set.
    Job job;
    job.work = &work;
    {
      std::unique_lock lock(queueLock_);
      jobs_.push_back(&job);
      queued_.notify_all();
      finished_.wait(lock, [&] { return job.done; });
    }
    if (job.failure) std::rethrow_exception(job.failure);
  }

  void startWriter(std::unique_ptr<SqliteConnection> connection) {
    writerConnection_ = std::move(connection);
    writer_ = std::thread([this] { writeLoop(); });
  }

  ConnectionPool<SqliteConnection> pool;

 private:
  struct Job {
    const std::function<void(Transaction&)>* work = nullptr;
    std::exception_ptr failure = nullptr;
    bool done = false;
  };

  void writeLoop() {
    SqliteConnection& connection = *writerConnection_;
    for (;;) {
      std::vector<Job*> batch;
      {
        std::unique_lock lock(queueLock_);
        queued_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        // At most 256 jobs share a commit: of 300 waiting, 44 stay for the next round.
        const std::size_t take = std::min<std::size_t>(jobs_.size(), 256);
        batch.assign(jobs_.begin(), jobs_.begin() + static_cast<long>(take));
        jobs_.erase(jobs_.begin(), jobs_.begin() + static_cast<long>(take));
      }
      std::exception_ptr batchFailure;
      try {
        // Takes the write lock at the start, so a wait for it happens here under the busy timeout
        // and not in the middle of a job.
        connection.exec("BEGIN IMMEDIATE");
        SqliteTransaction transaction(connection);
        for (Job* job : batch) {
          connection.exec("SAVEPOINT job");
          try {
            (*job->work)(transaction);
            connection.exec("RELEASE job");
          } catch (...) {
            job->failure = std::current_exception();
            // ROLLBACK TO undoes the job but keeps its savepoint open; RELEASE then removes it. If
            // either throws, the outer catch fails the whole batch.
            connection.exec("ROLLBACK TO job");
            connection.exec("RELEASE job");
          }
        }
        connection.exec("COMMIT");
      } catch (...) {
        batchFailure = std::current_exception();
        sqlite3_exec(connection.db(), "ROLLBACK", nullptr, nullptr, nullptr);
      }
      {
        std::lock_guard lock(queueLock_);
        for (Job* job : batch) {
          // Without the commit no job took effect, so even those that ran well get the failure.
          if (batchFailure) job->failure = batchFailure;
          // Once the lock is released the caller may return and its Job is gone, so batch is not
          // touched after this block.
          job->done = true;
        }
      }
      finished_.notify_all();
    }
  }

  std::unique_ptr<SqliteConnection> writerConnection_;
  std::thread writer_;
  std::mutex queueLock_;
  std::condition_variable queued_, finished_;
  std::vector<Job*> jobs_;
  bool stopping_ = false;
};

}  // namespace

namespace {

// The full check on a small file, the quick one (no index contents) on a
// large one; the time it took goes to the log.
bool checkIntegrity(SqliteConnection& connection, const std::string& file, std::string& damage) {
  constexpr std::uintmax_t kLargeFileBytes = 256ull * 1024 * 1024;
  std::error_code ignored;
  const std::uintmax_t bytes = std::filesystem::file_size(file, ignored);
  // file_size gives -1 when it fails, and then the full check runs, as it does at exactly 256 MiB.
  const bool quick = bytes != static_cast<std::uintmax_t>(-1) && bytes > kLargeFileBytes;
  const auto started = std::chrono::steady_clock::now();
  Rows rows;
  try {
    rows = connection.run(quick ? "PRAGMA quick_check(20)" : "PRAGMA integrity_check(20)", {});
  } catch (const DatabaseError& e) {
    damage = e.what();
    return false;
  }
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  // An intact file gives the single row "ok"; otherwise the rows name at most 20 problems, joined
  // below as "a; b".
  const bool ok = rows.size() == 1 && !rows[0].empty() && rows[0][0].text == "ok";
  for (const Row& row : rows)
    if (!ok && !row.empty()) damage += (damage.empty() ? "" : "; ") + row[0].text;
  platform::log::write(ok ? platform::log::Level::Info : platform::log::Level::Error,
                       std::string("bg-backend: ") + (quick ? "quick" : "integrity") + " check of " + file + ": " +
                           (ok ? "ok" : damage) + " in " + std::to_string(ms) + " ms");
  return ok;
}

}  // namespace

std::unique_ptr<Database> openSqlite(const std::string& file, int connections, std::string* error) {
  std::error_code ignored;
  const std::filesystem::path path(file);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  auto database = std::make_unique<SqliteDatabase>();
  // With connections at 4 this opens 5, one writer and four readers; with 0 it opens 2, so there
  // is always a reader.
  for (int i = 0; i < std::max(2, connections + 1); ++i) {  // the first is the writer's
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
      if (error) *error = "cannot open " + file + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
      sqlite3_close_v2(db);
      return nullptr;
    }
    auto connection = std::make_unique<SqliteConnection>(db);
    sqlite3_busy_timeout(db, 10000);
    try {
      // WAL with full sync: a commit that returned is on the disk.
      connection->exec("PRAGMA journal_mode=WAL");
      connection->exec("PRAGMA synchronous=FULL");
      // SQLite keeps this setting per connection, so it is repeated for each one.
      connection->exec("PRAGMA foreign_keys=ON");
    } catch (const DatabaseError& e) {
      if (error) *error = "cannot set up " + file + ": " + e.what();
      return nullptr;
    }
    if (i == 0) {
      // A damaged page is found now rather than by the request that reaches it.
      std::string damage;
      if (!checkIntegrity(*connection, file, damage)) {
        if (error) *error = file + " is damaged: " + damage;
        return nullptr;
      }
    }
    if (i == 0) database->startWriter(std::move(connection));
    else database->pool.add(std::move(connection));
  }
  return database;
}

}  // namespace backend
