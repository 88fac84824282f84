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
      runtime_(config_.runtime) {
  runtime_.provide<App>(this);
  runtime_.provide<store::SettingsStore>(&store_);
  runtime_.provide<files::Resources>(&resources_);
  runtime_.provide<files::DataFolder>(&dataFolder_);
  runtime_.provide<web::WebClient>(&web_);
  runtime_.provide<device::DeviceInfo>(&device_);
  runtime_.provide<device::UrlOpener>(&urlOpener_);
  runtime_.provide<device::Clipboard>(&clipboard_);
  runtime_.provide<device::Handset>(&handset_);
  runtime_.provide<Messages>(&messages_);
  runtime_.addFrameHook([this] {
    web_.poll();
    messages_.deliver(runtime_);
  });
  runtime_.addPauseHook([this](bool paused) {
    if (paused) store_.save();
  });
  runtime_.addQuitHook([this] { store_.save(); });
}

App::~App() {
  runtime_.requestQuit();
  store_.save();
}

}  // namespace platform
