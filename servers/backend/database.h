#pragma once
// The backend's storage interface: parameterised SQL in one dialect
// ($1, $2 ... placeholders, portable types), run inside transactions on a
// pooled connection. SQLite and PostgreSQL implement it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// One statement parameter: text or a 64-bit number (no NULLs; the schema
// keeps "absent" as an empty text).
struct Param {
  Param(std::string_view text) : text(text) {}
  Param(const char* text) : text(text) {}
  Param(const std::string& text) : text(text) {}
  Param(std::int64_t number) : text(std::to_string(number)), isNumber(true) {}
  Param(int number) : Param(static_cast<std::int64_t>(number)) {}
  std::string text;
  bool isNumber = false;
};
using Params = std::vector<Param>;

struct Field {
  bool null = false;
  std::string text;
  std::int64_t number() const;  // 0 for NULL or a text that is no number
};
using Row = std::vector<Field>;
using Rows = std::vector<Row>;

// A statement failed; `conflict` marks a unique-key violation.
struct DatabaseError : std::runtime_error {
  DatabaseError(const std::string& what, bool conflict) : std::runtime_error(what), conflict(conflict) {}
  bool conflict;
};

class Transaction {
 public:
  virtual ~Transaction() = default;
  // Runs one statement and returns its rows; throws DatabaseError.
  virtual Rows run(std::string_view sql, const Params& params = {}) = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  // "sqlite" or "postgres".
  virtual std::string engine() const = 0;
  // Runs work in one transaction and commits it durably when work returns;
  // rolls back when it throws (the exception passes on). A write
  // transaction takes the write lock at once (no upgrade deadlocks).
  virtual void transact(const std::function<void(Transaction&)>& work, bool write) = 0;
};

// Opens the SQLite file (created with its folder when missing), WAL, full sync.
std::unique_ptr<Database> openSqlite(const std::string& file, int connections, std::string* error);
// Connects to PostgreSQL with a libpq connection string.
std::unique_ptr<Database> openPostgres(const std::string& connection, int connections, std::string* error);

// Brings the schema up to date; false with a reason when a step failed.
bool migrate(Database& database, std::string* error);

}  // namespace backend
