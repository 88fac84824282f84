#pragma once
// The app's one client of the backend service, a scene object of "Main" that
// lives for the whole run: the login at start (stored user name and password,
// else a device login that creates the account), the display-name step that
// ends every login, the account operations of the account screen, the push
// token registration, relay tickets, and the ready-code event through which
// every screen hears of finished requests.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/backend_ready_event.h"
#include "platform/analytics/backend_upload.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/push_service.h"
#include "platform/runtime/runtime.h"
#include "platform/secrets/secret_store.h"

class World;

class BackendManager : public platform::Behaviour {
 public:
  using Json = platform::backend::Json;
  using Error = platform::backend::BackendError;
  using Success = platform::backend::BackendClient::Success;
  using Failure = platform::backend::BackendClient::Failure;
  // The answer of one login to its caller: nullptr when it succeeded, else its error.
  using LoginAnswer = std::function<void(const Error* error)>;

  static constexpr int STATUS_OK = 0, STATUS_LOGIN = 1;
  static constexpr int MAX_NAMELEN = 20, MIN_NAMELEN = 3, MAX_EMAILLEN = 40, MIN_EMAILLEN = 8, MAX_PWLEN = 40,
                       MIN_PWLEN = 6, MAX_FRIEND = 100, MAX_MATCHES = 20;
  static constexpr const char* TAG_BLOCKED = "blocked";
  static constexpr const char* TAG_UNBLOCKED = "unblocked";
  static constexpr const char* TAG_PUSHBLOCKS = "blocks";
  // Ready codes of onBackendReady.
  static constexpr int REMOVE_PLAYER = 1, ADD_PLAYER = 2, GET_FRIENDLIST = 3, BLOCKED_PLAYER = 4, TRY_ADD_PLAYER = 5,
                       NO_INTERNET = 6, LOGIN_READY = 7, LEADERBOARD_LOADED = 7, LOGIN_ERROR = 8;
  // Settings keys.
  static constexpr const char* kDeviceIdKey = "deviceID";
  static constexpr const char* kUsernameKey = "Playfab_Username";
  static constexpr const char* kOldPasswordKey = "Playfab_Password";  // earlier versions kept it in the clear
  static constexpr const char* kPasswordSecret = "password";          // its key in the secret store
  // Pauses between login attempts while no backend answers.
  static constexpr std::chrono::seconds kFirstRetry{5}, kLongestRetry{300};

  // Finished requests, heard by every open screen (subscribe when created, unsubscribe when destroyed).
  static inline BackendReadyEvent onBackendReady;
  // Account ids of blocked players, refilled from the user data "blocks" at login.
  static inline std::vector<std::string> blocked;

  // The single manager, or nullptr when "Main" holds none.
  static BackendManager* Instance();

  // An account id is known (a login succeeded).
  bool IsLoggedIn() const { return backendId.has_value(); }
  // False while the last backend request or push poll went unanswered.
  bool HasInternet() const;
  // The account id, empty before a login succeeded.
  std::string BackendId() const { return backendId.value_or(""); }

  // --- Account operations (the login at start and the account screen).
  // Logs in by user name: ends with ready code 7 (with the error when it failed, after the alerts).
  // With an answer (the account screen's login), the credentials become the stored ones once the
  // backend has accepted them, and the answer comes just before that login's code 7.
  void LoginWithBackendAccount(const std::string& username, const std::string& password,
                               LoginAnswer answered = nullptr);
  // A login is on its way, or the one at start has not been sent yet (another one waits meanwhile).
  bool LoginRunning() const { return loginRunning_ || status == STATUS_LOGIN; }
  // The stored user name, empty when none.
  std::string StoredUsername();
  // Answers whether the user name and password are the stored credentials (without a
  // password: whether the user name is); reads the secret store, never logs.
  void IsStoredAccount(const std::string& username, std::optional<std::string> password,
                       std::function<void(bool same)> answered);
  // Adds user name, e-mail and password to the account; without network or account raises code 6.
  void RegisterUser(const std::string& username, const std::string& email, const std::string& password, Success ok,
                    Failure failed);
  // Asks the backend for a display name with the caller's answers (the caller accepts it with SetDisplayName).
  void SetNewDisplayName(const std::string& name, Success ok, Failure failed);
  // Asks for a name (a generated one when none is given), with the retries on 1058 and 1234.
  void SetNewDisplayName(std::optional<std::string> name = std::nullopt);
  // Accepts a name the backend holds: stored, logged, the login finished, the friend list reloaded.
  void SetDisplayName(const std::string& name);
  // Sets the account's avatar URL ("07.png"); both answers are ignored.
  void SetAvatar(const std::string& avatar);
  // Writes user data (default permission); without network calls failed with no error.
  void UpdateUserData(const std::map<std::string, std::string>& values, Success ok, Failure failed);
  // Deletes the account (after the account screen's confirmation); the answer tells whether it was.
  void DeleteTitleAccount(std::function<void(bool deleted)> answered = nullptr);
  // Answer of the deletion alert: 1 shows it once more.
  void DeleteAccountOK(int answer);
  // Registers the push token once both it and the account are known.
  void RegisterForPushAndroid();
  // The push service's token event (at start and whenever it renews the token).
  void OnTokenReceived(const std::string& token);
  // A relay ticket that has not been used: the login's while fresh, else a new one from the backend.
  void GetRelayTicket(std::function<void(const std::string& ticket)> ok, Failure failed);

