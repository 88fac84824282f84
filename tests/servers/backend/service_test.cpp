// The backend's operations through the real bg-backend program, on the
// engine the test run names: success paths, error codes, security rules.
#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>

#include <sodium.h>
#include "backend_harness.h"
#include "platform/backend/backend_errors.h"
#include "platform/base/format.h"

#include "platform/tickets/key_files.h"
#include "platform/tickets/ticket_checker.h"
#include "servers/backend/crypto.h"
#include "servers/backend/signing.h"

using namespace backend_test;
using namespace platform::backend;

namespace {

// --- Logins and sessions ------------------------------------------------------

class Logins : public BackendTest {
 protected:
  // Small enough for a test to use up with a few wrong passwords.
  std::vector<std::string> serverArguments() override { return {"--login-failures", "3"}; }

  // Makes a player with a device account first and then adds user name, e-mail and password to it.
  // The returned Api holds that player's session. EXPECT is used because a function that returns a
  // value cannot contain gtest's fatal assertions.
  Api registered(const std::string& username, const std::string& password) {
    Api api = player();
    EXPECT_EQ(api.call("account/register",
                       {{"username", username}, {"email", username + "@example.org"}, {"password", password}})
                  .status,
              200);
    return api;
  }
};

TEST_F(Logins, ADeviceLoginCreatesTheAccountOnceAndFindsItAgain) {
  Api first(server.port());
  const Answer created = first.loginDevice("device-alpha-1");
  ASSERT_EQ(created.status, 200);
  EXPECT_TRUE(created.data()["newlyCreated"]);
  EXPECT_EQ(created.data()["sessionToken"].get<std::string>().size(), 64u);
  Api again(server.port());
  const Answer found = again.loginDevice("device-alpha-1");
  ASSERT_EQ(found.status, 200);
  EXPECT_FALSE(found.data()["newlyCreated"]);
  EXPECT_EQ(found.data()["accountId"], created.data()["accountId"]);
  // Same account, new session: each login issues a token of its own.
  EXPECT_NE(found.data()["sessionToken"], created.data()["sessionToken"]);
  for (const char* part : {"profile", "accountInfo", "statistics", "userData", "ticket"})
    EXPECT_TRUE(found.data().contains(part)) << part;

  Api stranger(server.port());
  // With createAccount false an unknown device is reported as not found, where the default would
  // have made an account for it.
  const Answer refused = stranger.call("login/device", {{"deviceId", "device-unknown"}, {"createAccount", false}});
  EXPECT_EQ(refused.code(), kAccountNotFound);
}

TEST_F(Logins, AUserNameLoginReachesTheRegisteredAccount) {
  Api owner = registered("anna_1", "secret-words");
  Api other(server.port());
  // The name is matched without regard to letter case, while the answer gives it back in the
  // spelling used at registration.
  const Answer login = other.call("login/password", {{"username", "ANNA_1"}, {"password", "secret-words"}});
  ASSERT_EQ(login.status, 200) << login.body;
  EXPECT_EQ(login.data()["accountId"], owner.accountId);
  EXPECT_EQ(login.data()["accountInfo"]["username"], "anna_1");
  EXPECT_EQ(login.data()["accountInfo"]["email"], "anna_1@example.org");
}

TEST_F(Logins, WrongPasswordsAndUnknownUsersAreTold) {
  registered("bert_2", "right-password");
  Api api(server.port());
  EXPECT_EQ(api.call("login/password", {{"username", "bert_2"}, {"password", "wrong-password"}}).code(),
            kInvalidUsernameOrPassword);
  EXPECT_EQ(api.call("login/password", {{"username", "nobody_here"}, {"password", "whatever"}}).code(),
            kAccountNotFound);
}

TEST_F(Logins, FailedLoginsAreLimitedPerAccount) {
  registered("carl_3", "right-password");
  Api api(server.port());
  // Uses up exactly the three failures the fixture allows; each is still checked and reported as a
  // wrong password.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(api.call("login/password", {{"username", "carl_3"}, {"password", "wrong-" + std::to_string(i)}}).code(),
              kInvalidUsernameOrPassword);
  // Now even the right password waits: guessing is slowed down.
  const Answer limited = api.call("login/password", {{"username", "carl_3"}, {"password", "right-password"}});
  EXPECT_EQ(limited.code(), kTooManyRequests);
  EXPECT_EQ(limited.status, 429);
}

// Twenty guesses arrive together. If failures were counted only after the password check, many
// could pass the limit while the first were still hashing, so the count has to be taken
// beforehand.
TEST_F(Logins, ConcurrentWrongPasswordsAreCountedBeforeAnyIsChecked) {
  registered("dora_4", "right-password");
  std::vector<int> codes(20);
  std::vector<std::thread> guessers;
  for (std::size_t i = 0; i < codes.size(); ++i)
    guessers.emplace_back([&, i] {
      Api api(server.port());
      // Each thread writes its own element of a vector that is never resized, so no lock is
      // needed; the counts below are taken after the joins.
      codes[i] =
          api.call("login/password", {{"username", "dora_4"}, {"password", "wrong-" + std::to_string(i)}}).code();
    });
  for (auto& guesser : guessers) guesser.join();
  const long checked = std::count(codes.begin(), codes.end(), kInvalidUsernameOrPassword);
  // An upper bound and not an exact number: a guess can also be turned away because another hash
  // for the same account or address is in flight, and that gives the same code as the limit.
  EXPECT_LE(checked, 3) << "more wrong passwords were checked than the limit allows";
  EXPECT_EQ(checked + std::count(codes.begin(), codes.end(), kTooManyRequests), 20) << ::testing::PrintToString(codes);
  // With three guesses checked the account's allowance is spent and even the right password is
  // refused. With fewer, a place is left and the login succeeds with code 0.
  EXPECT_EQ(Api(server.port()).call("login/password", {{"username", "dora_4"}, {"password", "right-password"}}).code(),
            checked == 3 ? kTooManyRequests : 0);
}

TEST_F(Logins, ARightPasswordDoesNotCountAsAFailedLogin) {
  registered("emil_5", "right-password");
  Api api(server.port());
  // Five logins against a limit of three failures: the sixth line of defence is not needed,
  // because a success leaves the allowance untouched.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(api.call("login/password", {{"username", "emil_5"}, {"password", "right-password"}}).status, 200);
}

// A hash long enough (3 passes over 256 MiB) that requests sent together are
// sure to meet one still hashing, however loaded the machine is.
class SlowPasswordChecks : public BackendTest {
 protected:
  std::vector<std::string> serverArguments() override { return {"--password-cost", "moderate"}; }
};

TEST_F(SlowPasswordChecks, OneSessionHashesOnePasswordAtATime) {
  Api owner = player();
  std::vector<int> codes(8);
  // Counts one arrival for each request thread, and lets them go only when the last has built its
  // client and body.
  std::latch ready(static_cast<std::ptrdiff_t>(codes.size()));
  std::vector<std::thread> requests;
  for (std::size_t i = 0; i < codes.size(); ++i)
    requests.emplace_back([&, i] {
      Api api(server.port());
      // The threads share one session but ask for different names, so the session is what they
      // compete for and not a user name.
      api.token = owner.token;
      const std::string name = "fred_" + std::to_string(i);
      ready.arrive_and_wait();  // every request leaves at once
      codes[i] = api.call("account/register",
                          {{"username", name}, {"email", name + "@example.org"}, {"password", "a-password"}})
                     .code();
    });
  for (auto& request : requests) request.join();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 0), 1) << ::testing::PrintToString(codes);  // one account
  // At least one, not seven: a request that arrives after the winner has finished gets
  // kAccountAlreadyRegistered instead.
  EXPECT_GE(std::count(codes.begin(), codes.end(), kTooManyRequests), 1) << "no request was refused while one hashed";
  // Registered now: a further request is refused before any hashing.
  EXPECT_EQ(owner
                .call("account/register",
                      {{"username", "fred_9"}, {"email", "fred_9@example.org"}, {"password", "a-password"}})
                .code(),
            kAccountAlreadyRegistered);
}

