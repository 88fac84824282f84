// The main menu in the started app: the wait for the login, the intro and the
// start advertisement, the play buttons and the questions about a saved game,
// the screens it opens and the per-frame pick-ups.
#include "shell/main_menu/main_menu.h"
#include "shell/match_start/game_loader.h"

#include <gtest/gtest.h>

#include "shell/hub/scene_names.h"
#include "shell/intro/camera_manager.h"
#include "shell/intro/start_advertisement.h"
#include "shell/localization/localization_manager.h"
#include "shell/main_menu/main_menu_layout.h"
#include "shell/popups/popup_alert.h"
#include "shell/texts/localized.h"
#include "support/log_capture.h"
#include "support/started_app.h"

namespace {

using namespace mainmenu_layout;

// A position with fifteen checkers a side, all still on the board: the positive entries add up to
// 15, the negative ones to -15, and both home counts are 0. One test compares the stored text with
// this constant character for character, so a reformatted literal must still match what the app
// keeps.
constexpr const char* kSavedGame =
    R"({"playercolor":0,"board":[0,2,0,0,0,0,-5,0,-3,0,0,0,5,-5,0,0,0,3,0,5,0,0,0,0,-2,0],"home":[0,0],"dices":[3,1,0,0]})";

// A store after an earlier run, with an offline game against the computer running.
void SavedGame(platform::App& app, int pointsToWin) {
  auto& store = app.store();
  store.setInt("prevs_gameShowMoves", 1);
  store.setInt("prevs_kiAktiv", 1);
  // The points pick the question asked later: with 1 the alert is about ending a game, with 5
  // about giving up a match.
  store.setInt("prevs_pointsToWin", pointsToWin);
  // The flag and the text belong together; ending the saved game has to clear both.
  store.setInt("prevs_saveGameAvailable", 1);
  store.setString("prevs_saveGame", kSavedGame);
}

// Gives the menu tests one way to answer an alert. The login fields are set before start() where
// the wait depends on them from the first frame. A failed ASSERT inside answer() leaves only
// answer(), so the calling test still runs its own checks afterwards.
struct MainMenuTest : StartedApp {
  // Answers the open alert through its buttons.
  void answer(bool yes) {
    ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
    ASSERT_TRUE(driver->press(yes ? "PopupAlert_UI/Panel/btn_ok" : "PopupAlert_UI/Panel/btn_cancel"));
    driver->step(3);
  }
};

TEST_F(MainMenuTest, ALoginThatNeverAnswersShowsTheMenuAfterTheBoundedWait) {
  // An attempt that runs while loginOK is never set is what makes the menu wait until its time
  // limit.
  login.attemptRunning = true;
  start();
  ASSERT_TRUE(driver->loop().runUntil([&] { return MainMenu::getInstance() != nullptr; }, 20));
  driver->step(5);
  EXPECT_TRUE(driver->isShown("Waiting"));
  EXPECT_FALSE(shown(kOffline));
  // Two seconds in, the login has still not finished: the menu waits on.
  driver->step(120);
  EXPECT_FALSE(world().in_mainmenu);
  ASSERT_TRUE(reachMainMenu());
  EXPECT_LE(app->runtime().frameCount(), 60u * 3 + 20);  // three seconds and the scene loads
  EXPECT_FALSE(driver->isShown("Waiting"));
  driver->step(30);
  for (const char* button : {kOffline, kOnline, kInvite, kSettings, kManual, kProfile, kFairDice})
    EXPECT_TRUE(shown(button)) << button;
  EXPECT_FALSE(shown(kContinue));  // no saved game
  EXPECT_EQ(text(std::string(kOffline) + "/Label"), "Play offline");
}

TEST_F(MainMenuTest, AFinishedLoginStartsTheIntroWithoutTheWaitSign) {
  login.loginOK = true;
  start();
  // Collected on each check of the wait below, because a single look afterwards would miss a sign
  // that had come and gone.
  bool waitSignSeen = false;
  ASSERT_TRUE(driver->loop().runUntil(
      [&] {
        waitSignSeen |= driver->isShown("Waiting");
        // The instance is tested first since the condition is already evaluated while the app is
        // still loading.
        return World::getInstance() && World::getInstance()->in_mainmenu;
      },
      600));
  EXPECT_FALSE(waitSignSeen);
  // Thirty frames are half a second, so the 90-frame wait of an unfinished login cannot have taken
  // place.
  EXPECT_LT(app->runtime().frameCount(), 30u);
  EXPECT_TRUE(world().mainCameraAnimator->GetBool("START"));
  EXPECT_TRUE(world().mainCameraAnimator->GetBool("Promo"));
}

TEST_F(MainMenuTest, ALoginThatEndsSoonStartsTheIntroAfterNinetyFrames) {
  login.attemptRunning = true;
  start();
  ASSERT_TRUE(driver->loop().runUntil([&] { return MainMenu::getInstance() != nullptr; }, 20));
  // Counting from the first frame in which the menu exists keeps the loading frames out of the
  // measured wait.
  const std::uint64_t waitFrom = app->runtime().frameCount();
  driver->step(10);
  // The login finishes about 10 frames into the wait, yet START may not come before frame 90: once
  // begun, the wait has a minimum length. The upper bound of 93 leaves three frames for the change
  // to be noticed.
  login.loginOK = true;
  ASSERT_TRUE(driver->loop().runUntil([&] { return world().mainCameraAnimator->GetBool("START"); }, 300));
  const std::uint64_t waited = app->runtime().frameCount() - waitFrom;
  EXPECT_GE(waited, 90u);
  EXPECT_LE(waited, 93u);
}

TEST_F(MainMenuTest, FirstLaunchShowsTheMenuAtTheIntroStartAndMarksIt) {
  LogCapture log;
  start();
  ASSERT_TRUE(reachMainMenu());
  // The store starts without this key, so the 1 can only have been written during this launch; the
  // next launch would then count as a later one.
  EXPECT_EQ(app->store().getInt("orv_first", 0), 1);
  EXPECT_FALSE(log.contains("OrvexManager.ShowStartAd"));
  EXPECT_FALSE(world().allLoaded());  // the camera is still on its way
  // 160 frames are a little under three seconds, enough for the camera to arrive and allLoaded()
  // to turn true.
  driver->step(160);
  EXPECT_TRUE(world().allLoaded());
}

TEST_F(MainMenuTest, LaterLaunchShowsTheMenuAfterEightFailedAdvertisementAttempts) {
  LogCapture log;
  login.loginOK = true;
  // The source is set before start() and lives outside the app object, so it has to be taken out
  // again by hand once the menu has been reached.
  SetStartAdSource([] { return StartAdAnswer::NotYet; });  // an ad manager still loading
  // This mark alone makes the run a later launch; without it the start advertisement would not be
  // asked for.
  start([](platform::App& a) { a.store().setInt("orv_first", 1); });
  ASSERT_TRUE(reachMainMenu());
  SetStartAdSource({});
  // The two log checks together pin the count: the eighth attempt was made and no ninth followed.
  EXPECT_TRUE(log.contains("Try to get Ad: 8"));
  EXPECT_FALSE(log.contains("Try to get Ad: 9"));
  EXPECT_TRUE(world().allLoaded());
  // Eight attempts of half a second each, after the intro has ended.
  EXPECT_GE(app->runtime().frameCount(), 8u * 30);
}

// No login attempt runs and no advertisement is there to give: nothing is waited for.
TEST_F(MainMenuTest, WithoutServicesToAnswerTheMenuShowsAtOnceOnEveryLaunch) {
  for (int firstLaunch : {1, 0}) {
    // The stored value is the reverse of the loop value: a first launch (1) stores 0, a later
    // launch (0) stores 1.
    start([&](platform::App& a) { a.store().setInt("orv_first", firstLaunch == 1 ? 0 : 1); });
    ASSERT_TRUE(reachMainMenu());
    EXPECT_LT(app->runtime().frameCount(), 30u) << (firstLaunch ? "first launch" : "later launch");
    driver->step(30);
    EXPECT_TRUE(shown(kOffline));
    // Ends the app by hand so that the next pass starts a new one. GoogleTest calls TearDown once
    // more after the body, so the fixture's TearDown has to bear a repeated call.
    TearDown();
  }
}

TEST_F(MainMenuTest, OfflineWithoutASavedGameOpensTheSetup) {
  start();
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->press(kOffline));
  driver->step(4);
  EXPECT_TRUE(loaded(scenes::GameSetup));
  EXPECT_FALSE(world().in_mainmenu);
  EXPECT_FALSE(shown(kOffline));
}

