// The two hint views on the real service: which hint they pick, the load
// event, language changes, and the ticker's sizing and direction, with
// screenshots of the ticker's scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/hints/hints_document.h"
#include "modules/hints/hints_objects.h"
#include "modules/hints/hints_panel_script.h"
#include "modules/hints/hints_script.h"
#include "modules/hints/scrolling_text_script.h"
#include "platform/app/app.h"
#include "platform/files/locations.h"
#include "platform/view/text_renderer.h"
#include "platform/view/utf8.h"
#include "servers/backend/backend_process.h"
#include "shell/settings/prefs.h"
#include "support/log_capture.h"
#include "support/offscreen_view.h"
#include "support/runtime_driver.h"
#include "support/screen_shots.h"
#include "support/temp_folder.h"

namespace {

using HintsManager::HintsScript;
using HintsManager::ScrollingTextScript;

// Fills the struct by hand, so no parser rule applies to it: the text is neither cut nor checked.
// An empty de or fa argument leaves that language out instead of storing an empty message, so
// Hint("x") holds one English entry.
HintsManager::Hint Hint(std::string en, std::string de = {}, std::string fa = {}) {
  HintsManager::Hint hint;
  hint.priority = 1;
  hint.messages = {{"en", std::move(en)}};
  if (!de.empty()) hint.messages.emplace_back("de", std::move(de));
  if (!fa.empty()) hint.messages.emplace_back("fa", std::move(fa));
  return hint;
}

// Tests call start(), then loaded(), and then make a view with panel() or ticker(). The test of a
// view that starts during the load makes its views before loaded() instead. References these
// methods return last only until the app or their scene goes.
class HintViews : public ::testing::Test {
 protected:
  // The app with the service (on the built-in set unless a server is named) and the ticker's scene.
  void start(const std::string& server = "") {
    // The variable is set before the app exists, so the service finds it as soon as its scene
    // runs. It belongs to the whole process, which is why TearDown removes it again.
    setenv("BG_HINTS_URL", server.c_str(), 1);
    platform::AppConfig config;
    config.dataFolder = data.path();
    config.assetsFolder = platform::files::findAssetsFolder();
    config.urlOpener = "true";
    app.emplace(config);
    app->runtime().registerScene("Main", HintsManager::BuildHintsObjects);
    app->runtime().registerScene(HintsManager::kTickerScene, HintsManager::BuildHintsTickerScene);
    // The driver works on the app's runtime, so it is made after the app and dropped before it.
    driver.emplace(app->runtime());
    app->runtime().loadScene(0);
  }
  HintsScript& loaded() {
    // Each pass runs one frame and then gives the web layer some real time. The limit of 3000
    // frames turns a load that never ends into a failed expectation below instead of a hanging
    // test.
    for (int frame = 0; frame < 3000 && !(HintsScript::instance && HintsScript::instance->loadEnded); ++frame) {
      driver->step();
      app->web().wait(5);  // answers from the server come in real time
    }
    EXPECT_TRUE(HintsScript::instance && HintsScript::instance->settingsSetInited);
    return *HintsScript::instance;
  }
  // A panel in a scene of its own: a text view on an object below the panel.
  HintsPanelScript& panel() {
    // The text view is in place before the script is added, and one frame runs before the return,
    // so callers get a panel that has already started.
    platform::SceneObject& root = app->runtime().createObject("Panel");
    platform::SceneObject& text = app->runtime().createObject("Text", &root);
    text.addComponent<platform::TextView>();
    auto& script = root.addComponent<HintsPanelScript>();
    driver->step();
    return script;
  }
  // The script lives in the ticker's own scene, so the reference is dead once that scene is
  // unloaded.
  ScrollingTextScript& ticker() {
    EXPECT_TRUE(driver->load(HintsManager::kTickerScene));
    return *driver->component<ScrollingTextScript>(HintsManager::kTickerRoot);
  }
  void TearDown() override {
    // The driver goes before the runtime it refers to. The language is a static value shared by
    // the process, and without the reset a test in Persian would change the texts of the next one.
    driver.reset();
    app.reset();
    unsetenv("BG_HINTS_URL");
    Prefs::language = 0;
  }