class AccountsPerAddress : public BackendTest {
 protected:
  // The tests connect over loopback, so the players of one test count as one address.
  std::vector<std::string> serverArguments() override { return {"--accounts-per-address", "5"}; }
};

TEST_F(AccountsPerAddress, AnAddressMakesOnlyAFewAccountsButItsDevicesStillLogIn) {
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Api(server.port()).call("login/device", {{"deviceId", "device-many-" + std::to_string(i)}}).status, 200);
  // The account limit applies to creation only. The sixth device is refused, while the first one,
  // whose account exists, still logs in below.
  const Answer sixth = Api(server.port()).call("login/device", {{"deviceId", "device-many-5"}});
  EXPECT_EQ(sixth.code(), kTooManyRequests);
  EXPECT_EQ(Api(server.port()).call("login/device", {{"deviceId", "device-many-0"}}).status, 200);
}

// One registration that must fail, with the code and the name of the field that the error details
// have to mention. The code alone would not tell the cases apart, since they share it.
struct RegistrationCase {
  const char* name;
  friend void PrintTo(const RegistrationCase& c, std::ostream* out) { *out << c.name; }
  const char* username;
  const char* email;
  const char* password;
  int code;
  const char* detail;
};

// Builds on Logins for its registered() helper, which occupies the name and address that two of
// the cases collide with.
class Registration : public Logins, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(Registration, RefusalsNameTheField) {
  registered("taken_name", "password-1");  // holds taken_name@example.org too
  const RegistrationCase& c = GetParam();
  Api api = player();
  const Answer answer =
      api.call("account/register", {{"username", c.username}, {"email", c.email}, {"password", c.password}});
  EXPECT_EQ(answer.code(), c.code) << answer.body;
  EXPECT_TRUE(answer.hasDetail(c.detail)) << answer.body;
  EXPECT_GE(answer.status, 400);
  EXPECT_LT(answer.status, 500);
}

// The first two cases differ from the existing account only in letter case, so they show that
// names and e-mail addresses are compared without it. In each row the other fields are acceptable,
// leaving one possible reason.
INSTANTIATE_TEST_SUITE_P(
    Fields, Registration,
    ::testing::Values(
        RegistrationCase{"UsernameTaken", "TAKEN_NAME", "new@example.org", "password-2", 1000, "Username"},
        RegistrationCase{"EmailTaken", "fresh_name", "Taken_Name@example.org", "password-2", 1000, "Email"},
        RegistrationCase{"EmailMalformed", "fresh_name", "no-at-sign.org", "password-2", 1000, "Email"},
        RegistrationCase{"PasswordShort", "fresh_name", "new@example.org", "12345", 1000, "Password"},
        RegistrationCase{"UsernameShort", "ab", "new@example.org", "password-2", 1000, "Username"},
        RegistrationCase{"UsernameSql", "x';DROP--", "new@example.org", "password-2", 1000, "Username"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Logins, ASecondRegistrationOfTheSameAccountIsRefused) {
  Api api = registered("dora_4", "password-1");
  // Name, address and password are new and valid, so the existing registration of this account is
  // the only ground for refusal.
  EXPECT_EQ(
      api.call("account/register", {{"username", "dora_5"}, {"email", "d5@example.org"}, {"password", "pw-123456"}})
          .code(),
      kAccountAlreadyRegistered);
}

TEST_F(Logins, RequestsWithoutAValidSessionAreRefused) {
  Api api(server.port());
  EXPECT_EQ(api.call("friends/list").code(), kNotAuthenticated);
  // Has the 64 characters of a real session token, so it passes any check of its form and has to
  // fail at the lookup.
  api.token = std::string(64, 'a');  // well-formed, never issued
  const Answer forged = api.call("friends/list");
  EXPECT_EQ(forged.code(), kNotAuthenticated);
  EXPECT_EQ(forged.status, 401);
}

TEST_F(Logins, DeletingAnAccountDeletesOnlyTheCallersOwn) {
  Api keeper = registered("keeper_1", "password-1");
  Api leaver = registered("leaver_1", "password-1");
  // The body names another account: it is not read.
  ASSERT_EQ(leaver.call("account/delete", {{"accountId", keeper.accountId}}).status, 200);
  EXPECT_EQ(keeper.call("friends/list").status, 200);
  // The deletion ends the session at once, and a later login by password gets kAccountDeleted,
  // which differs from the code for a name that never existed.
  EXPECT_EQ(leaver.call("friends/list").code(), kNotAuthenticated);
  Api api(server.port());
  EXPECT_EQ(api.call("login/password", {{"username", "leaver_1"}, {"password", "password-1"}}).code(), kAccountDeleted);
  EXPECT_EQ(api.call("login/password", {{"username", "keeper_1"}, {"password", "password-1"}}).status, 200);
}

TEST_F(BackendTest, ADeletedAccountLeavesNoPlaceTakenInOtherFriendLists) {
  Api keeper = player("Keeper");
  Api leaver = player("Leaver");
  ASSERT_EQ(keeper.call("friends/add", {{"accountId", leaver.accountId}}).status, 200);
  // Together with Leaver these make a hundred friends, which fills the list.
  for (int i = 0; i < 99; ++i) ASSERT_EQ(keeper.call("friends/add", {{"accountId", player().accountId}}).status, 200);
  ASSERT_EQ(keeper.call("friends/add", {{"accountId", player().accountId}}).code(), kInvalidParams);  // full
  ASSERT_EQ(leaver.call("account/delete").status, 200);
  // Succeeds only if the deletion has also removed Leaver from Keeper's list; otherwise the list
  // would still count a hundred.
  EXPECT_EQ(keeper.call("friends/add", {{"accountId", player().accountId}}).status, 200);
}

TEST_F(Logins, UnlinkingADeviceLetsItStartAFreshAccount) {
  Api api(server.port());
  api.loginDevice("device-unlink-1");
  const std::string first = api.accountId;
  Api intruder = player();
  // Tried while the device is still linked to its owner, so the code shows that a caller can
  // unlink only a device of their own account.
  EXPECT_EQ(intruder.call("account/unlink-device", {{"deviceId", "device-unlink-1"}}).code(), kAccountNotFound);
  ASSERT_EQ(api.call("account/unlink-device", {{"deviceId", "device-unlink-1"}}).status, 200);
  Api again(server.port());
  EXPECT_TRUE(again.loginDevice("device-unlink-1").data()["newlyCreated"]);
  // The device name is free again after unlinking, so a login with it makes a second account and
  // leaves the first one without that device.
  EXPECT_NE(again.accountId, first);
}

class ShortSessions : public BackendTest {
 protected:
  std::vector<std::string> serverArguments() override { return {"--session-seconds", "1"}; }
};

TEST_F(ShortSessions, AnExpiredSessionIsRefused) {
  Api api = player();
  EXPECT_EQ(api.call("friends/list").status, 200);
  // Outlasts the one-second session by 300 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(1300));
  const Answer expired = api.call("friends/list");
  EXPECT_EQ(expired.code(), kNotAuthenticated);
  // The code is the same as for a token that was never issued; only the message tells that this
  // one was valid once.
  EXPECT_EQ(expired.body["error"]["message"], "Session expired");
}

// --- Display names, avatar, account info --------------------------------------

struct NameCase {
  const char* name;
  friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }
  std::string displayName;
  // 0 stands for an accepted name, 1234 for one whose form is refused, and 1058 for one that
  // counts as taken.
  int code;
};

class DisplayNames : public BackendTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DisplayNames, AreStoredVerbatimOrRefusedWithTheirCode) {
  // Must come before the cases that collide with this name, and later serves as the other player
  // who looks the new name up.
  Api holder = player("Taken Name");
  Api api = player();
  const NameCase& c = GetParam();
  const Answer answer = api.call("account/display-name", {{"displayName", c.displayName}});
  EXPECT_EQ(answer.code(), c.code) << answer.body;
  // A refused name has no stored form to compare, so those cases end here.
  if (c.code != 0) return;
  EXPECT_EQ(answer.data()["displayName"], c.displayName);
  const Answer info = holder.call("account/info", {{"displayName", c.displayName}});
  ASSERT_EQ(info.status, 200);
  EXPECT_EQ(info.data()["displayName"], c.displayName);
  EXPECT_EQ(info.data()["accountId"], api.accountId);
}

