// The account screen in the started app against a real bg-backend: the
// guest view and its forms, registration and the next start with the stored
// credentials, switching accounts and back, a wrong password for another
// account, renames, the avatar, deletion, a server that stops, the app's
// other logins meeting the screen's, and leaving the screen.
#include "shell/player_profile/player_profil.h"

#include <gtest/gtest.h>

#include "player_profil_fixture.h"
#include "shell/settings/prefs.h"

namespace {

using namespace profile_test;

const std::string kUsernameValue = std::string(layout::kUsernameField);

TEST_F(PlayerProfilTest, TheGuestViewAndItsTwoFormsShowTheirRowsAndButtons) {
  launchAndOpen();
  struct Layout {
    const char* label;
    const char* press;  // from the guest view, or none
    bool username, mail, password, registerButton, login, cancel, deleteButton;
  };
  const Layout layouts[] = {
      {"guest view", nullptr, false, false, false, true, true, false, true},
      {"register form", layout::kRegister, true, true, true, true, false, true, false},
      {"login form", layout::kLogin, true, false, true, false, true, true, false},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.label);
    if (l.press) tap(l.press);
    EXPECT_EQ(shown(layout::kUsernameRow), l.username);
    EXPECT_EQ(shown(layout::kMailRow), l.mail);
    EXPECT_EQ(shown(layout::kPasswordRow), l.password);
    EXPECT_EQ(shown(layout::kRegister), l.registerButton);
    EXPECT_EQ(shown(layout::kLogin), l.login);
    EXPECT_EQ(shown(layout::kAbbrechen), l.cancel);
    EXPECT_EQ(shown(layout::kDeleteAcc), l.deleteButton);
    EXPECT_TRUE(shown(layout::kNameRow));
    EXPECT_FALSE(shown(layout::kGuestGroup));
    EXPECT_EQ(text(layout::kRegisterText), textOf("Profile_Create"));
    if (l.press) tap(layout::kAbbrechen);
  }
  EXPECT_EQ(text(layout::kPlayerName), manager().displayname);
}

TEST_F(PlayerProfilTest, ARegistrationIsStoredAndTheNextStartLogsInWithItIntoTheSameAccount) {
  launchAndOpen();
  const std::string account = manager().BackendId();
  tap(layout::kRegister);
  type(layout::kUsernameField, "first_player");
  // A 7-character e-mail: the field asks for 8, then its input opens again.
  type(layout::kMailField, "short@x");
  expectTooShortThenTheInputAgain(8);
  EXPECT_EQ(fieldText(layout::kMailField), "");
  type(layout::kPasswordField, kPassword);
  std::string dots;
  for (int i = 0; i < 15; ++i) dots += "\u2022";
  EXPECT_EQ(fieldText(layout::kPasswordField), dots);  // one dot per character of the password
  EXPECT_EQ(fieldText(layout::kPasswordField).find(kPassword), std::string::npos);
  expectNoViewHoldsPassword();
  EXPECT_TRUE(world().userinput.empty()) << "the typed text stays in the hub";
  tap(layout::kRegister);
  expectAlert(textOf("Profile_WrongInput"));
  EXPECT_EQ(manager().Client().pendingCount(), 0u);
  type(layout::kMailField, "a@bcd.io");  // 8 characters: sent
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_REGISTER_OK"));
  ASSERT_TRUE(requestsEnded());
  EXPECT_EQ(storedUsername(), "first_player");
  EXPECT_EQ(storedPassword(), kPassword);
  EXPECT_TRUE(manager().isRegistered);
  // The registered view: the switch, the stored user name, the password's mask, the delete button.
  EXPECT_EQ(text(layout::kRegisterText), textOf("Profile_Switch"));
  EXPECT_EQ(fieldText(layout::kUsernameField), "first_player");
  EXPECT_EQ(fieldText(layout::kPasswordField), PlayerProfil::kStoredPasswordMask);
  EXPECT_TRUE(shown(layout::kDeleteAcc));
  EXPECT_FALSE(shown(layout::kLogin));
  EXPECT_FALSE(shown(layout::kMailRow));
  expectNoViewHoldsPassword();

  launch();  // the next start on the same data folder
  ASSERT_TRUE(loggedInWithName());
  EXPECT_EQ(manager().BackendId(), account);
  EXPECT_TRUE(manager().isRegistered);
  EXPECT_EQ(manager().userBackendUsername, "first_player");
}

