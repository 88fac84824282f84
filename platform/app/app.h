#pragma once
// The engine of one program: the runtime with its services. Each service is
// also provided to the runtime, so a behaviour reaches it with
// runtime().service<platform::store::SettingsStore>() and so on.
//   - web answers are polled in every frame's hook phase, then the messages
//     to named objects are delivered;
//   - the settings store is saved when the app pauses and when it quits;
//   - usage events go to the event log "usage/events.jsonl" of the data folder,
//     and the event upload (off at start) advances once a frame.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/analytics/analytics.h"
#include "platform/analytics/attribution.h"
#include "platform/analytics/event_log.h"
#include "platform/analytics/event_upload.h"
#include "platform/device/clipboard.h"
#include "platform/device/device_info.h"
#include "platform/device/handset.h"
#include "platform/device/platform_plugin.h"
#include "platform/device/share_mail_manager.h"
#include "platform/device/url_opener.h"
#include "platform/files/data_folder.h"
#include "platform/files/resources.h"
#include "platform/runtime/messages.h"
#include "platform/runtime/runtime.h"
#include "platform/store/settings_store.h"
#include "platform/web/web_client.h"

namespace platform {

struct AppConfig {
  std::string appName = "backgammon";  // the data folder's name under the user's data folder
  std::string version = "1.0.0";
  std::optional<std::filesystem::path> dataFolder;    // else BG_DATA_DIR or the user's data folder
  std::optional<std::filesystem::path> assetsFolder;  // else BG_ASSETS or next to the program
  std::string urlOpener = "xdg-open";
  Runtime::Settings runtime;
};

class App {
 public:
  explicit App(AppConfig config = {});
  ~App();  // the runtime quits first (objects may still use the services), then the store saves

  Runtime& runtime() { return runtime_; }
  store::SettingsStore& store() { return store_; }
  files::Resources& resources() { return resources_; }
  files::DataFolder& dataFolder() { return dataFolder_; }
  web::WebClient& web() { return web_; }
  device::DeviceInfo& device() { return device_; }
  device::UrlOpener& urlOpener() { return urlOpener_; }
  device::Clipboard& clipboard() { return clipboard_; }
  device::Handset& handset() { return handset_; }
  device::ShareMailManager& shareMail() { return shareMail_; }
  device::PlatformPlugin& platformPlugin() { return platformPlugin_; }
  analytics::Analytics& analytics() { return analytics_; }
  analytics::Attribution& attribution() { return attribution_; }
  analytics::EventUploader& eventUpload() { return uploader_; }
  Messages& messages() { return messages_; }

 private:
  AppConfig config_;
  files::DataFolder dataFolder_;
  files::Resources resources_;
  store::SettingsStore store_;
  web::WebClient web_;
  device::DeviceInfo device_;
  device::UrlOpener urlOpener_;
  device::ShareMailManager shareMail_{resources_, urlOpener_};
  device::MemoryClipboard clipboard_;
  device::Handset handset_;
  device::PlatformPlugin platformPlugin_;
  analytics::EventLog eventLog_;
  analytics::EventUploader uploader_;
  analytics::Analytics analytics_;
  analytics::Attribution attribution_;
  Messages messages_;
  Runtime runtime_;  // last: it goes first
};

}  // namespace platform