// Twenty characters pass and 21 do not. The accent and the Cyrillic letter in "Taken Name" give
// 1058, so look-alikes are compared in a folded form, but a digit such as 3 is not folded into a
// letter. The literal with the override character is split in two because a hex escape would
// otherwise swallow the "e" that follows it.
INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNames,
    ::testing::Values(
        NameCase{"Plain", "Anna", 0}, NameCase{"Umlauts", "J\xC3\xBCrgen \xE2\x98\x85", 0},
        NameCase{"SqlQuote", "x'); DROP TABLE--", 0}, NameCase{"Percent", "100% _under_", 0},
        NameCase{"Twenty", std::string(20, 'z'), 0}, NameCase{"TooShort", "ab", 1234},
        NameCase{"TooLong", std::string(21, 'z'), 1234}, NameCase{"FourKilobytes", std::string(4096, 'k'), 1234},
        NameCase{"ControlCharacter", "tab\there", 1234}, NameCase{"Blank", "     ", 1234},
        NameCase{"TakenOtherCase", "TAKEN NAME", 1058},
        // Look-alikes and hidden characters.
        NameCase{"LeadingSpace", " Taken Name", 1234}, NameCase{"TrailingSpace", "Taken Name ", 1234},
        NameCase{"NoBreakSpace", "Taken\xC2\xA0Name", 1234}, NameCase{"ZeroWidthSpace", "Taken\xE2\x80\x8BName", 1234},
        NameCase{"OnlyZeroWidthSpaces", "\xE2\x80\x8B\xE2\x80\x8B\xE2\x80\x8B", 1234},
        NameCase{"RightToLeftOverride",
                 "\xE2\x80\xAE"
                 "emaN nekaT",
                 1234},
        NameCase{"CombiningAccent", "Taken Name\xCC\x81", 1058}, NameCase{"CyrillicLetter", "T\xD0\xB0ken Name", 1058},
        NameCase{"DigitForLetter", "Tak3n Name", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, ADecomposedNameIsStoredComposedAndFoundEitherWay) {
  Api api = player();
  // The first spelling is a plain e followed by a combining accent, the second the single letter
  // é. They look the same but differ in bytes; storing the composed form and treating a searched
  // name likewise makes both find the account.
  const std::string decomposed = "Jose\xCC\x81", composed = "Jos\xC3\xA9";
  const Answer answer = api.call("account/display-name", {{"displayName", decomposed}});
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.data()["displayName"], composed);
  for (const std::string& name : {decomposed, composed}) {
    const Answer info = api.call("account/info", {{"displayName", name}});
    EXPECT_EQ(info.data()["accountId"], api.accountId) << info.body;
  }
}

struct AvatarCase {
  const char* name;
  friend void PrintTo(const AvatarCase& c, std::ostream* out) { *out << c.name; }
  const char* url;
  int code;
};

class Avatars : public BackendTest, public ::testing::WithParamInterface<AvatarCase> {};

