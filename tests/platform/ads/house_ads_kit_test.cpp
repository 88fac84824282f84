// The house-ads kit against documents and pictures served by the real
// bg-files on loopback: consent before anything, the answer kept, the
// document's fallbacks, the caps, the banner's reloads, the back key, clicks
// and the statistics messages.
#include "platform/ads/house_ads_kit.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/app/app.h"
#include "platform/runtime/messages.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"
#include "platform/view/screen_size.h"
#include "support/house_ads_server.h"
#include "support/log_capture.h"

namespace {

using namespace platform::ads;
using Json = nlohmann::json;

// The placement names come back as the argument of the per-placement messages, so the tests
// compare what the recorder got with these same strings.
const std::string kBanner = "Backgammon_Banner";
const std::string kFullscreen = "Backgammon_Fullscreen";

// Stands where the bridge stands: records every message the kit sends.
class Recorder : public platform::Behaviour, public platform::MessageReceiver {
 public:
  // Message name and argument in order of arrival. Every start() makes a new recorder, so the list
  // covers the current run only.
  std::vector<std::pair<std::string, std::string>> got;
  void onMessage(std::string_view message, const std::string& argument) override {
    got.emplace_back(std::string(message), argument);
  }
};

// Notes whether the back key reached the game in a frame.
class BackWatcher : public platform::Behaviour {
 public:
  // Stays true once set, so a press seen in any of several stepped frames is still visible
  // afterwards.
  bool seen = false;
  void update() override { seen = seen || runtime().input().backPressed(); }
};

// Each test has its own server and data folder. Calling start() again stands for the next run of
// the program: app, kit and recorder are made anew, while the cached document, the stored answer
// and the day's count stay in the folder.
class HouseAdsKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start()) << "bg-files did not start";
    // The app starts this script in place of a browser. It appends the address it is given to
    // opened.txt, where the tap test reads it back.
    opener = (data / "opener.sh").string();
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << (data / "opened.txt").string() << "'\n";
    ::chmod(opener.c_str(), 0755);
  }
  void TearDown() override { stop(); }
  // The kit was built from services of the app, so it goes first. recorder and watcher point into
  // the app and may be used again only after the next start().
  void stop() {
    kit.reset();
    app.reset();
  }

  // A fresh start of the kit on the same data folder.
  void start(const std::string& configuration = "{}", std::optional<std::string> url = std::nullopt) {
    stop();
    platform::AppConfig config;
    // The app gets a subfolder of its own, apart from opener.sh and opened.txt.
    config.dataFolder = data.path() / "app";
    config.urlOpener = opener;
    app.emplace(config);
    platform::Runtime& runtime = app->runtime();
    // The name is the one passed to orvexInit below, and the object exists before that call, so
    // that no early message is missed.
    auto& bridge = runtime.createObjectIn(runtime.keptScene(), "Bridge");
    recorder = &bridge.addComponent<Recorder>();
    watcher = &bridge.addComponent<BackWatcher>();
    kit = std::make_unique<HouseAdsKit>(KitServices{runtime, app->messages(), app->web(), app->dataFolder(),
                                                    app->urlOpener(), "de", url.value_or(server.url())});
    kit->orvexInit("Bridge", configuration);
  }
  // The placements as the ad manager makes them.
  void createPlacements() {
    // These sizes belong to the window the tests run in. With the 844x390 window of the last test
    // the same two calls give 320x50 and 844x390.
    EXPECT_EQ(kit->orvexCreatePlacement(kBanner, 10), "728x90");
    kit->orvexSetPlacementAlignment(kBanner, 4);
    kit->orvexStartPlacementAutoReload(kBanner);
    EXPECT_EQ(kit->orvexCreatePlacement(kFullscreen, 3), "1280x720");
    kit->orvexStartPlacementAutoReload(kFullscreen);
  }
  // Only game time passes here, 1/60 s a frame however long the frame really takes: step(61 * 60)
  // is 61 s for the kit without waiting for them. Network answers need real time, which runUntil()
  // gives.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) app->runtime().step(1.0 / 60);
  }
  // Steps frames (real time passing for the network) until the condition holds, at most 10 s.
  bool runUntil(const std::function<bool()>& condition) {
    // The limit is real time, while every round also moves the game on by 1/60 s. At 1 ms or more
    // a round, ten seconds hold at most 10,000 frames, or about 166 s of game time. A condition
    // that already holds steps no frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Counts since the last start(); an argument of "*" matches any.
  int count(const std::string& message, const std::string& argument = "*") const {
    int n = 0;
    for (const auto& [name, value] : recorder->got)
      if (name == message && (argument == "*" || value == argument)) ++n;
    return n;
  }
  // The prefix takes in countedRequest, countedResponse, countedImpression, countedVimpression and
  // countedClick; didCountImpression is named differently and needs its own check.
  int statistics() const {
    int n = 0;
    for (const auto& [name, value] : recorder->got)
      if (name.starts_with("counted") || name == "didCountImpression") ++n;
    return n;
  }
  // Also true at once for a message that came earlier in this run. To wait for a further one,
  // compare count() before and after.
  bool received(const std::string& message, const std::string& argument = "*") {
    return runUntil([&] { return count(message, argument) > 0; });
  }
  // Follows the order of a first run: the kit asks, the dialog opens, the answer is given, the
  // result is reported. A failed ASSERT here leaves only this helper, and the calling test goes
  // on.
  void answer(bool accepted) {
    ASSERT_TRUE(received("OnManagedConsentNeedsUserInterface"));
    ASSERT_TRUE(kit->orvexShowConsentDialogIfNeeded());
    kit->answerConsent(accepted);
    ASSERT_TRUE(received("OnManagedConsentCMPFinished", accepted ? "Obtained" : "Withheld"));
  }
  // A start with the standard document; the document once the kit has cached it (written in the background).
  std::optional<std::string> startAndCache() {
    // The rules may be reported before the background write is finished, hence two waits. The text
    // returned is the cache as it stands on disk, which the tests later compare byte for byte; it
    // is empty if either wait runs out.
    server.document(server.standardDocument());
    start();
    if (!received("OnObtainedAdRules", "true")) return std::nullopt;
    if (!runUntil([&] { return app->dataFolder().read("houseads/document.json").has_value(); })) return std::nullopt;
    return app->dataFolder().read("houseads/document.json");
  }
  // The object may be missing or merely switched off; both count as not shown.
  bool dialogShown() {
    platform::SceneObject* dialog = app->runtime().find("HouseAds Consent");
    return dialog && dialog->activeInHierarchy();
  }
  bool fullscreenShown() {
    platform::SceneObject* ad = app->runtime().find("HouseAds Fullscreen");
    return ad && ad->activeInHierarchy();
  }

  // Members are destroyed in reverse order: the kit before the app, and both before the folder and
  // the server they use.
  HouseAdsServer server;
  TempFolder data;
  std::string opener;
  std::optional<platform::App> app;
  std::unique_ptr<HouseAdsKit> kit;
  Recorder* recorder = nullptr;
  BackWatcher* watcher = nullptr;
};