TEST_F(MainMenuTest, SavedSingleGameAsksAndNoKeepsTheSave) {
  start([](platform::App& a) { SavedGame(a, 1); });
  ASSERT_TRUE(reachMainMenu());
  driver->step(30);
  EXPECT_TRUE(shown(kContinue));
  ASSERT_TRUE(driver->press(kOffline));
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("spiel_beenden"));
  EXPECT_FALSE(shown(kOffline));  // the menu waits for the answer
  answer(false);
  EXPECT_TRUE(shown(kOffline));
  EXPECT_FALSE(loaded(scenes::GameSetup));
  // Answering no must leave both the text and the flag as they were, or the game could no longer
  // be continued.
  EXPECT_EQ(app->store().getString("prevs_saveGame", ""), kSavedGame);
  EXPECT_EQ(app->store().getInt("prevs_saveGameAvailable", 0), 1);
  EXPECT_TRUE(Prefs::validSaveGame());
}

TEST_F(MainMenuTest, SavedSingleGameEndedByYesOpensTheSetup) {
  LogCapture log;
  start([](platform::App& a) { SavedGame(a, 1); });
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->press(kOffline));
  answer(true);
  EXPECT_TRUE(loaded(scenes::GameSetup));
  // The defaults differ from the expected values, so a key that was merely missing would fail
  // here: 1 against 0, and "x" against the empty text.
  EXPECT_EQ(app->store().getInt("prevs_saveGameAvailable", 1), 0);
  EXPECT_EQ(app->store().getString("prevs_saveGame", "x"), "");
  EXPECT_TRUE(log.contains("CreateStartaufstellung"));
}