TEST_P(Avatars, AreTheGamesOwnPicturesOrHttpsAddresses) {
  Api anna = player("Anna");
  // Here too 0 means accepted, so one comparison covers both the good and the bad addresses.
  EXPECT_EQ(anna.call("account/avatar", {{"avatarUrl", GetParam().url}}).code(), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Urls, Avatars,
                         ::testing::Values(AvatarCase{"None", "", 0},
                                           AvatarCase{"OwnPicture", "avatar_normal_07.png", 0},
                                           AvatarCase{"Https", "https://pictures.example.org/a.png", 0},
                                           AvatarCase{"Http", "http://pictures.example.org/a.png", kInvalidParams},
                                           AvatarCase{"File", "file:///etc/passwd", kInvalidParams},
                                           AvatarCase{"Script", "javascript:alert(1)", kInvalidParams},
                                           AvatarCase{"BareScheme", "https://", kInvalidParams},
                                           AvatarCase{"Path", "../../secret.png", kInvalidParams}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendTest, AccountInfoAndAvatarOfADisplayName) {
  Api anna = player("Anna");
  ASSERT_EQ(anna.call("account/avatar", {{"avatarUrl", "07.png"}}).status, 200);
  Api bert = player("Bert");
  // Written in lower case on purpose: the lookup finds "Anna" all the same.
  const Answer info = bert.call("account/info", {{"displayName", "anna"}});
  ASSERT_EQ(info.status, 200);
  EXPECT_EQ(info.data()["accountId"], anna.accountId);
  EXPECT_EQ(info.data()["avatarUrl"], "07.png");
  EXPECT_EQ(bert.call("account/info", {{"displayName", "Nobody"}}).code(), kAccountNotFound);
  Api again(server.port());
  EXPECT_EQ(again.loginDevice("device-" + randomSuffix()).status, 200);
  // The login answer carries the profile.
  const Answer login = Api(server.port()).call("login/device", {{"deviceId", "device-avatar-check"}});
  // A new device has no name yet; the profile then carries an empty text and does not leave the
  // field out.
  EXPECT_EQ(login.data()["profile"]["displayName"], "");
}

// --- User data ----------------------------------------------------------------

TEST_F(BackendTest, AnotherPlayersUserDataShowsOnlyItsPublicKeys) {
  Api anna = player("Anna");
  ASSERT_EQ(anna.call("userdata/update", {{"data", {{"avatar", "03.png"}}}, {"permission", "Public"}}).status, 200);
  // Sent without a permission, so both keys become private. The permission belongs to the keys of
  // one update and does not carry over from the one before.
  ASSERT_EQ(anna.call("userdata/update", {{"data", {{"email", "anna@example.org"}, {"S_00", "{}"}}}}).status, 200);
  Api bert = player("Bert");
  const Answer seen = bert.call("userdata/get", {{"accountId", anna.accountId}});
  ASSERT_EQ(seen.status, 200);
  // Of Anna's three keys only the avatar was written as public. The private ones are left out
  // silently, with no error for Bert.
  EXPECT_EQ(seen.data()["data"].size(), 1u) << seen.body;
  EXPECT_EQ(seen.data()["data"]["avatar"]["value"], "03.png");
  const Answer own = anna.call("userdata/get");
  EXPECT_EQ(own.data()["data"].size(), 3u);
  EXPECT_EQ(own.data()["data"]["email"]["permission"], "Private");
  EXPECT_EQ(anna.call("userdata/get", {{"keys", {"S_00"}}}).data()["data"].size(), 1u);
}

TEST_F(BackendTest, WhomAPlayerIgnoresIsNeverShownToAnotherPlayer) {
  Api anna = player("Anna");
  Api bert = player("Bert");
  // Written public, as older clients did: stored private, and hidden from others either way.
  ASSERT_EQ(anna.call("userdata/update", {{"data", {{"blocks", "[\"Bert\"]"}}}, {"permission", "Public"}}).status, 200);
  EXPECT_TRUE(bert.call("userdata/get", {{"accountId", anna.accountId}}).data()["data"].empty());
  // Asking for the key by name must not get round the filter, nor show by an error that the key
  // exists.
  EXPECT_TRUE(bert.call("userdata/get", {{"accountId", anna.accountId}, {"keys", {"blocks"}}}).data()["data"].empty());
  const Answer own = anna.call("userdata/get", {{"keys", {"blocks"}}});
  EXPECT_EQ(own.data()["data"]["blocks"]["value"], "[\"Bert\"]");
  EXPECT_EQ(own.data()["data"]["blocks"]["permission"], "Private");
}

TEST_F(BackendTest, AWriteChangesOnlyTheCallersOwnUserData) {
  Api anna = player("Anna");
  anna.call("userdata/update", {{"data", {{"avatar", "01.png"}}}, {"permission", "Public"}});
  Api bert = player("Bert");
  // An account id in an update is ignored, not refused: the write succeeds, but it goes to Bert,
  // whose session sent it.
  ASSERT_EQ(bert.call("userdata/update", {{"accountId", anna.accountId}, {"data", {{"avatar", "08.png"}}}}).status,
            200);
  EXPECT_EQ(anna.call("userdata/get").data()["data"]["avatar"]["value"], "01.png");
  EXPECT_EQ(bert.call("userdata/get").data()["data"]["avatar"]["value"], "08.png");
}

TEST_F(BackendTest, UserDataValuesAreStoredVerbatimUpToTheirLimit) {
  Api api = player();
  // Quotes, a backslash and a euro sign would show any slip in SQL, JSON or UTF-8 handling, and
  // the 4096 letters after them show that long values are not cut.
  const std::string tricky = "'; DELETE FROM user_data; -- \"\\ \xE2\x82\xAC " + std::string(4096, 'q');
  ASSERT_EQ(api.call("userdata/update", {{"data", {{"S_01", tricky}}}}).status, 200);
  EXPECT_EQ(api.call("userdata/get").data()["data"]["S_01"]["value"], tricky);
  // The limit lies exactly between these two calls: 10,001 characters are refused and 10,000
  // stored.
  EXPECT_EQ(api.call("userdata/update", {{"data", {{"S_02", std::string(10001, 'x')}}}}).code(), kInvalidParams);
  EXPECT_EQ(api.call("userdata/update", {{"data", {{"S_02", std::string(10000, 'x')}}}}).status, 200);
  EXPECT_EQ(api.call("userdata/update", {{"data", {{"bad key!", "x"}}}}).code(), kInvalidParams);
  // A null value deletes the key, so it is missing afterwards and not present with an empty value.
  ASSERT_EQ(api.call("userdata/update", {{"data", {{"S_01", nullptr}}}}).status, 200);
  EXPECT_FALSE(api.call("userdata/get").data()["data"].contains("S_01"));
}

// --- Statistics, leaderboards, match reports ----------------------------------

class Results : public BackendTest {
 protected:
  // The order is fixed. The crypto library must be ready before a key is generated, and relay.pub
  // must be written before the base class starts the server, which is given its path as an
  // argument. The temporary stream closes the file at the end of its statement.
  void SetUp() override {
    ASSERT_TRUE(backend::initialiseCrypto());
    relay = platform::tickets::KeyPair::generate();
    std::ofstream(storage.folder / "relay.pub") << platform::tickets::toHex(relay.publicKey) << "\n";
    BackendTest::SetUp();
  }
  std::vector<std::string> serverArguments() override {
    return {"--relay-key", (storage.folder / "relay.pub").string()};
  }

  // Plays the relay: it signs the exact bytes of the dumped report and sends that same text as a
  // string. Sent as a JSON object it could be written out differently on the way, and the
  // signature would no longer match.
  Json signedReport(const platform::tickets::KeyPair& key, const std::string& matchId, const Json& players) {
    const std::string report = Json{{"matchId", matchId}, {"players", players}}.dump();
    std::string signature(crypto_sign_BYTES, '\0');
    // The length pointer may be null because a detached signature has the fixed size
    // crypto_sign_BYTES, which the buffer already has.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(report.data()), report.size(), key.secretKey.data());
    return {{"report", report}, {"signature", backend::toBase64Url(signature)}};
  }

  // Returns -1 when the player has no entry of that name. This keeps "nothing was ever booked"
  // apart from a booked value of 0, and several tests rely on the difference.
  std::int64_t statistic(Api& api, const std::string& name) {
    const Answer answer = api.call("statistics/get");
    for (const auto& entry : answer.data()["statistics"])
      if (entry["name"] == name) return entry["value"];
    return -1;
  }

  platform::tickets::KeyPair relay;
};

TEST_F(Results, ASignedMatchReportIsBookedOnce) {
  Api anna = player("Anna");
  Api bert = player("Bert");
  Api relayClient(server.port());
  const Json players = {{{"accountId", anna.accountId}, {"result", "win"}, {"points", 2}},
                        {{"accountId", bert.accountId}, {"result", "loss"}, {"points", 0}}};
  const Json report = signedReport(relay, "match-1", players);
  const Answer booked = relayClient.call("match/report", report);
  ASSERT_EQ(booked.status, 200) << booked.body;
  EXPECT_TRUE(booked.data()["booked"]);
  // The same signed text is accepted again as a request but changes nothing, so a relay can repeat
  // a report whose answer it lost.
  EXPECT_FALSE(relayClient.call("match/report", report).data()["booked"]);  // replayed: not again
  // A win adds its points to "wins", here 2 for a single match, whereas Bert's loss without points
  // adds 1 to "losses".
  EXPECT_EQ(statistic(anna, "wins"), 2);
  EXPECT_EQ(statistic(anna, "PointsWeekly"), 2);
  EXPECT_EQ(statistic(anna, "PointsMonthly"), 2);
  EXPECT_EQ(statistic(anna, "PointsAlltime"), 2);
  EXPECT_EQ(statistic(anna, "losses"), 0);
  EXPECT_EQ(statistic(bert, "losses"), 1);
  EXPECT_EQ(statistic(bert, "wins"), 0);
}

TEST_F(Results, AReportNamingOneAccountInBothSeatsBooksNothing) {
  Api anna = player("Anna");
  Api relayClient(server.port());
  const Json players = {{{"accountId", anna.accountId}, {"result", "win"}, {"points", 2}},
                        {{"accountId", anna.accountId}, {"result", "win"}, {"points", 2}}};
  // The signature is genuine, so the refusal is about the content, and it must come before either
  // seat is booked: -1 below shows that not even the first was.
  EXPECT_EQ(relayClient.call("match/report", signedReport(relay, "match-twice", players)).code(), kInvalidParams);
  EXPECT_EQ(statistic(anna, "wins"), -1);
}

TEST_F(Results, WeeklyAndMonthlyPointsStartAgainInANewPeriod) {
  Api anna = player("Anna");
  Api relayClient(server.port());
  const Json win = {{{"accountId", anna.accountId}, {"result", "win"}, {"points", 3}}};
  ASSERT_TRUE(relayClient.call("match/report", signedReport(relay, "week-1", win)).data()["booked"]);
  // As if those points had been booked in the week and the month before.
  storage.execute("UPDATE statistics SET period = period - 1 WHERE name IN ('PointsWeekly', 'PointsMonthly')");
  // The stored 3 points belong to an older period and are read as 0, without any new report having
  // reset them. The weekly leaderboard leaves such rows out.
  EXPECT_EQ(statistic(anna, "PointsWeekly"), 0);
  EXPECT_EQ(statistic(anna, "PointsMonthly"), 0);
  EXPECT_EQ(statistic(anna, "PointsAlltime"), 3);
  EXPECT_EQ(anna.call("leaderboard/get", {{"statistic", "PointsWeekly"}}).data()["entries"].size(), 0u);
  ASSERT_TRUE(relayClient.call("match/report", signedReport(relay, "week-2", win)).data()["booked"]);
  // The new win replaces the outdated weekly and monthly values, giving 3, but is added to the
  // all-time value, giving 3 + 3 = 6.
  EXPECT_EQ(statistic(anna, "PointsWeekly"), 3);  // the new week starts from this game
  EXPECT_EQ(statistic(anna, "PointsMonthly"), 3);
  EXPECT_EQ(statistic(anna, "PointsAlltime"), 6);
  EXPECT_EQ(statistic(anna, "wins"), 6);
}

TEST_F(Results, AForgedOrAlteredReportBooksNothing) {
  Api anna = player("Anna");
  Api relayClient(server.port());
  const Json players = {{{"accountId", anna.accountId}, {"result", "win"}, {"points", 64}}};
  // Correct in form and correctly signed, but with a key the server was not given.
  const Json forged = signedReport(platform::tickets::KeyPair::generate(), "match-forged", players);
  EXPECT_EQ(relayClient.call("match/report", forged).code(), kReportRejected);
  // The text is changed after signing: its first "64" becomes "63" while the signature stays as it
  // was, so a single digit is enough to have it rejected.
  Json altered = signedReport(relay, "match-altered", players);
  altered["report"] =
      altered["report"].get<std::string>().replace(altered["report"].get<std::string>().find("64"), 2, "63");
  EXPECT_EQ(relayClient.call("match/report", altered).code(), kReportRejected);
  // "!!" is not base64url, so this signature fails at decoding; it gets the same code as one that
  // does not verify.
  EXPECT_EQ(relayClient.call("match/report", {{"report", "{}"}, {"signature", "!!"}}).code(), kReportRejected);
  EXPECT_EQ(statistic(anna, "wins"), -1);
}

TEST_F(Results, AClientsOwnBookingIsAnsweredFromTheBookedValues) {
  Api anna = player("Anna");
  const Answer answer =
      anna.call("statistics/update",
                {{"statistics", {{{"name", "wins"}, {"value", 1000}}, {{"name", "PointsWeekly"}, {"value", 1000}}}}});
  ASSERT_EQ(answer.status, 200);
  // The request is answered with 200 so that a client sending its own results can carry on, but
  // nothing is booked: only signed reports change these values.
  EXPECT_FALSE(answer.data()["booked"]);
  EXPECT_EQ(statistic(anna, "wins"), -1);
  EXPECT_EQ(anna.call("statistics/update", {{"statistics", {{{"name", "made_up"}, {"value", 1}}}}}).code(),
            kInvalidParams);
  // 1LL << 40 is over a million million, beyond what the server takes as a value, although it
  // discards accepted ones anyway.
  EXPECT_EQ(anna.call("statistics/update", {{"statistics", {{{"name", "wins"}, {"value", 1LL << 40}}}}}).code(),
            kInvalidParams);
}

TEST_F(Results, LeaderboardsListPositionsNamesAndAvatars) {
  std::vector<Api> players;
  // Player i gets picture 0(i+1).png here and i + 1 points below, so a row of the leaderboard
  // shows at once whether its name, picture and value belong together.
  for (int i = 0; i < 4; ++i) {
    players.push_back(player(platform::concat("Player ", i)));
    players.back().call("account/avatar", {{"avatarUrl", platform::concat("0", i + 1, ".png")}});
  }
  Api relayClient(server.port());
  for (int i = 0; i < 4; ++i)
    relayClient.call("match/report",
                     signedReport(relay, platform::concat("m", i),
                                  {{{"accountId", players[i].accountId}, {"result", "win"}, {"points", i + 1}}}));
  // Positions count from zero and the best comes first. Player 3 with 4 points is at 0, so a page
  // from 1 with two rows holds Player 2 with 3 points and Player 1 with 2.
  const Answer page = players[0].call("leaderboard/get", {{"statistic", "PointsWeekly"}, {"start", 1}, {"count", 2}});
  ASSERT_EQ(page.status, 200) << page.body;
  const Json& entries = page.data()["entries"];
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["position"], 1);
  EXPECT_EQ(entries[0]["displayName"], "Player 2");
  EXPECT_EQ(entries[0]["avatarUrl"], "03.png");
  EXPECT_EQ(entries[0]["value"], 3);
  EXPECT_EQ(entries[1]["displayName"], "Player 1");
  // Four rows come back although 100 were asked for: a count above the number of players is fine,
  // but 101 is over the limit and is refused, not cut down.
  EXPECT_EQ(players[0].call("leaderboard/get", {{"statistic", "wins"}, {"count", 100}}).data()["entries"].size(), 4u);
  EXPECT_EQ(players[0].call("leaderboard/get", {{"statistic", "wins"}, {"count", 101}}).code(), kInvalidParams);
  EXPECT_EQ(players[0].call("leaderboard/get", {{"statistic", "secret"}}).code(), kInvalidParams);
}

// --- Friends ------------------------------------------------------------------

TEST_F(BackendTest, FriendsAreAddedTaggedListedAndRemoved) {
  Api anna = player("Anna");
  Api bert = player("Bert");
  Api cleo = player("Cleo");
  cleo.call("account/avatar", {{"avatarUrl", "05.png"}});
  ASSERT_EQ(anna.call("friends/add", {{"displayName", "bert"}}).status, 200);
  ASSERT_EQ(anna.call("friends/add", {{"accountId", cleo.accountId}}).status, 200);
  // Bert was added as "bert" before, so this shows that friends are compared by account and not by
  // the spelling used.
  EXPECT_EQ(anna.call("friends/add", {{"displayName", "Bert"}}).code(), kAlreadyFriends);
  EXPECT_EQ(anna.call("friends/add", {{"displayName", "Nobody"}}).code(), kAccountNotFound);
  // A player cannot be their own friend.
  EXPECT_EQ(anna.call("friends/add", {{"accountId", anna.accountId}}).code(), kInvalidParams);
  ASSERT_EQ(anna.call("friends/tags", {{"accountId", cleo.accountId}, {"tags", {"blocked"}}}).status, 200);
  const Json friends = anna.call("friends/list").data()["friends"];
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0]["displayName"], "Bert");
  EXPECT_EQ(friends[1]["avatarUrl"], "05.png");
  EXPECT_EQ(friends[1]["tags"], Json::array({"blocked"}));
  EXPECT_EQ(bert.call("friends/list").data()["friends"].size(), 0u);  // friendship is one-sided
  ASSERT_EQ(anna.call("friends/remove", {{"accountId", bert.accountId}}).status, 200);
  EXPECT_EQ(anna.call("friends/remove", {{"accountId", bert.accountId}}).code(), kAccountNotFound);
  // Tags belong to an entry of the list, so they cannot be set once Bert has been removed.
  EXPECT_EQ(anna.call("friends/tags", {{"accountId", bert.accountId}, {"tags", {""}}}).code(), kAccountNotFound);
  EXPECT_EQ(anna.call("friends/list").data()["friends"].size(), 1u);
}