TEST_F(PlayerProfilTest, ARefusedRegistrationIsAlertedByTheBackendsReason) {
  registered("reg-holder", "taken_user");
  struct Case {
    const char* label;
    const char* username;
    const char* email;
    const char* alertKey;
  };
  const Case cases[] = {
      {"a user name another player holds", "taken_user", "free@example.org", "PLAYFAB_NAME_NOT_AVAILABLE"},
      {"a user name the backend does not take", "bad name!", "free@example.org", "PLAYFAB_NAME_NOT_AVAILABLE"},
      {"an e-mail that is none", "free_user", "not-an-email", "PLAYFAB_EMAIL_NOT_AVAILABLE"},
  };
  launch([&](platform::App& a) { useDevice(a, "reg-mine"); });
  ASSERT_TRUE(loggedInWithName());
  ASSERT_TRUE(reachMainMenu());
  driver->step(30);
  openFromHub();
  tap(layout::kRegister);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    type(layout::kUsernameField, c.username);
    type(layout::kMailField, c.email);
    type(layout::kPasswordField, kPassword);
    tap(layout::kRegister);
    expectAlert(textOf(c.alertKey));
    ASSERT_TRUE(requestsEnded());
    EXPECT_TRUE(shown(layout::kPanel));
    EXPECT_EQ(screen()->stateRegister, PlayerProfil::REGISTER) << "the form stays for a correction";
    EXPECT_EQ(storedUsername(), "");
    EXPECT_FALSE(manager().isRegistered);
  }
  // Registered meanwhile on another device of the same account: "already registered".
  backend_test::Api same = accountOnDevice("reg-mine");
  ASSERT_EQ(same.call("account/register",
                      {{"username", "elsewhere"}, {"email", "else@example.org"}, {"password", "other-pass"}})
                .status,
            200);
  type(layout::kUsernameField, "free_user");
  type(layout::kMailField, "free@example.org");
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_ISREGISTERED"));
  EXPECT_EQ(storedUsername(), "");
}

TEST_F(PlayerProfilTest, ARegisteredPlayerSwitchesToAnotherAccountAndBack) {
  backend_test::Api mine = registered("switch-mine", "switch_mine");
  backend_test::Api other = registered("switch-other", "switch_other");
  launchAndOpen([&](platform::App& a) { storeCredentials(a, "switch_mine"); });
  ASSERT_EQ(manager().BackendId(), mine.accountId);
  EXPECT_TRUE(shown(layout::kDeleteAcc));  // the first layout of a registered view

  // Unchanged credentials: no request, "already logged in".
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_IS_USER"));
  EXPECT_EQ(manager().Client().pendingCount(), 0u);
  // The same account with its password typed again: also the stored one.
  type(layout::kPasswordField, kPassword);
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_IS_USER"));

  for (const auto& step : {std::pair<std::string, backend_test::Api*>{"switch_other", &other},
                            std::pair<std::string, backend_test::Api*>{"switch_mine", &mine}}) {
    const std::string& name = step.first;
    const backend_test::Api* api = step.second;  // named, so that the lambdas below may capture it
    SCOPED_TRACE(name);
    type(layout::kUsernameField, name);
    type(layout::kPasswordField, kPassword);
    tap(layout::kRegister);
    ASSERT_TRUE(waitFor([&] { return manager().BackendId() == api->accountId && !world().TouchBlockShown(); }));
    ASSERT_TRUE(requestsEnded());
    driver->step(5);
    EXPECT_EQ(storedUsername(), name);
    EXPECT_EQ(storedPassword(), kPassword);
    EXPECT_EQ(fieldText(layout::kUsernameField), name);
    EXPECT_EQ(fieldText(layout::kPasswordField), PlayerProfil::kStoredPasswordMask);
    EXPECT_TRUE(shown(layout::kPanel));
    expectNoViewHoldsPassword();
  }
  EXPECT_TRUE(log.contains("Switche nach: switch_other"));
}

