// The downloader against the real bg-files on a temporary root: what each
// served case fetches, stores and shows, over one or more runs of the panel.
#include "modules/crosspromo/ridazuro_downloader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "modules/crosspromo/compact_form.h"
#include "support/crosspromo_server.h"
#include "support/log_capture.h"

namespace {

using Json = nlohmann::json;
using Type = RidAzuroModule::Logic::RecommendedGames::versionTypeRidAzuro;

// One data folder and one file server last through a whole test, while each call of run() builds a
// new CrossPromoRun on them and destroys it again. So the cached set and the stored version pass
// from run to run as they would over restarts. Tests change what is served between runs, then
// compare the shown names and stored version, and use the request log to tell a fetched set from a
// cached one.
class RidAzuroDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.start()) << "bg-files did not start"; }
  // One run that ends its fetch; the names the panel shows.
  std::vector<std::string> run() {
    CrossPromoRun once(data.path(), server.base());
    // EXPECT and not ASSERT: a fatal assertion needs a function that returns void, and this one
    // returns the names.
    EXPECT_TRUE(once.fetchEnded());
    return {once.shownName(1), once.shownName(2), once.shownName(3), once.storedVersion()};
  }
  // A good first set "old" at version 1.
  void firstSet() {
    server.serve("1", "old", CrossPromoServer::document("old"));
    ASSERT_EQ(run(), (std::vector<std::string>{"old1", "old2", "old3", "1"}));
    // The ten requests of this first fetch must not be counted by the test that goes on from here.
    server.clearLog();
  }
  // The version is a parameter because the old names can stand beside another version: after a
  // failed pass the result is old1, old2, old3 and "2-dirty".
  static std::vector<std::string> oldSet(const std::string& version) { return {"old1", "old2", "old3", version}; }

  TempFolder data;
  CrossPromoServer server;
};

TEST_F(RidAzuroDownloaderTest, AFirstRunFetchesEverythingAndTheSameVersionOnlyTheConfiguration) {
  server.serve("1", "old", CrossPromoServer::document("old"));
  EXPECT_EQ(run(), oldSet("1"));
  EXPECT_EQ(server.requests(10).size(), 10u) << "the configuration, eight pictures and the document";
  server.clearLog();
  EXPECT_EQ(run(), oldSet("1"));
  // With the stored version equal to the served one, the log holds the configuration's path and
  // nothing else.
  EXPECT_EQ(server.requests(1), (std::vector<std::string>{"/backgammon/project.json"}));
}

TEST_F(RidAzuroDownloaderTest, ANewVersionReplacesTheWholeSet) {
  firstSet();
  server.serve("2", "new", CrossPromoServer::document("new"));
  EXPECT_EQ(run(), (std::vector<std::string>{"new1", "new2", "new3", "2"}));
  // Another run on the same folder shows that the new set was really stored, and not just held in
  // memory by the run that fetched it.
  CrossPromoRun after(data.path(), "");
  const auto set = after.remoteSet();
  ASSERT_TRUE(set);
  EXPECT_EQ(set->rtgThankYouText, "Thanks new");
  EXPECT_FALSE(after.app->dataFolder().exists("RidAzuro/Assets/icon1.png.old")) << "nothing of the old set is left";
}