TEST_F(BackendTest, TheFriendListHoldsAtMostAHundred) {
  Api anna = player("Anna");
  for (int i = 0; i < 100; ++i) {
    Api other = player();
    // The loop index is printed because a limit that strikes too early would show up as a failure
    // at some i below 100.
    ASSERT_EQ(anna.call("friends/add", {{"accountId", other.accountId}}).status, 200) << i;
  }
  Api one_more = player();
  const Answer full = anna.call("friends/add", {{"accountId", one_more.accountId}});
  EXPECT_EQ(full.code(), kInvalidParams);
  // kInvalidParams covers many faults; the detail tells the client that the full list is the
  // cause.
  EXPECT_TRUE(full.hasDetail("Friends"));
}

// Several requests at once at the last free places: every engine lets
// exactly as many in as there are places.
TEST_F(BackendTest, ConcurrentAddsAtTheFriendLimitAndTheKeyLimitNeverPassIt) {
  Api anna = player("Anna");
  // 98 friends leave two free places, and the loop below writes 99 keys to leave one.
  for (int i = 0; i < 98; ++i) ASSERT_EQ(anna.call("friends/add", {{"accountId", player().accountId}}).status, 200);
  Json keys = Json::object();
  for (int i = 0; i < 99; ++i) {
    keys["key" + std::to_string(i)] = "v";
    // Keys go out in groups of twenty: four full groups up to i = 79, then the last nineteen,
    // which the second condition sends.
    if (keys.size() == 20 || i == 98) {
      ASSERT_EQ(anna.call("userdata/update", {{"data", keys}}).status, 200);
      keys = Json::object();
    }
  }
  std::vector<std::string> others;
  // These accounts are made before the threads start, so that the competing requests are not
  // spread out by logins.
  for (int i = 0; i < 6; ++i) others.push_back(player().accountId);
  std::atomic<int> friendsAdded = 0, keysAdded = 0;
  std::vector<std::thread> requests;
  for (int i = 0; i < 6; ++i)
    requests.emplace_back([&, i] {
      Api api(server.port());
      api.token = anna.token;
      // Each thread brings a friend and a key of its own, so a failure cannot come from a
      // duplicate and must come from the limit.
      friendsAdded += api.call("friends/add", {{"accountId", others[i]}}).status == 200;
      keysAdded += api.call("userdata/update", {{"data", {{"late" + std::to_string(i), "v"}}}}).status == 200;
    });
  for (auto& request : requests) request.join();
  // Exact numbers catch both mistakes: a check that lets two requests through for one place, and
  // one that refuses requests while a place is free.
  EXPECT_EQ(friendsAdded, 2);
  EXPECT_EQ(keysAdded, 1);
  EXPECT_EQ(anna.call("friends/list").data()["friends"].size(), 100u);
}

