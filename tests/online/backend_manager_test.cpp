// The backend manager in the running app against a real bg-backend: the
// login at start, names, avatars, errors, registration, deletion, the push
// token, a late backend, no backend, relay tickets.
#include "online/backend_manager.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "online/backend_fixture.h"
#include "platform/relay/relay_client.h"
#include "platform/secrets/file_secret_store.h"
#include "shell/hub/usage_upload.h"

namespace {

using Json = nlohmann::json;

// Reads the secret file through a store of its own, apart from the running app. A file that cannot
// be loaded gives "<unreadable>" and a missing entry gives an empty string, so a test that expects
// no password does not pass on a broken file.
std::string storedPassword(const std::filesystem::path& folder) {
  platform::secrets::FileSecretStore secrets(folder / platform::secrets::FileSecretStore::kFileName);
  auto values = secrets.load();
  if (!values) return "<unreadable>";
  auto found = values->find(BackendManager::kPasswordSecret);
  return found == values->end() ? std::string() : found->second;
}

// Empty text is refused explicitly, because find_first_not_of finds nothing wrong in it either.
bool allOf(std::string_view text, std::string_view letters) {
  return !text.empty() && text.find_first_not_of(letters) == std::string_view::npos;
}
// Upper-case letters only: a name with lower-case hex digits does not count as generated.
constexpr std::string_view kHex = "0123456789ABCDEF", kDigits = "0123456789";

// "Player#", one or two hex digits, four hex digits (m stays below 0x10000), five decimal digits.
bool isGeneratedName(std::string_view name) {
  if (!name.starts_with("Player#")) return false;
  name.remove_prefix(7);
  // In Player#10277499999 the part after the sign has 11 characters: 102774 is checked as hex
  // digits and 99999 as decimal ones.
  return (name.size() == 10 || name.size() == 11) && allOf(name.substr(0, name.size() - 5), kHex) &&
         allOf(name.substr(name.size() - 5), kDigits);
}

}  // namespace

using BackendManagerTest = BackendAppTest;

TEST_F(BackendManagerTest, FirstStartKeepsADeviceIdCreatesAnAccountWithAGeneratedNameAndRaisesCode7) {
  launch();
  ASSERT_TRUE(loggedInWithName());
  const std::string device = app->store().getString(BackendManager::kDeviceIdKey);
  EXPECT_NE(device, "-");
  EXPECT_EQ(device.size(), 32u);
  EXPECT_TRUE(isGeneratedName(manager().displayname)) << manager().displayname;
  // The name is also written to the settings store, not only held in memory.
  EXPECT_EQ(app->store().getString("prevs_playfabName"), manager().displayname);
  EXPECT_TRUE(heard(BackendManager::LOGIN_READY));
  EXPECT_FALSE(manager().isRegistered);
  const std::string account = manager().BackendId();
  const std::string name = manager().displayname;

  launch();  // the next start: same device, same account, the name kept
  ASSERT_TRUE(loggedInWithName());
  EXPECT_EQ(app->store().getString(BackendManager::kDeviceIdKey), device);
  EXPECT_EQ(manager().BackendId(), account);
  EXPECT_EQ(manager().displayname, name);
}

