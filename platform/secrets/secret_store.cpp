/*
 * Makes the data folder ready, then picks one of the two stores for the whole session; callers
 * work through the SecretStore interface from there on.
 */
#include "platform/secrets/secret_store.h"

#include <sys/stat.h>

#include "platform/base/log.h"
#include "platform/secrets/file_secret_store.h"
#include "platform/secrets/secret_service_store.h"

namespace platform::secrets {

std::unique_ptr<SecretStore> openSecretStore(const std::filesystem::path& dataFolder, const std::string& appName) {
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder, ignored);
  // The error from creating the folder is dropped above because chmod also fails on a missing
  // folder, so this one warning covers both.
  if (::chmod(dataFolder.c_str(), 0700) != 0)
    log::write(log::Level::Warning, "Secret store: the data folder could not be made owner-only");
  std::unique_ptr<SecretStore> store;
  if (SecretServiceStore::available()) store = std::make_unique<SecretServiceStore>(appName);
  else store = std::make_unique<FileSecretStore>(dataFolder / FileSecretStore::kFileName);
  log::write(log::Level::Info, "Secret store: " + store->kind());
  return store;
}

}  // namespace platform::secrets