// --- Push messages ------------------------------------------------------------

class Push : public BackendTest {
 protected:
  std::vector<std::string> serverArguments() override { return {"--push-per-minute", "3"}; }
  // The base class has to start the server first, as player() needs its port. Bert then gets a
  // push token and Anna puts him on her list: these are the two conditions for her to invite him,
  // and neither holds in the other direction.
  void SetUp() override {
    BackendTest::SetUp();
    anna = std::make_unique<Api>(player("Anna"));
    bert = std::make_unique<Api>(player("Bert"));
    ASSERT_EQ(bert->call("push/register", {{"token", "bert-device-token"}, {"platform", "android"}}).status, 200);
    ASSERT_EQ(anna->call("friends/add", {{"accountId", bert->accountId}}).status, 200);
  }
  Answer invite(Api& from, Api& to) {
    return from.call("push/send", {{"recipientId", to.accountId}, {"title", "Backgammon"}, {"text", "Play with me"}});
  }
  // Pointers, because the players can be created only once the server is running.
  std::unique_ptr<Api> anna, bert;
};

TEST_F(Push, AnInvitationReachesAWaitingLongPollWithTheServersSenderName) {
  Answer received;
  std::thread waiting([&] {
    Api poller(server.port());
    poller.token = bert->token;
    // `received` is written by this thread and read only after the join, so it needs no lock.
    received = poller.call("push/poll", {{"waitMs", 10000}});
  });
  // Gives the poll time to reach the server and wait there. Otherwise the message might already be
  // stored when the poll comes, and nothing would have been woken.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const auto sent = std::chrono::steady_clock::now();
  ASSERT_EQ(invite(*anna, *bert).status, 200);
  waiting.join();
  // Far below the poll's ten seconds, so the message itself must have ended the wait and not the
  // timeout.
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(3));
  ASSERT_EQ(received.status, 200) << received.body;
  const Json& messages = received.data()["messages"];
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["senderId"], anna->accountId);
  EXPECT_EQ(messages[0]["senderName"], "Anna");
  EXPECT_EQ(messages[0]["title"], "Backgammon");
  // The server adds ": " and the sender's display name to the text, so the name does not depend on
  // what the client sent.
  EXPECT_EQ(messages[0]["body"], "Play with me: Anna");
  // Kept until acknowledged, then gone.
  EXPECT_EQ(bert->call("push/poll").data()["messages"].size(), 1u);
  // The acknowledgement is handled before the answer is put together, so the same call already
  // returns an empty list.
  EXPECT_EQ(bert->call("push/poll", {{"ack", {messages[0]["id"]}}}).data()["messages"].size(), 0u);
}

// Two workers only: parked long-polls must hold none of them.
class PushOnTwoWorkers : public Push {
 protected:
  // This list replaces that of Push, so the limit per minute has to be repeated.
  std::vector<std::string> serverArguments() override { return {"--push-per-minute", "3", "--workers", "2"}; }
};

