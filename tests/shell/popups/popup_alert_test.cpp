/*
 * Follows a modal alert from the request to the answer: makeAlert or makePushAlert asks for it,
 * its scene comes up some frames later, and a button or the back key closes it and hands a number
 * to the caller. That number is 1 for OK or yes, 0 for cancel, no or back, and 2 for ignore.
 * Answers gather in a list, while the fixture's hub records blur, fast rendering, the table's
 * controls and the booked points. Because an alert does not exist right after the request, the
 * tests step frames through shownAlert or settle before they read it. The later tests cover
 * several alerts at once, closing from outside and the game-over variant, which has its own scene
 * and books the points.
 */
#include <gtest/gtest.h>

#include "popup_fixture.h"
#include "shell/match/game_data.h"
#include "support/log_capture.h"

namespace {

using List = Answers::List;

// The three flags say which buttons must be visible. The labels are compared even for hidden
// buttons, so NO_BUTTONS still expects "OK" and "Cancel".
struct ButtonSetCase {
  int buttons;
  bool ok, cancel, ignore;
  const char *okLabel, *cancelLabel;
  // googletest finds this function by its argument's type and prints the case with it; otherwise a
  // failure would show the raw bytes of the struct.
  friend void PrintTo(const ButtonSetCase& c, std::ostream* os) { *os << "buttons " << c.buttons; }
};

class AlertButtonSets : public PopupTest, public ::testing::WithParamInterface<ButtonSetCase> {};

TEST_P(AlertButtonSets, ShowTheirButtonsWithLocalisedLabels) {
  const ButtonSetCase& set = GetParam();
  // The true asks for the texts to be looked up as keys. This overload takes no small text, so
  // txt2 has to stay empty.
  popups->makeAlert(0, "Exit_Text", "Exit_Warning", true, set.buttons, answers.to("caller"));
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->object().name(), "PopupAlert_UI");
  EXPECT_EQ(text(*alert, "Panel/headline"), "Leave the game?");
  EXPECT_EQ(text(*alert, "Panel/txt"), "The game counts as lost.");
  EXPECT_EQ(text(*alert, "Panel/txt2"), "");
  EXPECT_EQ(shown(*alert, "Panel/btn_ok"), set.ok);
  EXPECT_EQ(shown(*alert, "Panel/btn_cancel"), set.cancel);
  EXPECT_EQ(shown(*alert, "Panel/btn_ignore"), set.ignore);
  EXPECT_EQ(text(*alert, "Panel/btn_ok/okText"), set.okLabel);
  EXPECT_EQ(text(*alert, "Panel/btn_cancel/cancelText"), set.cancelLabel);
  if (set.ignore) {
    EXPECT_EQ(text(*alert, "Panel/btn_ignore/ignoreText"), "Ignore");
  }
  EXPECT_TRUE(shown(*alert, "Blur"));
}

// Yes and No are not buttons of their own: they are btn_ok and btn_cancel with other labels, so
// their answers are 1 and 0 as well.
INSTANTIATE_TEST_SUITE_P(
    Popups, AlertButtonSets,
    ::testing::Values(ButtonSetCase{PopupAlertData::NO_BUTTONS, false, false, false, "OK", "Cancel"},
                      ButtonSetCase{PopupAlertData::OK_BUTTON, true, false, false, "OK", "Cancel"},
                      ButtonSetCase{PopupAlertData::OK_CANCEL_BUTTON, true, true, false, "OK", "Cancel"},
                      ButtonSetCase{PopupAlertData::YES_NO_BUTTON, true, true, false, "Yes", "No"},
                      ButtonSetCase{PopupAlertData::THREE_BUTTONS, true, true, true, "OK", "Cancel"}));

