// The real bg-files program on a free loopback port: what it serves, what
// it refuses, and its command line.
#include "servers/files/file_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "servers/backend/backend_process.h"
#include "support/temp_folder.h"

namespace {

// Starts the program anew for each test on a small tree. The root holds two links that lead to a
// second folder, so a request can try to leave the root through the file system as well as through
// its path.
class FileServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root.write("ads.json", R"({"version":1})");
    root.write("pictures/one.png", std::string("\x89PNG\r\n\x1a\n", 8));
    root.write("pictures/deeper/notes.txt", "hello");
    outside.write("secret.txt", "outside the root");
    std::filesystem::create_directories(root / "empty");
    std::filesystem::create_symlink(outside / "secret.txt", root / "link.txt");
    std::filesystem::create_directory_symlink(outside.path(), root / "linked");
    // The tree has to be complete before this point only in the sense that the tests request files
    // right after it; a failed start ends the test here, before a port is used.
    ASSERT_TRUE(server.start(BG_FILES_PROGRAM, {"--root", root.path().string()})) << "bg-files did not start";
  }
  // Each call opens its own client, so no connection state passes from one request to the next.
  // The result is false when no answer came at all, which is why callers assert it before they
  // read a status.
  httplib::Result get(const std::string& path) {
    httplib::Client client("127.0.0.1", server.port());
    return client.Get(path.c_str());
  }

  TempFolder root;
  TempFolder outside;
  // Declared after the folders and so destroyed before them.
  backend::BackendProcess server;
};

TEST_F(FileServerTest, ServesFilesBelowTheRootWithTheirMediaType) {
  struct Case {
    const char* path;
    const char* body;
    const char* type;
  };
  // The third row shows that a query string takes no part in finding the file: with ?x=1 the same
  // body and type come back.
  const Case cases[] = {
      {"/ads.json", R"({"version":1})", "application/json"},
      {"/pictures/deeper/notes.txt", "hello", "text/plain; charset=utf-8"},
      {"/pictures/deeper/notes.txt?x=1", "hello", "text/plain; charset=utf-8"},
  };
  for (const Case& c : cases) {
    auto answer = get(c.path);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, 200) << c.path;
    EXPECT_EQ(answer->body, c.body) << c.path;
    EXPECT_EQ(answer->get_header_value("Content-Type"), c.type) << c.path;
  }
  auto picture = get("/pictures/one.png");
  ASSERT_TRUE(picture);
  // The size is compared because the picture is binary: eight bytes were written, and a changed
  // line ending would alter the count.
  EXPECT_EQ(picture->body.size(), 8u);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
}

TEST_F(FileServerTest, RefusesFoldersLinksAndEverythingOutsideTheRoot) {
  // Some of these paths would reach a real file inside the root if they were tidied up, such as
  // /pictures/../ads.json, /./ads.json and //ads.json. They are expected to fail all the same:
  // such a path is refused, not normalised. %2e is an encoded dot, so the encoded forms must fare
  // like the plain ones.
  const char* refused[] = {"/",
                           "/empty",
                           "/empty/",
                           "/pictures",
                           "/missing.json",
                           "/link.txt",
                           "/linked/secret.txt",
                           "/../secret.txt",
                           "/pictures/../ads.json",
                           "/%2e%2e/secret.txt",
                           "/pictures/%2E%2E/%2E%2E/secret.txt",
                           "/./ads.json",
                           "//ads.json",
                           "/ads.json/"};
  for (const char* path : refused) {
    auto answer = get(path);
    ASSERT_TRUE(answer) << path;
    EXPECT_EQ(answer->status, 404) << path;
    // Checked besides the status, since a 404 could still carry the linked file's text in its
    // body.
    EXPECT_EQ(answer->body.find("outside the root"), std::string::npos) << path;
  }
}

TEST_F(FileServerTest, AnswersOnlyGet) {
  httplib::Client client("127.0.0.1", server.port());
  auto post = client.Post("/ads.json", "x", "text/plain");
  auto put = client.Put("/ads.json", "x", "text/plain");
  auto remove = client.Delete("/ads.json");
  // The loop goes over pointers because an initializer list copies its elements and
  // httplib::Result cannot be copied.
  for (auto* answer : {&post, &put, &remove}) {
    ASSERT_TRUE(*answer);
    EXPECT_EQ((*answer)->status, 405);
  }
  // Reading the file again shows that neither the PUT nor the DELETE touched it.
  auto still = get("/ads.json");
  ASSERT_TRUE(still);
  EXPECT_EQ(still->body, R"({"version":1})");
}

