/*
 * Finds the mail text file for the current share language and passes it to the share-mail plugin
 * with the names and links. The links are read once, in awake, and kept for later mails.
 * OpenMailbox is the entry point; OpenAndroidMailbox does the plugin call and reports its result.
 */
#include "modules/sharing/share_manager.h"

#include "config/debug.h"
#include "modules/sharing/share_addresses.h"
#include "modules/sharing/share_language_manager.h"
#include "modules/sharing/texts/share_languages.h"
#include "platform/device/device_info.h"
#include "platform/device/share_mail_manager.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "shell/hub/single_instance.h"

namespace ShareModule {
namespace {

ShareManager*& registeredManager() {
  static ShareManager* manager = nullptr;
  return manager;
}

}  // namespace

ShareManager* ShareManager::Instance() { return registeredManager(); }

void ShareManager::awake() {
  Debug::Log("ShareManager Block start");
  // A duplicate returns before loading, so its links stay empty.
  if (!ClaimSingleInstance(registeredManager(), this)) return;
  const ShareAddresses addresses = ShareAddresses::Load(runtime().service<platform::files::Resources>());
  appLink_ = addresses.appLink;
  makerLink_ = addresses.makerSite;
  Debug::Log("ShareManager Block end");
}

void ShareManager::start() {
  if (!_plugin) _plugin = runtime().service<platform::device::ShareMailManager>();
}

void ShareManager::onDestroy() {
  if (registeredManager() == this) registeredManager() = nullptr;
}

// The names change order on the way: userName comes first here, but appName comes first in
// OpenAndroidMailbox. Both are string views, so the compiler would not notice a swap.
bool ShareManager::OpenMailbox(std::string_view userName, std::string_view appName) {
  Debug::LogFremdSDK("Open Mailbox");
  return OpenAndroidMailbox(GetShareMailFileName(), appName, userName);
}

std::string ShareManager::GetShareMailFileName() {
  ShareLanguageManager* texts = ShareLanguageManager::Instance();
  // Without a manager the device language decides. Code "de" gives
  // "ShareMailTranslations/de_strings_share_mail.xml".
  const std::string code = texts ? texts->GetCountryCode() : ShareCodeFor(platform::device::DeviceInfo::languageName());
  return "ShareMailTranslations/" + code + "_strings_share_mail.xml";
}

bool ShareManager::OpenAndroidMailbox(std::string_view mailFileName, std::string_view appName,
                                      std::string_view userName) {
  // Looked up again because a mail can be asked for before start has run, or before the plugin was
  // available.
  if (!_plugin) _plugin = runtime().service<platform::device::ShareMailManager>();
  if (!_plugin) return false;
  return _plugin->openMailbox(mailFileName, appName, userName, appLink_, makerLink_);
}

}  // namespace ShareModule
