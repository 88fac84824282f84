#pragma once
// A prepared SQLite statement with bound parameters, finalised on scope exit.
#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, std::int64_t number);
  Statement& bind(int index, double number);
  // The result code of one step: SQLITE_ROW, SQLITE_DONE or an error.
  int step();
  void reset();
  sqlite3_stmt* raw() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Runs statements without parameters or results; the SQLite result code.
int execute(sqlite3* db, std::string_view sql);

}  // namespace platform::store