// Reads the request log once it holds at least count lines (answers are logged after they are sent).
std::vector<std::string> logLines(const std::filesystem::path& path, std::size_t count) {
  std::vector<std::string> lines;
  // At most 400 reads with 50 ms between them, about 20 seconds in all, and no wait before the
  // first. When the time runs out the lines found so far are returned, so the caller has to check
  // the size.
  for (int attempt = 0; attempt < 400 && lines.size() < count; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Each attempt reads the file from its beginning; without the clear, old lines would be
    // counted again. A log that does not exist yet simply gives no lines.
    lines.clear();
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return lines;
}

TEST(FileServerLog, EveryAnswerIsLoggedWithItsPathStatusAndSize) {
  TempFolder root;
  root.write("config.json", R"({"version":"7"})");
  TempFolder logs;
  const auto log = logs / "requests.log";
  backend::BackendProcess server;
  ASSERT_TRUE(server.start(BG_FILES_PROGRAM, {"--root", root.path().string(), "--log", log.string()}));
  httplib::Client client("127.0.0.1", server.port());
  // The server writes a line once its answer is out: each request waits for the line before it.
  ASSERT_TRUE(client.Get("/config.json"));
  ASSERT_EQ(logLines(log, 1).size(), 1u);
  ASSERT_TRUE(client.Get("/missing.png?v=2"));
  ASSERT_EQ(logLines(log, 2).size(), 2u);
  ASSERT_TRUE(client.Post("/config.json", "x", "text/plain"));
  const auto lines = logLines(log, 3);
  ASSERT_EQ(lines.size(), 3u);
  // The last number is the body's size in bytes: {"version":"7"} has 15 characters. The next line
  // shows that the logged path keeps its query.
  EXPECT_EQ(lines[0], "GET /config.json 200 15");
  EXPECT_EQ(lines[1], "GET /missing.png?v=2 404 10");
  EXPECT_EQ(lines[2], "POST /config.json 405 19");
}

TEST(FileServerDelay, AnAnswerHeldBackOutlastsAShortReadTimeoutAndThenArrives) {
  TempFolder root;
  root.write("slow.json", "{}");
  backend::BackendProcess server;
  ASSERT_TRUE(server.start(BG_FILES_PROGRAM, {"--root", root.path().string(), "--delay-ms", "3000"}));
  httplib::Client impatient("127.0.0.1", server.port());
  // The arguments are seconds and microseconds, so this is 200 ms against a delay of 3000 ms.
  impatient.set_read_timeout(0, 200 * 1000);
  EXPECT_FALSE(impatient.Get("/slow.json")) << "the answer came before the delay";
  httplib::Client patient("127.0.0.1", server.port());
  // A minute leaves ample room for the 3 seconds of delay, also on a slow machine.
  patient.set_read_timeout(60, 0);
  auto answer = patient.Get("/slow.json");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "{}");
}

TEST(FileServerOptions, CommandLinesAreReadOrRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string host;
    int port;
    int delayMs;
    std::string log;
  };
  const Case cases[] = {
      {{"--root", "served"}, true, "127.0.0.1", 0, 0, ""},
      {{"--root", "served", "--port", "8471", "--host", "::1"}, true, "::1", 8471, 0, ""},
      {{"--root", "served", "--delay-ms", "250", "--log", "requests.log"}, true, "127.0.0.1", 0, 250, "requests.log"},
      {{"--root", "served", "--delay-ms", "-1"}, false, "", 0, 0, ""},
      {{"--root", "served", "--delay-ms", "600001"}, false, "", 0, 0, ""},
      {{"--root", "served", "--delay-ms", "soon"}, false, "", 0, 0, ""},
      {{"--root", "served", "--log", ""}, false, "", 0, 0, ""},
      {{"--port", "0"}, false, "", 0, 0, ""},
      {{"--root", "served", "--host", "0.0.0.0"}, false, "", 0, 0, ""},
      {{"--root", "served", "--host", "192.168.1.2"}, false, "", 0, 0, ""},
      {{"--root", "served", "--port", "70000"}, false, "", 0, 0, ""},
      {{"--root", "served", "--port"}, false, "", 0, 0, ""},
      {{"--root", "served", "--verbose", "1"}, false, "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"bg-files"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change from here until
    // parseOptions has returned.
    for (auto& a : args) argv.push_back(a.data());
    files_server::Options options;
    bool help = false;
    std::string error;
    const bool ok = files_server::parseOptions(static_cast<int>(argv.size()), argv.data(), options, help, error);
    EXPECT_EQ(ok, c.ok) << args.back();
    if (ok) {
      EXPECT_EQ(options.host, c.host);
      EXPECT_EQ(options.port, c.port);
      EXPECT_EQ(options.delayMs, c.delayMs);
      EXPECT_EQ(options.logPath, c.log);
    } else {
      EXPECT_FALSE(error.empty());
    }
  }
}

}  // namespace
