// The advertising kit bridge: its configuration JSON, size and consent texts,
// the kit's callback messages delivered to slots and listeners, and one
// bridge per run.
#include "modules/ads/orvex_binding.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/house_ads_kit.h"
#include "platform/app/app.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using Network = OrvexBinding::AdNetwork;

// "0x0" and a broken text both give a zero size, so the value alone cannot tell them apart. Each
// row therefore also states whether an exception must be logged: "0x0" logs none, while the empty
// text logs one.
TEST(OrvexBindingTexts, SizeTextsAreReadOrGiveZeroWithALoggedException) {
  struct Case {
    const char* text;
    OrvexBinding::Size size;
    bool logged;
  };
  // The failing rows cover a missing separator, a missing number on either side, letters, and one
  // part too many. "320x50x2" must give 0x0 and not 320x50, so a text that merely begins with a
  // good size is refused as a whole.
  const Case cases[] = {{"320x50", {320, 50}, false}, {"1280x720", {1280, 720}, false},
                        {"0x0", {0, 0}, false},       {"", {0, 0}, true},
                        {"320", {0, 0}, true},        {"320x", {0, 0}, true},
                        {"x50", {0, 0}, true},        {"320x50x2", {0, 0}, true},
                        {"abcxdef", {0, 0}, true}};
  for (const Case& c : cases) {
    // A new capture for each row keeps an exception logged by one text from being counted for the
    // next.
    LogCapture log;
    EXPECT_EQ(OrvexBinding::ParseSize(c.text), c.size) << c.text;
    EXPECT_EQ(log.contains("Exception"), c.logged) << c.text;
  }
}

TEST(OrvexBindingTexts, ConsentStatesAreReadByTheirExactNames) {
  using State = OrvexBinding::ManagedConsentState;
  // Matching is case-sensitive: "Obtained" is read, "obtained" falls to Unknown. The text
  // "Unknown" gives the same state as any unreadable text, so callers cannot tell the two apart.
  const std::pair<const char*, State> cases[] = {{"Obtained", State::Obtained}, {"Withheld", State::Withheld},
                                                 {"Custom", State::Custom},     {"obtained", State::Unknown},
                                                 {"", State::Unknown},          {"Unknown", State::Unknown}};
  for (const auto& [text, state] : cases) EXPECT_EQ(OrvexBinding::ConsentStateFrom(text), state) << text;
  // The number behind Custom is pinned as well, so inserting or reordering states before it fails
  // here.
  EXPECT_EQ(static_cast<int>(State::Custom), 2);
}

TEST(OrvexBindingTexts, TheDefaultConfigurationIsWrittenInFieldOrderWithTheConsentAsAnObject) {
  OrvexConfiguration configuration;
  // A delegate is set on purpose: the expected keys have no entry for it, which shows that
  // callbacks stay out of the JSON.
  configuration.OnReportsSentDelegate = [](const std::string&) {};
  configuration.Consent.VendorConsentObtainedNetworks = {Network::ADMOB, Network::HOUSEADS};
  // ordered_json keeps keys in the order they were inserted. A plain nlohmann::json would sort
  // them by name, and the order check below would lose its meaning.
  const nlohmann::ordered_json json = configuration.ToJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  const std::vector<std::string> expected = {"AlternativeBundleId",
                                             "ConsentRequired",
                                             "InitialRules",
                                             "ShouldCacheRules",
                                             "ShouldSkipRules",
                                             "ShouldReportUsingAlternativeBundleId",
                                             "TestModeAccountId",
                                             "UseDebugShake",
                                             "UseGeoLocation",
                                             "Platform",
                                             "Consent"};
  EXPECT_EQ(keys, expected);
  // Enumerations go out as their numbers and not as names. The two networks set above show it:
  // ADMOB is 1 and HOUSEADS is 24, so the list is written as [1,24]. Changing an enumerator's
  // value therefore changes the configuration text.
  EXPECT_EQ(json["Consent"]["Type"], 5);
  EXPECT_EQ(json["Consent"]["ShowIfNeededSetting"], 2);
  EXPECT_EQ(json["Consent"]["NonIABConsent"], 1);
  EXPECT_EQ(json["Consent"]["SourcePointAccountId"], -1);
  EXPECT_EQ(json["Consent"]["VendorConsentObtainedNetworks"].dump(), "[1,24]");
  EXPECT_EQ(json["Platform"], 0);
  EXPECT_EQ(json["Consent"].begin().key(), "Type");
}