TEST_F(HouseAdsKitTest, BeforeTheAnswerNothingIsShownRequestedOrCounted) {
  server.document(server.standardDocument());
  start();
  createPlacements();
  kit->orvexAddPlacementToView(kBanner);
  ASSERT_TRUE(received("OnObtainedAdRules", "true"));
  ASSERT_TRUE(received("OnManagedConsentNeedsUserInterface"));
  // Three seconds of game time, so that a load or a count that merely came late would be caught
  // too.
  step(180);
  EXPECT_EQ(statistics(), 0);
  EXPECT_EQ(count("OnHaveAd"), 0);
  EXPECT_EQ(kit->loadedAd(kBanner), "");
  EXPECT_FALSE(kit->bannerRect());
  EXPECT_FALSE(kit->orvexHasAdForPlacement(kFullscreen));
  // A refused show answers twice: false at once, and an OnNoAd message for the placement.
  EXPECT_FALSE(kit->orvexShowPlacement(kFullscreen));
  EXPECT_TRUE(received("OnNoAd", kFullscreen));

  // One dialog at a time; no fullscreen ad over it.
  EXPECT_TRUE(kit->orvexShowConsentDialogIfNeeded());
  EXPECT_FALSE(kit->orvexShowConsentDialogIfNeeded());
  step();
  EXPECT_TRUE(dialogShown());
  // The answer alone sets off the loads for both placements made earlier; the test makes no
  // further call before the OnHaveAd messages.
  kit->answerConsent(true);
  step();
  EXPECT_FALSE(dialogShown());
  ASSERT_TRUE(received("OnManagedConsentCMPFinished", "Obtained"));
  EXPECT_TRUE(kit->orvexIsConsentOptIn());
  ASSERT_TRUE(received("OnHaveAd", kBanner));
  ASSERT_TRUE(received("OnHaveAd", kFullscreen));
  EXPECT_EQ(kit->loadedAd(kBanner), "banner-one");
  // The argument is compared as text. nlohmann::json keeps object keys sorted, so dump() puts
  // AdNetwork before PlacementName whatever the order written here.
  EXPECT_EQ(count("countedRequest", Json{{"PlacementName", kBanner}, {"AdNetwork", kHouseNetwork}}.dump()), 1);
  EXPECT_EQ(count("countedResponse", Json{{"PlacementName", kBanner}, {"AdNetwork", kHouseNetwork}}.dump()), 1);
}