// A press of a button by touch, or the back key (the hub calls the alert's OnBack).
struct AnswerCase {
  const char* name;
  int buttons;
  const char* button;  // nullptr: the back key
  // Set on the hub before the alert opens. When it is true, closing the alert must not bring the
  // table's controls back.
  bool gameOver;
  int answer;
  std::vector<std::string> controls;  // the table's controls after the opening's "hide"
  friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class AlertAnswers : public PopupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AlertAnswers, ReachTheCallerOnceAndCloseTheAlert) {
  const AnswerCase& c = GetParam();
  hub->gameOver = c.gameOver;
  popups->makeAlert(0, "Exit_Text", "Exit_Warning", true, c.buttons, answers.to("caller"));
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  // Both are held for as long as the alert is open and must be released once it has closed.
  EXPECT_TRUE(hub->blur);
  EXPECT_TRUE(hub->fastRendering);

  if (c.button) {
    press(*alert, c.button);
  } else {
    alert->OnBack();
    alert->OnBack();  // a second press in the same frame does nothing
    // OnBack was called directly, without the driver, so the frame is stepped by hand before the
    // closing is checked.
    driver.step();
  }
  // Comparing the whole list also proves that there was one answer: if the second OnBack counted,
  // the list would hold two zeros.
  EXPECT_EQ(answers.given, (List{{"caller", c.answer}}));
  // The opening itself adds the first "hide". Case Cancel thus expects hide, show, and
  // CancelAfterTheGame, with no controls of its own, hide alone.
  std::vector<std::string> controls{"hide"};
  controls.insert(controls.end(), c.controls.begin(), c.controls.end());
  EXPECT_EQ(hub->controls, controls);
  EXPECT_FALSE(hub->blur);
  EXPECT_FALSE(hub->fastRendering);
  EXPECT_EQ(PopupAlert::instance(), nullptr);
  EXPECT_EQ(loaded("UI_PopupAlert"), 0u);
}