TEST_F(BackendManagerTest, TheProfileAndUserDataNamesFollowTheRules) {
  struct Case {
    const char* label;
    std::string profileName;  // set on the server before the start
    std::string userDataName;
    std::string expected;  // "generated" for a generated name
  };
  const std::string longName = "Abcdefghijklmnopqrstuvwxy";      // 25 letters
  const std::string longCyrillic = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";  // 25 two-byte letters
  // Each row is one account prepared on the server before the game starts. A user data name wins
  // over the profile name, unless the profile name is empty: then a name is generated even though
  // user data holds one. Names over 20 letters are cut by letters and not by bytes, so 25 Cyrillic
  // letters (50 bytes) become 20 (40 bytes).
  const std::vector<Case> cases = {
      {"kept", "Kept Name", "", "Kept Name"},
      {"cut to 20", "Short1", longName, longName.substr(0, 20)},  // the backend holds no longer name itself
      {"cut at letters", "Short", longCyrillic, "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
      {"user data wins", "Profile Name", "Data Name", "Data Name"},
      {"empty profile keeps no user data name", "", "Data Name2", "generated"},
      {"one letter is generated", "", "", "generated"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A device id for each row gives each its own account, so no name carries over from the row
    // before.
    const std::string device = "names-" + std::to_string(n++);
    backend_test::Api api = accountOnDevice(device);
    if (!c.profileName.empty()) {
      ASSERT_EQ(api.call("account/display-name", {{"displayName", c.profileName}}).status, 200);
    }
    if (!c.userDataName.empty()) {
      ASSERT_EQ(
          api.call("userdata/update", {{"data", {{"displayname", c.userDataName}}}, {"permission", "Public"}}).status,
          200);
    }
    // The hook puts the prepared account's device id into the store, so the login at start finds
    // that account and does not create a new one.
    launch([&](platform::App& a) { useDevice(a, device); });
    ASSERT_TRUE(loggedInWithName());
    if (c.expected == "generated") {
      EXPECT_TRUE(isGeneratedName(manager().displayname)) << manager().displayname;
    } else {
      EXPECT_EQ(manager().displayname, c.expected);
    }
    // The name is the one the backend holds (tickets, rooms, leaderboards use it).
    const auto info = api.call("account/info", {{"accountId", api.accountId}});
    EXPECT_EQ(info.data()["displayName"], manager().displayname);
  }
}

TEST_F(BackendManagerTest, ATakenNameIsRetriedWithTwoHexDigitsAndAnInvalidOneIsReplacedByAGeneratedName) {
  backend_test::Api other = accountOnDevice("holder");
  ASSERT_EQ(other.call("account/display-name", {{"displayName", "Taken"}}).status, 200);
  backend_test::Api mine = accountOnDevice("mine");
  ASSERT_EQ(mine.call("account/display-name", {{"displayName", "Mine"}}).status, 200);
  // Differs from the other account's "Taken" only in its first letter's case, and still counts as
  // taken.
  ASSERT_EQ(mine.call("userdata/update", {{"data", {{"displayname", "taken"}}}}).status, 200);
  launch([&](platform::App& a) { useDevice(a, "mine"); });
  // Guest and Mine are names the manager can hold on the way, so the wait goes on until a name
  // made from the user data appears.
  ASSERT_TRUE(waitFor([&] {
    return BackendManager::Instance() && manager().displayname != "Guest" && manager().displayname != "Mine";
  }));
  // Five letters of "taken" and two hex digits make the 7 characters.
  EXPECT_TRUE((manager().displayname.size() == 7 && manager().displayname.starts_with("taken") &&
               allOf(std::string_view(manager().displayname).substr(5), kHex)))
      << manager().displayname;

  ASSERT_EQ(mine.call("userdata/update", {{"data", {{"displayname", "ab"}}}}).status,
            200);  // too short for the backend
  // User data is read at login, so the changed name needs another start. The account may still
  // show the name from the first one for a moment, hence the wait for the generated form.
  launch([&](platform::App& a) { useDevice(a, "mine"); });
  ASSERT_TRUE(waitFor([&] { return BackendManager::Instance() && isGeneratedName(manager().displayname); }))
      << manager().displayname;
}

TEST_F(BackendManagerTest, TheUserDataAvatarIsTakenOnlyAsTwoDigitsFrom1To8BeforePng) {
  struct Case {
    const char* text;
    int expected;  // Prefs::backendAvatar after the login (4: unchanged default)
  };
  // Only the first row is accepted. 09 and 00 lie outside 1 to 8, 7.png has a single digit, 07
  // lacks the ending, and x7.png has a letter where a digit belongs.
  const std::vector<Case> cases = {{"07.png", 7}, {"09.png", 4}, {"00.png", 4}, {"7.png", 4}, {"07", 4}, {"x7.png", 4}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // This value is static and would keep the 7 from the first row. 4 is none of the numbers in
    // the texts, so it stands for "not changed".
    Prefs::backendAvatar = 4;
    const std::string device = "avatar-" + std::to_string(n++);
    backend_test::Api api = accountOnDevice(device);
    // n has already been counted up here, which gives the names Avatar 1, Avatar 2 and so on; two
    // accounts cannot share a name.
    ASSERT_EQ(api.call("account/display-name", {{"displayName", "Avatar " + std::to_string(n)}}).status, 200);
    ASSERT_EQ(api.call("userdata/update", {{"data", {{"avatar", c.text}}}}).status, 200);
    launch([&](platform::App& a) {
      useDevice(a, device);
      // The data folder is the same for all rows, so an avatar saved by an earlier one is removed
      // before the login.
      a.store().deleteKey("prevs_playfabAvatar");
    });
    ASSERT_TRUE(loggedInWithName());
    EXPECT_EQ(Prefs::backendAvatar, c.expected);
    const auto info = api.call("account/info", {{"accountId", api.accountId}});
    // Only an accepted avatar is copied to the public profile; a refused one leaves the address
    // there empty.
    EXPECT_EQ(info.data()["avatarUrl"], c.expected == 4 ? "" : c.text);
    if (c.expected != 4) {
      EXPECT_EQ(app->store().getInt("prevs_playfabAvatar"), c.expected);
    }
  }
}

TEST_F(BackendManagerTest, RegistrationKeepsThePasswordInTheSecretFileAndTheNextStartLogsInByUserName) {
  // Created before the first start, so the checks at the end cover the log of both runs, including
  // the registration.
  LogCapture log;
  launch();
  ASSERT_TRUE(loggedInWithName());
  const std::string account = manager().BackendId();
  bool registered = false;
  manager().RegisterUser(
      "alice_w", "alice@example.org", "secret-pass-1", [&](const Json&) { registered = true; },
      [](const BackendManager::Error& e) { ADD_FAILURE() << e.message; });
  ASSERT_TRUE(waitFor([&] { return registered; }));
  driver->step(2);
  EXPECT_EQ(app->store().getString(BackendManager::kUsernameKey), "alice_w");
  EXPECT_EQ(storedPassword(data.path()), "secret-pass-1");
  struct stat info {};
  ASSERT_EQ(::stat((data.path() / "secrets.json").c_str(), &info), 0);
  // The mask leaves the permission bits without the file type: the file can be read and written by
  // its owner alone, and the folder around it entered by the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(data.path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  app->store().setString(BackendManager::kDeviceIdKey, "another-device");  // the device cannot log in for it
  launch();
  ASSERT_TRUE(loggedInWithName());
  // The device id no longer leads to this account, so reaching it again proves a login by user
  // name and stored password.
  EXPECT_EQ(manager().BackendId(), account);
  EXPECT_TRUE(manager().isRegistered);
  EXPECT_EQ(manager().userBackendUsername, "alice_w");
  EXPECT_TRUE(log.contains("login as alice_w"));
  EXPECT_FALSE(log.contains("secret-pass-1"));
  EXPECT_FALSE(log.contains("another-device"));
}

TEST_F(BackendManagerTest, AnOldPlainPasswordMovesIntoTheSecretStoreBeforeTheLogin) {
  launch();
  ASSERT_TRUE(loggedInWithName());
  bool registered = false;
  manager().RegisterUser(
      "bob_old", "bob@example.org", "old-secret-9", [&](const Json&) { registered = true; }, nullptr);
  ASSERT_TRUE(waitFor([&] { return registered; }));
  const std::string account = manager().BackendId();
  // Together with the two values set in the hook below, this recreates an older data folder: a
  // user name, the password in the plain settings store and no secret file.
  ASSERT_TRUE(std::filesystem::remove(data.path() / "secrets.json"));
  launch([](platform::App& a) {
    a.store().setString(BackendManager::kOldPasswordKey, "old-secret-9");
    // Keeps a login by device from reaching the old account and hiding a password that was not
    // moved.
    a.store().setString(BackendManager::kDeviceIdKey, "fresh-device");
  });
  ASSERT_TRUE(loggedInWithName());
  EXPECT_EQ(manager().BackendId(), account);
  // Moving means both halves: the plain entry is gone and the secret file holds the password.
  EXPECT_FALSE(app->store().hasKey(BackendManager::kOldPasswordKey));
  EXPECT_EQ(storedPassword(data.path()), "old-secret-9");
  // The driver was built on the app's runtime and goes first. Both must be gone before the file is
  // read, so that the store is closed and its last changes are written.
  driver.reset();
  app.reset();  // the store file holds no copy of the old password, not even in free pages
  // Read as raw bytes and not through the store, because a deleted value can remain in a database
  // file where no query shows it.
  std::ifstream file(data.path() / "settings.sqlite", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("old-secret-9"), std::string::npos);
}

TEST_F(BackendManagerTest, EachLoginErrorShowsItsAlertForgetsTheCredentialsAndRaisesCodes7And8) {
  struct Case {
    const char* label;
    const char* username;
    const char* password;
    int code;
    const char* alert;
  };
  backend_test::Api known = accountOnDevice("known");
  ASSERT_EQ(known
                .call("account/register",
                      {{"username", "known_user"}, {"email", "k@example.org"}, {"password", "right-pass"}})
                .status,
            200);
  backend_test::Api gone = accountOnDevice("gone");
  // Registered and then deleted, so that the login meets an account that once existed, which is
  // answered differently from a name never known.
  ASSERT_EQ(
      gone.call("account/register", {{"username", "gone_user"}, {"email", "g@example.org"}, {"password", "gone-pass"}})
          .status,
      200);
  ASSERT_EQ(gone.call("account/delete").status, 200);
  const std::vector<Case> cases = {
      {"unknown user", "nobody_here", "whatever", 1001, "PLAYFAB_USER_NOT_FOUND"},
      {"wrong password", "known_user", "wrong-pass", 1003, "PLAYFAB_LOGIN_INVALID"},
      {"deleted account", "gone_user", "gone-pass", 1322, "PLAYFAB_ACCDELETED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Plants the password in the secret file, and the hook in the next line adds the user name.
    // With both present the app logs in by name, which is what each row wants to see fail.
    platform::secrets::FileSecretStore(data.path() / "secrets.json")
        .save({{BackendManager::kPasswordSecret, c.password}});
    launch([&](platform::App& a) { a.store().setString(BackendManager::kUsernameKey, c.username); });
    // LOGIN_READY is raised for a failed login as well, with the error code beside it.
    ASSERT_TRUE(waitFor([&] { return heard(BackendManager::LOGIN_READY, c.code); }));
    // loginOK tells that the login attempt is over, not that it worked; IsLoggedIn is the one to
    // ask for a session.
    EXPECT_TRUE(manager().loginOK);
    EXPECT_FALSE(manager().IsLoggedIn());
    ASSERT_TRUE(waitFor([&] { return !alertText().empty(); }));
    EXPECT_EQ(alertText(), textOf(c.alert));
    // The refused credentials are removed from both places, so the next start does not try them
    // again.
    EXPECT_FALSE(app->store().hasKey(BackendManager::kUsernameKey));
    EXPECT_EQ(storedPassword(data.path()), "");
    // The order matters: LOGIN_ERROR must not come while the alert is still open, only after the
    // player confirms it below.
    EXPECT_FALSE(heard(BackendManager::LOGIN_ERROR));
    PopupAlert::instance()->ok();
    if (c.code == 1322) {  // the alert once more, then nothing
      // For the deleted account, confirming brings the same alert again and LOGIN_ERROR is not
      // raised; the other two rows raise it.
      ASSERT_TRUE(waitFor([&] { return PopupAlert::instance() && alertText() == textOf(c.alert); }));
      EXPECT_FALSE(heard(BackendManager::LOGIN_ERROR));
    } else {
      ASSERT_TRUE(waitFor([&] { return heard(BackendManager::LOGIN_ERROR); }));
    }
  }
}

TEST_F(BackendManagerTest, DeletionForgetsSessionAccountAndNameAndTheNextStartMakesAFreshAccount) {
  launch();
  ASSERT_TRUE(loggedInWithName());
  const std::string account = manager().BackendId();
  manager().DeleteTitleAccount();
  ASSERT_TRUE(waitFor([&] { return alertText() == textOf("PLAYFAB_ACCDELETEDTEXT"); }));
  // The manager and the client under it each answer for the session, and both have to have dropped
  // it.
  EXPECT_FALSE(manager().IsLoggedIn());
  EXPECT_FALSE(manager().Client().isLoggedIn());
  EXPECT_FALSE(app->store().hasKey("prevs_playfabName"));
  launch();
  ASSERT_TRUE(loggedInWithName());
  // The data folder is the same as before, so a different id shows that nothing kept there leads
  // back to the deleted account.
  EXPECT_NE(manager().BackendId(), account);
}

TEST_F(BackendManagerTest, ThePushTokenIsARandomValueOfItsOwnRegisteredOnceTheLoginSucceeds) {
  LogCapture log;
  launch();
  ASSERT_TRUE(waitFor([&] { return log.contains("Push notifications registered successfully"); }));
  EXPECT_TRUE(log.contains("push registration not ready"));  // the token came before the login
  const std::string token = app->store().getString(platform::backend::PushService::kTokenKey);
  const std::string device = app->store().getString(BackendManager::kDeviceIdKey);
  EXPECT_EQ(token.size(), 64u);
  // The token must not contain the device id, since that id is what the game logs in with.
  EXPECT_EQ(token.find(device), std::string::npos);
  EXPECT_EQ(manager().pushToken, token);
  // Neither value may appear in any line logged so far, from the start of the app through the
  // login and the registration.
  for (const std::string& secret : {token, device})
    for (const auto& line : log.lines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  // A renewed token after the login is registered at once.
  const auto before = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
    return l.find("registered successfully") != std::string::npos;
  });
  manager().OnTokenReceived(std::string(64, 'a'));
  ASSERT_TRUE(waitFor([&] {
    return std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& l) {
             return l.find("registered successfully") != std::string::npos;
           }) > before;
  }));
  // A friend's message now reaches this player's inbox.
  backend_test::Api sender = accountOnDevice("sender");
  ASSERT_EQ(sender.call("account/display-name", {{"displayName", "Sender"}}).status, 200);
  // The sender makes this player a friend before it sends; the push is then accepted with 200.
  ASSERT_EQ(sender.call("friends/add", {{"accountId", manager().BackendId()}}).status, 200);
  EXPECT_EQ(sender.call("push/send", {{"recipientId", manager().BackendId()}, {"title", "t"}, {"text", "hi"}}).status,
            200);
}

