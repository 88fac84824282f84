// The hints service's load against the real bg-files on a temporary folder:
// where the set comes from, what the cache holds afterwards, and the texts.
#include "modules/hints/hints_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "modules/hints/hints_objects.h"
#include "platform/app/app.h"
#include "platform/files/compact_json.h"
#include "platform/files/locations.h"
#include "servers/backend/backend_process.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using HintsManager::HintsScript;
using Json = nlohmann::json;
using Source = HintsScript::Source;

// The JSON form of a hint with one English text. Priority 1 makes it viable without any further
// condition.
Json Hint(const std::string& text, int priority = 1) { return {{"priority", priority}, {"message", {{"en", text}}}}; }
Json Set(Json hints) { return {{"HintsSettings", {{"active", true}}}, {"Hints", std::move(hints)}}; }
// The default file name differs from the cache's own hintsFile.json, so a fetch of the document
// can be told apart in the request log.
Json Header(const std::string& version, const std::string& file = "hintsFile-new.json") {
  return {{"version", version}, {"hintsFile", file}};
}

// The members are public because the case table's lambdas reach them through a HintsLoad
// reference, which C++ does not allow for protected members of a base class.
class HintsLoad : public ::testing::Test {
 public:
  void SetUp() override {
    // The log goes to a folder of its own, so clearing the served files or the data folder between
    // cases leaves it alone.
    ASSERT_TRUE(files.start(BG_FILES_PROGRAM, {"--root", served.path().string(), "--log", requestLog().string()}));
  }
  std::filesystem::path requestLog() const { return logs / "requests.log"; }
  // The requests bg-files answered since the mark, one "METHOD PATH STATUS BYTES" line each.
  std::string requests() const {
    std::ifstream in(requestLog());
    // The extra parentheses make this a variable; without them C++ would read the line as a
    // function declaration.
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // substr throws when the start lies beyond the end, so the mark is limited to the size of the
    // log.
    return all.substr(std::min(mark_, all.size()));
  }
  // Later requests() begin here (the server keeps its log open: it is never removed).
  void markRequests() { mark_ = requests().size() + mark_; }
  // Whether the server logged a line with this text (its line comes just after the answer).
  bool logged(const std::string& line) const {
    // Polls up to 500 times with 10 ms between tries, so a line that never comes costs about five
    // seconds before the test goes on.
    for (int i = 0; i < 500; ++i) {
      if (requests().find(line) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  void TearDown() override {
    app.reset();
    unsetenv("BG_HINTS_URL");
    // The service has to clear its static pointer when the app closes. Otherwise the next test
    // would take a destroyed service for a loaded one.
    EXPECT_EQ(HintsScript::instance, nullptr);
  }

  std::string url() const { return files.url() + "/hints/"; }
  void serve(const std::string& name, const std::string& text) const { served.write("hints/" + name, text); }
  // Writes a matching pair: the header names the document that is written beside it.
  void serveSet(const std::string& version, const std::string& text) const {
    serve("hintsHeader.json", Header(version).dump());
    serve("hintsFile-new.json", Set(Json::array({Hint(text)})).dump());
  }
  // A file of the cache in the data folder, in the compact form.
  void cache(const std::string& path, const Json& value) const { data.write(path, platform::files::toCompact(value)); }
  // The cached document has a fixed name of its own, whatever name its header gives for the served
  // one.
  void cachePair(const std::string& version, const std::string& text) const {
    cache("hints/hintsHeader.json", Header(version));
    cache("hints/hintsFile.json", Set(Json::array({Hint(text)})));
  }
  // Gives nothing when the file does not exist, which lets a test tell an absent cache file from
  // an empty one. The compact form is binary, so the stream is opened as such.
  std::optional<Json> cached(const std::string& path) const {
    std::ifstream in(data / path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::files::fromCompact(bytes, {});
  }

  // Starts the service on the data folder (server "": none) and runs its load to the end.
  HintsScript& load(std::optional<std::string> server = std::nullopt,
                    const std::function<void(platform::App&)>& before = {}) {
    // No argument means the fixture's own server, while an empty string means no server at all, so
    // the two must not be mixed up.
    setenv("BG_HINTS_URL", server.value_or(url()).c_str(), 1);
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = platform::files::findAssetsFolder();
    config.urlOpener = "true";
    app.emplace(config);
    // The hook runs when the app exists but no scene is loaded yet, early enough to put values
    // into the store that the service reads when it starts.
    if (before) before(*app);
    app->runtime().registerScene("Main", HintsManager::BuildHintsObjects);
    app->runtime().loadScene(0);
    // Ends at loadEnded, not at success, so failed downloads get through here as well. The frame
    // limit stops a load that hangs.
    for (int frame = 0; frame < 3000; ++frame) {
      app->runtime().step(1.0 / 60);
      if (HintsScript::instance && HintsScript::instance->loadEnded) break;
      app->web().wait(5);
    }
    EXPECT_TRUE(HintsScript::instance && HintsScript::instance->loadEnded);
    return *HintsScript::instance;
  }

  // The folders are declared before the server and the app, so they are destroyed after both.
  TempFolder served, data, logs;
  std::size_t mark_ = 0;
  backend::BackendProcess files;
  std::optional<platform::App> app;
};

// Each row prepares the served files and the cache, runs one whole load and checks which source
// won. A newer served set replaces the cache, an equal version is not fetched, and any failure
// falls back to the cache or the package.
TEST_F(HintsLoad, TheSetComesFromTheServerTheCacheOrThePackageAsTheVersionsSay) {
  const std::string forty(40, '9');
  const struct {
    const char* what;
    std::function<void(HintsLoad&)> setup;
    // A null pointer stands for the fixture's own server.
    const char* server;  // "": no server
    Source source;
    std::string version;
    const char* text;  // of the first viable hint; "": a hint of the packaged set
    const char* logged;
    const char* neverAsked = "";  // a path the server was never asked for
  } cases[] = {
      {"a fresh folder and a served set", [](HintsLoad& t) { t.serveSet("1.1", "served"); }, nullptr, Source::Remote,
       "1.1", "served", ""},
      {"cached 1.9, served 1.10",
       [](HintsLoad& t) {
         // Compared as text, "1.10" would come before "1.9" and the newer set would never be
         // fetched.
         t.cachePair("1.9", "old");
         t.serveSet("1.10", "newer");
       },
       nullptr, Source::Remote, "1.10", "newer", ""},
      {"the served version equals the cached one",
       [](HintsLoad& t) {
         t.cachePair("1.10", "cached");
         t.serveSet("1.10", "served");
       },
       nullptr, Source::Cached, "1.10", "cached", "HintsScript.UpdateConfigData: Local version is newest",
       "hintsFile-new.json"},
      {"no server, no cache", [](HintsLoad&) {}, "", Source::Packaged, "1.0", "", ""},
      {"the server down, a cache", [](HintsLoad& t) { t.cachePair("1.5", "cached"); }, "http://127.0.0.1:1/hints/",
       Source::Cached, "1.5", "cached", ""},
      {"a crash between the two copies left a new document beside the old header",
       [](HintsLoad& t) {
         // The document is already the new one but the header still says 1.1. That older version
         // makes the service fetch 1.2 again, so the pair ends up whole. A new header beside an
         // old document would look up to date and stay wrong.
         t.cache("hints/hintsHeader.json", Header("1.1"));
         t.cache("hints/hintsFile.json", Set(Json::array({Hint("copied")})));
         t.serveSet("1.2", "copied");
       },
       nullptr, Source::Remote, "1.2", "copied", ""},
      {"a damaged hint document in use",
       [](HintsLoad& t) {
         // The versions are equal, which would normally keep the cache. Because the document does
         // not read, the pair loses its claim and the set is fetched again.
         t.cache("hints/hintsHeader.json", Header("1.3"));
         t.data.write("hints/hintsFile.json", "\xdc\xff\xff damaged");
         t.serveSet("1.3", "fetched again");
       },
       nullptr, Source::Remote, "1.3", "fetched again", "does not read; it is removed"},
      {"a version of 40 digits",
       [forty](HintsLoad& t) {
         // Dropping the first digit leaves 39 nines against the server's 40, so the served set is
         // newer by a single digit of length.
         t.cachePair(forty.substr(1), "39 digits");
         t.serveSet(forty, "40 digits");
       },
       nullptr, Source::Remote, forty, "40 digits", ""},
      {"hintsFile with a path",
       [](HintsLoad& t) {
         t.serve("hintsHeader.json", Header("9.0", "../secret.json").dump());
         // The file really exists one folder up, so a request for it would succeed. Its absence
         // from the log shows that the name is refused before anything is sent.
         t.served.write("secret.json", Set(Json::array({Hint("secret")})).dump());
       },
       nullptr, Source::Packaged, "1.0", "", "refused the hint document name", "secret.json"},
      {"hintsFile with a scheme",
       [](HintsLoad& t) { t.serve("hintsHeader.json", Header("9.0", "http://127.0.0.1:1/x.json").dump()); }, nullptr,
       Source::Packaged, "1.0", "", "refused the hint document name", "x.json"},
      {"a header whose version is a number",
       [](HintsLoad& t) {
         // A version that is a number counts as missing and cannot be newer than the packaged 1.0,
         // so the document is never requested.
         t.serve("hintsHeader.json", Json{{"version", 9.5}, {"hintsFile", "hintsFile-new.json"}}.dump());
         t.serve("hintsFile-new.json", Set(Json::array({Hint("never")})).dump());
       },
       nullptr, Source::Packaged, "1.0", "", "Local version is newest", "hintsFile-new.json"},
      {"a header beyond 4 KB",
       [](HintsLoad& t) {
         Json header = Header("9.0");
         // 5000 characters of padding take the header past 4096 bytes although it is valid JSON
         // with a high version.
         header["padding"] = std::string(5000, 'x');
         t.serve("hintsHeader.json", header.dump());
       },
       nullptr, Source::Packaged, "1.0", "", ""},
      {"a hint document beyond 256 KB",
       [](HintsLoad& t) {
         t.serve("hintsHeader.json", Header("9.0").dump());
         Json set = Set(Json::array({Hint("big")}));
         // 300 * 1024 is 307200 bytes, above the limit of 262144, so the size alone rules the
         // document out.
         set["padding"] = std::string(300 * 1024, 'x');
         t.serve("hintsFile-new.json", set.dump());
       },
       nullptr, Source::Packaged, "1.0", "", ""},
      {"a hint document that is no JSON",
       [](HintsLoad& t) {
         // The header alone promises 9.0. The expected version stays 1.0, so a header must not
         // take effect without a document that reads.
         t.serve("hintsHeader.json", Header("9.0").dump());
         t.serve("hintsFile-new.json", "{\"HintsSettings\": ");
       },
       nullptr, Source::Packaged, "1.0", "", "Could not read downloaded json body file, under url: "},
      {"a hint document without its parts",
       [](HintsLoad& t) {
         t.serve("hintsHeader.json", Header("9.0").dump());
         t.serve("hintsFile-new.json", Json{{"Hints", Json::array()}}.dump());
       },
       nullptr, Source::Packaged, "1.0", "", "Encountered an error while parsing json body file under: "},
      {"http to an address that is not loopback", [](HintsLoad&) {}, "http://198.51.100.7/hints/", Source::Packaged,
       "1.0", "", "refused the server address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row begins with an empty data folder and no served hints, and the mark hides the
    // requests of earlier rows. Without this a cached pair from one row would decide the next.
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    std::filesystem::remove_all(served / "hints");
    markRequests();
    c.setup(*this);
    LogCapture log;
    // A string cannot be built from a null pointer, so a null server is turned into an empty
    // optional first.
    HintsScript& service = load(c.server ? std::optional<std::string>(c.server) : std::nullopt);
    EXPECT_TRUE(service.settingsSetInited);
    EXPECT_EQ(service.source, c.source);
    EXPECT_EQ(service.setVersion, c.version);
    ASSERT_FALSE(service.viableHints.empty());
    const std::string text = service.GetHintsTranslatedText(0, "en");
    // An empty expectation relaxes the check: the packaged text only has to be present, and an
    // empty log line or path is not looked for.
    EXPECT_TRUE(*c.text ? text == c.text : !text.empty()) << text;
    EXPECT_TRUE(!*c.logged || log.contains(c.logged)) << c.logged;
    EXPECT_TRUE(!*c.neverAsked || requests().find(c.neverAsked) == std::string::npos) << requests();
    if (c.source == Source::Remote) {  // the pair in use is the fetched one, header and document alike
      // The log line can arrive after the answer, so this waits for it instead of reading the log
      // once.
      EXPECT_TRUE(logged("GET /hints/hintsFile-new.json 200")) << requests();
      // The download is kept in a folder of its own and copied into use, so after a complete load
      // both folders must hold the same pair.
      EXPECT_EQ(cached("hints/hintsHeader.json"), cached("hintsDownload/hintsHeader.json"));
      EXPECT_EQ(cached("hints/hintsFile.json"), cached("hintsDownload/hintsFile.json"));
      EXPECT_EQ((*cached("hints/hintsHeader.json"))["version"], c.version);
    }
    app.reset();
    unsetenv("BG_HINTS_URL");
  }
}

// The second load has a server address that does not answer, so the text can only come from what
// the first load stored.
TEST_F(HintsLoad, AFetchedSetIsUsedFromTheCacheOnceTheServerIsGone) {
  serveSet("2.0", "from the server");
  EXPECT_EQ(load().source, Source::Remote);
  app.reset();
  files.stop();
  HintsScript& again = load("http://127.0.0.1:1/hints/");
  EXPECT_EQ(again.source, Source::Cached);
  EXPECT_EQ(again.setVersion, "2.0");
  EXPECT_EQ(again.GetHintsTranslatedText(0, "en"), "from the server");
}

// The stored 4 becomes 5 during the first run. The second run gets no seed, so its 6 proves that
// the 5 was written to the data folder on quitting.
TEST_F(HintsLoad, LaunchesAreCountedAndSavedWhenTheAppQuits) {
  HintsScript& service = load("", [](platform::App& a) { a.store().setInt(HintsScript::LAUNCHES_NUMBER_KEY, 4); });
  EXPECT_EQ(service.launchesNumber, 5);
  app.reset();
  EXPECT_EQ(load("").launchesNumber, 6);
}

TEST_F(HintsLoad, TextsFallBackToEnglishThenToTheFirstLanguageFound) {
  serve("hintsHeader.json", Header("3.0").dump());
  serve("hintsFile-new.json", Set(Json::array({{{"priority", 1}, {"message", {{"de", "Deutsch"}, {"fr", "Français"}}}},
                                               {{"priority", 1}, {"message", {{"en", "English"}, {"fa", "فارسی"}}}},
                                               {{"priority", 1}}}))
                                  .dump());
  LogCapture log;
  HintsScript& service = load();
  ASSERT_EQ(service.viableHints.size(), 3u);
  // The hint has neither Turkish nor English, so the first message stored is used, which is the
  // German one.
  EXPECT_EQ(service.GetHintsTranslatedText(0, "tr"), "Deutsch");
  EXPECT_TRUE(
      log.contains("Could not find message with language code: tr in hint named: . English version is not "
                   "present as well. Using any random message found."));
  EXPECT_EQ(service.GetHintsTranslatedText(1, "ru"), "English");
  EXPECT_TRUE(log.contains("Using english message instead."));
  EXPECT_EQ(service.GetHintsTranslatedText(1, "fa"), "فارسی");
  EXPECT_EQ(service.GetHintsTranslatedText(7, "en"), "");  // number 7 of three: the third, which has no messages
  EXPECT_TRUE(log.contains("HintsScript.GetHintsTranslatedText: Hint  does not have any messages."));
  // A negative number is raised to 0. Only the first hint has a French text, so the result shows
  // which one was read.
  EXPECT_EQ(service.GetHintsTranslatedText(-3, "fr"), "Français");
}

// An inactive set still counts as loaded. The service does not go back to the packaged hints,
// since that would show hints a server has switched off.
TEST_F(HintsLoad, AnInactiveSetLoadsAndEveryTextIsEmpty) {
  serve("hintsHeader.json", Header("3.0").dump());
  serve("hintsFile-new.json",
        Json{{"HintsSettings", {{"active", false}}}, {"Hints", Json::array({Hint("hidden")})}}.dump());
  HintsScript& service = load();
  EXPECT_TRUE(service.settingsSetInited);
  EXPECT_TRUE(service.viableHints.empty());
  EXPECT_EQ(service.GetHintsTranslatedText(0, "en"), "");
}

// The rebuild does not happen by itself when the time is up; it waits for the next request for a
// text.
TEST_F(HintsLoad, TheViableListIsRebuiltOnARequestOnceTheIntervalHasPassed) {
  serve("hintsHeader.json", Header("3.0").dump());
  serve("hintsFile-new.json", Set(Json::array({Hint("one")})).dump());
  HintsScript& service = load();
  const float built = service.lastHintsUpdateTime;
  EXPECT_FALSE(service.IsTimeToUpdateViableHints());
  service.hintsUpdateInterval = 0.5f;
  // 40 frames of 1/60 second make about 0.67 seconds, just past the shortened interval of 0.5.
  for (int i = 0; i < 40; ++i) app->runtime().step(1.0 / 60);
  EXPECT_TRUE(service.IsTimeToUpdateViableHints());
  service.GetHintsTranslatedText(0, "en");
  EXPECT_GT(service.lastHintsUpdateTime, built);
}

// One frame is enough for the second service to remove its whole object, while the static pointer
// keeps naming the first.
TEST_F(HintsLoad, ASecondServiceGivesWayToTheFirst) {
  HintsScript& first = load("");
  platform::SceneObject& other = app->runtime().createObject("HintsManager2");
  other.addComponent<HintsScript>();
  app->runtime().step(1.0 / 60);
  EXPECT_EQ(HintsScript::instance, &first);
  EXPECT_EQ(app->runtime().find("HintsManager2"), nullptr);
}

}  // namespace

namespace {

TEST_F(HintsLoad, DownloadAnAssetKeepsAFetchedJsonInTheCompactFormAndRefusesTheRest) {
  serve("extra.json", R"({"a": [1, 2]})");
  serve("extra.txt", "plain");
  // The service itself loads without a server, so the requests below are the only downloads, made
  // with full addresses.
  HintsScript& service = load("");
  LogCapture log;
  // Starts the download as a routine and runs frames until it has ended, so the log and the file
  // can be checked right after the call.
  const auto run = [&](const std::string& url, const std::string& path) {
    const auto handle = service.startRoutine(service.DownloadAnAsset(url, path));
    for (int frame = 0; frame < 3000 && service.isRunning(handle); ++frame) {
      app->runtime().step(1.0 / 60);
      app->web().wait(5);
    }
  };
  run(url() + "extra.json", "extra/extra.json");
  EXPECT_EQ(cached("extra/extra.json"), (Json{{"a", {1, 2}}}));
  // The server delivers this file, but it does not parse as JSON and so cannot be stored in the
  // compact form.
  run(url() + "extra.txt", "extra/extra.txt");
  EXPECT_TRUE(log.contains("HintsScript.DownloadAnAsset: could not turn stream to file."));
  run(url() + "missing.json", "extra/missing.json");
  EXPECT_TRUE(log.contains("HintsScript.DownloadAnAsset: Error downloading file: extra/missing.json : HTTP 404"));
  run("http://198.51.100.7/x.json", "extra/x.json");
  EXPECT_TRUE(log.contains("Error downloading file: extra/x.json : refused address"));
  // The refused address must not leave a file behind, not even an empty one.
  EXPECT_FALSE(cached("extra/x.json"));
}

}  // namespace