TEST_F(MainMenuTest, SavedMatchAsksToGiveItUp) {
  start([](platform::App& a) {
    SavedGame(a, 5);
    // A score other than 0 makes the reset at the end visible; with 0 stored, the last check could
    // not tell a reset from no change.
    a.store().setInt("prevs_pointsPlayer", 2);
  });
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->press(kOffline));
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("turnier_beenden"));
  answer(true);
  EXPECT_TRUE(loaded(scenes::GameSetup));
  EXPECT_EQ(app->store().getInt("Offline_LostTurnier", 0), 1);  // a match given up counts as lost
  EXPECT_EQ(app->store().getInt("prevs_pointsPlayer", -1), 0);
}

TEST_F(MainMenuTest, ContinueStartsTheSavedGame) {
  start([](platform::App& a) { SavedGame(a, 1); });
  ASSERT_TRUE(reachMainMenu());
  driver->step(30);
  ASSERT_TRUE(driver->press(kContinue));
  // The checks follow the press without a step in between, so they see the match start while it is
  // still under way.
  EXPECT_FALSE(GameLoader::ready) << "a match start is under way";
  EXPECT_TRUE(WorldMatchFlags::continueGame);
  EXPECT_FALSE(WorldMatchFlags::multiplayer);
}

TEST_F(MainMenuTest, ContinueIsNotOfferedAfterAHotSeatGame) {
  start([](platform::App& a) {
    SavedGame(a, 1);
    // Must come after SavedGame, which writes 1 to the same key. The saved game itself stays
    // valid, so only this setting can hide the button.
    a.store().setInt("prevs_kiAktiv", 0);
  });
  ASSERT_TRUE(reachMainMenu());
  driver->step(30);
  EXPECT_FALSE(shown(kContinue));
}

TEST_F(MainMenuTest, EveryScreenOfTheMenuIsPartOfTheApp) {
  start();
  ASSERT_TRUE(reachMainMenu());
  for (const char* scene :
       {"UI_Settings", "UI_Manual", "UI_Profil", "UI_Invite", "UI_Info", "UI_PnHint", "UI_MatchMaking"})
    EXPECT_GE(app->runtime().sceneIndex(scene), 0) << scene;
}

TEST_F(MainMenuTest, TheLobbyWithoutALoginShowsTheErrorAndGivesTheMenuBack) {
  start();
  ASSERT_TRUE(reachMainMenu());
  // Called directly, with the login left as the fixture sets it up, so the missing login is the
  // only thing in the way.
  world().LoadMatchMakingScreen();
  ASSERT_TRUE(driver->loop().runUntil([&] { return PopupAlert::instance() != nullptr; }, 120));
  driver->step(3);
  EXPECT_FALSE(loaded(scenes::MatchMaking));
  EXPECT_TRUE(world().in_mainmenu);
  // Reads the text from the popup's own object; the local name hides the fixture's text() helper
  // for the rest of this test.
  auto* text = PopupAlert::instance()->object().child("Panel/txt");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getComponent<platform::TextView>()->text(),
            LocalizationManager::Instance()->GetLocalizedValue("PLAYFAB_ERROR"));
}