  // A generated display name: "Player#", b in hex, m in four or more hex digits, a in decimal.
  static std::string GenerateName(int a, int b, unsigned ticks, int millisecond);
  // The first MAX_NAMELEN code points of a UTF-8 name, never cutting inside a letter.
  static std::string CutName(const std::string& name);
  // A login answer holds an account id and every other field with its right type.
  static bool LoginAnswerReadable(const Json& answer);
  // The number of code points of a UTF-8 text.
  static std::size_t CodePoints(const std::string& text);
  // The avatar number of a user-data text "nn.png" within 1..8, or none.
  static std::optional<int> AvatarNumber(const std::string& text);

  // A display name the backend holds has been accepted in this run.
  bool NameAccepted() const { return nameAccepted_; }

  // The backend client (tests drive requests of their own with it).
  platform::backend::BackendClient& Client() { return *client_; }

  std::string deviceID = "-";
  std::optional<std::string> pushToken;
  std::optional<std::string> backendId;
  std::string displayname;
  std::optional<std::string> loginDN;
  std::string userBackendEmail;
  std::string userBackendUsername;
  std::string userDataEmail;
  bool isRegistered = false;
  bool loginOK = false;
  int status = STATUS_OK;
  int wins = 0, losses = 0, ties = 0, pointsWeekly = 0, pointsMonthly = 0, pointsAlltime = 0, aktMatch = 0;
  World* W = nullptr;

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void SetDeviceID();
  void MovePasswordIntoSecretStore();
  void LoginToBackend();
  void LoginWithStoredPassword(const std::string& username);
  void LoginWithDevice();
  void OnLoginOK(const Json& answer);
  void OnLoginFailure(const Error& error);
  void LoginFailure();
  void AccDeleted();
  void LoginContinue(const std::optional<std::string>& name);
  void OnAndroidPushRegistered();
  void ForgetStoredCredentials();
  // The user name in the settings, the password in the secret store.
  void StoreCredentials(const std::string& username, const std::string& password);
  void ShowAlert(const char* key, std::function<void(int)> answer);
  void RaiseReady(int code, const Error* error);
  // Part of the friends and statistics features (their own files).
  void CheckForAlltime();
  void ReadStats(const Json& statistics);
  void ReadOldMatches(const Json& userData);
  void FillBlocked(const std::string& blocks);
  void CheckBlocked();
  void GetFriendList();

  std::unique_ptr<platform::backend::BackendClient> client_;
  std::unique_ptr<platform::analytics::BackendUpload> upload_;  // the usage-event upload's channel
  std::unique_ptr<platform::backend::PushService> push_;
  std::unique_ptr<platform::secrets::SecretStore> secrets_;
  std::string profileName_;  // the display name the backend holds
  std::string ticket_;       // the login's relay ticket while unused
  long long ticketExpires_ = 0;
  bool loginRunning_ = false;
  bool loginWithStored_ = false;  // the running login uses the stored credentials
  LoginAnswer loginAnswer_;       // the caller's answer of the running login
  LoginAnswer continueAnswer_;    // given by the display-name step of the login that succeeded
  bool pushRegistered_ = false;
  std::chrono::steady_clock::duration retryPause_ = kFirstRetry;
  std::chrono::steady_clock::time_point retryAt_{};
  bool retryDue_ = false;
  int frameHook_ = -1;
  bool nameAccepted_ = false;
};
