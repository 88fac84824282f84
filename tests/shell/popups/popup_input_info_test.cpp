/*
 * Opens input and info popups and checks the number handed to the caller and the text left in the
 * hub. OK on an input answers the length of its text in characters, Cancel answers -1 and leaves
 * an empty text, and an info answers 1 whether its time ran out or it was tapped. One input is
 * open at a time and is reached through instance(), while infos can stand side by side and are
 * listed by openInfos(). Closing takes effect in two steps: the answer comes at once, the scene
 * goes in a following frame.
 */
#include <gtest/gtest.h>

#include "popup_fixture.h"
#include "support/log_capture.h"

namespace {

using List = Answers::List;

// ---- The input popup

struct InputCase {
  // Becomes part of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  int maxchars;
  const char* initial;
  // Sent before typed, so they remove characters of the initial text.
  int backspaces;
  const char* typed;
  const char* button;
  // Length of the final text in characters, or -1 for Cancel.
  int answer;
  const char* userinput;
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class InputAnswers : public PopupTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputAnswers, LeaveTheTextAndAnswerItsLength) {
  const InputCase& c = GetParam();
  // A leftover from an earlier popup: the cases that end with an empty text show that it is
  // overwritten and not merely left alone.
  hub->userinput = "old";
  popups->makeInput(c.maxchars, 3, "Name", "Your name", c.initial, answers.to("caller"));
  PopupInput* input = shownInput();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->object().name(), "Popup");
  // "Name" is no key of kPopupTexts and is shown as given, while the button captions below come
  // out of the table.
  EXPECT_EQ(text(*input, "Panel/headline"), "Name");
  EXPECT_EQ(text(*input, "Panel/txt"), "");
  auto* field = input->object().child("Panel/input")->getComponent<platform::InputField>();
  EXPECT_EQ(field->placeholder, "Your name");
  EXPECT_EQ(field->text(), c.initial);
  EXPECT_EQ(field->characterLimit, c.maxchars);
  EXPECT_EQ(text(*input, "Panel/btn_ok/okText"), "OK");
  EXPECT_EQ(text(*input, "Panel/btn_cancel/cancelText"), "Cancel");

  // The field has to be touched first, so that the keys and the text go to it.
  press(*input, "Panel/input");
  for (int i = 0; i < c.backspaces; ++i) {
    runtime.input().key(platform::keys::Backspace);
    driver.step();
  }
  runtime.input().text(c.typed);
  driver.step();
  // Created after the typing, so the check below is about the button press alone.
  LogCapture log;
  press(*input, c.button);
  EXPECT_EQ(answers.given, (List{{"caller", c.answer}}));
  EXPECT_EQ(hub->userinput, c.userinput);
  // Holds in both directions: the line must appear on Cancel and must be absent on OK.
  EXPECT_EQ(log.contains("Cancel Pressed in Alert"), c.answer == -1);
  EXPECT_FALSE(hub->blur);
  // press() steps a frame after the release, and the scene has to be gone by then.
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupInput"));
}

