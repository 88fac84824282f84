// Screenshots of a game in progress in both window shapes and several
// languages: the player panels, the clocks, the cube and the 2D dice.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/format.h"
#include "shell/localization/localization_manager.h"
#include "shell/popups/popup_alert.h"
#include "support/screen_checks.h"
#include "support/started_app.h"
#include "table/end_texts.h"
#include "table/game_scene.h"
#include "table/game_ui.h"
#include "table_fixture.h"

namespace {

struct Shot {
  const char* language;
  int number;
  bool phone;
  bool hotseat;        // a hot-seat game with a clock; else a match against the computer with the cube
  bool notch = false;  // phone-shaped with the view's test notch
  friend void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.language
         << (shot.notch   ? " phone notch"
             : shot.phone ? " phone"
                          : " landscape")
         << (shot.hotseat ? " hot-seat" : " computer");
  }
};

std::string Shape(const Shot& shot) { return shot.notch ? "_phone_notch" : shot.phone ? "_phone" : "_landscape"; }

class GameUIScreenshot : public TableTest, public ::testing::WithParamInterface<Shot> {
 protected:
  void TearDown() override {
    Prefs::time_ = 0;
    Prefs::language = 0;
    TableTest::TearDown();
  }
};

TEST_P(GameUIScreenshot, ShowsTheControlsOfAGameInProgress) {
  const Shot& shot = GetParam();
  startApp([&](platform::KeyValueStore& store) { store.setInt("prevs_language", shot.number); });
  auto view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  if (shot.hotseat) {
    setUpMatch(-1, false);
    Prefs::time_ = 1;
  } else {
    setUpMatch(2, true, 5);
  }
  GameLoader::Instance()->Load(false, false, 0, false);
  ASSERT_TRUE(waitForStart());
  // Play a few turns, then stop on the player's turn with the dice on the table and one checker moved.
  const int commitsBefore = 6;
  int turnsSeen = 0;
  int lastColour = -1;
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        const sim::Frame* f = frame();
        if (f && f->global().Position.CurrentColor != lastColour)
          lastColour = f->global().Position.CurrentColor, ++turnsSeen;
        const Vestra::Player* mover = f ? &GameData::GetPlayerWithColor(f->global().Position.CurrentColor) : nullptr;
        // In a hot-seat game the far seat's turn: its controls turned to it.
        const bool mine = mover && mover->me && (!shot.hotseat || mover->id == 1);
        if (turnsSeen > commitsBefore && mine && Status::Rolled && idle() && board().AnyDieUsed() &&
            !board().AllDiceUsed() && popups().openInfos().empty())
          return true;
        tapperFrame(TapperStyle{});
        return false;
      },
      8000));
  ASSERT_FALSE(frame()->global().GameOver);
  driver->step(2);
  view->draw(app->runtime());
  const platform::Image picture = view->capture();
  const std::string name =
      std::string("game_ui_") + (shot.hotseat ? "hotseat_" : "cube_") + shot.language + Shape(shot);
  EXPECT_TRUE(picture.savePng(ScreenshotPath(name)));
  const platform::SceneObject& canvas = *driver->find(game_scene::kCanvas);
  ExpectTappableApart(canvas);
  ExpectTextsLegible(canvas, picture);
  GameUI& controls = *board().GUI.get();
  EXPECT_TRUE(controls.diceImage[0]->object().activeInHierarchy() ||
              controls.diceImage[1]->object().activeInHierarchy())
      << "the 2D dice";
  if (shot.hotseat) {
    EXPECT_TRUE(controls.buttonSwitchMirrored) << "the roll group faces the far seat";
    EXPECT_TRUE(controls.slotLinksTurned) << "the far seat's panel faces its player";
    Timer* clock = controls.timer[0]->active ? controls.timer[0].get() : controls.timer[1].get();
    ASSERT_TRUE(clock->active) << "the clock of the side on move";
    // The ring of time left is drawn: gold at the top of the clock.
    const platform::Rect ring = clock->image->object().getComponent<platform::UiRect>()->screenRect();
    const platform::Color top = picture.pixel(int(ring.x + ring.width / 2), int(ring.y + 3));
    EXPECT_GT(top.r, 150) << "ring pixel " << int(top.r) << " " << int(top.g) << " " << int(top.b);
    EXPECT_GT(top.g, 110);
  } else EXPECT_TRUE(driver->isShown(game_scene::kCube)) << "the cube";
  if (!shot.hotseat) {
    // The opponent's cube question over the position, saved for a look: its text with the value
    // offered, as the table words it.
    LocalizationManager* texts = LocalizationManager::Instance();
    ASSERT_NE(texts, nullptr);
    const std::string questionText =
        platform::format(texts->GetLocalizedValue("Popup_cube_ki"), frame()->global().Cube.Multiplier * 2);
    EXPECT_EQ(questionText.find("{0}"), std::string::npos) << questionText;
    world().makeAlert(0, texts->GetLocalizedValue("Popup_cube_headline"), questionText, false, 3, [](int) {});
    driver->step(3);
    view->draw(app->runtime());
    const platform::Image question = view->capture();
    EXPECT_TRUE(question.savePng(ScreenshotPath(std::string("game_ui_cube_question_") + shot.language + Shape(shot))));
    ASSERT_TRUE(PopupAlert::instance() != nullptr);
    // The position stays in view: above the question's panel, the board shows under the blur about as
    // much of itself as it did before (dimmed, not gone).
    const platform::SceneObject* panel = PopupAlert::instance()->object().child("Panel");
    ASSERT_TRUE(panel);
    const platform::Rect box = panel->getComponent<platform::UiRect>()->screenRect();
    // Board pixels stand out from the table top around it (sampled above the board, at the top edge).
    auto apart = [](platform::Color a, platform::Color b, int by) {
      return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > by;
    };
    const platform::Color tableBefore = picture.pixel(picture.width() / 2, 2);
    const platform::Color tableUnder = question.pixel(question.width() / 2, 2);
    int boardBefore = 0, boardUnder = 0;
    for (int y = 0; y < int(box.y); y += 2)
      for (int x = picture.width() / 3; x < picture.width() * 2 / 3; x += 2) {
        if (!apart(picture.pixel(x, y), tableBefore, 40)) continue;
        ++boardBefore;
        boardUnder += apart(question.pixel(x, y), tableUnder, 20);
      }
    EXPECT_GT(boardBefore, 2000) << "the board lies above the panel";
    EXPECT_GT(boardUnder, boardBefore * 6 / 10) << "the board shows under the blur";
    // And "Game over" over the final position, from the same table.
    PopupAlert::instance()->CloseWithoutAnswer();
    driver->step(2);
    const EndTexts end = ChooseEndTexts(sim::EndReason::Normal, 1, true, false, "");
    world().makeAlert(1, "Gameresult_Ende", end.textKey, end.smallKey, true, 1, [](int) {});
    driver->step(3);
    view->draw(app->runtime());
    EXPECT_TRUE(
        view->capture().savePng(ScreenshotPath(std::string("game_ui_game_over_") + shot.language + Shape(shot))));
  }
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, GameUIScreenshot,
    ::testing::Values(Shot{"en", 0, false, false}, Shot{"en", 0, true, false}, Shot{"de", 1, false, false},
                      Shot{"de", 1, true, false}, Shot{"ru", 6, false, false}, Shot{"ru", 6, true, false},
                      Shot{"fa", 8, false, false}, Shot{"fa", 8, true, false}, Shot{"en", 0, false, true},
                      Shot{"en", 0, true, true}, Shot{"de", 1, false, true}, Shot{"de", 1, true, true},
                      Shot{"ru", 6, false, true}, Shot{"ru", 6, true, true}, Shot{"fa", 8, false, true},
                      Shot{"fa", 8, true, true}, Shot{"en", 0, true, false, true}, Shot{"de", 1, true, false, true},
                      Shot{"ru", 6, true, false, true}, Shot{"fa", 8, true, true, true}),
    [](const ::testing::TestParamInfo<Shot>& info) {
      return std::string(info.param.hotseat ? "HotSeat_" : "Cube_") + info.param.language + Shape(info.param);
    });

}  // namespace