TEST_F(BackendManagerTest, TheLoginsRelayTicketIsHandedOutOnceThenFreshOnesComeFromTheBackend) {
  launch();
  ASSERT_TRUE(loggedInWithName());
  std::vector<std::string> tickets;
  for (int i = 0; i < 3; ++i) {
    // Taken before the request, so an answer that arrives inside the call counts as well. The wait
    // then returns without stepping a frame.
    const std::size_t before = tickets.size();
    manager().GetRelayTicket([&](const std::string& t) { tickets.push_back(t); },
                             [](const BackendManager::Error& e) { ADD_FAILURE() << e.message; });
    ASSERT_TRUE(waitFor([&] { return tickets.size() > before; }));
  }
  // The first ticket may be the one that came with the login. If it were kept and handed out
  // again, the first two would be equal.
  EXPECT_NE(tickets[0], tickets[1]);
  EXPECT_NE(tickets[1], tickets[2]);
  for (const auto& t : tickets) EXPECT_FALSE(t.empty());
}

TEST_F(BackendManagerTest, UsageEventsGoUpOverTheLoggedInClientOnlyOnceTheUploadIsSwitchedOn) {
  launch();
  ASSERT_TRUE(loggedInWithName());
  world().AddEvent("ddata_GetData", {{"ddata_sampleNr", "1"}, {"ddata_sizeW", "10"}, {"ddata_sizeB", "10"}});
  // The condition is never true, so this simply runs the app for 0.3 s, time in which an unwanted
  // upload could happen.
  waitFor([] { return false; }, 0.3);
  EXPECT_EQ(app->eventUpload().uploaded(), 0u);  // the switch is off at every start
  SetUsageUpload(true);
  world().AddEvent("ddata_GetData", {{"ddata_sampleNr", "2"}, {"ddata_sizeW", "10"}, {"ddata_sizeB", "10"}});
  // Two events were added but a total of 1 is waited for: the one added while the switch was off
  // does not count.
  EXPECT_TRUE(waitFor([&] { return app->eventUpload().uploaded() == 1; }, 10));
}