// Two names contain a two-byte letter, so a byte count would show: "Jürgen" is 7 bytes in UTF-8
// but answers 6, and "Sébastien" with limit 4 keeps "Séba", which is 5 bytes. In the last case
// "by" is typed after "Bob", yet Cancel leaves nothing of either.
INSTANTIATE_TEST_SUITE_P(Popups, InputAnswers,
                         ::testing::Values(InputCase{"Typed", 12, "", 0, "Mallory", "Panel/btn_ok", 7, "Mallory"},
                                           InputCase{"InitialTextKept", 12, "Bob", 0, "", "Panel/btn_ok", 3, "Bob"},
                                           InputCase{"Empty", 12, "Bob", 3, "", "Panel/btn_ok", 0, ""},
                                           InputCase{"CountsCharactersNotBytes", 12, "", 0, "Jürgen", "Panel/btn_ok", 6,
                                                     "Jürgen"},
                                           InputCase{"CutToTheLimit", 4, "", 0, "Sébastien", "Panel/btn_ok", 4, "Séba"},
                                           InputCase{"Cancelled", 12, "Bob", 0, "by", "Panel/btn_cancel", -1, ""}),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST_F(PopupTest, APasswordInputOpensEmptyMaskedAndAnswersTheTypedText) {
  popups->makeInput(40, 6, "Password", "Your password", "stored-secret", answers.to("caller"), true);
  PopupInput* input = shownInput();
  ASSERT_NE(input, nullptr);
  auto* field = input->object().child("Panel/input")->getComponent<platform::InputField>();
  EXPECT_TRUE(field->masked);
  EXPECT_EQ(field->text(), "") << "a password popup never shows a text it was given";
  press(*input, "Panel/input");
  runtime.input().text("päss-word");
  driver.step();
  press(*input, "Panel/btn_ok");
  // Nine characters in ten bytes; masking changes neither the length answered nor the text left in
  // the hub.
  EXPECT_EQ(answers.given, (List{{"caller", 9}}));
  EXPECT_EQ(hub->userinput, "päss-word");
  // The next input is a plain one again.
  popups->makeInput(12, 3, "Name", "Your name", "Bob", answers.to("name"));
  // The earlier pointers belong to the closed popup, so the input and its field are both fetched
  // anew.
  input = shownInput();
  ASSERT_NE(input, nullptr);
  field = input->object().child("Panel/input")->getComponent<platform::InputField>();
  EXPECT_FALSE(field->masked);
  EXPECT_EQ(field->text(), "Bob");
}

TEST_F(PopupTest, TheInputAnswersOnceAndKeepsTheTextOfTheEndOfEditing) {
  popups->makeInput(5, 3, "Name", "Your name", "Alexander", answers.to("caller"));
  PopupInput* input = shownInput();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->userinput(), "Alexa");  // the initial text is cut to the limit too
  // Called directly, past the field and its own limit, so the popup itself must cut the text to 5
  // characters.
  input->InputEnd("Sébastien");
  EXPECT_EQ(input->userinput(), "Sébas");
  input->OKPressed();
  // Only the first press counts. A second OK must not answer again, and a late Cancel must neither
  // answer -1 nor empty the text already handed to the hub.
  input->OKPressed();
  input->CancelPressed();
  EXPECT_EQ(answers.given, (List{{"caller", 5}}));
  EXPECT_EQ(hub->userinput, "Sébas");
}

TEST_F(PopupTest, TheBackKeyCancelsTheInput) {
  popups->makeInput(10, 3, "Name", "Your name", "Bob", answers.to("caller"));
  ASSERT_NE(shownInput(), nullptr);
  BackHandler* back = driver.component<BackHandler>("Popup");
  ASSERT_NE(back, nullptr);
  // Calls the handler on the popup's root directly; how a real back key finds its way there is
  // tested with the started app.
  back->OnBack();
  EXPECT_EQ(answers.given, (List{{"caller", -1}}));
}

TEST_F(PopupTest, AnInputAnswerMayAskAgain) {
  // A caller that finds the text too short asks again from inside its answer.
  int asked = 0;
  // Declared before it is assigned, because the lambda passes itself on and therefore captures
  // this variable by reference.
  std::function<void(int)> answer;
  answer = [&](int length) {
    answers.given.emplace_back("caller", length);
    if (length < 3) popups->makeInput(10, 3, "Name", "Too short", "", answer);
  };
  // Only the first popup gets this wrapper. The second gets answer itself, so asked stays 1
  // although two answers are given.
  popups->makeInput(10, 3, "Name", "Your name", "", [&](int length) {
    ++asked;
    answer(length);
  });
  ASSERT_NE(shownInput(), nullptr);
  // "Al" has 2 characters, below 3, so the answer opens a second input from inside OKPressed.
  // "Alice" has 5 and ends the chain.
  PopupInput::instance()->InputEnd("Al");
  PopupInput::instance()->OKPressed();
  // The second input has been asked for but starts only in a later frame, so for now there is no
  // instance.
  EXPECT_EQ(PopupInput::instance(), nullptr);
  PopupInput* again = shownInput();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->data().text, "Too short");
  // Closing the first input must not take away the blur that the second one needs.
  EXPECT_TRUE(hub->blur);
  again->InputEnd("Alice");
  again->OKPressed();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(answers.given, (List{{"caller", 2}, {"caller", 5}}));
  EXPECT_EQ(hub->userinput, "Alice");
}

TEST_F(PopupTest, OpeningAnInputClosesTheOpenAlertWithoutAnsweringIt) {
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_CANCEL_BUTTON, answers.to("alert"));
  ASSERT_NE(shownAlert(), nullptr);
  popups->makeInput(10, 3, "Name", "Your name", "", answers.to("input"));
  // The alert gives up its instance at once, before the input has started; its scene is checked
  // only after more frames.
  EXPECT_EQ(PopupAlert::instance(), nullptr);
  ASSERT_NE(shownInput(), nullptr);
  driver.step();
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupAlert"));
  EXPECT_TRUE(answers.given.empty());
}

// ---- The info popup