TEST(OrvexBindingTexts, NetworksAreNamedOrWrittenAsDigits) {
  EXPECT_EQ(Name(Network::ADMOB), "ADMOB");
  EXPECT_EQ(Name(Network::HOUSEADS), "HOUSEADS");
  EXPECT_EQ(static_cast<int>(Network::HOUSEADS), 24);
  EXPECT_EQ(Name(Network::VUNGLE2), "VUNGLE2");
  // Numbers without an enumerator are still named, by their digits and with the sign kept, so a
  // network unknown to the enumeration remains recognisable in logs and events.
  EXPECT_EQ(Name(static_cast<Network>(99)), "99");
  EXPECT_EQ(Name(static_cast<Network>(-1)), "-1");
}

TEST(OrvexBindingTexts, TargetingMapsAreLoggedAsLinesOfSeparatedValues) {
  // Each entry becomes one line, the key first and then its values, all joined by semicolons. The
  // line break stands between entries only; none follows the last.
  EXPECT_EQ(OrvexBinding::TargetingText({{"age", {"18", "25"}}, {"game", {"backgammon"}}}),
            "age;18;25\ngame;backgammon");
}

// This is a plain TEST without the fixture, so it starts no app and adds no bridge. The static
// operations must then answer with harmless values: a fixed version text, a zero size and false.
TEST(OrvexBindingTexts, WithoutTheKitTheOperationsGiveTheirDefaults) {
  EXPECT_EQ(OrvexBinding::GetVersion(), "unknown");
  EXPECT_EQ(OrvexBinding::CreatePlacement("X", OrvexBinding::PlacementSize::BannerAuto), (OrvexBinding::Size{0, 0}));
  EXPECT_FALSE(OrvexBinding::ShowPlacement("X"));
  EXPECT_FALSE(OrvexBinding::IsConsentOptIn());
}

// Counts what the bridge hands a placement's listener.
class CountingListener : public IOrvexStatisticsListener {
 public:
  // Calls are kept in order of arrival. The two callbacks that carry no network are entered with
  // Network::EMPTY, so one list can hold them all.
  std::vector<std::pair<std::string, Network>> calls;
  void CountedAdSpace() override { calls.emplace_back("AdSpace", Network::EMPTY); }
  void CountedRequest(Network n) override { calls.emplace_back("Request", n); }
  void CountedResponse(Network n) override { calls.emplace_back("Response", n); }
  void CountedImpression(Network n) override { calls.emplace_back("Impression", n); }
  void CountedVimpression(Network n) override { calls.emplace_back("Vimpression", n); }
  void CountedNimpression(Network n) override { calls.emplace_back("Nimpression", n); }
  void CountedDirectDealImpression(Network n) override { calls.emplace_back("DirectDeal", n); }
  void CountedClick(Network n) override { calls.emplace_back("Click", n); }
  void CountedMediationCycle() override { calls.emplace_back("MediationCycle", Network::EMPTY); }
};

// Runs an app on a temporary data folder with one bridge in the kept scene. Tests speak to the
// bridge as the kit does, by named messages through deliver(), and then look at what came out at
// the delegates and listeners.
class OrvexBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AppConfig config;
    config.dataFolder = data.path();
    app.emplace(config);
    platform::Runtime& runtime = app->runtime();
    // The object's name matters: deliver() addresses its messages to "OrvexBinding", so an object
    // with another name would not be the one addressed.
    runtime.createObjectIn(runtime.keptScene(), "OrvexBinding").addComponent<OrvexBinding>();
    runtime.step(1.0 / 60);
  }
  void TearDown() override {
    // The app goes first, then the delegates. These are static and outlive both the app and the
    // test, and the subscribers capture the test's local variables by reference, so one left
    // behind would write into a dead stack frame when a later test delivers the same message.
    app.reset();
    OrvexBinding::OnManagedConsentCMPFinishedDelegate.clear();
    OrvexBinding::OnHaveAdDelegate.clear();
  }
  // A frame is stepped after sending, so the checks that follow a delivery can rely on the message
  // having been handled.
  void deliver(const std::string& message, const std::string& argument) {
    app->messages().send("OrvexBinding", message, argument);
    app->runtime().step(1.0 / 60);
  }

  // Declared before app and therefore destroyed after it, so the folder is still there while the
  // app closes.
  TempFolder data;
  std::optional<platform::App> app;
};