TEST_F(HouseAdsKitTest, AfterDeclineHouseAdsShowWithoutStatistics) {
  server.document(server.standardDocument());
  start();
  createPlacements();
  // The visible-impression test sets the same listener and does get didCountImpression after an
  // accepted answer, so the zero at the end covers that message as well.
  kit->orvexSetImpressionListener(kBanner);
  kit->orvexAddPlacementToView(kBanner);
  answer(false);
  EXPECT_FALSE(kit->orvexIsConsentOptIn());
  ASSERT_TRUE(received("OnHaveAd", kFullscreen));
  ASSERT_TRUE(received("OnHaveAd", kBanner));
  EXPECT_TRUE(kit->orvexShowPlacement(kFullscreen));
  // Two seconds with the fullscreen ad open, then two with the banner alone: more than the one
  // second in view that a visible impression needs.
  step(120);
  kit->closeFullscreen();
  step(120);
  EXPECT_TRUE(kit->bannerRect());
  EXPECT_EQ(statistics(), 0);
}

TEST_F(HouseAdsKitTest, TheAnswerIsKeptAndReportedAtLaterStartsUntilTheConsentVersionChanges) {
  Json document = server.standardDocument();
  server.document(document);
  start();
  answer(true);
  // Same folder, new run: the stored answer is reported without a dialog.
  start();
  ASSERT_TRUE(received("OnManagedConsentCMPFinished", "Obtained"));
  EXPECT_EQ(count("OnManagedConsentNeedsUserInterface"), 0);
  EXPECT_FALSE(kit->orvexShowConsentDialogIfNeeded());

  // The privacy options reopen it; the back key closes it undecided and the answer stays.
  kit->orvexEditConsentDialog();
  step();
  EXPECT_TRUE(dialogShown());
  // The dialog uses up this press, so the watcher must not see it in either of the two frames.
  app->runtime().input().back();
  step(2);
  EXPECT_FALSE(dialogShown());
  EXPECT_FALSE(watcher->seen);
  EXPECT_TRUE(kit->orvexIsConsentOptIn());

  // The stored answer was given for consent version 1. With version 2 it no longer counts, so the
  // kit asks again and reports no finished consent.
  document["consentVersion"] = 2;
  server.document(document);
  start();
  ASSERT_TRUE(received("OnManagedConsentNeedsUserInterface"));
  EXPECT_EQ(count("OnManagedConsentCMPFinished"), 0);
  // Closed undecided: asked again at the next start.
  ASSERT_TRUE(kit->orvexShowConsentDialogIfNeeded());
  kit->closeConsentUndecided();
  start();
  EXPECT_TRUE(received("OnManagedConsentNeedsUserInterface"));
}