TEST_F(MainMenuTest, ScreenButtonsOpenTheirScenes) {
  const std::pair<const char*, const char*> cases[] = {{kSettings, "UI_Settings"},  {kManual, "UI_Manual"},
                                                       {kProfile, "UI_Profil"},     {kInvite, "UI_Invite"},
                                                       {kOnline, "UI_MatchMaking"}, {kFairDice, "UI_FairDice"}};
  // Scenes the app lacks are registered as plain ones. The lobby is replaced in any case, because
  // without a login the real one shows an error and does not stay open.
  start([&](platform::App& a) {
    for (auto [button, scene] : cases)
      if (a.runtime().sceneIndex(scene) < 0 || std::string_view(scene) == scenes::MatchMaking)
        a.runtime().registerScene(scene, [](platform::Scene& s) { s.createObject("Screen"); });
  });
  ASSERT_TRUE(reachMainMenu());
  for (auto [button, scene] : cases) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(driver->press(button));
    driver->step(4);
    EXPECT_TRUE(loaded(scene));
    EXPECT_FALSE(world().in_mainmenu);
    // The plain scenes have no back button, so the return is played by hand: unload the screen,
    // show the menu, then give it 30 frames before the next button is pressed.
    driver->unload(scene);
    world().ShowHauptmenu();
    driver->step(30);
  }
}

TEST_F(MainMenuTest, InvitationWhileAScreenIsOpenIsTakenWhenTheMenuShows) {
  start([](platform::App& a) {
    a.runtime().registerScene("UI_Settings", [](platform::Scene& s) { s.createObject("Settings"); });
    a.runtime().registerScene("UI_MatchMaking", [](platform::Scene& s) { s.createObject("Lobby"); });
  });
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->press(kSettings));
  driver->step(3);
  PendingRooms::soll_joinen = "room-7";
  World::Invited();
  // Ten frames with the invitation pending show that an open screen holds it back rather than the
  // pick-up merely being late; after the return to the menu four frames are enough.
  driver->step(10);
  EXPECT_FALSE(loaded(scenes::MatchMaking));
  driver->unload("UI_Settings");
  world().ShowHauptmenu();
  driver->step(4);
  EXPECT_TRUE(loaded(scenes::MatchMaking));
  EXPECT_TRUE(world().once);
}

TEST_F(MainMenuTest, NotificationRoomWaitsForTheEndOfTheIntro) {
  start([](platform::App& a) {
    a.runtime().registerScene("UI_MatchMaking", [](platform::Scene& s) { s.createObject("Lobby"); });
  });
  ASSERT_TRUE(reachMainMenu());
  // A precondition: if the intro had already ended, the check that the lobby stays closed would
  // prove nothing.
  ASSERT_FALSE(world().allLoaded());
  PendingRooms::jump_menu = "room-9";
  driver->step(5);
  EXPECT_FALSE(loaded(scenes::MatchMaking));
  ASSERT_TRUE(driver->loop().runUntil([&] { return loaded(scenes::MatchMaking); }, 300));
  EXPECT_TRUE(world().allLoaded());
  // The room moves from jump_menu to soll_joinen. The first must end up empty, or the per-frame
  // pick-up would find the same room again.
  EXPECT_EQ(PendingRooms::soll_joinen, "room-9");
  EXPECT_TRUE(PendingRooms::jump_menu.empty());
}

TEST_F(MainMenuTest, RulesQuestionOnceThenTheFairDiceScreenOnce) {
  start();
  ASSERT_TRUE(reachMainMenu());
  MainMenu& menu = *MainMenu::getInstance();
  menu.RulesAlert();
  answer(false);
  // Answering no marks the question as asked too.
  EXPECT_EQ(app->store().getInt("prevs_rules", 0), 1);
  menu.RulesAlert();  // asked in this run: nothing more
  driver->step(3);
  EXPECT_FALSE(loaded(scenes::FairDice));
  menu.first_start = false;  // a later run
  menu.RulesAlert();
  driver->step(3);
  EXPECT_TRUE(loaded(scenes::FairDice));
  EXPECT_EQ(app->store().getInt("prevs_fairplay", 0), 1);
}

TEST_F(MainMenuTest, FairDiceCaptionCarriesTheYear) {
  start();
  ASSERT_TRUE(reachMainMenu());
  // The year is taken from the app's own clock, the same one the test runtime works with, and not
  // written as a constant that would age.
  const int year = app->runtime().time().localNow().year;
  EXPECT_EQ(text(kFairDiceCaption), "FAIR DICE " + std::to_string(year));
}

