// The login at start and its answers: the stored user name and password or
// the device, the checks of the answer, the failure codes with their alerts,
// and the pauses between attempts while no backend answers.
#include "config/debug.h"
#include "online/backend_manager.h"
#include "platform/store/settings_store.h"
#include "shell/localization/localization_manager.h"
#include "shell/settings/prefs.h"

namespace {

using Json = BackendManager::Json;

// The key is looked for first because operator[] on a const JSON object must not be used with a
// missing key.
bool isText(const Json& object, const char* key) { return object.contains(key) && object[key].is_string(); }

// Relies on LoginAnswerReadable having checked that each user-data entry is an object with a text
// "value"; a missing key gives the empty text.
std::string userValue(const Json& userData, const char* key) {
  if (!userData.contains(key)) return {};
  return userData[key]["value"].get<std::string>();
}

}  // namespace

// Has to pass before OnLoginOK reads the answer, because the JSON getters throw on a value of the
// wrong type. Only accountId is required. The other fields may be absent, but one that is present
// with the wrong type, null included, rejects the whole answer.
bool BackendManager::LoginAnswerReadable(const Json& answer) {
  if (!answer.is_object() || !isText(answer, "accountId") || answer["accountId"].get_ref<const std::string&>().empty())
    return false;
  if (answer.contains("profile")) {
    const Json& profile = answer["profile"];
    if (!profile.is_object() || (profile.contains("displayName") && !profile["displayName"].is_string()) ||
        (profile.contains("avatarUrl") && !profile["avatarUrl"].is_string()))
      return false;
  }
  if (answer.contains("accountInfo")) {
    const Json& info = answer["accountInfo"];
    if (!info.is_object() || (info.contains("username") && !info["username"].is_string()) ||
        (info.contains("email") && !info["email"].is_string()))
      return false;
  }
  if (answer.contains("statistics") && !answer["statistics"].is_array()) return false;
  if (answer.contains("userData")) {
    if (!answer["userData"].is_object()) return false;
    for (const auto& [key, entry] : answer["userData"].items())
      if (!entry.is_object() || !isText(entry, "value")) return false;
  }
  if (answer.contains("ticket") && !answer["ticket"].is_string()) return false;
  // A fractional number is rejected too, since the expiry is compared as whole seconds.
  if (answer.contains("ticketExpires") && !answer["ticketExpires"].is_number_integer()) return false;
  return true;
}

// Reached from update(), for the first login of the run and for each retry, so a retry reads the
// stored user name afresh.
void BackendManager::LoginToBackend() {
  Debug::Log("BackendManager: login");
  if (LocalizationManager* texts = LocalizationManager::Instance())
    displayname = texts->GetLocalizedValue("PLAYFAB_GUEST");
  platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>();
  const std::string username = store ? store->getString(kUsernameKey) : std::string();
  // The password lies only in the secret store, so a user name without that store cannot be used
  // and the device login takes over.
  if (!username.empty() && secrets_) {
    LoginWithStoredPassword(username);
  } else {
    LoginWithDevice();
  }
  Debug::Log("BackendManager: login sent");
}

void BackendManager::LoginWithStoredPassword(const std::string& username) {
  // Set while the secret is being read, so that update() does not start a second login meanwhile.
  // The callback clears it, and the login it then chooses sets it again.
  loginRunning_ = true;
  secrets_->read(kPasswordSecret, [this, username](std::optional<std::string> password) {
    loginRunning_ = false;
    if (password && !password->empty()) {
      Debug::Log("BackendManager: login as " + username);
      LoginWithBackendAccount(username, *password);
      // Has to follow the call, because LoginWithBackendAccount clears this flag for logins with
      // typed credentials.
      loginWithStored_ = true;
    } else {
      Debug::Log("BackendManager: no stored password (or the keyring did not answer), device login");
      LoginWithDevice();
    }
  });
}

void BackendManager::LoginWithDevice() {
  loginRunning_ = true;
  loginWithStored_ = false;
  // A device login has no caller waiting, so no earlier answer may be left to receive its result.
  loginAnswer_ = nullptr;
  client_->loginWithDevice(
      deviceID, true, [this](const Json& answer) { OnLoginOK(answer); },
      [this](const Error& error) { OnLoginFailure(error); });
  // A custom-id login: the menu need not wait for its answer.
  loginOK = true;
}