TEST_F(HouseAdsKitTest, WithoutAGoodDocumentTheCachedOneThenTheInitialRulesThenNoAdsApply) {
  server.document(server.standardDocument());
  start();
  ASSERT_TRUE(received("OnObtainedAdRules", "true"));
  ASSERT_TRUE(kit->document());

  // The closing brace is missing, so the download arrives but does not parse. The argument "false"
  // then says that the rules in use were not freshly fetched, not that there are none.
  server.documentText("{\"version\": \"broken\"");
  start();
  ASSERT_TRUE(received("OnObtainedAdRules", "false"));
  ASSERT_TRUE(kit->document()) << "the cached document";
  EXPECT_EQ(kit->document()->ads.size(), 2u);

  // A damaged cache is ignored; the initial rules stand in.
  ASSERT_TRUE(app->dataFolder().write("houseads/document.json", "{\"vers"));
  // Version 7 and the empty ad list mark the source: neither the served nor the cached document
  // has them.
  Json initial = server.standardDocument();
  initial["version"] = 7;
  initial["ads"] = Json::array();
  // InitialRules is a string that itself holds JSON, hence one dump() inside the other.
  start(Json{{"InitialRules", initial.dump()}}.dump());
  ASSERT_TRUE(received("OnObtainedAdRules", "false"));
  ASSERT_TRUE(kit->document());
  EXPECT_EQ(kit->document()->version, 7);

  // All sources fail in this start: the download finds no file, the cache is still the damaged
  // text and the configuration brings no initial rules.
  start("{}", server.url("missing.json"));
  ASSERT_TRUE(received("OnObtainedAdRules", "false"));
  EXPECT_FALSE(kit->document());
  step(30);
  EXPECT_EQ(count("OnManagedConsentNeedsUserInterface"), 0) << "no ads: nothing to ask";
}