// Cancel and CancelAfterTheGame differ in the gameOver flag alone, which isolates its effect on
// the controls. The lambda at the end names the tests after their cases, so a new name must be
// unique and made of letters, digits or underscores, as googletest demands.
INSTANTIATE_TEST_SUITE_P(
    Popups, AlertAnswers,
    ::testing::Values(
        AnswerCase{"OkOfOne", PopupAlertData::OK_BUTTON, "Panel/btn_ok", false, 1, {"show"}},
        AnswerCase{"OkOfTwo", PopupAlertData::OK_CANCEL_BUTTON, "Panel/btn_ok", false, 1, {"show"}},
        AnswerCase{"Cancel", PopupAlertData::OK_CANCEL_BUTTON, "Panel/btn_cancel", false, 0, {"show"}},
        AnswerCase{"CancelAfterTheGame", PopupAlertData::OK_CANCEL_BUTTON, "Panel/btn_cancel", true, 0, {}},
        AnswerCase{"Yes", PopupAlertData::YES_NO_BUTTON, "Panel/btn_ok", false, 1, {"show"}},
        AnswerCase{"No", PopupAlertData::YES_NO_BUTTON, "Panel/btn_cancel", false, 0, {"show"}},
        AnswerCase{"BackIsCancel", PopupAlertData::YES_NO_BUTTON, nullptr, false, 0, {"show"}},
        AnswerCase{"BackWithoutButtons", PopupAlertData::NO_BUTTONS, nullptr, false, 0, {"show"}},
        AnswerCase{"OkOfThree", PopupAlertData::THREE_BUTTONS, "Panel/btn_ok", false, 1, {"show"}},
        AnswerCase{"CancelOfThree", PopupAlertData::THREE_BUTTONS, "Panel/btn_cancel", false, 0, {"show"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(PopupTest, TouchesBelowAnAlertAreKeptOff) {
  int below = 0;
  // A button over the whole screen: a touch that gets past the alert would land on it and raise
  // the counter.
  platform::SceneObject& screen = runtime.createObject("Screen");
  screen.addComponent<platform::Canvas>();
  screen.addComponent<platform::UiRect>(platform::RectLayout::filling());
  screen.addComponent<platform::Button>().addClickListener([&] { ++below; });
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::NO_BUTTONS, nullptr);
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  runtime.input().pointerDown({100, 100});  // beside the panel: the veil takes it, not the screen
  driver.step();
  runtime.input().pointerUp({100, 100});
  driver.step();
  EXPECT_EQ(below, 0);
  alert->OnBack();
  driver.step();
  // The same button now takes the press, which shows that the alert had held the touches off and
  // that the count of 0 did not come from a button that never worked.
  ASSERT_TRUE(driver.press("Screen"));
  EXPECT_EQ(below, 1);
}

TEST_F(PopupTest, PushAlertShowsOutsideTextsAsPlainTextAndAnswersIgnore) {
  popups->makePushAlert("Invitation", "PUSH_MESSAGE: <b>Mallory</b>", answers.to("ok"), answers.ignoreTo("ignore"));
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(text(*alert, "Panel/headline"), "Invitation");
  EXPECT_EQ(text(*alert, "Panel/txt"), "PUSH_MESSAGE: <b>Mallory</b>");
  // With rich text off, the tags in a text from outside are shown as characters and cannot format
  // the alert.
  EXPECT_FALSE(alert->object().child("Panel/txt")->getComponent<platform::TextView>()->style().richText);
  EXPECT_EQ(text(*alert, "Panel/txt2"), "");
  EXPECT_TRUE(shown(*alert, "Panel/btn_ok") && shown(*alert, "Panel/btn_cancel") && shown(*alert, "Panel/btn_ignore"));
  press(*alert, "Panel/btn_ignore");
  // Ignore has a callback of its own and gives it 2; the first callback, which takes OK and
  // cancel, must hear nothing.
  EXPECT_EQ(answers.given, (List{{"ignore", 2}}));
  // Unlike makeAlert, a push alert leaves the table's controls alone, so not even a "hide" is
  // recorded.
  EXPECT_EQ(hub->controls, std::vector<std::string>{});
  EXPECT_FALSE(hub->blur);
}

TEST_F(PopupTest, PushAlertCancelsTheOpenAlert) {
  popups->makeAlert(0, "Exit_Text", "Exit_Warning", true, PopupAlertData::OK_CANCEL_BUTTON, answers.to("first"));
  ASSERT_NE(shownAlert(), nullptr);
  popups->makePushAlert("Invitation", "Play?", answers.to("push"), answers.ignoreTo("ignore"));
  // Read before a frame has run: makePushAlert answers the open alert with 0 at once. makeAlert,
  // by contrast, closes an open alert without an answer.
  EXPECT_EQ(answers.given, (List{{"first", 0}}));
  settle();
  ASSERT_NE(PopupAlert::instance(), nullptr);
  EXPECT_EQ(text(*PopupAlert::instance(), "Panel/txt"), "Play?");
  EXPECT_EQ(loaded("UI_PopupAlert"), 1u);
  press(*PopupAlert::instance(), "Panel/btn_ok");
  EXPECT_EQ(answers.given, (List{{"first", 0}, {"push", 1}}));
}

TEST_F(PopupTest, AnAlertWithoutAnswerClosesQuietly) {
  // The null callback is allowed: OK then closes the alert and unloads its scene with nobody to
  // tell.
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_BUTTON, nullptr);
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(text(*alert, "Panel/headline"), "");
  press(*alert, "Panel/btn_ok");
  EXPECT_EQ(PopupAlert::instance(), nullptr);
  EXPECT_EQ(loaded("UI_PopupAlert"), 0u);
}

TEST_F(PopupTest, KeysAreLocalisedOnlyWhenAskedAndAMissingOneShowsTheMissingTextForm) {
  // This overload takes headline, text and small text. "Foo" and "Bar" are not known keys, so with
  // localisation on they show the missing-text form, and with it off they appear as they are.
  popups->makeAlert(0, "Foo", "Exit_Text", "Bar", true, PopupAlertData::OK_BUTTON, nullptr);
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(text(*alert, "Panel/headline"), "Localized text not found for key: Foo");
  EXPECT_EQ(text(*alert, "Panel/txt"), "Leave the game?");
  EXPECT_EQ(text(*alert, "Panel/txt2"), "Localized text not found for key: Bar");
  // This request closes the first alert, so the pointer from above is not used again and the new
  // alert is fetched through instance().
  popups->makeAlert(0, "Foo", "Exit_Text", "Bar", false, PopupAlertData::OK_BUTTON, nullptr);
  settle();
  ASSERT_NE(PopupAlert::instance(), nullptr);
  EXPECT_EQ(text(*PopupAlert::instance(), "Panel/headline"), "Foo");
  EXPECT_EQ(text(*PopupAlert::instance(), "Panel/txt2"), "Bar");
}

TEST_F(PopupTest, DelDelegatesLeavesTheButtonsClosingWithoutAnswer) {
  popups->makePushAlert("Invitation", "Play?", answers.to("ok"), answers.ignoreTo("ignore"));
  ASSERT_NE(shownAlert(), nullptr);
  // Drops the OK and the ignore callback of the open alert. The buttons keep working, but closing
  // no longer reaches a caller.
  PopupAlert::DelDelegates();
  press(*PopupAlert::instance(), "Panel/btn_ignore");
  EXPECT_TRUE(answers.given.empty());
  EXPECT_EQ(PopupAlert::instance(), nullptr);
}

TEST_F(PopupTest, TheAlertStartsOneFrameAfterItWasAskedFor) {
  popups->makeAlert(0, "Exit_Text", "Exit_Warning", true, PopupAlertData::OK_BUTTON, nullptr);
  // A caller must not expect instance() to be set right after its request: it is still null here
  // and after the first step, and the alert is there after the second.
  EXPECT_EQ(PopupAlert::instance(), nullptr);
  driver.step();
  EXPECT_EQ(PopupAlert::instance(), nullptr);
  driver.step();
  EXPECT_NE(PopupAlert::instance(), nullptr);
}

// ---- Several alerts

TEST_F(PopupTest, OpeningAnAlertClosesTheOpenOneWithoutAnsweringIt) {
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_CANCEL_BUTTON, answers.to("first"));
  PopupAlert* first = shownAlert();
  ASSERT_NE(first, nullptr);
  popups->makeAlert(0, "", "Exit_Warning", true, PopupAlertData::OK_CANCEL_BUTTON, answers.to("second"));
  // The alert counts as closed at once, while its successor still needs frames to appear. No frame
  // runs before the next call, and after settle the old pointer is not touched again.
  EXPECT_FALSE(first->isOpen());
  first->ok();  // the closed one's buttons no longer answer
  settle();
  PopupAlert* second = PopupAlert::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(text(*second, "Panel/txt"), "The game counts as lost.");
  EXPECT_EQ(loaded("UI_PopupAlert"), 1u);
  press(*second, "Panel/btn_cancel");
  EXPECT_EQ(answers.given, (List{{"second", 0}}));
  EXPECT_FALSE(hub->blur);
}

TEST_F(PopupTest, TwoAlertsAskedForInOneFrameEachAnswerTheirOwnCaller) {
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_CANCEL_BUTTON, answers.to("first"));
  // The first alert is not on screen yet when the second is asked for, so it is not closed as an
  // open one would be, and both appear.
  popups->makeAlert(0, "", "Exit_Warning", true, PopupAlertData::OK_CANCEL_BUTTON, answers.to("second"));
  settle();
  std::vector<PopupAlert*> open = popups->openAlerts();
  // The list is in the order of the requests, and instance() is its last entry, the alert on top.
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(text(*open[0], "Panel/txt"), "Leave the game?");
  EXPECT_EQ(text(*open[1], "Panel/txt"), "The game counts as lost.");
  EXPECT_EQ(PopupAlert::instance(), open[1]);
  // Tested again once the other alert has closed, to show that this one outlived it.
  platform::Ref<PopupAlert> first = open[0];

  press(*open[1], "Panel/btn_ok");  // the one on top takes the touch
  EXPECT_EQ(answers.given, (List{{"second", 1}}));
  EXPECT_TRUE(hub->blur);  // the first still holds it
  EXPECT_TRUE(hub->fastRendering);
  ASSERT_TRUE(first);
  // When the top alert closes, instance() falls back to the one below instead of becoming null.
  EXPECT_EQ(PopupAlert::instance(), first.get());
  EXPECT_EQ(loaded("UI_PopupAlert"), 1u);
  press(*first, "Panel/btn_cancel");
  EXPECT_EQ(answers.given, (List{{"second", 1}, {"first", 0}}));
  EXPECT_FALSE(hub->blur);
  EXPECT_FALSE(hub->fastRendering);
}