void BackendManager::LoginWithBackendAccount(const std::string& username, const std::string& password,
                                             LoginAnswer answered) {
  loginRunning_ = true;
  loginWithStored_ = false;
  // Taken before the move below, after which answered can no longer be tested. The stored-password
  // login passes no answer, so its credentials are not written again.
  const bool keep = answered != nullptr;
  loginAnswer_ = std::move(answered);
  client_->loginWithUsername(
      username, password,
      [this, keep, username, password](const Json& answer) {
        // The account screen's credentials are stored once the backend has accepted them.
        if (keep && LoginAnswerReadable(answer)) StoreCredentials(username, password);
        // Runs for an unreadable answer as well; OnLoginOK makes the check again and turns it into
        // a failure.
        OnLoginOK(answer);
      },
      [this](const Error& error) { OnLoginFailure(error); });
}

// The two halves are saved separately. If the next start finds the user name but no password,
// LoginWithStoredPassword falls back to the device login.
void BackendManager::StoreCredentials(const std::string& username, const std::string& password) {
  if (platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>()) {
    store->setString(kUsernameKey, username);
    store->save();
  }
  if (secrets_) secrets_->write(kPasswordSecret, password, nullptr);
}

std::string BackendManager::StoredUsername() {
  platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>();
  return store ? store->getString(kUsernameKey) : std::string();
}

void BackendManager::IsStoredAccount(const std::string& username, std::optional<std::string> password,
                                     std::function<void(bool same)> answered) {
  if (!answered) return;
  const std::string stored = StoredUsername();
  if (stored.empty() || stored != username) {
    answered(false);
    return;
  }
  // No password means only the name is asked about. An empty one is still a password and is
  // compared like any other.
  if (!password) {
    answered(true);
    return;
  }
  if (!secrets_) {
    answered(false);
    return;
  }
  secrets_->read(kPasswordSecret, [typed = std::move(*password),
                                   answered = std::move(answered)](std::optional<std::string> storedPassword) {
    // A secret that is missing or could not be read counts as a different account.
    answered(storedPassword && *storedPassword == typed);
  });
}

void BackendManager::OnLoginOK(const Json& answer) {
  loginRunning_ = false;
  // Checked before any account field changes, so a bad answer leaves the earlier state alone. As
  // kNoAnswer it keeps the stored credentials and, while nobody is logged in, plans a retry.
  if (!LoginAnswerReadable(answer)) {
    client_->forgetCredentials();
    OnLoginFailure(Error{platform::backend::kNoAnswer, "The login answer could not be read"});
    return;
  }
  retryDue_ = false;
  retryPause_ = kFirstRetry;
  // The caller's answer is set aside until LoginContinue, since the login counts as finished only
  // after the display-name step.
  continueAnswer_ = std::exchange(loginAnswer_, nullptr);
  loginWithStored_ = false;
  const std::string accountId = answer["accountId"];
  Debug::Log("BackendManager: logged in, account " + accountId);
  // The null default tells a missing profile from one without a name: the first leaves loginDN
  // unset, the second makes it empty. LoginContinue generates a name for both.
  const Json profile = answer.value("profile", Json());
  profileName_ = profile.is_object() ? profile.value("displayName", std::string()) : std::string();
  if (profile.is_object()) {
    loginDN = profileName_;
  } else {
    loginDN.reset();
    Debug::Log("No Playerprofile !");
  }
  const Json info = answer.value("accountInfo", Json::object());
  userBackendEmail = info.value("email", std::string());
  userBackendUsername = info.value("username", std::string());
  isRegistered = !userBackendUsername.empty();
  // Must be set before RegisterForPushAndroid below, which does nothing without an account id.
  backendId = accountId;
  userDataEmail.clear();
  ticket_ = answer.value("ticket", std::string());
  ticketExpires_ = answer.value("ticketExpires", 0LL);

  CheckForAlltime();
  ReadStats(answer.value("statistics", Json::array()));
  if (answer.contains("userData")) {
    const Json& userData = answer["userData"];
    ReadOldMatches(userData);
    userDataEmail = userValue(userData, "email");
    blocked.clear();
    FillBlocked(userValue(userData, TAG_PUSHBLOCKS));
    // Text that is not a valid avatar name leaves the stored avatar unchanged. With "07.png" here
    // and "03.png" in the profile, 7 is stored and the profile's URL is set to "07.png".
    if (const auto avatar = AvatarNumber(userValue(userData, "avatar"))) {
      Prefs::backendAvatar = *avatar;
      if (platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>()) {
        store->setInt("prevs_playfabAvatar", *avatar);
        store->save();
      }
      const std::string url = userValue(userData, "avatar");
      if (!profile.is_object() || profile.value("avatarUrl", std::string()) != url) SetAvatar(url);
    }
    const std::string name = userValue(userData, "displayname");
    // The user-data name replaces only a name the profile already has; without one, a new name is
    // generated instead.
    if (loginDN && !loginDN->empty() && !name.empty()) loginDN = name;
  }
  // A push token that came before the login is registered now.
  RegisterForPushAndroid();
  // Stays last: it runs LoginContinue at once, which calls the caller and raises the ready code,
  // and their receivers may read any field set above.
  CheckBlocked();
}

