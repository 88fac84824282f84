// The notification hint: its three buttons with the store keys, every way
// LoadNextScreen goes on, and the back key on the hint.
#include "shell/profil/pn_hint.h"

#include <gtest/gtest.h>

#include "profile_fixture.h"
#include "support/log_capture.h"

namespace {

// Path prefix of the hint's buttons; the tests append the button's name.
constexpr const char* kHint = "PnHint_UI/Panel/";

// One row for each button of the hint. PrintTo makes gtest name the button in a failure instead of
// printing the bytes of the struct.
struct Answer {
  friend void PrintTo(const Answer& c, std::ostream* out) { *out << c.button; }
  const char* button;
  int pnHint, notNow;  // the stored keys afterwards (-1: not stored)
  bool goesOn, asksPermission;
};

// OK stores both keys and is the one answer that asks for the permission. Not now stores just its
// own key but still goes on. Back stores nothing and stays where the player was.
const Answer kAnswers[] = {
    {"btn_ok", 1, 0, true, true}, {"btn_notnow", -1, 1, true, false}, {"btn_back", -1, -1, false, false}};

class HintAnswer : public ProfileScreens, public ::testing::WithParamInterface<Answer> {};

// The permission requests the log shows so far.
std::size_t PermissionRequests(const LogCapture& log) {
  std::size_t requests = 0;
  // The comparison adds 0 or 1, so a line counts once even if it holds the text twice.
  for (const std::string& line : log.lines) requests += line.find("Checke Android Permissions") != std::string::npos;
  return requests;
}

TEST_P(HintAnswer, StoresItsKeysAndGoesOnOrNot) {
  const Answer& answer = GetParam();
  LogCapture log;
  startWithStandIns(true, [](platform::App& a) { a.store().setInt("prevs_NotNow", 7); });
  ASSERT_TRUE(driver->load(scenes::PnHint));
  // Requests logged during the start are counted first, so that just those made by the button
  // decide the check below.
  const std::size_t before = PermissionRequests(log);
  pressAll({std::string(kHint) + answer.button});
  EXPECT_FALSE(loaded(scenes::PnHint));
  EXPECT_EQ(app->store().getInt("prevs_PnHint", -1), answer.pnHint);
  // For btn_back the row says -1, so the 7 from the start must still be there; btn_ok must have
  // replaced it by 0 and btn_notnow by 1.
  EXPECT_EQ(app->store().getInt("prevs_NotNow", -1), answer.notNow == -1 ? 7 : answer.notNow);
  EXPECT_EQ(loaded(scenes::MatchMaking), answer.goesOn);  // opened over the menu: the lobby
  EXPECT_EQ(PermissionRequests(log) > before, answer.asksPermission);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HintAnswer, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.button); });

// One branch of the way on from the hint: the scenes loaded beneath it decide whether an
// invitation is sent or another screen opens.
struct NextScreen {
  friend void PrintTo(const NextScreen& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<const char*> open;  // scenes open under the hint
  const char* call;               // the invitation sent, or none
  const char* shown;              // the scene shown afterwards
  bool hubLeft;
};

const NextScreen kNext[] = {
    {"the friend detail screen invites its friend",
     {scenes::Profil, scenes::FriendsInfo},
     "DoPlay",
     scenes::FriendsInfo,
     false},
    {"the friends screen invites the chosen friend", {scenes::Friends}, "SendInvite", scenes::Friends, false},
    {"over the menu the lobby opens", {}, nullptr, scenes::MatchMaking, false},
    {"over the hub the friends screen opens", {scenes::Profil}, nullptr, scenes::Friends, true},
};

class HintNextScreen : public ProfileScreens, public ::testing::WithParamInterface<NextScreen> {};

TEST_P(HintNextScreen, NotNowGoesOnToWhereThePlayerWasHeading) {
  const NextScreen& next = GetParam();
  startWithStandIns(true);
  // Loaded in the row's order and before the hint, so the hint comes last, over all of them.
  for (const char* scene : next.open) ASSERT_TRUE(driver->load(scene));
  ASSERT_TRUE(driver->load(scenes::PnHint));
  pressAll({std::string(kHint) + "btn_notnow"});
  EXPECT_FALSE(loaded(scenes::PnHint));
  // The whole list is compared: a row with a call expects it exactly once, and a row without one
  // expects that no invitation was sent.
  EXPECT_EQ(services->calls, next.call ? std::vector<std::string>{next.call} : std::vector<std::string>{});
  EXPECT_TRUE(loaded(next.shown));
  // Checked in one direction only: a row with hubLeft false makes no statement about the hub.
  if (next.hubLeft) {
    EXPECT_FALSE(loaded(scenes::Profil));
  }
}

INSTANTIATE_TEST_SUITE_P(Branches, HintNextScreen, ::testing::ValuesIn(kNext),
                         [](const ::testing::TestParamInfo<NextScreen>& info) {
                           // gtest takes only letters, digits and underscores in a parameter's
                           // name, so the spaces of the row's name are replaced.
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

TEST_F(ProfileScreens, TheBackKeyOnTheHintClosesOnlyTheHint) {
  LogCapture log;
  startWithStandIns();
  ASSERT_TRUE(driver->press(mainmenu_layout::kProfile));
  driver->step(4);
  ASSERT_TRUE(driver->load(scenes::PnHint));
  driver->pressBack();
  driver->step(3);
  EXPECT_FALSE(loaded(scenes::PnHint));
  EXPECT_TRUE(loaded(scenes::Profil));
  // Over the bare menu the hint closes and the game goes on.
  pressAll({"Profil_UI/Panel/btn_back"});
  ASSERT_TRUE(driver->load(scenes::PnHint));
  driver->pressBack();
  driver->step(3);
  EXPECT_FALSE(loaded(scenes::PnHint));
  EXPECT_TRUE(menuShownAlone());
  // The capture covers the whole test, so neither of the two back presses may have reached the
  // menu's quit.
  EXPECT_FALSE(log.contains("Quit pressed"));
}

}  // namespace