TEST_F(PopupTest, AnInfoClosesItselfAfterItsSecondsAndAnswersOne) {
  popups->makeInfo(2, "Black begins", true, answers.to("info"));
  settle();
  std::vector<PopupInfo*> open = popups->openInfos();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(text(*open[0], "Panel/txt"), "Black begins");
  EXPECT_TRUE(hub->blur);
  // The two runs bracket the 2 seconds: still open after 1.9, closed after 2.1.
  driver.loop().runFor(1.9);
  EXPECT_TRUE(answers.given.empty());
  EXPECT_TRUE(runtime.isSceneLoaded("UI_PopupInfo"));
  driver.loop().runFor(0.2);
  EXPECT_EQ(answers.given, (List{{"info", 1}}));
  EXPECT_FALSE(hub->blur);
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupInfo"));
}

TEST_F(PopupTest, AnInfoWithoutSecondsStaysUntilTapped) {
  // Zero seconds means no countdown, so the counter text stays hidden; false asks for no blur.
  popups->makeInfo(0, "Waiting", false, answers.to("info"));
  settle();
  driver.loop().runFor(5);
  ASSERT_EQ(popups->openInfos().size(), 1u);
  PopupInfo* info = popups->openInfos()[0];
  EXPECT_EQ(info->object().name(), "PopupInfo_UI");
  EXPECT_FALSE(shown(*info, "Panel/countertxt"));
  EXPECT_FALSE(shown(*info, "Blur"));
  // The list and not the flag: the hub must not have been called at all, not even to switch the
  // blur off.
  EXPECT_TRUE(hub->blurCalls.empty());
  press(*info, "Panel");
  EXPECT_EQ(answers.given, (List{{"info", 1}}));
  EXPECT_FALSE(runtime.isSceneLoaded("UI_PopupInfo"));
}

TEST_F(PopupTest, TwoInfosAtOnceEachCloseThemselvesAndAnswerTheirOwnCaller) {
  popups->makeInfo(1, "First", true, answers.to("first"));
  popups->makeInfo(3, "Second", true, answers.to("second"));
  settle();
  std::vector<PopupInfo*> open = popups->openInfos();
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(text(*open[0], "Panel/txt"), "First");
  EXPECT_EQ(text(*open[1], "Panel/txt"), "Second");
  // After 1.1 seconds only the 1-second info has ended; 2 more make 3.1, past the 3 of the second.
  // Each answer must reach the delegate given with its own info.
  driver.loop().runFor(1.1);
  EXPECT_EQ(answers.given, (List{{"first", 1}}));
  EXPECT_EQ(loaded("UI_PopupInfo"), 1u);
  EXPECT_TRUE(hub->blur);  // the second still holds it
  driver.loop().runFor(2);
  EXPECT_EQ(answers.given, (List{{"first", 1}, {"second", 1}}));
  EXPECT_EQ(loaded("UI_PopupInfo"), 0u);
  EXPECT_FALSE(hub->blur);
}

TEST_F(PopupTest, AnInfoStandsBesideAnAlert) {
  popups->makeAlert(0, "", "Exit_Text", true, PopupAlertData::OK_BUTTON, answers.to("alert"));
  popups->makeInfo(1, "Black begins", false, answers.to("info"));
  settle();
  driver.loop().runFor(1.1);
  EXPECT_EQ(answers.given, (List{{"info", 1}}));
  ASSERT_NE(PopupAlert::instance(), nullptr);
  // The info was opened without blur, so its closing must leave the alert's blur on.
  EXPECT_TRUE(hub->blur);
  PopupAlert::instance()->ok();
  EXPECT_EQ(answers.given, (List{{"info", 1}, {"alert", 1}}));
}

// ---- Scenes loaded directly read the shared block

TEST_F(PopupTest, APopupSceneLoadedDirectlyReadsTheSharedBlock) {
  // Fills the static block that makeInfo is not used for here; a scene loaded by name takes its
  // text, seconds and delegate from it.
  PopupInfoData::Block().text = "From the block";
  PopupInfoData::Block().counter = 0;
  PopupInfoData::SetOkPressed(answers.to("block"));
  ASSERT_TRUE(driver.load("UI_PopupInfo"));
  driver.step();
  ASSERT_EQ(popups->openInfos().size(), 1u);
  EXPECT_EQ(text(*popups->openInfos()[0], "Panel/txt"), "From the block");
  popups->openInfos()[0]->end();
  EXPECT_EQ(answers.given, (List{{"block", 1}}));
  // The block outlives the test, so it is emptied, or its text and delegate would still be there
  // for the next one.
  PopupInfoData::Block() = {};
}

}  // namespace