// Chooses the name by its length in code points: none, or up to one, gives a generated name, and
// 25 are cut to the first 20. A fitting name is accepted directly only if it equals the profile's.
void BackendManager::LoginContinue(const std::optional<std::string>& name) {
  if (!name || CodePoints(*name) <= 1) {
    Debug::Log("Generate new name");
    SetNewDisplayName();
  } else if (CodePoints(*name) > MAX_NAMELEN) {
    SetNewDisplayName(CutName(*name));
  } else if (*name != profileName_) {
    // A user-data name the backend does not hold yet is asked of it first.
    SetNewDisplayName(*name);
  } else {
    SetDisplayName(*name);
  }
  // Emptied before the call, so the answer is given once and a login started from inside it finds
  // the member free.
  if (LoginAnswer answered = std::exchange(continueAnswer_, nullptr)) answered(nullptr);
  RaiseReady(LOGIN_READY, nullptr);
}

void BackendManager::OnLoginFailure(const Error& error) {
  loginRunning_ = false;
  Debug::Log("BackendManager: login failed: " + std::to_string(error.code) + " " + error.message);
  loginOK = true;
  // Only the stored credentials that failed are forgotten: a mistyped other account leaves them.
  const bool withStored = std::exchange(loginWithStored_, false);
  // Does nothing for a device login or typed credentials, because the flag was taken from
  // loginWithStored_ above.
  const auto forget = [this, withStored] {
    if (withStored) ForgetStoredCredentials();
  };
  // Codes without a case, kNoAnswer among them, keep the stored credentials, so the retry can use
  // them again.
  switch (error.code) {
    case platform::backend::kInvalidParams: forget(); break;
    case platform::backend::kInvalidUsernameOrPassword:
      forget();
      ShowAlert("PLAYFAB_LOGIN_INVALID", [this](int) { LoginFailure(); });
      break;
    case platform::backend::kAccountNotFound:
      forget();
      ShowAlert("PLAYFAB_USER_NOT_FOUND", [this](int) { LoginFailure(); });
      break;
    case platform::backend::kAccountDeleted:
      forget();
      ShowAlert("PLAYFAB_ACCDELETED", [this](int) { AccDeleted(); });
      break;
    default: break;
  }
  // No backend: try again later, quietly, while nobody is logged in.
  if (error.code == platform::backend::kNoAnswer && !IsLoggedIn()) {
    // The pauses run 5, 10, 20, 40, 80, 160 and then 300 seconds, as 320 is capped. Only a
    // successful login sets them back to 5. update() starts the attempt once this time has passed.
    retryAt_ = std::chrono::steady_clock::now() + retryPause_;
    Debug::Log("BackendManager: next login attempt in " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(retryPause_).count()) + " s");
    retryPause_ = std::min<std::chrono::steady_clock::duration>(retryPause_ * 2, kLongestRetry);
    retryDue_ = true;
  }
  if (LoginAnswer answered = std::exchange(loginAnswer_, nullptr)) answered(&error);
  RaiseReady(LOGIN_READY, &error);
}

// Raised from the alert's answer, in addition to the LOGIN_READY with the error that
// OnLoginFailure raises itself.
void BackendManager::LoginFailure() { RaiseReady(LOGIN_ERROR, nullptr); }

void BackendManager::AccDeleted() { ShowAlert("PLAYFAB_ACCDELETED", nullptr); }

// Removes both halves, the user name from the settings and the password from the secret store, so
// the next LoginToBackend takes the device login.
void BackendManager::ForgetStoredCredentials() {
  if (platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>()) {
    store->deleteKey(kUsernameKey);
    store->save();
  }
  if (secrets_) secrets_->remove(kPasswordSecret, nullptr);
}
