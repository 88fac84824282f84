/*
 * Runs the backend's SQL on PostgreSQL through libpqxx. openPostgres fills a pool with open
 * connections; each transact borrows one, wraps it in a pqxx transaction and hands that to the
 * caller's work, whose run calls go through statements prepared on that same connection. Errors
 * from the server leave as DatabaseError, with a flag that tells a unique violation from the rest.
 * A connection and its statement names live and are replaced together.
 */
#include <pqxx/pqxx>

#include <unordered_map>

#include "servers/backend/connection_pool.h"
#include "servers/backend/database.h"

namespace backend {
namespace {

// One connection with the statements it has prepared (by their text).
struct PostgresConnection {
  explicit PostgresConnection(const std::string& options) : connection(std::make_unique<pqxx::connection>(options)) {}
  std::unique_ptr<pqxx::connection> connection;
  std::unordered_map<std::string, std::string> prepared;

  // Names count up from the map's size: the first text becomes s0, the next s1. Entries are never
  // removed, so no name repeats on a connection. The entry is made only after prepare succeeds, so
  // a statement the server refuses is not remembered.
  const std::string& statement(std::string_view sql) {
    auto found = prepared.find(std::string(sql));
    if (found != prepared.end()) return found->second;
    std::string name = "s";
    name += std::to_string(prepared.size());
    connection->prepare(name, std::string(sql));
    return prepared.emplace(std::string(sql), name).first->second;
  }
};

template <typename Work>
class PostgresTransaction : public Transaction {
 public:
  PostgresTransaction(PostgresConnection& connection, Work& work) : connection_(connection), work_(work) {}

  Rows run(std::string_view sql, const Params& params) override {
    // Parameters travel as text and the server converts them to the types the statement needs. The
    // vector must outlive the call, as the dynamic parameters are read from it.
    std::vector<std::string> values;
    values.reserve(params.size());
    for (const Param& param : params) values.push_back(param.text);
    try {
      const pqxx::result result =
          work_.exec_prepared(connection_.statement(sql), pqxx::prepare::make_dynamic_params(values));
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
      // SQLSTATE 23505 is a unique violation. A lost connection is no sql_error, so it passes
      // through to transact.
      throw DatabaseError(e.what(), e.sqlstate() == "23505");
    }
  }

 private:
  PostgresConnection& connection_;
  Work& work_;
};

class PostgresDatabase : public Database {
 public:
  explicit PostgresDatabase(std::string connection) : connection_(std::move(connection)) {}
  std::string engine() const override { return "postgres"; }

  void transact(const std::function<void(Transaction&)>& work, bool write) override {
    auto lease = pool.borrow();
    try {
      // Prepared statements belong to the server session, so the whole struct is replaced: a kept
      // map would name statements that the new session lacks.
      if (!lease->connection->is_open()) *lease = PostgresConnection(connection_);
      if (write) {
        pqxx::work transaction(*lease->connection);
        PostgresTransaction<pqxx::work> wrapped(*lease, transaction);
        work(wrapped);
        // Reached only when work returned; an exception from it destroys the transaction
        // uncommitted, which rolls it back.
        transaction.commit();
      } else {
        // Reads run statement by statement, without BEGIN and COMMIT round trips.
        pqxx::nontransaction transaction(*lease->connection);
        // Each statement stands alone here: two reads in one call may see different states, and
        // nothing is rolled back when a later one fails.
        PostgresTransaction<pqxx::nontransaction> wrapped(*lease, transaction);
        work(wrapped);
      }
    } catch (const pqxx::broken_connection& e) {
      try {
        *lease = PostgresConnection(connection_);  // reconnect for the next caller; this call fails
      } catch (const std::exception&) {}
      throw DatabaseError(std::string("connection lost: ") + e.what(), false);
    } catch (const pqxx::sql_error& e) {
      throw DatabaseError(e.what(), e.sqlstate() == "23505");
    }
  }

  ConnectionPool<PostgresConnection> pool;

 private:
  std::string connection_;
};

}  // namespace

std::unique_ptr<Database> openPostgres(const std::string& connection, int connections, std::string* error) {
  auto database = std::make_unique<PostgresDatabase>(connection);
  try {
    // Opens every connection at once, so a bad connection string fails at start; a count of 0 or
    // less still gives one.
    for (int i = 0; i < std::max(1, connections); ++i)
      database->pool.add(std::make_unique<PostgresConnection>(connection));
  } catch (const std::exception& e) {
    // The connection string may hold a password: only the reason is told.
    if (error) *error = std::string("cannot connect to PostgreSQL: ") + e.what();
    return nullptr;
  }
  return database;
}

}  // namespace backend