TEST_F(PlayerProfilTest, AWrongPasswordForAnotherAccountKeepsTheStoredCredentialsAndTheLogin) {
  backend_test::Api mine = registered("wrong-mine", "wrong_mine");
  registered("wrong-other", "wrong_other");
  launchAndOpen([&](platform::App& a) { storeCredentials(a, "wrong_mine"); });
  type(layout::kUsernameField, "wrong_other");
  type(layout::kPasswordField, "not-the-password");
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_LOGIN_INVALID"));
  ASSERT_TRUE(requestsEnded());
  EXPECT_TRUE(heard(BackendManager::LOGIN_ERROR));
  EXPECT_TRUE(shown(layout::kPanel));
  EXPECT_EQ(manager().BackendId(), mine.accountId);
  EXPECT_EQ(storedUsername(), "wrong_mine");
  EXPECT_EQ(storedPassword(), kPassword);
  // A user name nobody holds: the same.
  type(layout::kUsernameField, "nobody_here");
  type(layout::kPasswordField, "another-password");
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_USER_NOT_FOUND"));
  ASSERT_TRUE(requestsEnded());
  EXPECT_EQ(storedUsername(), "wrong_mine");

  launch();
  ASSERT_TRUE(loggedInWithName());
  EXPECT_EQ(manager().BackendId(), mine.accountId);
}

TEST_F(PlayerProfilTest, ARenameToATakenNameOrTooShortANameIsRefusedAndAFreeOneIsStored) {
  backend_test::Api holder = accountOnDevice("rename-holder");
  ASSERT_EQ(holder.call("account/display-name", {{"displayName", "Taken Name"}}).status, 200);
  launchAndOpen();
  const std::string before = manager().displayname;

  type(layout::kNameField, "Taken Name");
  expectAlert(textOf("PLAYFAB_NAME_NOT_AVAILABLE"));
  EXPECT_EQ(manager().displayname, before);

  // Two characters: the alert with the minimum, then the name input opens again.
  type(layout::kNameField, "Ab");
  expectTooShortThenTheInputAgain(3);
  EXPECT_TRUE(shown(layout::kPanel));

  type(layout::kNameField, "Fresh Name");
  ASSERT_TRUE(waitFor([&] { return manager().displayname == "Fresh Name"; }));
  ASSERT_TRUE(requestsEnded());
  EXPECT_EQ(text(layout::kPlayerName), "Fresh Name");
  EXPECT_EQ(app->store().getString("prevs_playfabName"), "Fresh Name");
  const auto info = holder.call("account/info", {{"accountId", manager().BackendId()}});
  EXPECT_EQ(info.data()["displayName"], "Fresh Name");
}

TEST_F(PlayerProfilTest, Avatar7IsWrittenAndReadBackByAFreshLogin) {
  backend_test::Api mine = registered("avatar", "avatar_user");
  launchAndOpen([&](platform::App& a) { storeCredentials(a, "avatar_user"); });
  EXPECT_TRUE(shown(layout::kDeleteAcc));
  tap(layout::kNewIcon);
  EXPECT_TRUE(shown(layout::kIconGroup));
  EXPECT_FALSE(shown(layout::kAccountGroup));
  tap(layout::IconPath(6));
  EXPECT_EQ(screen()->iconnr, 7);
  tap(layout::kIconOk);
  ASSERT_TRUE(waitFor([&] { return Prefs::backendAvatar == 7 && !world().TouchBlockShown(); }));
  ASSERT_TRUE(requestsEnded());
  EXPECT_EQ(app->store().getInt("prevs_playfabAvatar"), 7);
  EXPECT_FALSE(shown(layout::kIconGroup));
  // A later layout of the registered view hides the delete button.
  EXPECT_FALSE(shown(layout::kDeleteAcc));
  const auto data = mine.call("userdata/get", {{"keys", {"avatar"}}});
  EXPECT_EQ(data.data()["data"]["avatar"]["value"], "07.png") << data.body.dump();
  const auto info = mine.call("account/info", {{"accountId", mine.accountId}});
  EXPECT_EQ(info.data()["avatarUrl"], "07.png") << info.body.dump();

  launch([](platform::App& a) { a.store().setInt("prevs_playfabAvatar", 2); });
  ASSERT_TRUE(loggedInWithName());
  EXPECT_EQ(Prefs::backendAvatar, 7);
}

