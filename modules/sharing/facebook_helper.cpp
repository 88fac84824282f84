/*
 * Composes share and invitation texts from table entries or their defaults, then fills in the
 * placeholders for the app name, the user name or the maker's site. Addresses come from
 * addresses_, which awake() loads only for the helper that gets registered, so the store page and
 * the caption depend on that having happened.
 */
#include "modules/sharing/facebook_helper.h"

#include "config/debug.h"
#include "modules/sharing/share_language_manager.h"
#include "modules/sharing/texts/share_languages.h"
#include "platform/base/format.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "shell/hub/single_instance.h"

namespace {

// Returns a reference to the pointer itself, so that awake() and onDestroy() can change the
// registration through it.
FacebookHelper*& registeredHelper() {
  static FacebookHelper* helper = nullptr;
  return helper;
}

// The text of a key from the share-text table, or its default.
std::string shareText(std::string_view key, std::string_view defaultValue) {
  // The manager is looked up on each call, so the defaults serve only as long as none exists.
  if (ShareModule::ShareLanguageManager* manager = ShareModule::ShareLanguageManager::Instance())
    return manager->GetLangStringWithDefault(key, defaultValue);
  return std::string(defaultValue);
}

}  // namespace

FacebookHelper* FacebookHelper::Instance() { return registeredHelper(); }

void FacebookHelper::awake() {
  if (!ClaimSingleInstance(registeredHelper(), this)) return;
  addresses_ = ShareModule::ShareAddresses::Load(runtime().service<platform::files::Resources>());
}

void FacebookHelper::onDestroy() {
  // A duplicate that is destroyed must not clear the registration of the helper still in use.
  if (registeredHelper() == this) registeredHelper() = nullptr;
}

std::string FacebookHelper::GetStoreURL() const {
  Debug::Log("GetStoreURL: " + addresses_.androidStorePage);
  return addresses_.androidStorePage;
}

std::string FacebookHelper::GetShareTitle() const {
  return platform::replaceAll(
      shareText(ShareModule::ShareLanguageKeyConstants::FB_SHARE_TITLE_KEY, DEFAULT_FB_SHARE_TITLE), APP_NAME_REGEX,
      APP_NAME);
}

std::string FacebookHelper::GetShareDescription(std::string_view userName) const {
  // The user name is filled into the second line only; its placeholder in the first line would
  // stay as written.
  return shareText(ShareModule::ShareLanguageKeyConstants::FB_SHARE_PLAY_KEY, DEFAULT_FB_SHARE_PLAY) + "\n" +
         platform::replaceAll(
             shareText(ShareModule::ShareLanguageKeyConstants::FB_SHARE_USERNAME_KEY, DEFAULT_FB_SHARE_USERNAME),
             USERNAME_REGEX, userName);
}

std::string FacebookHelper::GetInviteTitle() const {
  return platform::replaceAll(
      shareText(ShareModule::ShareLanguageKeyConstants::FB_INVITE_HELLO_KEY, DEFAULT_FB_INVITE_HELLO), APP_NAME_REGEX,
      APP_NAME);
}

std::string FacebookHelper::GetInviteDescription(std::string_view userName) const {
  return shareText(ShareModule::ShareLanguageKeyConstants::FB_INVITE_INSTALL_KEY, DEFAULT_FB_INVITE_INSTALL) + "\n" +
         platform::replaceAll(
             shareText(ShareModule::ShareLanguageKeyConstants::FB_INVITE_USERNAME_KEY, DEFAULT_FB_INVITE_USERNAME),
             USERNAME_REGEX, userName) +
         "\n" + shareText(ShareModule::ShareLanguageKeyConstants::FB_INVITE_FAREWELL_KEY, DEFAULT_FB_INVITE_FAREWELL);
}

std::string FacebookHelper::GetInviteCaption() const {
  return platform::replaceAll(
      shareText(ShareModule::ShareLanguageKeyConstants::FB_INVITE_POSTSCRIPTUM_KEY, DEFAULT_FB_INVITE_POSTSCRIPTUM),
      ZELVO_GAMES_SITE_REGEX, addresses_.makerSite);
}
