// The backend manager's life: creation with the device id and the push
// service, the login once per run after the texts, the retries while no
// backend answers, the alerts and the ready codes.
#include "online/backend_manager.h"

#include "config/debug.h"
#include "platform/device/device_info.h"
#include "platform/files/data_folder.h"
#include "platform/store/settings_store.h"
#include "shell/hub/world.h"
#include "shell/localization/localization_manager.h"
#include "shell/popups/popup_data.h"

namespace {

platform::Ref<BackendManager>& cachedManager() {
  static platform::Ref<BackendManager> manager;
  return manager;
}

platform::Runtime*& managerRuntime() {
  static platform::Runtime* runtime = nullptr;
  return runtime;
}

platform::KeyValueStore* settings(platform::Runtime& runtime) {
  return runtime.service<platform::store::SettingsStore>();
}

}  // namespace

BackendManager* BackendManager::Instance() {
  if (BackendManager* manager = cachedManager().get()) return manager;
  if (managerRuntime())
    cachedManager() = managerRuntime()->findFirst<BackendManager>(platform::FindScope::IncludeInactive);
  return cachedManager().get();
}

void BackendManager::awake() {
  Debug::Log("BackendManager: start");
  object().keepAcrossLoads();
  W = World::getInstance();
  cachedManager() = this;
  managerRuntime() = &runtime();
  backendId.reset();
  loginOK = false;
  client_ = std::make_unique<platform::backend::BackendClient>(platform::backend::BackendConfig{});
  // Usage events go up over this client once it is logged in (and only while the upload switch is on).
  upload_ = std::make_unique<platform::analytics::BackendUpload>(*client_);
  if (auto* uploader = runtime().service<platform::analytics::EventUploader>()) uploader->setChannel(upload_.get());
  frameHook_ = runtime().addFrameHook([this] {
    if (client_) client_->poll();
    if (secrets_) secrets_->poll();
  });
  if (auto* folder = runtime().service<platform::files::DataFolder>())
    secrets_ = platform::secrets::openSecretStore(folder->root(), "backgammon");
  SetDeviceID();
  MovePasswordIntoSecretStore();
  // The push service's start-up check: this platform's service is always there.
  if (platform::KeyValueStore* store = settings(runtime())) {
    push_ = std::make_unique<platform::backend::PushService>(*client_, *store);
    Debug::Log("BackendManager: push service ready");
    push_->setMessageHandler([](const platform::backend::PushMessage& message) {
      Debug::Log("BackendManager: push message from " + message.senderName);
    });
    push_->requestToken([this](const std::string& token) { OnTokenReceived(token); });
    World::analytics_up = true;
  } else {
    Debug::Log("BackendManager: push service check failed: no settings store");
  }
  status = STATUS_LOGIN;
}

void BackendManager::SetDeviceID() {
  platform::KeyValueStore* store = settings(runtime());
  if (!store) return;
  deviceID = store->getString(kDeviceIdKey, "-");
  if (deviceID != "-" && !deviceID.empty()) return;
  auto* device = runtime().service<platform::device::DeviceInfo>();
  if (!device) return;
  deviceID = device->deviceId();
  store->setString(kDeviceIdKey, deviceID);
  store->save();
}

void BackendManager::MovePasswordIntoSecretStore() {
  platform::KeyValueStore* store = settings(runtime());
  if (!store || !store->hasKey(kOldPasswordKey)) return;
  const std::string password = store->getString(kOldPasswordKey);
  auto forgetOld = [this] {
    if (platform::KeyValueStore* s = settings(runtime())) {
      s->deleteKey(kOldPasswordKey);
      s->save();
    }
  };
  if (password.empty()) {
    forgetOld();
    return;
  }
  if (!secrets_) return;  // kept where it is until a secret store takes it
  Debug::Log("BackendManager: the stored password moves into the secret store");
  loginRunning_ = true;  // the login waits until the move has ended
  secrets_->write(kPasswordSecret, password, [this, forgetOld](bool ok) {
    // A store that did not take it leaves it in the settings for the next start's try.
    if (ok) forgetOld();
    else Debug::LogError("BackendManager: the password could not be moved into the secret store");
    loginRunning_ = false;
  });
}

void BackendManager::update() {
  LocalizationManager* texts = LocalizationManager::Instance();
  const bool textsReady = texts && texts->GetIsReady();
  if (status == STATUS_LOGIN && textsReady && !loginRunning_) {
    status = STATUS_OK;
    LoginToBackend();
  }
  if (retryDue_ && !IsLoggedIn() && !loginRunning_ && std::chrono::steady_clock::now() >= retryAt_) {
    retryDue_ = false;
    Debug::Log("BackendManager: the backend did not answer, logging in again");
    LoginToBackend();
  }
}

void BackendManager::onDestroy() {
  if (frameHook_ >= 0) runtime().removeHook(frameHook_);
  if (cachedManager().get() == this) cachedManager() = nullptr;
  if (managerRuntime() == &runtime() && !cachedManager().get()) managerRuntime() = nullptr;
  push_.reset();
  if (auto* uploader = runtime().service<platform::analytics::EventUploader>()) uploader->setChannel(nullptr);
  upload_.reset();
  client_.reset();
  secrets_.reset();
}

bool BackendManager::HasInternet() const { return client_ && client_->reachable(); }

void BackendManager::ShowAlert(const char* key, std::function<void(int)> answer) {
  if (World* world = World::getInstance())
    world->makeAlert(0, "", key, true, PopupAlertData::OK_BUTTON, std::move(answer));
}

void BackendManager::RaiseReady(int code, const Error* error) { onBackendReady.Raise(code, error); }
