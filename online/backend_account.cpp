// The account operations of the account screen, the push token registration
// and relay tickets.
#include <ctime>

#include "config/debug.h"
#include "online/backend_manager.h"
#include "platform/analytics/attribution.h"
#include "platform/store/settings_store.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/settings/prefs.h"

void BackendManager::RegisterUser(const std::string& username, const std::string& email, const std::string& password,
                                  Success ok, Failure failed) {
  // In this case neither ok nor failed runs, so the caller learns of it only through the ready
  // event.
  if (!HasInternet() || !IsLoggedIn()) {
    RaiseReady(NO_INTERNET, nullptr);
    return;
  }
  Debug::Log("BackendManager: registering " + username);
  client_->addUsernamePassword(
      username, email, password,
      [this, username, email, password, ok = std::move(ok)](const Json& answer) {
        // The stored credentials of the next start.
        StoreCredentials(username, password);
        // The account fields change only once the backend has accepted the registration, so a
        // refused one leaves them as they were.
        userBackendEmail = email;
        userBackendUsername = username;
        isRegistered = true;
        if (ok) ok(answer);
      },
      std::move(failed));
}

void BackendManager::SetAvatar(const std::string& avatar) { client_->setAvatarUrl(avatar, nullptr, nullptr); }

// Only the network is checked here, not the login. Offline, failed gets a kNoAnswer error before
// this call returns, and no request is sent.
void BackendManager::UpdateUserData(const std::map<std::string, std::string>& values, Success ok, Failure failed) {
  if (!HasInternet()) {
    if (failed) failed(Error{platform::backend::kNoAnswer, "No network"});
    return;
  }
  client_->updateUserData(values, false, std::move(ok), std::move(failed));
}

void BackendManager::DeleteTitleAccount(std::function<void(bool deleted)> answered) {
  // Without an account id nothing is asked of the backend. The touch block is still lifted here,
  // as on both answers below, so that the hub does not stay locked.
  if (!backendId) {
    if (World* world = World::getInstance()) world->SetTouchBlock(false);
    if (answered) answered(false);
    return;
  }
  Debug::Log("BackendManager: deleting the account " + *backendId);
  client_->deleteOwnAccount(
      [this, answered](const Json&) {
        if (World* world = World::getInstance()) world->SetTouchBlock(false);
        // Otherwise the next start would find the stored user name and try to log in to the
        // deleted account.
        ForgetStoredCredentials();
        // The backend has dropped the sessions and device links with the account.
        client_->forgetCredentials();
        // From here IsLoggedIn() is false. Clearing the ticket keeps GetRelayTicket from handing
        // out one of the deleted account, and clearing pushRegistered_ lets a later login register
        // the token again.
        backendId.reset();
        profileName_.clear();
        ticket_.clear();
        pushRegistered_ = false;
        userBackendUsername.clear();
        userBackendEmail.clear();
        isRegistered = false;
        Prefs::backendName.clear();
        // The hub goes on as a guest until the next start makes a new account.
        if (LocalizationManager* texts = LocalizationManager::Instance())
          displayname = texts->GetLocalizedValue("PLAYFAB_GUEST");
        if (platform::KeyValueStore* store = runtime().service<platform::store::SettingsStore>()) {
          store->deleteKey("prevs_playfabName");
          store->save();
        }
        Debug::Log("BackendManager: account deleted");
        ShowAlert("PLAYFAB_ACCDELETEDTEXT", [this](int answer) { DeleteAccountOK(answer); });
        if (answered) answered(true);
      },
      [answered](const Error& error) {
        Debug::Log("BackendManager: the account was not deleted: " + error.message);
        if (World* world = World::getInstance()) world->SetTouchBlock(false);
        if (answered) answered(false);
      });
}

void BackendManager::DeleteAccountOK(int answer) {
  if (answer == 1) ShowAlert("PLAYFAB_ACCDELETEDTEXT", nullptr);
}

void BackendManager::OnTokenReceived(const std::string& token) {
  Debug::Log("BackendManager: push token received");
  pushToken = token;
  // A renewed token has to be registered even if the one before it already was.
  pushRegistered_ = false;
  RegisterForPushAndroid();
}

// Called both when a token arrives and when a login succeeds. Whichever comes first stops at the
// check below, and the second one sends the registration.
void BackendManager::RegisterForPushAndroid() {
  if (!pushToken || !backendId) {
    Debug::Log("BackendManager: push registration not ready");
    return;
  }
  // The flag is set only by the backend's success answer, so a failed registration is not held
  // back here at the next call.
  if (pushRegistered_) return;
  if (auto* attribution = runtime().service<platform::analytics::Attribution>())
    attribution->setUninstallToken(*pushToken);
  client_->registerPushToken(
      *pushToken, [this](const Json&) { OnAndroidPushRegistered(); },
      [](const Error& error) {
        // Tried again at the next login; the login itself stands.
        Debug::Log("BackendManager: push registration failed: " + error.message);
      });
}

void BackendManager::OnAndroidPushRegistered() {
  pushRegistered_ = true;
  Debug::Log("Push notifications registered successfully");
}

void BackendManager::GetRelayTicket(std::function<void(const std::string& ticket)> ok, Failure failed) {
  const long long now = static_cast<long long>(std::time(nullptr));
  // The ten seconds leave the caller time to use the ticket: at time 1000 one that expires at 1011
  // is handed out, while one that expires at 1010 is replaced.
  if (!ticket_.empty() && ticketExpires_ > now + 10) {
    std::string ticket;
    ticket.swap(ticket_);  // the relay lets each ticket in once
    if (ok) ok(ticket);
    return;
  }
  // The old ticket is too close to its end or already used. The renewed one goes straight to the
  // caller and is not kept in ticket_, so the next call asks for another.
  ticket_.clear();
  client_->renewTicket(
      [ok = std::move(ok), failed](const Json& answer) {
        const auto found = answer.find("ticket");
        // A missing, non-text or empty ticket counts as a failure, so ok never receives an empty
        // one.
        if (found == answer.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
          if (failed) failed(Error{platform::backend::kNoAnswer, "The ticket answer could not be read"});
          return;
        }
        if (ok) ok(found->get<std::string>());
      },
      failed);
}