TEST_F(PopupTest, AnAnswerMayOpenTheNextAlert) {
  // The callback runs while the first alert is being closed, so the closing must not undo what the
  // new request sets up.
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_CANCEL_BUTTON, [this](int) {
    popups->makeAlert(0, "", "Exit_Warning", true, PopupAlertData::OK_BUTTON, answers.to("next"));
  });
  ASSERT_NE(shownAlert(), nullptr);
  PopupAlert::instance()->ok();
  // Read before a frame has run: fast rendering must stay on in the gap between the first alert's
  // closing and the next one's start.
  EXPECT_TRUE(hub->fastRendering);
  settle();
  ASSERT_NE(PopupAlert::instance(), nullptr);
  EXPECT_EQ(text(*PopupAlert::instance(), "Panel/txt"), "The game counts as lost.");
  EXPECT_TRUE(hub->blur);
  press(*PopupAlert::instance(), "Panel/btn_ok");
  EXPECT_EQ(answers.given, (List{{"next", 1}}));
}

TEST_F(PopupTest, DeleteAlertsClosesAlertsManualAndInputWithoutAnswerButKeepsOnesAskedForSince) {
  ASSERT_TRUE(driver.load("UI_Manual"));
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::NO_BUTTONS, answers.to("alert"));
  popups->makeInput(10, 3, "Name", "Your name", "", answers.to("input"));
  settle();
  ASSERT_EQ(popups->openAlerts().size(), 1u);
  ASSERT_EQ(popups->openInputs().size(), 1u);
  // The 1 selects the game-over variant, which loads UI_PopupGameover instead of UI_PopupAlert.
  popups->makeAlert(1, "", "Exit_Warning", true, PopupAlertData::OK_BUTTON, answers.to("gameover"));
  popups->DeleteAlerts();  // the game-over alert asked for in this frame is not on screen yet
  settle();
  // DeleteAlerts closes silently: neither the alert's nor the input's caller hears of it.
  // DeletePopups, tested below, gives both a cancel.
  EXPECT_TRUE(answers.given.empty());
  EXPECT_FALSE(runtime.isSceneLoaded("UI_Manual"));
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupAlert"));
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupInput"));
  ASSERT_EQ(popups->openAlerts().size(), 1u);
  EXPECT_TRUE(popups->openAlerts()[0]->isGameOver());
  EXPECT_TRUE(runtime.isSceneLoaded("UI_PopupGameover"));
}

