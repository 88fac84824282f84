/*
 * Loads one language's share texts when the manager wakes and answers lookups from that table. The
 * language comes from gameLanguage, or from the device when that is AUTO, and is turned into the
 * resource code that picks the file. The first manager to wake also becomes the source that
 * DeviceTextLanguage asks, and gives up both registrations when it is destroyed. The lookup
 * methods pass the table to shared helpers and change nothing.
 */
#include "modules/sharing/share_language_manager.h"

#include "config/debug.h"
#include "modules/sharing/text_lookup.h"
#include "modules/sharing/texts/share_languages.h"
#include "platform/device/device_info.h"
#include "platform/files/resources.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "shell/hub/single_instance.h"

namespace ShareModule {
namespace {

ShareLanguageManager*& registeredManager() {
  static ShareLanguageManager* manager = nullptr;
  return manager;
}

// Indexed by the value of ShareGameLanguages, so both lists must keep the same order: GERMAN is 4
// and entry 4 is "German". Entry 0 stands for AUTO and is not returned.
constexpr const char* kLanguageNames[] = {"",        "Dutch",    "English", "French",     "German",
                                          "Italian", "Japanese", "Polish",  "Portuguese", "Russian",
                                          "Spanish", "Swedish",  "Turkish", "Hungarian",  "ChineseSimplified"};

}  // namespace

ShareLanguageManager* ShareLanguageManager::Instance() { return registeredManager(); }

void ShareLanguageManager::awake() {
  Debug::LogFremdSDK("ShareLanguageManager Block start");
  // A manager that loses the claim stops here, so it neither replaces the language source nor
  // loads a table.
  if (!ClaimSingleInstance(registeredManager(), this)) return;
  DeviceTextLanguage::Register(this);
  // Uses gameLanguage and the reading switches as they are now. Changing gameLanguage later
  // changes GetCountryCode but not the loaded texts.
  dictionary_ = LoadTextResource(runtime().service<platform::files::Resources>(), DEFAULT_FB_SHARE_FOLDER_PATH,
                                 GetCountryCode(), "_fb_share", reading());
  Debug::LogFremdSDK("ShareLanguageManager Block end");
}

void ShareLanguageManager::onDestroy() {
  // Both slots are compared with this first, so a destroyed duplicate does not unregister the
  // manager in use.
  if (registeredManager() == this) registeredManager() = nullptr;
  if (DeviceTextLanguage::Registered() == this) DeviceTextLanguage::Register(nullptr);
}

TextReading ShareLanguageManager::reading() const {
  return TextReading{isEnabledLightXml, isEnabledDebugLog, CleanShareText};
}

int ShareLanguageManager::GetCountryCodeID() {
  const std::string device = platform::device::DeviceInfo::languageName();
  Debug::Log("GetCountryCodeID: " + device);
  return GameTextLanguageFor(device);
}

std::string ShareLanguageManager::GetGameLanguage() const {
  // A value outside the enum fails the size test below and falls back to the device language; a
  // negative one becomes a huge index and does the same.
  const auto index = static_cast<std::size_t>(gameLanguage);
  if (gameLanguage == ShareGameLanguages::AUTO || index >= std::size(kLanguageNames))
    return platform::device::DeviceInfo::languageName();
  return kLanguageNames[index];
}

std::string ShareLanguageManager::GetCountryCode() const { return ShareCodeFor(GetGameLanguage()); }

std::string ShareLanguageManager::GetFBShareFileName() const { return GetCountryCode() + "_fb_share"; }

std::string ShareLanguageManager::GetLangStringWithDefault(std::string_view key, std::string_view defaultValue) const {
  return LookUpTextWithDefault(&dictionary_, key, defaultValue);
}

std::string ShareLanguageManager::GetLangString(std::string_view key) const { return LookUpText(&dictionary_, key); }

bool ShareLanguageManager::TranslateTextWithDefault(platform::TextView* label, std::string_view key,
                                                    std::string_view defaultValue) const {
  return TranslateLabelWithDefault(&dictionary_, label, key, defaultValue);
}

bool ShareLanguageManager::TranslateText(platform::TextView* label, std::string_view key) const {
  return TranslateLabel(&dictionary_, label, key);
}

void ShareLanguageManager::InitWithLightXml(const platform::xml::Document& document) {
  AddLightEntries(document, dictionary_, reading());
}

void ShareLanguageManager::InitWithStandardXml(const platform::xml::Document& document) {
  AddStandardEntries(document, dictionary_, reading());
}

}  // namespace ShareModule