TEST_F(PushOnTwoWorkers, ManyParkedLongPollsLeaveTheWorkersFreeAndAllGetTheInvitation) {
  // Twelve polls for two workers. If a parked poll kept its worker, both would be taken and the
  // next request would wait up to twenty seconds.
  std::vector<Answer> received(12);
  std::vector<std::thread> polls;
  for (std::size_t i = 0; i < received.size(); ++i)
    polls.emplace_back([&, i] {
      Api poller(server.port());
      poller.token = bert->token;
      received[i] = poller.call("push/poll", {{"waitMs", 20000}});
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(anna->call("friends/list").status, 200) << "a request waited behind the parked polls";
  ASSERT_EQ(invite(*anna, *bert).status, 200);
  for (auto& poll : polls) poll.join();
  for (const Answer& answer : received) {
    ASSERT_EQ(answer.status, 200) << answer.body;
    // One message goes to twelve waiting polls of the same player. None acknowledges it, so none
    // takes it away from the others.
    EXPECT_EQ(answer.data()["messages"].size(), 1u) << answer.body;
  }
}

TEST_F(Push, OnlyFriendsWithAPushDeviceCanBeInvited) {
  Api cleo = player("Cleo");
  // What counts is the sender's list: Cleo cannot invite Bert because she has not added him.
  EXPECT_EQ(invite(cleo, *bert).code(), kPushNotEnabled);  // Bert is not on Cleo's list
  ASSERT_EQ(bert->call("friends/add", {{"accountId", anna->accountId}}).status, 200);
  // Friendship is in place now, so the missing token is the only reason left.
  EXPECT_EQ(invite(*bert, *anna).code(), kPushNotEnabled);  // Anna has no push token
  Json unknown = {{"recipientId", "0000000000000000"}, {"title", "t"}, {"text", "x"}};
  EXPECT_EQ(anna->call("push/send", unknown).code(), kAccountNotFound);
  EXPECT_EQ(bert->call("push/poll").data()["messages"].size(), 0u);
}

TEST_F(Push, ABlockedSenderReachesNobody) {
  // Bert has to add Anna before he can tag her, since a tag is attached to a friend entry.
  bert->call("friends/add", {{"accountId", anna->accountId}});
  ASSERT_EQ(bert->call("friends/tags", {{"accountId", anna->accountId}, {"tags", {"blocked"}}}).status, 200);
  EXPECT_EQ(invite(*anna, *bert).code(), kBlockedByRecipient);
  // Clears the tag again, so that the next refusal can come only from the list stored under
  // "blocks".
  bert->call("friends/tags", {{"accountId", anna->accountId}, {"tags", {""}}});
  ASSERT_EQ(bert->call("userdata/update", {{"data", {{"blocks", "[\"Anna\"]"}}}, {"permission", "Public"}}).status,
            200);
  EXPECT_EQ(invite(*anna, *bert).code(), kBlockedByRecipient);
  EXPECT_EQ(bert->call("push/poll").data()["messages"].size(), 0u);
}

TEST_F(Push, ABlockedNameInAnyLetterCaseStopsTheSender) {
  // Names written before their players exist are matched by name at sending, ignoring letter case.
  ASSERT_EQ(bert->call("userdata/update", {{"data", {{"blocks", "[\"cleo\", \"DORA\"]"}}}}).status, 200);
  for (const char* name : {"Cleo", "dora"}) {
    Api sender = player(name);
    ASSERT_EQ(sender.call("friends/add", {{"accountId", bert->accountId}}).status, 200);
    EXPECT_EQ(invite(sender, *bert).code(), kBlockedByRecipient) << name;
  }
  // A control: the list must stop the named players and nobody else.
  EXPECT_EQ(invite(*anna, *bert).status, 200) << "a name not on the list still reaches the player";
}

TEST_F(Push, MessagesToOnePlayerAreLimitedOverAllSenders) {
  // Per sender 3 a minute (the fixture), per recipient 20: seven senders of three each.
  int delivered = 0, refused = 0;
  for (int i = 0; i < 7; ++i) {
    Api sender = player("Sender" + std::to_string(i));
    ASSERT_EQ(sender.call("friends/add", {{"accountId", bert->accountId}}).status, 200);
    for (int j = 0; j < 3; ++j) {
      // No sender goes over their own three, so a refusal here can come only from the recipient's
      // limit: 7 * 3 = 21 messages against 20.
      const int code = invite(sender, *bert).code();
      delivered += code == 0;
      refused += code == kTooManyRequests;
    }
  }
  EXPECT_EQ(delivered, 20);
  EXPECT_EQ(refused, 1);
}

TEST_F(Push, TextsThatTurnTheTextDirectionAreRefused) {
  // The characters are a right-to-left override, an isolate, a right-to-left mark and the Arabic
  // letter mark. They are invisible but could reorder the shown text, including the sender's name
  // that the server appends.
  for (const char* text : {"Play \u202Ewith me", "Play \u2066me", "\u200Fhello", "x\u061Cy"}) {
    const Json body = Json::parse(std::string("{\"text\":\"") + text + "\"}");
    // Four texts are tried with three messages a minute allowed, and the fourth still gets
    // kInvalidParams: a refused text uses up nothing.
    EXPECT_EQ(
        anna->call("push/send", {{"recipientId", bert->accountId}, {"title", "t"}, {"text", body["text"]}}).code(),
        kInvalidParams)
        << text;
  }
  EXPECT_EQ(bert->call("push/poll").data()["messages"].size(), 0u);
}

TEST_F(Push, ABlockByNameHoldsWhenTheBlockedPlayerRenames) {
  const Json blockAnna = {{"data", {{"blocks", "[\"Anna\"]"}}}, {"permission", "Public"}};
  ASSERT_EQ(bert->call("userdata/update", blockAnna).status, 200);
  // Anna is blocked by name and then gives that name up. The block must have been tied to her
  // account when the list was written, or renaming would shake it off.
  ASSERT_EQ(anna->call("account/display-name", {{"displayName", "Hanna"}}).status, 200);
  EXPECT_EQ(invite(*anna, *bert).code(), kBlockedByRecipient);
  // Writing the list again with the old name keeps the block; without it the block goes.
  const Json again = {{"data", {{"blocks", "[\"Anna\", \"Nobody\"]"}}}, {"permission", "Public"}};
  // Nobody is called "Anna" at this moment, so a fresh lookup of the name would find no account;
  // the earlier match has to be carried over to the new list.
  ASSERT_EQ(bert->call("userdata/update", again).status, 200);
  EXPECT_EQ(invite(*anna, *bert).code(), kBlockedByRecipient);
  ASSERT_EQ(bert->call("userdata/update", {{"data", {{"blocks", "[]"}}}, {"permission", "Public"}}).status, 200);
  EXPECT_EQ(invite(*anna, *bert).status, 200);
}

TEST_F(Push, MessagesAreLimitedPerSenderAndCannotForgeTheName) {
  // With the server's suffix this would read "Hi: Cleo: Anna", which looks like a message from
  // Cleo, so a text that ends in such a name is refused.
  EXPECT_EQ(anna->call("push/send", {{"recipientId", bert->accountId}, {"title", "t"}, {"text", "Hi: Cleo"}}).code(),
            kInvalidParams);
  // Three pass although a refused message came before them, so that one was not counted; the
  // fourth is over the limit and is not delivered.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(invite(*anna, *bert).status, 200);
  EXPECT_EQ(invite(*anna, *bert).code(), kTooManyRequests);
  EXPECT_EQ(bert->call("push/poll").data()["messages"].size(), 3u);
}

// --- Malformed requests -------------------------------------------------------

struct Malformed {
  const char* name;
  friend void PrintTo(const Malformed& c, std::ostream* out) { *out << c.name; }
  std::string path;
  // Sent byte for byte, since many of these bodies are not valid JSON and could not be built as a
  // Json value.
  std::string body;
};

class MalformedRequests : public BackendTest, public ::testing::WithParamInterface<Malformed> {};

TEST_F(BackendTest, ABodyNestedEightDeepIsReadAndNineDeepIsRefusedUnread) {
  Api api = player("Anna");
  // Eight levels: read, and refused only for its content (keys are texts).
  const Answer eight = api.raw("/v1/userdata/get", "{\"keys\":[[[[[[[1]]]]]]]}", api.token);
  // The object is the first level and the seven lists make eight. The error must be about the
  // content, so its message may not mention nesting.
  EXPECT_EQ(eight.code(), kInvalidParams);
  EXPECT_EQ(eight.body["error"]["message"].get<std::string>().find("nests"), std::string::npos) << eight.body;
  const Answer nine = api.raw("/v1/userdata/get", "{\"keys\":[[[[[[[[1]]]]]]]]}", api.token);
  // One more list makes nine levels, and now the depth itself is the reason given.
  EXPECT_NE(nine.body["error"]["message"].get<std::string>().find("nests too deeply"), std::string::npos) << nine.body;
}

TEST_P(MalformedRequests, GetAClientErrorWithACode) {
  Api api = player("Anna");
  const Malformed& m = GetParam();
  // Sent with a valid session, so that the refusal concerns the request and not a missing login.
  const Answer answer = api.raw(m.path, m.body, api.token);
  EXPECT_GE(answer.status, 400) << answer.body;
  EXPECT_LT(answer.status, 500) << answer.body;
  // Even a body that cannot be parsed must be answered in the usual error form, with a code the
  // client can read.
  EXPECT_GT(answer.code(), 0) << answer.body;
  EXPECT_EQ(api.call("friends/list").status, 200);  // and the server goes on
}

// The two bad encodings are a lead byte without its continuation byte and an overlong form of "/".
// Of the two numbers, 1e300 fits no integer, and 18446744073709551615 is 2^64 - 1, too large for a
// signed 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    Bodies, MalformedRequests,
    ::testing::Values(
        Malformed{"NotJson", "/v1/friends/add", "{not json"}, Malformed{"Array", "/v1/friends/add", "[1,2]"},
        Malformed{"BadUtf8", "/v1/account/display-name", "{\"displayName\":\"ab\xC3\x28zz\"}"},
        Malformed{"Overlong", "/v1/account/display-name", "{\"displayName\":\"\xC0\xAF\xC0\xAFxy\"}"},
        Malformed{"DeepNesting", "/v1/userdata/update", std::string(5000, '[') + std::string(5000, ']')},
        Malformed{"TooLarge", "/v1/userdata/update", "{\"data\":{\"a\":\"" + std::string(70000, 'x') + "\"}}"},
        Malformed{"WrongType", "/v1/account/display-name", "{\"displayName\":12345}"},
        Malformed{"NumberOutOfRange", "/v1/leaderboard/get", "{\"statistic\":\"wins\",\"count\":1e300}"},
        Malformed{"HugeInteger", "/v1/leaderboard/get", "{\"statistic\":\"wins\",\"start\":18446744073709551615}"},
        Malformed{"UnknownPath", "/v1/admin/delete-everyone", "{}"},
        Malformed{"NullData", "/v1/userdata/update", "{\"data\":null}"},
        Malformed{"NineLevels", "/v1/userdata/get", "{\"keys\":[[[[[[[[1]]]]]]]]}"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Relay tickets ------------------------------------------------------------

// A server that signs with the key pair made beforehand in its key folder, as
// ./play makes it for the relay, checked as the relay checks.
class RelayTickets : public BackendTest {
 protected:
  // The pair must be in the folder before the base class starts the server, so that both sides use
  // the same keys. The checker is built anew here because the member was initialised from a pair
  // that had not been loaded yet.
  void SetUp() override {
    auto made = platform::tickets::loadOrCreateKeyPair(keyFolder().string(), platform::tickets::kTicketKeyName);
    ASSERT_TRUE(made);
    keys = *made;
    relay = platform::tickets::TicketChecker(keys.publicKey);
    BackendTest::SetUp();
  }
  std::vector<std::string> serverArguments() override { return {"--ticket-keys", keyFolder().string()}; }
  std::filesystem::path keyFolder() const { return storage.folder / "keys"; }

  platform::tickets::KeyPair keys;
  platform::tickets::TicketChecker relay{keys.publicKey};  // made again in SetUp with the pair's key
};

TEST_F(RelayTickets, ALoginTicketIsLetInByTheRelayOnceUnderTheDisplayName) {
  Api anna(server.port());
  const Answer first = anna.loginDevice("device-anna-tickets");
  ASSERT_EQ(first.status, 200);
  EXPECT_EQ(first.data()["ticket"], "");  // no display name yet: nothing to show in rooms
  EXPECT_EQ(anna.call("account/ticket").code(), kInvalidDisplayName);
  ASSERT_EQ(anna.call("account/display-name", {{"displayName", "Anna"}}).status, 200);

  // Logging in again, now that a display name exists, is what yields a ticket; the first login's
  // answer stays without one.
  const Answer login = anna.loginDevice("device-anna-tickets");
  ASSERT_EQ(login.status, 200);
  const std::string ticket = login.data()["ticket"];
  const std::int64_t now = platform::tickets::unixNow();
  std::string reason;
  // accept returns what the ticket says, or nothing with the cause in `reason`. It also remembers
  // the ticket, which is why the second try below fails with the same time and key.
  auto who = relay.accept(ticket, now, &reason);
  ASSERT_TRUE(who) << reason;
  EXPECT_EQ(who->accountId, anna.accountId);
  EXPECT_EQ(who->displayName, "Anna");
  EXPECT_EQ(who->expiresAt, login.data()["ticketExpires"].get<std::int64_t>());
  EXPECT_GT(who->expiresAt, now);
  // A ticket lives for 600 seconds; five more are allowed for the clock moving on between the
  // steps.
  EXPECT_LE(who->expiresAt, now + 600 + 5);
  EXPECT_FALSE(relay.accept(ticket, now, &reason));
  EXPECT_EQ(reason, "the ticket has been used before");

  // A renewed ticket is a new one; it no longer checks once it has expired.
  const Answer renewed = anna.call("account/ticket");
  ASSERT_EQ(renewed.status, 200);
  const std::string fresh = renewed.data()["ticket"];
  EXPECT_NE(fresh, ticket);
  // A checker that has seen no ticket yet, so a refusal cannot be due to earlier use. The time
  // given is the expiry second itself, which already counts as expired.
  platform::tickets::TicketChecker laterRelay(keys.publicKey);
  EXPECT_FALSE(laterRelay.accept(fresh, renewed.data()["ticketExpires"].get<std::int64_t>(), &reason));
  EXPECT_EQ(reason, "the ticket has expired");
  // The refusal came from another checker, so this one has not seen the ticket and still accepts
  // it at the earlier time.
  EXPECT_TRUE(relay.accept(fresh, now, &reason)) << reason;
}

TEST_F(RelayTickets, TheServerKeepsTheKeyPairItFindsAndForgedTicketsAreRefused) {
  // Read after the server has started: it must have used the pair it found and not written a new
  // one over it.
  EXPECT_EQ(platform::tickets::readPublicKey((keyFolder() / "ticket_signing.pub").string()), keys.publicKey);
  Api anna = player("Anna");
  const std::string ticket = anna.call("account/ticket").data()["ticket"];
  const std::int64_t now = platform::tickets::unixNow();
  const auto otherKeys = platform::tickets::KeyPair::generate();
  std::string reason;
  // Anna's account under a key that is not the backend's, and the backend's
  // ticket at a relay that trusts another key.
  EXPECT_FALSE(
      relay.accept(platform::tickets::sign({anna.accountId, "Anna", now + 60}, otherKeys.secretKey), now, &reason));
  EXPECT_EQ(reason, "the ticket's signature does not check");
  platform::tickets::TicketChecker stranger(otherKeys.publicKey);
  EXPECT_FALSE(stranger.accept(ticket, now, &reason));
  EXPECT_EQ(reason, "the ticket's signature does not check");
  // The same ticket passes at the relay that holds the right key, so the two refusals were about
  // keys and not about a damaged or expired ticket.
  EXPECT_TRUE(relay.accept(ticket, now, &reason)) << reason;
}

TEST_F(BackendTest, WithoutATicketKeyFolderThePairIsMadeInTheDataFolderWithAnOwnerOnlySecret) {
  const auto secret = storage.folder / "ticket_signing.key";
  ASSERT_TRUE(std::filesystem::exists(secret));
  const auto mode = std::filesystem::status(secret).permissions();
  // The mask keeps the six bits of group and others; only if none of them is set is the secret
  // closed to everyone but its owner.
  EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  auto publicKey = platform::tickets::readPublicKey((storage.folder / "ticket_signing.pub").string());
  ASSERT_TRUE(publicKey);
  Api anna = player("Anna");
  platform::tickets::TicketChecker relay(*publicKey);
  std::string reason;
  // Checks that the two files belong together: a ticket signed with the secret must verify with
  // the public key from the folder.
  EXPECT_TRUE(relay.accept(anna.call("account/ticket").data()["ticket"], platform::tickets::unixNow(), &reason))
      << reason;
}

// Written without the BackendTest fixture, because here a failed start is the expected result.
TEST(BackendTicketKeys, AServerWhoseTicketKeysDoNotReadDoesNotStart) {
  Storage storage;
  std::filesystem::create_directories(storage.folder / "keys");
  std::ofstream(storage.folder / "keys" / "ticket_signing.pub") << "not a key\n";
  BackendProcess server;
  EXPECT_FALSE(server.start(storage, {"--ticket-keys", (storage.folder / "keys").string()}));
  // A new secret beside the unreadable public file would mean that the server had quietly made a
  // pair of its own, whose tickets a relay with the old key would refuse.
  EXPECT_FALSE(std::filesystem::exists(storage.folder / "keys" / "ticket_signing.key"));
}

}  // namespace
