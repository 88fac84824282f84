/*
 * Holds one prepared statement from compiling to finalising, and runs parameterless SQL directly;
 * step() after a failed prepare, or execute() without a database, gives SQLITE_MISUSE.
 */
#include "platform/store/sqlite_statement.h"

#include <sqlite3.h>

#include <string>

namespace platform::store {

Statement::Statement(sqlite3* db, std::string_view sql) {
  if (db && sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
    statement_ = nullptr;
}

Statement::~Statement() { sqlite3_finalize(statement_); }

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
  sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
  sqlite3_bind_int64(statement_, index, number);
  return *this;
}

Statement& Statement::bind(int index, double number) {
  sqlite3_bind_double(statement_, index, number);
  return *this;
}

int Statement::step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

void Statement::reset() {
  sqlite3_reset(statement_);
  // sqlite3_reset keeps the bound values; this sets them back to NULL.
  sqlite3_clear_bindings(statement_);
}

int execute(sqlite3* db, std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view does not guarantee.
  return db ? sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr) : SQLITE_MISUSE;
}

}  // namespace platform::store