  // Members are destroyed in reverse order, so the data folder outlives the app that writes to it.
  TempFolder data;
  std::optional<platform::App> app;
  std::optional<RuntimeDriver> driver;
};

// Replaces the service's viable list directly and picks 30 times from lists of one, two and five
// hints. One hint has to repeat, two have to alternate, and five may come in any order without a
// direct repeat.
TEST_F(HintViews, RandomPicksNeverRepeatTheLastHintUnlessItIsTheOnlyOne) {
  start();
  HintsScript& service = loaded();
  HintsPanelScript& view = panel();
  ASSERT_TRUE(view.isWorking);
  const struct { int count; } lists[] = {{1}, {2}, {5}};
  for (const auto& list : lists) {
    service.viableHints.clear();
    for (int i = 0; i < list.count; ++i) service.viableHints.push_back(Hint("hint " + std::to_string(i)));
    // The last number carries over from the previous list. After the list of one it is 0, so the
    // first pick from the list of two has to be 1.
    int last = view.lastHintId;
    for (int pick = 0; pick < 30; ++pick) {
      view.RandomHint();
      EXPECT_EQ(view.currentHintNr, view.lastHintId);
      EXPECT_EQ(view.hintText->text(), "hint " + std::to_string(view.currentHintNr));
      EXPECT_TRUE(list.count == 1 ? view.currentHintNr == 0 : view.currentHintNr != last) << list.count << " hints";
      // With two hints the next number is 1 - last: 0 gives 1 and 1 gives 0. A negative last means
      // that nothing was shown before, so either number will do.
      EXPECT_TRUE(list.count != 2 || last < 0 || view.currentHintNr == 1 - last);
      last = view.currentHintNr;
    }
  }
  // With nothing to show, the view has to clear its text; the hint from the previous list must not
  // stay on display.
  service.viableHints.clear();
  view.RandomHint();
  EXPECT_EQ(view.hintText->text(), "");
}

// Ten rounds let the random pick land on different hints. The number shown must survive the
// change, because a new pick would swap the hint under the reader's eyes.
TEST_F(HintViews, ALanguageChangeRewritesTheHintOnDisplayInTheGamesLanguage) {
  start();
  HintsScript& service = loaded();
  service.viableHints = {Hint("zero", "null"), Hint("one", "eins"), Hint("two", "zwei", "دو")};
  HintsPanelScript& view = panel();
  for (int round = 0; round < 10; ++round) {
    Prefs::language = 0;
    view.RandomHint();
    const int shown = view.currentHintNr;
    Prefs::language = 1;  // German
    // An empty argument makes the view take the language from Prefs::language; the last step of
    // this test passes a name instead.
    view.OnLanguageChange("");
    EXPECT_EQ(view.currentHintNr, shown);
    const char* german[] = {"null", "eins", "zwei"};
    EXPECT_EQ(view.hintText->text(), german[shown]);
    EXPECT_FALSE(view.hintText->style().rightToLeft);
  }
  Prefs::language = 8;  // Persian: read beside the other codes, and right to left
  // Number 2 is set by hand because it is the one hint here with a Persian message.
  view.currentHintNr = 2;
  view.OnLanguageChange("");
  EXPECT_EQ(view.hintText->text(), "دو");
  EXPECT_TRUE(view.hintText->style().rightToLeft);
  // Prefs::language still says Persian, so the German text shows that a name passed in wins over
  // the setting.
  view.OnLanguageChange("GERMAN");
  EXPECT_EQ(view.hintText->text(), "zwei");
}

TEST_F(HintViews, AViewStartedDuringTheLoadShowsTheNextHintWhenItEnds) {
  backend::BackendProcess files;
  TempFolder served;
  served.write("hints/hintsHeader.json", R"({"version": "5.0", "hintsFile": "h.json"})");
  // nlohmann reads a braced list of pairs that begin with a string as an object, and the outer
  // list of two such objects as an array. Both hints have priority 1, so both are viable and
  // number 1 exists.
  served.write("hints/h.json", nlohmann::json{{"HintsSettings", {{"active", true}}},
                                              {"Hints",
                                               {{{"priority", 1}, {"message", {{"en", "first"}}}},
                                                {{"priority", 1}, {"message", {{"en", "second"}}}}}}}
                                   .dump());
  // Every answer held back, so that the views start and one goes while the load is on its way.
  ASSERT_TRUE(files.start(BG_FILES_PROGRAM, {"--root", served.path().string(), "--delay-ms", "300"}));
  start(files.url() + "/hints/");
  ASSERT_TRUE(driver->loop().runUntil([] { return HintsScript::instance != nullptr; }, 100));
  HintsPanelScript& view = panel();  // the header is still on its way
  ASSERT_FALSE(HintsScript::instance->settingsSetInited);
  EXPECT_FALSE(driver->find("Panel")->activeSelf());  // hidden until a hint is written
  // The panel has subscribed to the end of the load, which is how its text gets written later.
  ASSERT_FALSE(HintsScript::instance->onJsonLoaded.empty());
  // A second view whose scene closes before the load ends leaves the event.
  ScrollingTextScript& gone = ticker();
  (void)gone;
  // The unload destroys the script while the load is still running. If its entry stayed in
  // onJsonLoaded, the end of the load would call into a destroyed object.
  ASSERT_TRUE(driver->unload(HintsManager::kTickerScene));
  loaded();
  EXPECT_EQ(view.currentHintNr, 1);  // the first load shows hint number 1
  EXPECT_EQ(view.hintText->text(), "second");
  EXPECT_TRUE(driver->find("Panel")->activeSelf());
}

TEST_F(HintViews, ATickerBoxKeepsTheCanvasWidthForAShortHintAndIsBoundedForALongOne) {
  start();
  HintsScript& service = loaded();
  auto view = OffscreenView(app->runtime(), false);  // texts are measured by the view's fonts
  ASSERT_TRUE(view);
  // The list is replaced before the ticker scene loads, so the first sizing already works on this
  // hint.
  service.viableHints = {Hint("Short.")};
  ScrollingTextScript& script = ticker();
  driver->step();
  ASSERT_TRUE(script.isWorking);
  ASSERT_TRUE(script.inMotion);
  const float canvas = script.canvasRectTransform->size().x;
  EXPECT_FLOAT_EQ(script.textFieldWidth, canvas + 20);
  EXPECT_FLOAT_EQ(script.imageWidth, 44);
  // With a half width of 400 and a box of 820, the strip starts at 400 + 44 + 22 = 466 and ends at
  // -400 - 820 - 44 = -1264.
  EXPECT_FLOAT_EQ(script.moveStartWidth, script.displayFieldHalfWidth + 44 + 22);
  EXPECT_FLOAT_EQ(script.moveEndWidth, -script.displayFieldHalfWidth - script.textFieldWidth - 44);
  // The strip wraps by one period: the box and one separator.
  script.currentMainTextXOffset = script.moveEndWidth + 0.5f;
  driver->step();
  // One frame moves the strip by 2. In the same numbers -1263.5 becomes -1265.5, which is past the
  // end, and adding the period of 864 gives -401.5. The overshoot is kept, so the wrap causes no
  // jump.
  EXPECT_NEAR(script.currentMainTextXOffset, script.moveEndWidth + 0.5f - 2 + script.textFieldWidth + 44, 0.01);

  LogCapture log;
  service.viableHints = {Hint(std::string(5000, 'W'))};
  script.RandomHint();
  EXPECT_EQ(platform::utf8::length(script.textObj1->text()), HintsManager::kMaxHintChars);
  EXPECT_LE(script.textFieldWidth, ScrollingTextScript::kMaxTextFieldWidth);
  platform::TextStyle largest = script.textObj1->style();
  // Best fit would shrink the text to the box. Turning it off and using the maximum size gives the
  // width the text really needs, and the box must reach that width or the upper bound, whichever
  // is smaller.
  largest.bestFit = false;
  largest.size = largest.maxSize;
  auto* renderer = app->runtime().service<platform::TextRenderer>();
  const float needed = renderer->preferredWidth(script.textObj1->text(), largest);
  EXPECT_GE(script.textFieldWidth, std::min(needed, ScrollingTextScript::kMaxTextFieldWidth));
  EXPECT_EQ(script.textObj2->text(), script.textObj1->text());
  EXPECT_FLOAT_EQ(script.textObj2->object().getComponent<platform::UiRect>()->size().x, script.textFieldWidth);
  // The view is a local of the test and ends before TearDown drops the app, so it is detached from
  // the runtime first.
  view->detach(app->runtime());
}

TEST_F(HintViews, ATextThatCannotBeMeasuredEndsTheSizingAtTheStartingWidth) {
  start();
  HintsScript& service = loaded();
  service.viableHints = {Hint("No fonts: no text engine to measure with.")};
  // The capture begins before the ticker loads, because the failed sizing is logged while the
  // script starts.
  LogCapture log;
  ScrollingTextScript& script = ticker();  // no view attached: nothing measures texts
  driver->step();
  EXPECT_TRUE(log.contains("Failed to generate fit size"));
  EXPECT_FLOAT_EQ(script.textFieldWidth, script.canvasRectTransform->size().x + 20);
  EXPECT_TRUE(script.inMotion);
}

// The game stays in English and the texts are stored under "en", so the direction has to come from
// the text itself. The third case opens with digits and still counts as right to left because of
// its Persian word.
TEST_F(HintViews, ARightToLeftHintMovesRightAndALeftToRightOneLeft) {
  start();
  HintsScript& service = loaded();
  auto view = OffscreenView(app->runtime(), false);
  ASSERT_TRUE(view);
  const struct {
    const char* text;
    bool right;
  } cases[] = {{"Bear off all your checkers.", false},
               {"همه‌ی مهره‌هایت را بیرون ببر.", true},
               {"12 — مهره", true}};
  ScrollingTextScript& script = ticker();
  for (const auto& c : cases) {
    service.viableHints = {Hint(c.text)};
    script.RandomHint();
    EXPECT_EQ(script.MovesRight(), c.right) << c.text;
    EXPECT_EQ(script.textObj1->style().rightToLeft, c.right) << c.text;
    const float before = script.textObj1->object().transform().localPosition().x;
    driver->step(10);
    const float after = script.textObj1->object().transform().localPosition().x;
    EXPECT_EQ(after > before, c.right) << c.text;
    // The second copy follows the first on the side it comes from.
    const float second = script.textObj2->object().transform().localPosition().x;
    // A strip moving right is refilled from the left, so its second copy has the smaller x; a
    // strip moving left has it the other way round.
    EXPECT_EQ(second < after, c.right) << c.text;
  }
  // A language change keeps the strip moving where it is.
  service.viableHints = {Hint("one", "eins")};
  script.RandomHint();
  driver->step(30);
  // The 30 frames before this take the strip away from its starting point, so a restart on the
  // language change would show as a different offset.
  const float offset = script.currentMainTextXOffset;
  Prefs::language = 1;
  script.OnLanguageChange("");
  EXPECT_EQ(script.textObj1->text(), "eins");
  EXPECT_TRUE(script.inMotion);
  EXPECT_FLOAT_EQ(script.currentMainTextXOffset, offset);
  view->detach(app->runtime());
}

class HintsTickerScreenshot : public HintViews, public ::testing::WithParamInterface<ScreenShot> {};

TEST_P(HintsTickerScreenshot, ShowsTheHintLegiblyInTheGamesLanguage) {
  const ScreenShot& shot = GetParam();
  // The language is set before the app starts, so the ticker's first text is already in it.
  Prefs::language = shot.number;
  start();
  loaded();
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  ScrollingTextScript& script = ticker();
  driver->step();
  ASSERT_TRUE(driver->isShown(HintsManager::kTickerStrip));
  // The strip at the point where the first text has come in whole: its separator at the far edge.
  script.currentMainTextXOffset = -script.displayFieldHalfWidth + script.imageHalfWidth + 16;
  // Motion is stopped so that the chosen offset holds, and the positions are applied by hand
  // because no further frame runs before the drawing.
  script.inMotion = false;
  script.SetTextObjPositions();
  view->draw(app->runtime());
  const std::string name = std::string("hints_ticker_") + shot.language + ShapeSuffix(shot);
  EXPECT_TRUE(view->capture().savePng(ScreenshotPath(name)));
  EXPECT_FALSE(script.textObj1->text().empty());
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, HintsTickerScreenshot, ::testing::ValuesIn(kScreenShots), ScreenShotName);

}  // namespace
