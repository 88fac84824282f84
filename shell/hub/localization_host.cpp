/*
 * Builds the text table on awake around a callback that finds language files by name, and keeps it
 * only if it can register.
 */
#include "shell/hub/localization_host.h"

#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"

void LocalizationHost::awake() {
  platform::files::Resources* resources = runtime().service<platform::files::Resources>();
  manager_ = std::make_unique<LocalizationManager>([resources](std::string_view fileName) {
    LocalizationManager::PackagedFile file;
    if (!resources) return file;
    if (auto path = resources->packagedFilePath(fileName)) file.path = path->string();
    else file.path = std::string(fileName);
    if (auto text = resources->readPackagedFile(fileName)) {
      file.found = true;
      file.text = std::move(*text);
    }
    return file;
  });
  // On refusal the manager is dropped before the object, so manager() answers nullptr from then
  // on.
  if (!manager_->Register()) {
    manager_.reset();
    object().destroy();
  }
}