TEST_F(MainMenuTest, TickerLaysOutCopiesAndScrollsThemRound) {
  start();
  auto view = OffscreenView(app->runtime(), false);  // texts are measured by the view's fonts
  ASSERT_TRUE(view);
  ASSERT_TRUE(reachMainMenu());
  MainMenu& menu = *MainMenu::getInstance();
  driver->component<platform::TextView>(kTickerText)->setText("Bear off all your checkers to win the game.");
  // Run again by hand because the text was replaced after the menu had been laid out; the copies
  // and their spacing depend on its width.
  menu.InitHint();
  ASSERT_TRUE(menu.textloaded);
  auto* text = driver->component<platform::TextView>(kTickerText);
  const float w = text->preferredWidth() + MainMenu::HINT_SPACE;
  // Guards the checks below: an unmeasured text of width 0 would leave only the gap as the
  // distance between copies.
  ASSERT_GT(w, MainMenu::HINT_SPACE);
  platform::SceneObject* ticker = driver->find(kTicker);
  const std::size_t copies = ticker->children().size();
  // One copy is left out of the sum, as it may be off the strip while the others cover it. With a
  // strip of 1000 and w of 400, four copies give 1 + 3 * 400 = 1201 and suffice, while three give
  // 801 and do not.
  EXPECT_GE(1 + float(copies - 1) * w, menu.masklength);  // enough copies to fill the strip
  EXPECT_EQ(driver->find(kTickerText)->transform().localPosition().x, menu.masklength);
  // After the strip and one text have passed, every copy is still on its way round.
  driver->step(int((menu.masklength + w) / MainMenu::HINT_SPEED * 60) + 10);
  for (platform::SceneObject* copy : ticker->children()) {
    const float x = copy->transform().localPosition().x;
    // A copy at -w has left the strip completely and must have been moved back behind the others
    // by then.
    EXPECT_GT(x, -w);
    EXPECT_LE(x, menu.masklength + float(copies) * w);
    EXPECT_EQ(copy->getComponent<platform::TextView>()->text(), text->text());
  }
  // The view is local and is destroyed before TearDown ends the app, so it has to leave the
  // runtime first.
  view->detach(app->runtime());
}

}  // namespace

namespace {

TEST_F(MainMenuTest, LowRatingOffersTheFeedbackMail) {
  LogCapture log;
  start([](platform::App& a) { a.store().setString("prevs_version", "0.9"); });  // not a new user
  ASSERT_TRUE(reachMainMenu());
  MainMenu::getInstance()->onLowRating("a", "b", "c");
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("RTG_Lowrating"));
  // The store marks an existing user, and for such a user the rating must not be reported as an
  // event.
  for (const auto& event : app->analytics().log().readAll()) EXPECT_NE(event.name, "custom_low_rating");
  answer(true);
  EXPECT_TRUE(log.contains("Open Mail: unknown , Backgammon , mail_lang/en_strings_mail.xml"));
}

TEST_F(MainMenuTest, HighRatingRemembersTheStorePageAndCountsNewUsers) {
  LogCapture log;
  // This entry makes the player a new user, which is what lets the rating event be logged.
  start([](platform::App& a) { a.store().setInt("new_user_0", 1); });
  ASSERT_TRUE(reachMainMenu());
  MainMenu::getInstance()->onHighRating("a", "b", "c", "https://example.org/app");
  EXPECT_EQ(MainMenu::getInstance()->rateurl, "https://example.org/app");
  const auto events = app->analytics().log().readAll();
  ASSERT_FALSE(events.empty());
  // Looks at the last event only: earlier ones from the start do not matter, but nothing may be
  // logged after the rating.
  EXPECT_EQ(events.back().name, "custom_high_rating");
  EXPECT_EQ(events.back().route, "analytics");
  ASSERT_TRUE(driver->loop().runUntil([] { return PopupAlert::instance() != nullptr; }, 10));
  EXPECT_EQ(text("PopupAlert_UI/Panel/txt"), Localized("RTG_Highrating"));
  // There is nothing to decline here, so the alert offers only the OK button.
  EXPECT_FALSE(shown("PopupAlert_UI/Panel/btn_cancel"));
}

}  // namespace

namespace {

TEST_F(MainMenuTest, ChangeLanguageRetranslatesTheMenuAndTheOpenSetup) {
  start();
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->press(kOffline));
  driver->step(3);
  ASSERT_EQ(text("Game_Setup_UI/Panel/btn_start/Label"), "Start game");
  // The language number and the text table are both switched before ChangeLanguage() relabels the
  // views that already exist.
  Prefs::language = 1;
  LocalizationManager::Instance()->LoadLocalizedText("localizedtext_de.json", "");
  MainMenu::getInstance()->ChangeLanguage();
  EXPECT_EQ(text(std::string(kOffline) + "/Label"), "Offline spielen");  // hidden menus too
  EXPECT_EQ(text("Game_Setup_UI/Panel/btn_start/Label"), "Spiel starten");
}

}  // namespace