TEST_F(OrvexBindingTest, ConsentCallbacksReachEverySubscriberWithTheState) {
  std::vector<OrvexBinding::ManagedConsentState> first, second;
  OrvexBinding::OnManagedConsentCMPFinishedDelegate.add([&](auto state) { first.push_back(state); });
  // add() returns the number under which remove() later finds this subscriber. Only the second one
  // is removed, to show that the first keeps receiving.
  const int leaving =
      OrvexBinding::OnManagedConsentCMPFinishedDelegate.add([&](auto state) { second.push_back(state); });
  deliver("OnManagedConsentCMPFinished", "Custom");
  OrvexBinding::OnManagedConsentCMPFinishedDelegate.remove(leaving);
  // A text that names no state is not dropped: it reaches the remaining subscriber as Unknown.
  deliver("OnManagedConsentCMPFinished", "obtained");
  using State = OrvexBinding::ManagedConsentState;
  EXPECT_EQ(first, (std::vector<State>{State::Custom, State::Unknown}));
  EXPECT_EQ(second, (std::vector<State>{State::Custom}));
}

TEST_F(OrvexBindingTest, ACallbackWithoutSubscriberIsLoggedAndDropped) {
  LogCapture log;
  // Nothing in this test subscribes to OnNoAd, so the message takes the path without a delegate.
  // OnHaveAd gets a subscriber below and takes the other path.
  deliver("OnNoAd", "Backgammon_Banner");
  EXPECT_TRUE(log.contains("[OrvexBinding] Not calling delegate. Delegate is null."));
  std::string got;
  OrvexBinding::OnHaveAdDelegate.add([&](const std::string& name) { got = name; });
  deliver("OnHaveAd", "Backgammon_Banner");
  EXPECT_EQ(got, "Backgammon_Banner");
  EXPECT_TRUE(log.contains("[OrvexBinding] Calling delegate."));
}

TEST_F(OrvexBindingTest, StatisticsReachOnlyTheListenerOfTheirPlacement) {
  auto listener = std::make_shared<CountingListener>();
  OrvexBinding::CreatePlacement("Backgammon_Banner", OrvexBinding::PlacementSize::BannerAuto, listener);
  // The message is well formed and differs only in its placement, so an empty list here proves the
  // choice by name.
  deliver("countedClick", R"({"PlacementName":"Elsewhere","AdNetwork":1})");
  EXPECT_TRUE(listener->calls.empty());
  deliver("countedVimpression", R"({"PlacementName":"Backgammon_Banner","AdNetwork":1})");
  deliver("countedClick", R"({"PlacementName":"Backgammon_Banner","AdNetwork":99})");
  // Ad space and mediation cycle messages carry the bare placement name, where the other
  // statistics carry JSON with a network.
  deliver("countedAdSpace", "Backgammon_Banner");
  deliver("countedMediationCycle", "Elsewhere");
  // Five messages were delivered and two of them named "Elsewhere", which leaves three. The
  // assertion must stop the test on a smaller count, since the lines below index the list.
  ASSERT_EQ(listener->calls.size(), 3u);
  EXPECT_EQ(listener->calls[0], std::make_pair(std::string("Vimpression"), Network::ADMOB));
  EXPECT_EQ(listener->calls[1].first, "Click");
  EXPECT_EQ(Name(listener->calls[1].second), "99");
  EXPECT_EQ(listener->calls[2].first, "AdSpace");
}