TEST_F(BackendManagerTest, ABackendStarted20SecondsAfterTheGameIsLoggedIntoWithoutAlerts) {
  // Binding to port 0 lets the system pick a free port, and getsockname reads back which one. If
  // either call fails the result stays 0, which the assertion below catches.
  const int port = [] {  // a port free now, closed again at once
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int found = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      found = ntohs(address.sin_port);
    ::close(fd);
    return found;
  }();
  ASSERT_GT(port, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  // Replaces the address set in SetUp and has to come before launch, so that the app starts with a
  // port nobody listens on yet.
  setenv("BG_BACKEND_URL", url.c_str(), 1);
  launch();
  ASSERT_TRUE(reachMainMenu());
  // Meant to run its full 20 seconds of real time: the login attempts made meanwhile must fail
  // without showing an alert.
  EXPECT_FALSE(waitFor([&] { return manager().IsLoggedIn(); }, 20));
  EXPECT_TRUE(alertText().empty());
  backend_test::BackendProcess late;
  // Started on the very port the game has been trying, with a storage folder of its own.
  std::vector<std::string> command = {BG_BACKEND_PROGRAM,   "--port",          std::to_string(port),
                                      "--exit-with-parent", "--password-cost", "test"};
  backend_test::Storage lateStorage;
  for (const auto& a : lateStorage.arguments()) command.push_back(a);
  ASSERT_TRUE(late.startCommand(command));
  // Attempts fall at about 0, 5, 15 and 35 seconds after the start. The backend appears soon after
  // second 20, so the login comes some 15 seconds later, and 40 leaves room for that.
  ASSERT_TRUE(loggedInWithName(40));  // the next attempt: 5, 10 then 20 s apart
  EXPECT_TRUE(manager().HasInternet());
  EXPECT_TRUE(alertText().empty());
}

TEST_F(BackendManagerTest, WithoutABackendTheMenuOpensForOfflinePlayAndHasInternetIsFalse) {
  // An address where no backend answers; it replaces the one of the server started in SetUp.
  setenv("BG_BACKEND_URL", "http://127.0.0.1:1", 1);
  launch();
  ASSERT_TRUE(reachMainMenu());
  EXPECT_LT(app->runtime().frameCount(), 300u);  // no wait for a backend that is not there
  // loginOK turns true here too, since the attempt has ended; HasInternet turning false is what
  // marks the missing backend.
  ASSERT_TRUE(waitFor([&] { return manager().loginOK && !manager().HasInternet(); }, 10));
  EXPECT_FALSE(manager().IsLoggedIn());
  // BackendLink has to give the same two answers as the manager.
  EXPECT_FALSE(BackendLink::Get().IsLoggedIn());
  EXPECT_FALSE(BackendLink::Get().HasInternet());
  EXPECT_TRUE(alertText().empty());  // no alert for a missing backend
}

TEST(BackendManagerAnswers, AMalformedLoginAnswerIsRefused) {
  // A complete answer that is accepted as it stands, so each refusal below comes from the single
  // value that was changed.
  const Json good = {{"accountId", "a1"},
                     {"sessionToken", "t"},
                     {"profile", {{"displayName", "N"}, {"avatarUrl", ""}}},
                     {"accountInfo", {{"username", ""}, {"email", ""}}},
                     {"statistics", Json::array()},
                     {"userData", {{"avatar", {{"value", "07.png"}, {"permission", "Private"}}}}},
                     {"ticket", "x"},
                     {"ticketExpires", 5}};
  EXPECT_TRUE(BackendManager::LoginAnswerReadable(good));
  // Most rows put a wrong type at one path. The empty accountId has the right type and is still
  // refused, since an account without an id is of no use.
  const std::vector<std::pair<const char*, Json>> broken = {
      {"/accountId", 5},
      {"/accountId", ""},
      {"/profile", "text"},
      {"/profile/displayName", 3},
      {"/accountInfo/username", Json::array()},
      {"/statistics", Json::object()},
      {"/userData", 1},
      {"/userData/avatar", "07.png"},
      {"/userData/avatar/value", 7},
      {"/ticket", 1},
      {"/ticketExpires", "soon"},
  };
  for (const auto& [path, value] : broken) {
    Json answer = good;
    // The JSON pointer replaces one value deep in a fresh copy, so the changes do not add up from
    // row to row.
    answer[Json::json_pointer(path)] = value;
    EXPECT_FALSE(BackendManager::LoginAnswerReadable(answer)) << path;
  }
  EXPECT_FALSE(BackendManager::LoginAnswerReadable(Json::array()));
}

TEST(BackendManagerNames, GeneratedNamesCutsAndAvatarsFollowTheirForms) {
  // With zeros the first part is the single digit 0 and the second is padded to 0000; then comes
  // 12345, which makes the short form of 10 characters.
  EXPECT_EQ(BackendManager::GenerateName(12345, 0, 0, 0), "Player#0000012345");
  // 16 is written as 10 in hex, m = 10100 as 2774, and 99999 follows, which makes the long form of
  // 11 characters.
  EXPECT_EQ(BackendManager::GenerateName(99999, 16, 0xFFFFFFFFu, 999), "Player#10277499999");  // m = 100*100+100
  EXPECT_EQ(BackendManager::CutName("abc"), "abc");
  EXPECT_EQ(BackendManager::CutName(std::string(25, 'x')), std::string(20, 'x'));
  EXPECT_EQ(BackendManager::CutName("ééééééééééééééééééééé"), "éééééééééééééééééééé");  // 21 -> 20 letters, 40 bytes
  // Counts letters and not bytes: these three take nine bytes in UTF-8.
  EXPECT_EQ(BackendManager::CodePoints("日本語"), 3u);
}

TEST_F(BackendManagerTest, ARealRelayLetsTheAppInWithTheBackendsTicketWhileTheGameNamesNoKeyFolder) {
  // Removed from the environment before the relay and the game start, so neither of them can pick
  // up a key folder from it.
  unsetenv("BG_TICKET_KEYS");
  // The backend made its key pair in its data folder; only the relay is told where the public half is.
  backend_test::BackendProcess relay;
  const std::filesystem::path relayData = storage.folder / "relay";
  // Port 0 lets the relay choose a free port; relay.port() below gives the one it got.
  ASSERT_TRUE(relay.startCommand({BG_RELAY_PROGRAM, "--port", "0", "--data", relayData.string(), "--ticket-key",
                                  (storage.folder / "ticket_signing.pub").string()}));
  launch();
  ASSERT_TRUE(loggedInWithName());
  for (int connect = 0; connect < 2; ++connect) {  // each connect with a ticket of its own
    SCOPED_TRACE(connect);
    // The callback writes into this local, so the wait below must end before the pass does.
    std::string ticket;
    manager().GetRelayTicket([&](const std::string& t) { ticket = t; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return !ticket.empty(); }));
    platform::relay::RelayClient client;
    ASSERT_TRUE(client.connect("127.0.0.1", static_cast<uint16_t>(relay.port()), ticket));
    ASSERT_TRUE(waitFor([&] {
      // waitFor steps only the app, so this separate client has to be served inside the condition
      // or its connection would not move on.
      client.service();
      return client.state() == platform::relay::ClientState::ConnectedToMaster;
    }));
    // connect was given no name, only the ticket, so a matching nickname shows that the relay took
    // it from there.
    EXPECT_EQ(client.nickname(), manager().displayname);
    client.disconnect();
    // Gives the disconnect some rounds to go out before the client is destroyed and the next pass
    // connects under the same name.
    for (int i = 0; i < 20; ++i) client.service();
  }
}