TEST_F(PlayerProfilTest, TheDeletedAccountIsGoneOnTheServerAndTheGuestViewIsShown) {
  backend_test::Api mine = registered("delete", "delete_user");
  launchAndOpen([&](platform::App& a) { storeCredentials(a, "delete_user"); });
  tap(layout::kDeleteAcc);
  ASSERT_TRUE(waitFor([&] { return alertText() == textOf("Profile_DeleteAccountSure"); }));
  driver->step(20);
  tap("PopupAlert_UI/Panel/btn_ok");
  // The deletion's alert, and once more after its OK.
  ASSERT_TRUE(waitFor([&] { return alertText() == textOf("PLAYFAB_ACCDELETEDTEXT"); }));
  driver->step(20);
  tap("PopupAlert_UI/Panel/btn_ok");
  driver->step(10);
  expectAlert(textOf("PLAYFAB_ACCDELETEDTEXT"));
  ASSERT_TRUE(waitFor([&] { return PopupAlert::instance() == nullptr; }));
  ASSERT_TRUE(requestsEnded());
  EXPECT_FALSE(manager().IsLoggedIn());
  EXPECT_EQ(storedUsername(), "");
  EXPECT_EQ(storedPassword(), "");
  backend_test::Api probe = accountOnDevice("delete-probe");
  EXPECT_EQ(probe.call("account/info", {{"accountId", mine.accountId}}).code(), platform::backend::kAccountNotFound)
      << "the server still knows the account";
  // The guest view, and the screen's requests answer as without an account.
  EXPECT_EQ(text(layout::kRegisterText), textOf("Profile_Create"));
  EXPECT_TRUE(shown(layout::kLogin));
  EXPECT_FALSE(shown(layout::kUsernameRow));
  EXPECT_EQ(fieldText(layout::kPasswordField), "");
  type(layout::kNameField, "After Delete");
  expectAlert(textOf("PLAYFAB_ERROR"));
}

TEST_F(PlayerProfilTest, AServerStoppedMidScreenShowsTheStoredAvatarAgainAndAnError) {
  launchAndOpen();
  const int stored = Prefs::backendAvatar;
  tap(layout::kNewIcon);
  const int other = stored == 3 ? 4 : 3;
  tap(layout::IconPath(other - 1));
  server.stop();
  tap(layout::kIconOk);
  // The write fails (no answer): the stored avatar again.
  ASSERT_TRUE(waitFor([&] { return alertText() == textOf("PLAYFAB_ERROR"); }, 60));
  EXPECT_EQ(Prefs::backendAvatar, stored);
  EXPECT_EQ(screen()->iconnr, stored);
  EXPECT_TRUE(driver->component<platform::Toggle>(layout::IconPath(stored - 1))->isOn());
  EXPECT_FALSE(world().TouchBlockShown());
  expectAlert(textOf("PLAYFAB_ERROR"));
  // A rename that gets no answer: the name is not taken for another reason.
  const std::string name = manager().displayname;
  type(layout::kNameField, "Unreached Name");
  expectAlert(textOf("PLAYFAB_NAME_UNDEFINED"));
  EXPECT_EQ(manager().displayname, name);
  EXPECT_EQ(text(layout::kPlayerName), name);
  // A deletion that does not reach the backend is alerted, and the account stays.
  const std::string account = manager().BackendId();
  tap(layout::kDeleteAcc);
  ASSERT_TRUE(waitFor([&] { return alertText() == textOf("Profile_DeleteAccountSure"); }));
  driver->step(20);
  tap("PopupAlert_UI/Panel/btn_ok");
  expectAlert(textOf("PLAYFAB_ERROR"));
  EXPECT_EQ(manager().BackendId(), account);
  EXPECT_FALSE(world().TouchBlockShown());
  // A registration without the network: code 6 and the same error.
  tap(layout::kRegister);
  type(layout::kUsernameField, "offline_user");
  type(layout::kMailField, "off@example.org");
  type(layout::kPasswordField, kPassword);
  tap(layout::kRegister);
  expectAlert(textOf("PLAYFAB_ERROR"));
  EXPECT_TRUE(heard(BackendManager::NO_INTERNET));
  EXPECT_FALSE(world().TouchBlockShown());
}

