#pragma once
// Runs the real bg-backend program for a test: on a free loopback port, on
// SQLite, or on PostgreSQL when BG_BACKEND_TEST_PG_DIR names the folder of a
// throw-away cluster (a fresh database in it per test), and talks to it with
// a plain HTTP client.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include "platform/base/format.h"
#include "servers/backend/backend_process.h"

namespace backend_test {

using Json = nlohmann::json;

inline std::string engine() {
  const char* folder = std::getenv("BG_BACKEND_TEST_PG_DIR");
  return folder && *folder ? "postgres" : "sqlite";
}

inline std::string randomSuffix() {
  static std::mt19937_64 random{std::random_device{}()};
  return std::to_string(random());
}

// Where one test's server keeps its data: a folder, and for PostgreSQL a
// database of its own.
struct Storage {
  Storage() {
    if (engine() == "postgres") {
      const char* dir = std::getenv("BG_BACKEND_TEST_PG_DIR");
      std::ifstream in(std::string(dir ? dir : "") + "/conninfo");
      std::getline(in, cluster);
      EXPECT_FALSE(cluster.empty()) << "no PostgreSQL test cluster (BG_BACKEND_TEST_PG_DIR)";
      const std::string name = platform::concat("t", randomSuffix());
      pqxx::connection admin(cluster + " dbname=postgres");
      pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
      connection = cluster + " dbname=" + name;
    }
    // Last, so that a failure above leaves no folder behind.
    folder = std::filesystem::temp_directory_path() / ("bg-backend-test-" + randomSuffix());
    std::filesystem::create_directories(folder);
  }
  ~Storage() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  // Runs one statement on the server's database from outside (tests that
  // age stored rows).
  void execute(const std::string& sql) const {
    if (!connection.empty()) {
      pqxx::connection direct(connection);
      pqxx::nontransaction(direct).exec(sql);
      return;
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "backend.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  }

  std::vector<std::string> arguments() const {
    std::vector<std::string> args = {"--data", folder.string(), "--database", engine()};
    if (!connection.empty()) args.insert(args.end(), {"--postgres", connection});
    return args;
  }
  std::filesystem::path folder;
  std::string cluster;
  std::string connection;
};

// The program under test with the cheap password cost of test servers.
class BackendProcess : public backend::BackendProcess {
 public:
  bool start(const Storage& storage, std::vector<std::string> extra = {}) {
    // Every test player comes from 127.0.0.1: the per-address account limit is
    // lifted unless a test names its own.
    std::vector<std::string> args = {"--password-cost", "test", "--workers", "16", "--accounts-per-address", "100000"};
    for (auto& a : storage.arguments()) args.push_back(a);
    for (auto& a : extra) args.push_back(a);
    return backend::BackendProcess::start(BG_BACKEND_PROGRAM, args);
  }
};

struct Answer {
  int status = 0;
  Json body;
  int code() const { return body.contains("error") ? body["error"].value("code", -1) : 0; }
  const Json& data() const { return body["data"]; }
  bool hasDetail(const std::string& field) const {
    return body.contains("error") && body["error"]["details"].contains(field);
  }
};

// One player's connection: a session token once logged in.
class Api {
 public:
  explicit Api(int port) : client_("127.0.0.1", port) {
    client_.set_read_timeout(40, 0);
    client_.set_connection_timeout(5, 0);
  }

  Answer raw(const std::string& path, const std::string& body, const std::string& token = {}) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto result = client_.Post(path.c_str(), headers, body, "application/json");
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.body = Json::parse(result->body, nullptr, false);
    return answer;
  }

  Answer call(const std::string& operation, const Json& body = Json::object()) {
    return raw("/v1/" + operation, body.dump(), token);
  }

  // A device login; keeps the token and the account id.
  Answer loginDevice(const std::string& device) {
    Answer answer = call("login/device", {{"deviceId", device}});
    if (answer.status == 200) {
      token = answer.data()["sessionToken"];
      accountId = answer.data()["accountId"];
    }
    return answer;
  }

  std::string token;
  std::string accountId;

 private:
  httplib::Client client_;
};

// A running server with fresh storage, and players on it.
class BackendTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start(storage, serverArguments())) << "bg-backend did not start"; }
  virtual std::vector<std::string> serverArguments() { return {}; }

  // A new player logged in by device, with the display name when given.
  Api player(const std::string& displayName = {}) {
    Api api(server.port());
    EXPECT_EQ(api.loginDevice("device-" + randomSuffix()).status, 200);
    if (!displayName.empty()) {
      EXPECT_EQ(api.call("account/display-name", {{"displayName", displayName}}).status, 200);
    }
    return api;
  }

  Storage storage;
  BackendProcess server;
};

}  // namespace backend_test