TEST_F(PopupTest, DeletePopupsCancelsAlertAndInput) {
  popups->makeInput(10, 3, "Name", "Your name", "Bob", answers.to("input"));
  settle();
  popups->makePushAlert("Invitation", "Play?", answers.to("push"), nullptr);
  settle();
  popups->DeletePopups();
  // The alert is cancelled first with 0, then the input with -1, so a caller can tell a cancelled
  // input by the negative number.
  EXPECT_EQ(answers.given, (List{{"push", 0}, {"input", -1}}));
  // The input was opened with "Bob", but a cancel must leave nothing of it in the hub.
  EXPECT_EQ(hub->userinput, "");
  EXPECT_FALSE(hub->blur);
}

TEST_F(PopupTest, AnAlertUnloadedFromOutsideLetsGoOfBlurAndFastRendering) {
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_BUTTON, answers.to("alert"));
  ASSERT_NE(shownAlert(), nullptr);
  // The scene goes without a button or OnBack, so blur, fast rendering and instance() have to be
  // released by the alert's own end and not just by the answering path. No answer is made up for
  // the caller.
  runtime.unloadScene("UI_PopupAlert");
  driver.step();
  EXPECT_FALSE(hub->blur);
  EXPECT_FALSE(hub->fastRendering);
  EXPECT_EQ(PopupAlert::instance(), nullptr);
  EXPECT_TRUE(answers.given.empty());
}

// ---- The game-over variant

struct GameOverCase {
  const char* name;
  bool online;
  // What the hub gives as the reason. It counts in an online game; offline the alert must take
  // Normal whatever stands here.
  sim::EndReason reason;
  bool loggedIn;
  sim::EndState white, black;
  // The small text expected on screen, which may differ from the "By resignation" that the test
  // passes in.
  const char* smallText;
  // One inner list per booking, white's points first: {{3, 0}} is a single booking of 3 for white
  // and 0 for black, and {} means that nothing was booked.
  std::vector<std::vector<int>> reports;
  friend void PrintTo(const GameOverCase& c, std::ostream* os) { *os << c.name; }
};

class GameOverAlert : public PopupTest, public ::testing::WithParamInterface<GameOverCase> {
 protected:
  // GameData::player is shared by all tests of the program, so both seats are cleared before a
  // case and, through TearDown, after it.
  void SetUp() override {
    GameData::player[0] = {};
    GameData::player[1] = {};
  }
  void TearDown() override { SetUp(); }
};