// A loopback port that takes connections and never answers: a download held open until close().
class SilentPort {
 public:
  SilentPort() {
    // Listening is enough: the kernel completes connections by itself, so a client connects, sends
    // its request and waits, although accept() is never called.
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the kernel pick a free port, and getsockname() reads back which one
    // it was.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 4) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      close();
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { close(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/houseads.json"; }
  // Resets the connections waiting on the port: the held download fails.
  void close() {
    if (socket_ >= 0) ::close(socket_);
    // Marks the socket as closed, so that the destructor after an earlier close() does not close a
    // descriptor number that may have been given out again.
    socket_ = -1;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
};

TEST_F(HouseAdsKitTest, AStoredAnswerWaitsForTheDocumentAndTheAdsLoadAsSoonAsItIsKnown) {
  // The answer of an earlier run and its document in the cache, pictures by full URL.
  Json document = server.standardDocument();
  // The document URL points at the silent port, which serves no pictures, so both pictures must
  // name the real server in full.
  document["ads"][0]["picture"] = server.url("pictures/banner.png");
  document["ads"][1]["picture"] = server.url("pictures/fullscreen.png");
  SilentPort held;
  // This start only provides an app whose data folder can be written to. The second start is the
  // one that finds the files.
  start("{}", held.url());
  ASSERT_TRUE(app->dataFolder().write("houseads/document.json", document.dump()));
  ASSERT_TRUE(app->dataFolder().write("houseads/consent.json", R"({"consentVersion": 1, "answer": "Obtained"})"));
  start("{}", held.url());
  createPlacements();
  kit->orvexAddPlacementToView(kBanner);
  step(120);
  // The stored answer may be for an older consent version: nothing before the document is known.
  EXPECT_EQ(count("OnObtainedAdRules"), 0);
  EXPECT_EQ(count("OnManagedConsentCMPFinished"), 0);
  EXPECT_EQ(count("OnNoAd"), 0) << "no load tried without a document";
  EXPECT_EQ(count("OnHaveAd"), 0);
  EXPECT_EQ(statistics(), 0);
  EXPECT_FALSE(kit->bannerRect());
  EXPECT_FALSE(kit->orvexShowPlacement(kFullscreen));
  step();
  // The single OnNoAd comes from the show just refused; a load tried without a document would have
  // added another.
  EXPECT_EQ(count("OnNoAd", kFullscreen), 1) << "the refused show";

  // The waiting download now fails, and only then does the kit turn to the cached document and,
  // with its consent version known, to the stored answer.
  held.close();
  ASSERT_TRUE(received("OnObtainedAdRules", "false")) << "the cached document";
  ASSERT_TRUE(received("OnManagedConsentCMPFinished", "Obtained"));
  // Loaded at once, not after a retry of a load that found no document.
  ASSERT_TRUE(received("OnHaveAd", kFullscreen));
  ASSERT_TRUE(received("OnHaveAd", kBanner));
  EXPECT_EQ(count("OnNoAd", kFullscreen), 1);
  EXPECT_EQ(count("OnNoAd", kBanner), 0);
}

TEST_F(HouseAdsKitTest, ADocumentOverSixtyFourKilobytesIsRefusedAndTheCachedOneStays) {
  const std::optional<std::string> cached = startAndCache();
  ASSERT_TRUE(cached);

  Json large = server.standardDocument();
  large["version"] = 2;
  // The padding alone is 71,680 bytes, over the limit of 65,536. The document is otherwise well
  // formed and newer, so size is the one reason to refuse it.
  large["padding"] = std::string(70 * 1024, 'x');
  server.document(large);
  LogCapture log;
  start();
  ASSERT_TRUE(received("OnObtainedAdRules", "false"));
  ASSERT_TRUE(kit->document());
  EXPECT_EQ(kit->document()->version, 1) << "the cached document";
  EXPECT_EQ(app->dataFolder().read("houseads/document.json"), cached);
  EXPECT_TRUE(log.contains("house ads: document not loaded") || log.contains("larger than 64 KB"));
}

// Lets this process write no file beyond the given size while in scope (a full disk, as root too).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default a write beyond the limit ends the process with SIGXFSZ. With the signal ignored
    // the write returns an error instead, as it would on a full disk.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered. An ordinary process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes first and the handler second, so no write can meet the limit while the signal
  // would still end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit previous_{};
  sighandler_t previousHandler_ = SIG_DFL;
};

TEST_F(HouseAdsKitTest, AFailedOrStoppedCacheWriteLeavesTheOldCachedDocument) {
  const std::optional<std::string> cached = startAndCache();
  ASSERT_TRUE(cached);

  Json newer = server.standardDocument();
  newer["version"] = 2;
  server.document(newer);
  {
    LogCapture log;
    // The newer document differs from the cached one in its version number only, so at half the
    // cached size its write must break off partway.
    const FileSizeLimit full(cached->size() / 2);
    start();
    ASSERT_TRUE(received("OnObtainedAdRules", "true"));
    EXPECT_EQ(kit->document()->version, 2) << "used in this run";
    EXPECT_TRUE(runUntil([&] { return log.contains("the document could not be cached"); }));
    // Stops the kit while the limit still holds, so that no late write can succeed once the scope
    // ends.
    stop();
  }
  const std::filesystem::path folder = data.path() / "app" / "houseads";
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no half-written file left";

  // A run stopped in the middle of a write leaves at most a temporary file beside the cache.
  std::ofstream(folder / ".document.json.tmp-1-0") << R"({"version": 3, "consentVer)";
  // With no document to download the kit reads its cache. Version 1 shows that it took the old
  // file and not the leftover with version 3.
  start("{}", server.url("missing.json"));
  ASSERT_TRUE(received("OnObtainedAdRules", "false"));
  ASSERT_TRUE(kit->document());
  EXPECT_EQ(kit->document()->version, 1) << "the old cached document";
  EXPECT_EQ(app->dataFolder().read("houseads/document.json"), cached);
}

TEST_F(HouseAdsKitTest, ADocumentFromAPlainHttpHostElsewhereIsNotFetched) {
  LogCapture log;
  // The silent port's address is plain http as well and is fetched from, so it is the host that
  // decides here. The refusal is still reported through OnObtainedAdRules, so a caller waiting for
  // the rules is not left hanging.
  start("{}", "http://ads.example.org/houseads.json");
  ASSERT_TRUE(received("OnObtainedAdRules", "false"));
  EXPECT_TRUE(log.contains("document URL refused"));
}

TEST_F(HouseAdsKitTest, FullscreenAdsKeepTheIntervalAndTheCapsPerRunAndPerDay) {
  // The last three numbers show in the steps below: 60 s between fullscreen ads, two a run, three
  // a day.
  server.document(server.standardDocument(30, 60, 2, 3));
  start();
  createPlacements();
  answer(true);
  auto showAndClose = [&] {
    // An ad can be loaded while a cap forbids showing it, so having one is waited for first and
    // the show then decides. The result is false if either fails.
    if (!runUntil([&] { return kit->orvexHasAdForPlacement(kFullscreen); })) return false;
    const bool shown = kit->orvexShowPlacement(kFullscreen);
    EXPECT_EQ(shown, !kit->orvexIsFrequencyCapReachedForPlacement(kFullscreen) || shown);
    if (shown) kit->closeFullscreen();
    return shown;
  };
  EXPECT_TRUE(showAndClose());
  EXPECT_TRUE(received("OnPauseForAd", kFullscreen));
  EXPECT_TRUE(received("OnResumeAfterAd", kFullscreen));
  ASSERT_TRUE(runUntil([&] { return kit->orvexHasAdForPlacement(kFullscreen); }));
  EXPECT_TRUE(kit->orvexIsFrequencyCapReachedForPlacement(kFullscreen)) << "the interval";
  EXPECT_FALSE(kit->orvexShowPlacement(kFullscreen));
  // 61 s of game time, just past the interval of 60 s.
  step(61 * 60);
  EXPECT_FALSE(kit->orvexIsFrequencyCapReachedForPlacement(kFullscreen));
  EXPECT_TRUE(showAndClose());
  // Past the interval again, so that only the cap of two per run is left to refuse.
  step(61 * 60);
  EXPECT_TRUE(kit->orvexIsFrequencyCapReachedForPlacement(kFullscreen)) << "two per run";
  EXPECT_FALSE(showAndClose());

  // The next run may show one more: three a day.
  start();
  createPlacements();
  ASSERT_TRUE(received("OnManagedConsentCMPFinished", "Obtained"));
  EXPECT_TRUE(showAndClose());
  // One ad was shown in this run and the interval is over, so neither of those rules refuses. The
  // day's count does: two from the first run and one from this make three.
  step(61 * 60);
  EXPECT_FALSE(showAndClose());
  EXPECT_EQ(kit->fullscreenShownToday(), 3);
}

TEST_F(HouseAdsKitTest, TheBannerReloadsOnlyInViewAndNeverFasterThanTheRules) {
  server.document(server.standardDocument(10));
  start();
  createPlacements();
  answer(true);
  const std::string request = Json{{"PlacementName", kBanner}, {"AdNetwork", kHouseNetwork}}.dump();
  EXPECT_EQ(count("countedRequest", request), 0) << "no request out of view";
  kit->orvexAddPlacementToView(kBanner);
  ASSERT_TRUE(received("OnHaveAd", kBanner));
  // Eight rounds of one second stay under the ten-second reload, so the repeated calls may not
  // cause a request.
  for (int i = 0; i < 8; ++i) {  // shown again and again, as screens open
    kit->orvexAddPlacementToView(kBanner);
    kit->orvexStartPlacementAutoReload(kBanner);
    step(60);
  }
  EXPECT_EQ(count("countedRequest", request), 1);
  // About eleven seconds after the load the reload is due. Had each repeated call restarted the
  // timer, only some four seconds would have passed since the last one and the count would still
  // be 1.
  step(3 * 60);
  EXPECT_EQ(count("countedRequest", request), 2);
  kit->orvexRemovePlacementFromView(kBanner);
  // Forty seconds would be time for several reloads if the banner were still in view.
  step(40 * 60);
  EXPECT_EQ(count("countedRequest", request), 2);
  EXPECT_FALSE(kit->bannerRect());
}

TEST_F(HouseAdsKitTest, AVisibleImpressionNeedsASecondInViewUncovered) {
  // A reload time of 600 s keeps a second banner, with impressions of its own, out of the test.
  server.document(server.standardDocument(600));
  start();
  createPlacements();
  kit->orvexSetImpressionListener(kBanner);
  answer(true);
  // A popup's block over the banner.
  platform::Runtime& runtime = app->runtime();
  auto& popup = runtime.createObjectIn(runtime.keptScene(), "Popup");
  // The high order puts the popup's canvas above the banner, and its block fills the screen, so
  // the banner is covered wherever it is aligned.
  popup.addComponent<platform::Canvas>().setOrder(100);
  auto& block = runtime.createObject("Block", &popup);
  block.addComponent<platform::UiRect>(platform::RectLayout::filling());
  block.addComponent<platform::TouchBlocker>();
  kit->orvexAddPlacementToView(kBanner);
  // The plain impression counts even under the popup; only the visible one depends on being
  // uncovered.
  ASSERT_TRUE(received("countedImpression"));
  EXPECT_EQ(count("didCountImpression"), 1);
  step(120);
  EXPECT_EQ(count("countedVimpression"), 0);
  // The second starts only now; the 120 covered frames do not count towards it. After 50 frames
  // 0.83 s have passed, which is too little, and after 70 frames 1.17 s, which is enough.
  popup.setActive(false);
  step(50);
  EXPECT_EQ(count("countedVimpression"), 0);
  step(20);
  EXPECT_EQ(count("countedVimpression"), 1);
}

TEST_F(HouseAdsKitTest, TheBackKeyClosesTheFullscreenAdBeforeTheGameSeesIt) {
  server.document(server.standardDocument());
  start();
  createPlacements();
  answer(true);
  ASSERT_TRUE(runUntil([&] { return kit->orvexHasAdForPlacement(kFullscreen); }));
  ASSERT_TRUE(kit->orvexShowPlacement(kFullscreen));
  step();
  EXPECT_TRUE(fullscreenShown());
  app->runtime().input().back();
  step(2);
  EXPECT_FALSE(fullscreenShown());
  EXPECT_FALSE(watcher->seen);
  // Closing by the back key reports the same message as closeFullscreen(), so the game resumes
  // either way.
  EXPECT_TRUE(received("OnResumeAfterAd", kFullscreen));
  app->runtime().input().back();
  step(2);
  EXPECT_TRUE(watcher->seen) << "without an ad the back key is the game's";
}

TEST_F(HouseAdsKitTest, ATapOpensTheHttpsTargetAndCountsAClick) {
  server.document(server.standardDocument());
  start();
  createPlacements();
  // The answer does two things here: without any answer no ad loads, and without a yes the click
  // would not be counted.
  answer(true);
  ASSERT_TRUE(runUntil([&] { return kit->orvexHasAdForPlacement(kFullscreen); }));
  ASSERT_TRUE(kit->orvexShowPlacement(kFullscreen));
  kit->tapAd(kFullscreen);
  ASSERT_TRUE(received("countedClick"));
  ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(data / "opened.txt"); }));
  std::ifstream opened(data / "opened.txt");
  std::string line;
  std::getline(opened, line);
  EXPECT_EQ(line, "https://example.org/fullscreen-one");
}

