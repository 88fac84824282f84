/*
 * Builds the services of one program, registers them with the runtime and ties their work to its
 * frames, pauses and quit. Members are built in the order the header declares them, and some need
 * earlier ones: the store takes its path from the data folder, the platform plugin is set up from
 * a file read through resources_, and analytics_ is given the event log and the uploader. The
 * runtime gets pointers to the members, so the App has to stay where it was built.
 */
#include "platform/app/app.h"

#include "platform/files/locations.h"

namespace platform {

App::App(AppConfig config)
    : config_(std::move(config)),
      dataFolder_(files::dataFolderFor(config_.appName, config_.dataFolder)),
      resources_(config_.assetsFolder ? *config_.assetsFolder : files::findAssetsFolder()),
      store_(dataFolder_.root() / store::SettingsStore::kFileName),
      device_(store_, config_.version),
      urlOpener_(config_.urlOpener),
      platformPlugin_(
          urlOpener_, [this](std::string_view name) { return resources_.readPackagedFile(name); }, {},
          device::PlatformPlugin::ConfigFrom(resources_.readPackagedFile("Platform/PlatformSettings.json"))),
      eventLog_({.file = dataFolder_.root() / "usage" / "events.jsonl"}),
      analytics_(eventLog_, uploader_),
      attribution_(analytics_),
      runtime_(config_.runtime) {
  runtime_.provide<App>(this);
  runtime_.provide<store::SettingsStore>(&store_);
  runtime_.provide<files::Resources>(&resources_);
  runtime_.provide<files::DataFolder>(&dataFolder_);
  runtime_.provide<web::WebClient>(&web_);
  runtime_.provide<device::DeviceInfo>(&device_);
  runtime_.provide<device::UrlOpener>(&urlOpener_);
  // Registered under the type device::Clipboard, so code that asks for it does not depend on
  // MemoryClipboard.
  runtime_.provide<device::Clipboard>(&clipboard_);
  runtime_.provide<device::Handset>(&handset_);
  runtime_.provide<device::ShareMailManager>(&shareMail_);
  runtime_.provide<Messages>(&messages_);
  runtime_.provide<device::PlatformPlugin>(&platformPlugin_);
  runtime_.provide<analytics::Analytics>(&analytics_);
  runtime_.provide<analytics::Attribution>(&attribution_);
  runtime_.provide<analytics::EventUploader>(&uploader_);
  runtime_.addFrameHook([this] {
    web_.poll();
    uploader_.poll();
    messages_.deliver(runtime_);
  });
  runtime_.addPauseHook([this](bool paused) {
    // Saves on going into the pause, not on coming back from it.
    if (paused) store_.save();
  });
  runtime_.addQuitHook([this] { store_.save(); });
}

App::~App() {
  runtime_.requestQuit();
  store_.save();
}

}  // namespace platform
