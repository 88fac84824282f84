// The lobby drawn offscreen in both window shapes and in English, German,
// Turkish and Persian, at each of its moments against the real servers
// (connecting, the own room, the search countdown, the bot seated, the start
// countdown), saved under the build folder for a look, with the checks of
// what a player needs.
#include <gtest/gtest.h>

#include "lobby_fixture.h"
#include "support/offscreen_view.h"
#include "support/screen_checks.h"
#include "support/screen_shots.h"

namespace {

const ScreenShot kLobbyShots[] = {{"en", 0, false}, {"en", 0, true}, {"de", 1, false}, {"de", 1, true},
                                  {"tr", 7, false}, {"tr", 7, true}, {"fa", 8, false}, {"fa", 8, true}};

class LobbyScreenshot : public LobbyTest, public ::testing::WithParamInterface<ScreenShot> {
 protected:
  // Draws the lobby, saves it as lobby_<moment>_<language>_<shape> and checks it.
  void shoot(const char* moment) {
    SCOPED_TRACE(moment);
    driver->step(2);
    view->draw(app->runtime());
    const platform::Image frame = view->capture();
    std::string name = std::string("lobby_") + moment + "_" + GetParam().language + ShapeSuffix(GetParam());
    EXPECT_TRUE(frame.savePng(ScreenshotPath(name)));
    const platform::SceneObject& root = lobby().object();
    ExpectTextsLegible(root, frame);
    ExpectTappableApart(root);
    ExpectDrawnByTheKit(root);
  }
  std::unique_ptr<platform::View> view;
};

TEST_P(LobbyScreenshot, EachMomentOfTheLobbyIsLegible) {
  const ScreenShot& shot = GetParam();
  openLobby([&](platform::App& a) { a.store().setInt("prevs_language", shot.number); });
  view = OffscreenView(app->runtime(), shot.phone, shot.notch);
  ASSERT_TRUE(view);
  shoot("connecting");
  ASSERT_TRUE(until([&] { return inOwnRoom(); }));
  shoot("own_room");
  press(lobby_layout::kStartCancel);
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Searching && lobby().waiting > 0; }));
  ASSERT_TRUE(until([&] { return RelayManager::TimeUntil(lobby().waiting) < 3.5; }));
  shoot("search");
  ASSERT_TRUE(until([&] { return lobby().state == MatchMaking::State_Waiting; }));
  shoot("bot_seated");
  ASSERT_TRUE(until([&] { return RelayManager::TimeUntil(lobby().waiting) < 1.2 || lobby().state != 1; }));
  ASSERT_EQ(lobby().state, MatchMaking::State_Waiting);
  shoot("start_countdown");
  view->detach(app->runtime());
}

INSTANTIATE_TEST_SUITE_P(Shapes, LobbyScreenshot, ::testing::ValuesIn(kLobbyShots), ScreenShotName);

}  // namespace