TEST_F(OrvexBindingTest, MalformedCallbackTextsAreLoggedAndDropped) {
  auto listener = std::make_shared<CountingListener>();
  OrvexBinding::CreatePlacement("Backgammon_Banner", OrvexBinding::PlacementSize::BannerAuto, listener);
  bool impression = false;
  OrvexBinding::SetImpressionAction("Backgammon_Banner", [&](const OrvexImpression&) { impression = true; });
  LogCapture log;
  // The texts are empty, cut off, an array, a name of the wrong type, and an object cut off after
  // a matching placement name. The last would reach the listener if the reader acted on what it
  // had parsed before the error.
  for (const char* text : {"", "{", "[1]", R"({"PlacementName":5})", R"({"PlacementName":"Backgammon_Banner",)"}) {
    deliver("countedClick", text);
    deliver("didCountImpression", text);
    deliver("OnUserEarnedIncentive", text);
  }
  EXPECT_TRUE(listener->calls.empty());
  EXPECT_FALSE(impression);
  EXPECT_TRUE(log.contains("Exception"));
}

TEST_F(OrvexBindingTest, ImpressionsReachTheCallbackOfTheirPlacement) {
  std::optional<OrvexImpression> got;
  // The impression callback is registered without a CreatePlacement call for that name, so the two
  // registrations do not depend on each other.
  OrvexBinding::SetImpressionAction("Backgammon_Fullscreen", [&](const OrvexImpression& i) { got = i; });
  deliver("didCountImpression", R"({"PlacementName":"Backgammon_Banner","AdNetwork":24})");
  EXPECT_FALSE(got);
  deliver("didCountImpression",
          R"({"PlacementName":"Backgammon_Fullscreen","AdNetwork":24,"Price":0.5,"AdNetworkName":"HOUSEADS"})");
  ASSERT_TRUE(got);
  EXPECT_EQ(got->AdNetwork, Network::HOUSEADS);
  EXPECT_EQ(got->AdNetworkName, "HOUSEADS");
  EXPECT_DOUBLE_EQ(got->Price, 0.5);
}

TEST_F(OrvexBindingTest, ASecondListenerForANameIsRefusedAndTheFirstStays) {
  auto first = std::make_shared<CountingListener>();
  auto second = std::make_shared<CountingListener>();
  OrvexBinding::CreatePlacement("Backgammon_Banner", OrvexBinding::PlacementSize::BannerAuto, first);
  // The capture begins after the first placement is made, so the message can only come from the
  // second call.
  LogCapture log;
  OrvexBinding::CreatePlacement("Backgammon_Banner", OrvexBinding::PlacementSize::BannerAuto, second);
  EXPECT_TRUE(log.contains("exists already"));
  deliver("countedClick", R"({"PlacementName":"Backgammon_Banner","AdNetwork":24})");
  EXPECT_EQ(first->calls.size(), 1u);
  EXPECT_TRUE(second->calls.empty());
}

TEST_F(OrvexBindingTest, ASecondBridgeDestroysItselfAndTheKitAnswersThroughTheFirst) {
  platform::Runtime& runtime = app->runtime();
  OrvexBinding* first = OrvexBinding::Instance();
  ASSERT_NE(first, nullptr);
  auto& made = runtime.createObjectIn(runtime.keptScene(), "OrvexBinding");
  made.addComponent<OrvexBinding>();
  // The reference is taken while the object still exists and turns empty once it is destroyed.
  // After the step below, made must not be touched any more; second is the way to ask.
  const platform::Ref<platform::SceneObject> second = &made;
  runtime.step(1.0 / 60);
  EXPECT_EQ(OrvexBinding::Instance(), first);
  EXPECT_FALSE(second);
  // With a bridge present the same calls give the kit's own answers: its version instead of
  // "unknown", and 320x50 instead of the zero size.
  EXPECT_EQ(OrvexBinding::GetVersion(), platform::ads::kKitVersion);
  EXPECT_EQ(OrvexBinding::CreatePlacement("Backgammon_Banner", OrvexBinding::PlacementSize::Banner320x50),
            (OrvexBinding::Size{320, 50}));
}

}  // namespace