TEST_F(HouseAdsKitTest, PicturesThatAreTooLargeOrNoPngAreRefused) {
  Json document = server.standardDocument();
  // 900 KB of PNG (noise does not compress) and a text file named .png.
  platform::Image big(640, 480);
  std::uint32_t noise = 12345;
  // Takes the top byte of each number, because the low bits of such a generator repeat after short
  // periods and would compress. The fixed seed gives the same picture in every run.
  auto next = [&] { return std::uint8_t((noise = noise * 1103515245u + 12345u) >> 24); };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) big.setPixel(x, y, platform::Color{next(), next(), next(), 255});
  big.savePng((server.folder() / "pictures/big.png").string());
  // Checks the test's own premise: a picture under the limit would be accepted, and the refusal
  // below would prove nothing.
  ASSERT_GT(std::filesystem::file_size(server.folder() / "pictures/big.png"), kMostPictureBytes);
  server.folder().write("pictures/text.png", "not a picture");
  // One ad for each kind of placement, so that a refused picture leaves no other ad to fall back
  // on.
  document["ads"] = Json::array({HouseAdsServer::ad("big", "banner", "pictures/big.png"),
                                 HouseAdsServer::ad("text", "fullscreen", "pictures/text.png")});
  server.document(document);
  start();
  createPlacements();
  kit->orvexAddPlacementToView(kBanner);
  answer(true);
  ASSERT_TRUE(received("OnNoAd", kBanner));
  ASSERT_TRUE(received("OnNoAd", kFullscreen));
  EXPECT_EQ(kit->loadedAd(kBanner), "");
  EXPECT_EQ(kit->loadedAd(kFullscreen), "");
}

TEST_F(HouseAdsKitTest, PlacementSizesFollowTheWindowShape) {
  start();
  platform::ScreenSize phone{844, 390};
  app->runtime().provide<platform::ScreenSize>(&phone);
  EXPECT_EQ(kit->orvexCreatePlacement(kBanner, 10), "320x50");
  EXPECT_EQ(kit->orvexCreatePlacement(kFullscreen, 3), "844x390");
  EXPECT_EQ(kit->orvexCreatePlacement("Other", 2), "300x250");
  // A kind without a size gives 0x0, not an empty string or an error.
  EXPECT_EQ(kit->orvexCreatePlacement("Odd", 4), "0x0");
  // phone lives on this test's stack while the app lasts until TearDown(), so the pointer is
  // withdrawn before it dangles.
  app->runtime().provide<platform::ScreenSize>(nullptr);
}

}  // namespace