TEST_P(GameOverAlert, ShowsHowTheGameEndedAndBooksThePoints) {
  const GameOverCase& c = GetParam();
  hub->online = c.online;
  hub->endReason = c.reason;
  hub->loggedIn = c.loggedIn;
  // The points the winner gets: with white winning the booking is 3, 0, with black winning 0, 3.
  hub->gameValue = 3;
  // Seat 0 plays black here, so white's points must come from seat 1.
  GameData::player[0].color = 1;
  GameData::player[0].endState = c.black;
  GameData::player[1].color = 0;
  GameData::player[1].endState = c.white;

  // The passed small text survives offline and for GivenUp. Online, Timeout and Quit replace it
  // with their own sentence, and Normal empties it.
  popups->makeAlert(1, "Result", "You won", "By resignation", false, PopupAlertData::OK_BUTTON, answers.to("end"));
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->isGameOver());
  EXPECT_EQ(alert->object().name(), "PopupGameover_UI");
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupAlert"));
  EXPECT_EQ(alert->currentGrund, c.online ? c.reason : sim::EndReason::Normal);
  EXPECT_EQ(text(*alert, "Panel/txt2"), c.smallText);
  EXPECT_FALSE(shown(*alert, "Panel/btn_ignore"));  // the result leads on to the result screens only
  // Compared before OK is pressed: the points are booked when the alert opens, not when the player
  // answers it.
  EXPECT_EQ(hub->reports, c.reports);

  // Created just before the press, so the log line looked for below comes from the closing.
  LogCapture log;
  press(*alert, "Panel/btn_ok");
  EXPECT_EQ(answers.given, (List{{"end", 1}}));
  EXPECT_EQ(hub->controls, (std::vector<std::string>{"hide"}));  // they stay hidden
  EXPECT_TRUE(log.contains("Unloade PopupGameover"));
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupGameover"));
}

using sim::EndReason;
using sim::EndState;
// Offline carries the reason Timeout and a finished result, yet must show the passed text and book
// nothing. NotLoggedIn differs from Normal in the login alone and also books nothing. In
// NoResultYet white's state is still None although black has won, and the booking then holds the
// game value alone, {{3}}.
INSTANTIATE_TEST_SUITE_P(
    Popups, GameOverAlert,
    ::testing::Values(
        GameOverCase{"Offline", false, EndReason::Timeout, true, EndState::Win, EndState::Lost, "By resignation", {}},
        GameOverCase{"Timeout", true, EndReason::Timeout, true, EndState::Win, EndState::Lost, "Time is up", {{3, 0}}},
        GameOverCase{
            "Quit", true, EndReason::Quit, true, EndState::Lost, EndState::Win, "Your opponent has left", {{0, 3}}},
        GameOverCase{"Normal", true, EndReason::Normal, true, EndState::Win, EndState::Lost, "", {{3, 0}}},
        GameOverCase{
            "GivenUp", true, EndReason::GivenUp, true, EndState::Lost, EndState::Win, "By resignation", {{0, 3}}},
        GameOverCase{"NotLoggedIn", true, EndReason::Normal, false, EndState::Win, EndState::Lost, "", {}},
        GameOverCase{"NoResultYet", true, EndReason::Normal, true, EndState::None, EndState::Win, "", {{3}}}),
    [](const ::testing::TestParamInfo<GameOverCase>& info) { return std::string(info.param.name); });

TEST_F(PopupTest, AnOnlineAlertThatIsNotTheGameOverVariantBooksNothing) {
  hub->online = true;
  hub->loggedIn = true;
  hub->endReason = sim::EndReason::Timeout;
  // With 0 as the first argument the alert still takes over the hub's reason, but "Small" is not
  // replaced by "Time is up" and no points are booked, although the player is online and logged
  // in.
  popups->makeAlert(0, "Exit_Text", "Exit_Warning", "Small", false, PopupAlertData::OK_BUTTON, nullptr);
  PopupAlert* alert = shownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->currentGrund, sim::EndReason::Timeout);
  EXPECT_EQ(text(*alert, "Panel/txt2"), "Small");
  EXPECT_FALSE(shown(*alert, "Panel/btn_ignore"));
  EXPECT_TRUE(hub->reports.empty());
}

}  // namespace