// A pass that does not end whole: the old set stays, the version is stored "-dirty", and the
// next run fetches everything again.
TEST_F(RidAzuroDownloaderTest, APassThatFailsKeepsTheOldSetAndMarksTheVersionDirty) {
  struct Case {
    const char* name;
    // Called after the good files are written and before the configuration is put up, so a case
    // can damage a file on disk, the list of paths, or both.
    std::function<void(const CrossPromoServer&, std::vector<std::string>&)> spoil;
  };
  // Some cases damage the served files, others leave them good and change just the list. For too
  // many entries, the list is filled with a path that exists until it holds 33, so the count is
  // what is wrong with it.
  const Case cases[] = {
      {"a listed file is missing",
       [](const CrossPromoServer& s, auto&) { std::filesystem::remove(s.folder() / "backgammon/new/icon2.png"); }},
      {"an error page as PNG",
       [](const CrossPromoServer& s, auto&) { s.text("backgammon/new/icon2.png", "<html>not found</html>"); }},
      {"a picture above 1024 pixels a side",
       [](const CrossPromoServer& s, auto&) {
         // Only the width is above the limit: 1100 against 1024. At 16 pixels high the file stays
         // small, so the limit on bytes cannot be what refuses it.
         s.picture("backgammon/new/icon2.png", 1100, 16, platform::Color::hex(0x112233));
       }},
      {"a picture above 1 MB",
       [](const CrossPromoServer& s, auto&) {
         // Both sides are below 1024, so the file's size is what must refuse it. Noise hardly
         // compresses: 620 x 620 pixels at 3 colour bytes are 1,153,200 bytes, above the 1,048,576
         // of 1 MB.
         platform::Image noise(620, 620);
         std::uint32_t x = 12345;
         for (int row = 0; row < 620; ++row)
           for (int col = 0; col < 620; ++col) {
             // A fixed seed and unsigned arithmetic that wraps at 32 bits give the same noise in
             // each run of the test.
             x = x * 1664525u + 1013904223u;
             // The shift drops the low 8 bits, which repeat soonest in such a generator, and
             // leaves 24 bits for the colour.
             noise.setPixel(col, row, platform::Color::hex(x >> 8, 255));
           }
         ASSERT_TRUE(noise.savePng((s.folder() / "backgammon/new/icon2.png").string()));
         // Checks the case itself: if the picture were saved smaller, the limit would not be
         // tested.
         ASSERT_GT(std::filesystem::file_size(s.folder() / "backgammon/new/icon2.png"), 1024u * 1024);
       }},
      {"a document that is not JSON",
       [](const CrossPromoServer& s, auto&) { s.text("backgammon/new/recs.json", "{\"RecommendedGames\": "); }},
      {"a hostile path", [](const CrossPromoServer&, auto& list) { list.push_back("backgammon/../outside.png"); }},
      {"an address of another host",
       [](const CrossPromoServer&, auto& list) { list.push_back("https://elsewhere.example/x.png"); }},
      {"an escaped path", [](const CrossPromoServer&, auto& list) { list.push_back("backgammon/%2e%2e/x.png"); }},
      {"a double slash", [](const CrossPromoServer&, auto& list) { list.push_back("backgammon//new/icon1.png"); }},
      {"too many entries",
       [](const CrossPromoServer&, auto& list) {
         while (list.size() <= 32) list.push_back("backgammon/new/icon1.png");
       }},
      {"an empty list", [](const CrossPromoServer&, auto& list) { list.clear(); }},
  };
  firstSet();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes the new set's files again for each case, so a picture that the case before removed or
    // overwrote is whole before the next damage.
    std::vector<std::string> list = server.set("new", CrossPromoServer::document("new"));
    c.spoil(server, list);
    server.config("2", {}, list);
    // The names are still the old ones, but the version is no longer "1". As "2-dirty" differs
    // from "2", the next run does not take version 2 for fetched.
    EXPECT_EQ(run(), oldSet("2-dirty"));
    for (const std::string& path : server.requests())
      EXPECT_EQ(path.find(".."), std::string::npos) << "nothing outside the served folder was asked for";
    server.clearLog();
    // Mended, the next run fetches every file again and shows the new set.
    server.serve("2", "new", CrossPromoServer::document("new"));
    // The served version is still "2". The ten requests below show that the pass starts from the
    // beginning and does not fetch just the file that failed.
    EXPECT_EQ(run(), (std::vector<std::string>{"new1", "new2", "new3", "2"}));
    EXPECT_EQ(server.requests(10).size(), 10u);
    // Back to the old set for the next case.
    server.clearLog();
    // Version 3 differs from the stored "2", so the old set is fetched again. The next case can
    // then use version 2 once more, as "3" is stored by that time.
    server.serve("3", "old", CrossPromoServer::document("old"));
    EXPECT_EQ(run(), oldSet("3"));
    server.clearLog();
  }
}

TEST_F(RidAzuroDownloaderTest, TheDocumentUnderAnotherNameAndARealEightPixelIconCount) {
  std::vector<std::string> list = server.set("old", CrossPromoServer::document("old"), "any_name.json");
  server.picture("backgammon/old/icon1.png", 8, 8, platform::Color::hex(0xA8322A));
  // The document is the last path that set() returns. It is passed apart from the pictures here,
  // so it is found without its usual name.
  server.config("1", {list.back()}, std::vector<std::string>(list.begin(), list.end() - 1));
  EXPECT_EQ(run(), oldSet("1"));
  server.clearLog();
  EXPECT_EQ(run(), oldSet("1"));
  // One request is the configuration alone, so neither the 8 x 8 icon nor the document's name left
  // the first pass dirty.
  EXPECT_EQ(server.requests(1).size(), 1u) << "a complete pass is not fetched again";
}

TEST_F(RidAzuroDownloaderTest, AConfigurationThatFailsRaisesTheFailureAndKeepsTheCache) {
  // The last body is valid JSON behind 307,200 spaces, so its size is what must refuse it. If it
  // were accepted, version "9" would no longer match the stored "1".
  const std::string bodies[] = {"{\"version\": ", "[1, 2]", "\"text\"", "",
                                std::string(300 * 1024, ' ') + "{\"version\": \"9\"}"};
  firstSet();
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body.substr(0, 40));
    server.text("backgammon/project.json", body);
    LogCapture log;
    // The version stays "1" without "-dirty": the mark belongs to a pass over the files, and none
    // starts without a configuration.
    EXPECT_EQ(run(), oldSet("1"));
    EXPECT_TRUE(log.contains("the configuration could not be fetched: "));
  }
  server.stop();
  LogCapture log;
  EXPECT_EQ(run(), oldSet("1")) << "the file server stopped: the cached set";
  EXPECT_TRUE(log.contains("the configuration could not be fetched: "));
}

