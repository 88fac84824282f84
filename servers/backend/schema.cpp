#include <map>
#include <string>
#include <vector>

#include "servers/backend/database.h"
#include "servers/backend/display_names.h"

namespace backend {
namespace {

// Each step runs once, in order, in its own transaction. Append new steps;
// never change one that has shipped. Types and statements are those both
// engines read the same way.
const std::vector<std::vector<const char*>>& steps() {
  static const std::vector<std::vector<const char*>> all = {
      {
          "CREATE TABLE accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL,"
          " display_name TEXT NOT NULL DEFAULT '', name_key TEXT UNIQUE,"
          " avatar_url TEXT NOT NULL DEFAULT '', username TEXT NOT NULL DEFAULT '', username_key TEXT UNIQUE,"
          " email TEXT NOT NULL DEFAULT '', email_key TEXT UNIQUE, password_hash TEXT NOT NULL DEFAULT '',"
          " deleted BIGINT NOT NULL DEFAULT 0)",
          "CREATE TABLE device_logins (device_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL)",
          "CREATE INDEX device_logins_account ON device_logins (account_id)",
          "CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL, expires BIGINT NOT NULL)",
          "CREATE INDEX sessions_account ON sessions (account_id)",
          "CREATE TABLE user_data (account_id TEXT NOT NULL, data_key TEXT NOT NULL, data_value TEXT NOT NULL,"
          " public_read BIGINT NOT NULL, updated BIGINT NOT NULL, PRIMARY KEY (account_id, data_key))",
          "CREATE TABLE statistics (account_id TEXT NOT NULL, name TEXT NOT NULL, stat_value BIGINT NOT NULL,"
          " period BIGINT NOT NULL, PRIMARY KEY (account_id, name))",
          "CREATE INDEX statistics_board ON statistics (name, period, stat_value)",
          "CREATE TABLE friends (account_id TEXT NOT NULL, friend_id TEXT NOT NULL, tags TEXT NOT NULL,"
          " created BIGINT NOT NULL, PRIMARY KEY (account_id, friend_id))",
          "CREATE INDEX friends_friend ON friends (friend_id)",
          "CREATE TABLE push_tokens (account_id TEXT NOT NULL, token TEXT NOT NULL, platform TEXT NOT NULL,"
          " updated BIGINT NOT NULL, PRIMARY KEY (account_id, token))",
          "CREATE TABLE inbox (id TEXT PRIMARY KEY, account_id TEXT NOT NULL, created BIGINT NOT NULL,"
          " message TEXT NOT NULL)",
          "CREATE INDEX inbox_account ON inbox (account_id, created)",
          "CREATE TABLE booked_matches (match_id TEXT PRIMARY KEY, booked BIGINT NOT NULL)",
      },
      {
          // Usage events: no account id is stored with them.
          "CREATE TABLE event_batches (batch_id TEXT PRIMARY KEY, received BIGINT NOT NULL)",
          "CREATE INDEX event_batches_received ON event_batches (received)",
          "CREATE TABLE usage_events (batch_id TEXT NOT NULL, position BIGINT NOT NULL, received BIGINT NOT NULL,"
          " event_time BIGINT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL,"
          " PRIMARY KEY (batch_id, position))",
          "CREATE INDEX usage_events_received ON usage_events (received)",
      },
  };
  return all;
}

// Display names were keyed by their ASCII lower case; now by their look-alike
// key. Runs once, recorded by name apart from the numbered steps. Names whose
// new keys collide keep their old key ("legacy:" and it) so that nobody loses one.
void rekeyDisplayNames(Database& database) {
  database.transact(
      [](Transaction& t) {
        t.run("CREATE TABLE IF NOT EXISTS code_migrations (name TEXT PRIMARY KEY)");
        if (!t.run("SELECT name FROM code_migrations WHERE name = 'display-name-keys'").empty()) return;
        const Rows rows = t.run("SELECT id, display_name, name_key FROM accounts WHERE name_key IS NOT NULL");
        std::map<std::string, int> uses;
        std::vector<std::string> keys;
        for (const Row& row : rows) keys.push_back(displayNameKey(row[1].text));
        for (const std::string& key : keys) ++uses[key];
        // Two passes, so that no new key meets an old one not yet replaced.
        for (const Row& row : rows)
          t.run("UPDATE accounts SET name_key = $1 WHERE id = $2", {"moving:" + row[0].text, row[0].text});
        for (std::size_t i = 0; i < rows.size(); ++i) {
          const bool unique = !keys[i].empty() && uses[keys[i]] == 1;
          t.run("UPDATE accounts SET name_key = $1 WHERE id = $2",
                {unique ? keys[i] : "legacy:" + rows[i][2].text, rows[i][0].text});
        }
        t.run("INSERT INTO code_migrations (name) VALUES ('display-name-keys')");
      },
      true);
}

}  // namespace

bool migrate(Database& database, std::string* error) {
  try {
    database.transact(
        [](Transaction& t) { t.run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)"); }, true);
    for (std::size_t step = 0; step < steps().size(); ++step) {
      database.transact(
          [&](Transaction& t) {
            const Rows current = t.run("SELECT version FROM schema_version");
            const std::int64_t version = current.empty() ? 0 : current[0][0].number();
            if (version > static_cast<std::int64_t>(step)) return;
            for (const char* sql : steps()[step]) t.run(sql);
            if (current.empty())
              t.run("INSERT INTO schema_version (version) VALUES ($1)", {static_cast<std::int64_t>(step + 1)});
            else t.run("UPDATE schema_version SET version = $1", {static_cast<std::int64_t>(step + 1)});
          },
          true);
    }
    rekeyDisplayNames(database);
    // The accounts each player's "blocks" list named when it was written.
    database.transact(
        [](Transaction& t) {
          t.run(
              "CREATE TABLE IF NOT EXISTS blocked_accounts (account_id TEXT NOT NULL, blocked_id TEXT NOT NULL,"
              " blocked_name TEXT NOT NULL, PRIMARY KEY (account_id, blocked_id))");
        },
        true);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = std::string("schema migration failed: ") + e.what();
    return false;
  }
}

}  // namespace backend