TEST_F(PlayerProfilTest, AStartLoginRetryEndingWhileAnInputPopupIsOpenLeavesPopupAndForm) {
  const int port = server.port();
  server.stop();
  launch();  // no backend: the login is tried again in a few seconds
  ASSERT_TRUE(waitFor([&] { return heard(BackendManager::LOGIN_READY, platform::backend::kNoAnswer); }));
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->load(scenes::PlayerProfile));
  driver->step(10);
  tap(layout::kRegister);
  type(layout::kUsernameField, "retry_user");
  tap(layout::kMailField);
  ASSERT_TRUE(waitFor([&] { return inputOpen(); }));
  ASSERT_TRUE(server.start(storage, {"--port", std::to_string(port)})) << "bg-backend did not start again";
  codes.clear();
  ASSERT_TRUE(waitFor([&] { return manager().IsLoggedIn() && heard(BackendManager::LOGIN_READY); }, 60));
  driver->step(10);
  EXPECT_TRUE(inputOpen());
  EXPECT_EQ(screen()->stateRegister, PlayerProfil::REGISTER);
  EXPECT_EQ(fieldText(layout::kUsernameField), "retry_user");
  EXPECT_FALSE(world().TouchBlockShown());
  popupField()->beginEdit();
  popupField()->setText("retry@example.org");
  tap("Popup/Panel/btn_ok");
  ASSERT_TRUE(waitFor([&] { return !inputOpen(); }));
  driver->step(5);
  EXPECT_EQ(fieldText(layout::kMailField), "retry@example.org");
  EXPECT_TRUE(shown(layout::kMailRow));
}

TEST_F(PlayerProfilTest, TheScreensLoginWaitsUntilTheAppsOtherLoginHasEnded) {
  backend_test::Api other = registered("wait-other", "wait_other");
  launch();
  ASSERT_TRUE(loggedInWithName());
  const std::string device = manager().BackendId();
  ASSERT_TRUE(reachMainMenu());
  ASSERT_TRUE(driver->load(scenes::PlayerProfile));
  driver->step(10);
  tap(layout::kLogin);
  type(layout::kUsernameField, "wait_other");
  type(layout::kPasswordField, kPassword);
  // What the player sees at each code 7, after the screen has heard it.
  std::vector<bool> blockedAtCode7;
  const int token = BackendManager::onBackendReady.Subscribe([&](int code, const platform::backend::BackendError*) {
    if (code == BackendManager::LOGIN_READY) blockedAtCode7.push_back(world().TouchBlockShown());
  });
  // The login at start is due again (it runs in the next frame): the screen's waits for its end.
  manager().status = BackendManager::STATUS_LOGIN;
  screen()->LoginPressed();
  EXPECT_TRUE(driver->isShown("Waiting"));
  EXPECT_TRUE(world().TouchBlockShown());
  EXPECT_EQ(manager().Client().pendingCount(), 0u);
  // The screen's login is the last to end: its account is the one logged in and stored.
  ASSERT_TRUE(waitFor([&] { return storedUsername() == "wait_other" && !world().TouchBlockShown(); }, 60));
  ASSERT_TRUE(requestsEnded());
  EXPECT_NE(manager().BackendId(), device);
  EXPECT_EQ(manager().BackendId(), other.accountId);
  EXPECT_FALSE(driver->isShown("Waiting"));
  EXPECT_TRUE(manager().isRegistered);
  EXPECT_EQ(text(layout::kRegisterText), textOf("Profile_Switch"));
  BackendManager::onBackendReady.Unsubscribe(token);
  // The other login's code 7 kept the touch block of the waiting request; the screen's own released it.
  ASSERT_GE(blockedAtCode7.size(), 2u);
  EXPECT_TRUE(blockedAtCode7.front());
  EXPECT_FALSE(blockedAtCode7.back());
}

TEST_F(PlayerProfilTest, BackTheHubsBackKeyAndAnInvitationCloseTheScreen) {
  launchAndOpen();
  tap(layout::kBack);
  ASSERT_TRUE(waitFor([&] { return !loaded(scenes::PlayerProfile) && loaded(scenes::Profil); }));
  driver->step(10);
  tap("Profil_UI/Panel/btn_account");
  ASSERT_TRUE(waitFor([&] { return screen() != nullptr; }));
  driver->step(10);
  driver->pressBack();
  ASSERT_TRUE(waitFor([&] { return !loaded(scenes::PlayerProfile) && loaded(scenes::Profil); }));
  driver->step(10);
  tap("Profil_UI/Panel/btn_account");
  ASSERT_TRUE(waitFor([&] { return screen() != nullptr; }));
  driver->step(10);
  tap(layout::kNameField);
  ASSERT_TRUE(waitFor([&] { return inputOpen(); }));
  World::Invited();
  ASSERT_TRUE(waitFor([&] { return !loaded(scenes::PlayerProfile) && !inputOpen() && world().in_mainmenu; }));
  EXPECT_FALSE(loaded(scenes::Profil));
}

}  // namespace
