#include <pqxx/pqxx>

#include "servers/backend/connection_pool.h"
#include "servers/backend/database.h"

namespace backend {
namespace {

class PostgresTransaction : public Transaction {
 public:
  explicit PostgresTransaction(pqxx::work& work) : work_(work) {}

  Rows run(std::string_view sql, const Params& params) override {
    std::vector<std::string> values;
    values.reserve(params.size());
    for (const Param& param : params) values.push_back(param.text);
    try {
      const pqxx::result result =
          work_.exec_params(std::string(sql), pqxx::prepare::make_dynamic_params(values));
      Rows rows;
      rows.reserve(result.size());
      for (const auto& source : result) {
        Row row(static_cast<std::size_t>(source.size()));
        for (pqxx::row::size_type c = 0; c < source.size(); ++c) {
          row[c].null = source[c].is_null();
          if (!row[c].null) row[c].text = source[c].c_str();
        }
        rows.push_back(std::move(row));
      }
      return rows;
    } catch (const pqxx::sql_error& e) {
      throw DatabaseError(e.what(), e.sqlstate() == "23505");
    }
  }

 private:
  pqxx::work& work_;
};

class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(std::string connection) : connection_(std::move(connection)) {}
  std::string engine() const override { return "postgres"; }

  void transact(const std::function<void(Transaction&)>& work, bool) override {
    auto lease = pool.borrow();
    try {
      if (!(*lease)->is_open()) *lease = std::make_unique<pqxx::connection>(connection_);
      pqxx::work transaction(**lease);
      PostgresTransaction wrapped(transaction);
      work(wrapped);
      transaction.commit();
    } catch (const pqxx::broken_connection& e) {
      // Reconnect on the next use; this call fails.
      try {
        *lease = std::make_unique<pqxx::connection>(connection_);
      } catch (const std::exception&) {
      }
      throw DatabaseError(std::string("connection lost: ") + e.what(), false);
    } catch (const pqxx::sql_error& e) {
      throw DatabaseError(e.what(), e.sqlstate() == "23505");
    }
  }

  ConnectionPool<std::unique_ptr<pqxx::connection>> pool;

 private:
  std::string connection_;
};

}  // namespace

std::unique_ptr<Database> openPostgres(const std::string& connection, int connections, std::string* error) {
  auto database = std::make_unique<PostgresDatabase>(connection);
  try {
    for (int i = 0; i < std::max(1, connections); ++i)
      database->pool.add(std::make_unique<std::unique_ptr<pqxx::connection>>(
          std::make_unique<pqxx::connection>(connection)));
  } catch (const std::exception& e) {
    // The connection string may hold a password: only the reason is told.
    if (error) *error = std::string("cannot connect to PostgreSQL: ") + e.what();
    return nullptr;
  }
  return database;
}

}  // namespace backend
