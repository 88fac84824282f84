/*
 * Offers the rest of the app static calls for mail, store pages, volume and version. Most go on to
 * the AndroidPlatformHelper instance, which awake makes sure exists, and fall back to a neutral
 * result when there is none. The choice of store rests on the app identifier in the platform
 * settings.
 */
#include "shell/platform_bridge/platform_helper.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "config/debug.h"
#include "platform/device/device_info.h"
#include "platform/files/resources.h"
#include "shell/hub/single_instance.h"
#include "shell/platform_bridge/android_platform_helper.h"

namespace {

// Reads the settings afresh on each call. Without a helper, a resource service or a valid settings
// object the identifier is empty, which later counts as not Amazon.
std::string appIdentifier() {
  PlatformHelper* helper = PlatformHelper::instance;
  auto* resources = helper ? helper->runtime().service<platform::files::Resources>() : nullptr;
  const auto settings = resources ? resources->readJson("Platform/PlatformSettings") : std::nullopt;
  return settings && settings->is_object() ? settings->value("appIdentifier", std::string()) : std::string();
}

}  // namespace

void PlatformHelper::awake() {
  if (!ClaimSingleInstance(instance, this)) {
    duplicate_ = true;
    return;
  }
  // Takes over a bridge that already exists; creating a second one would only produce a duplicate
  // that fails to claim the instance.
  androidHelper = AndroidPlatformHelper::instance;
  if (!androidHelper) {
    platform::SceneObject& bridge = runtime().createObject("AndroidPlatformHelper");
    androidHelper = &bridge.addComponent<AndroidPlatformHelper>();
  }
}

void PlatformHelper::onDestroy() {
  // A duplicate leaves the pointer to the real helper alone.
  if (instance == this) instance = nullptr;
}

// Asks for the instance each time instead of using androidHelper, so the static calls also work
// without a PlatformHelper and see null once the bridge is destroyed.
AndroidPlatformHelper* PlatformHelper::android() { return AndroidPlatformHelper::instance; }

std::string PlatformHelper::GetMailFileName() {
  // With no countryCode function set the language is "en", which gives
  // "mail_lang/en_strings_mail.xml".
  const std::string code = countryCode ? countryCode() : std::string("en");
  return "mail_lang/" + code + "_strings_mail.xml";
}

void PlatformHelper::OpenMailbox() {
  const std::string file = GetMailFileName();
  const std::string name = instance ? instance->appName : std::string("Backgammon");
  Debug::Log("Name: " + file);
  AndroidPlatformHelper* bridge = android();
  // The file name is logged before this check, so the first log line appears even when no mail can
  // be opened.
  if (!bridge || !AndroidPlatformHelper::plugin) return;
  Debug::Log("Open Mail: unknown , " + name + " , " + file);
  bridge->OpenMailbox("unknown", name, file);
}

bool PlatformHelper::isAmazonVersion() {
  std::string id = appIdentifier();
  // Lower-casing makes the search ignore case, so "Amazon" anywhere in the identifier matches. The
  // unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool amazon = id.find("amazon") != std::string::npos;
  Debug::Log(amazon ? "PlatformHelper isAmazonVersion: amazon true" : "PlatformHelper isAmazonVersion: amazon false");
  return amazon;
}

std::string PlatformHelper::GetStoreName() {
  Debug::Log("GetStoreName");
  // The platform is tested first, so the settings are read only on Android; elsewhere the name is
  // the plain "Store".
  if (platform::device::DeviceInfo::platformName() == "android")
    return isAmazonVersion() ? "Amazon Store" : "Play Store";
  return "Store";
}

int PlatformHelper::GetPhoneVolume() {
  Debug::Log("GetPhoneVolume");
  AndroidPlatformHelper* bridge = android();
  // -1 means the volume is unknown, whether the bridge or its plugin is missing.
  return bridge ? bridge->GetPhoneVolume() : -1;
}

std::string PlatformHelper::GetAppVersion() {
  // The device service is reached through the instance's runtime, so the version is empty before
  // awake and after onDestroy.
  auto* device = instance ? instance->runtime().service<platform::device::DeviceInfo>() : nullptr;
  return device ? device->appVersion() : std::string();
}

int PlatformHelper::GetPreviousStats(std::string_view statsKey) {
  Debug::LogFormat("GetPreviousStats: {0}", statsKey);
  return 0;
}

void PlatformHelper::LoadMoreGamesSite() {
  Debug::Log("LoadMoreGamesSite");
  // Anything not recognised as Amazon, an empty identifier included, goes to Google Play.
  if (isAmazonVersion()) LoadMoreGamesSiteAmazon();
  else LoadMoreGamesSiteGooglePlay();
}

void PlatformHelper::LoadMoreGamesSiteGooglePlay() {
  if (AndroidPlatformHelper* bridge = android()) bridge->LoadMoreGamesSiteGooglePlay();
}
void PlatformHelper::LoadMoreGamesSiteAmazon() {
  if (AndroidPlatformHelper* bridge = android()) bridge->LoadMoreGamesSiteAmazon();
}
void PlatformHelper::LoadDezazUraziSite() {
  if (AndroidPlatformHelper* bridge = android()) bridge->LoadDezazUraziSite();
}
void PlatformHelper::LoadDezazUraziFacebookSite() {
  if (AndroidPlatformHelper* bridge = android()) bridge->LoadDezazUraziFacebookSite();
}
void PlatformHelper::LoadTarnelLabSite() {
  if (AndroidPlatformHelper* bridge = android()) bridge->LoadTarnelLabSite();
}
void PlatformHelper::OpenFacebook() {
  if (AndroidPlatformHelper* bridge = android()) bridge->OpenFacebook();
}