TEST_F(RidAzuroDownloaderTest, AStoredVersionCountsOnlyWithAReadableCache) {
  firstSet();
  const auto damage = [&](const char* how) {
    platform::files::DataFolder folder(data.path());
    // Compared as std::string, since == on two char pointers would compare addresses and not the
    // words.
    if (std::string(how) == "removed") folder.removeFolder("RidAzuro/Assets");
    else folder.write("RidAzuro/Assets/appsInfoConfig.json", "RAZ1 damaged bytes");
  };
  // The second case needs no new first set, because the run in the first one has filled the cache
  // again.
  for (const char* how : {"removed", "damaged"}) {
    SCOPED_TRACE(how);
    damage(how);
    server.clearLog();
    EXPECT_EQ(run(), oldSet("1"));
    EXPECT_EQ(server.requests(10).size(), 10u) << "the same version is fetched again";
  }
}

TEST_F(RidAzuroDownloaderTest, OnlyHttpsOrLoopbackHttpIsFetched) {
  // The first two have an allowed scheme but a host that is not loopback, the third has a loopback
  // host but another scheme, and the last names a local file.
  for (const char* base : {"http://10.0.0.1/", "http://example.org/", "ftp://127.0.0.1/", "file:///etc/"}) {
    SCOPED_TRACE(base);
    LogCapture log;
    CrossPromoRun once(data.path(), base);
    ASSERT_TRUE(once.fetchEnded());
    // The words "refused address" tell a refusal by rule from a connection that was tried and
    // failed.
    EXPECT_TRUE(log.contains("the configuration could not be fetched: refused address")) << base;
    EXPECT_EQ(once.shownName(1), "Checkers Club") << "the built-in set";
  }
}

TEST_F(RidAzuroDownloaderTest, AFreshDataFolderWithoutAServerShowsTheBuiltInSet) {
  CrossPromoRun once(data.path(), "");
  ASSERT_TRUE(once.fetchEnded());
  EXPECT_EQ(once.shownName(1), "Checkers Club");
  EXPECT_EQ(once.shownName(2), "Dice Poker");
  EXPECT_EQ(once.shownName(3), "Tile Garden");
  EXPECT_EQ(once.panel().ShownPage(), RidAzuroModule::GUI::RidAzuroPanel::kAppsPage);
}

// The panel hidden while its fetch runs: the fetch stops without an event; shown again, the
// panel shows the set it has at once; the next run finds a whole old or a whole new set.
TEST(RidAzuroDownloaderStopped, APassStoppedAfterAnyFileLeavesAWholeOldOrNewSet) {
  // A whole pass makes ten requests, so the stop falls once after each of them, the last included.
  for (std::size_t stopAfter = 1; stopAfter <= 10; ++stopAfter) {
    SCOPED_TRACE("stopped after request " + std::to_string(stopAfter));
    TempFolder data;
    CrossPromoServer server;
    ASSERT_TRUE(server.start(100));
    server.serve("1", "old", CrossPromoServer::document("old"));
    {
      CrossPromoRun first(data.path(), server.base());
      ASSERT_TRUE(first.fetchEnded());
    }
    server.serve("2", "new", CrossPromoServer::document("new"));
    // Without this the first run's ten requests would meet the condition below before the second
    // run had fetched anything.
    server.clearLog();
    {
      CrossPromoRun run(data.path(), server.base());
      // The test is >= because more than one request can arrive between two looks at the log.
      ASSERT_TRUE(run.runReal([&] { return server.requests().size() >= stopAfter; }));
      run.panelObject->setActive(false);
      run.loop->run(2);
      EXPECT_FALSE(run.panel().FetchEnded()) << "no event after the stop";
      run.panelObject->setActive(true);
      run.loop->run(2);
      EXPECT_TRUE(run.panel().FetchEnded()) << "shown again: the set at once";
      const std::string first = run.shownName(1);
      // Both are right: the stop may come before or after the new set takes the old one's place.
      EXPECT_TRUE(first == "old1" || first == "new1") << first;
    }
    CrossPromoRun after(data.path(), "");
    ASSERT_TRUE(after.fetchEnded());
    const std::vector<std::string> names = {after.shownName(1), after.shownName(2), after.shownName(3)};
    // The three names are compared together, so a mixture such as old1, new2, old3 fails both
    // comparisons.
    EXPECT_TRUE(names == (std::vector<std::string>{"old1", "old2", "old3"}) ||
                names == (std::vector<std::string>{"new1", "new2", "new3"}));
    EXPECT_FALSE(after.app->dataFolder().exists("RidAzuro/Staging")) << "the stopped pass's folder is gone";
  }
}

}  // namespace
