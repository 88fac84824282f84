/*
 * Reads no device language: the answer is a logged constant.
 */
#include "modules/sharing/share_country_code.h"

#include "config/debug.h"

std::string ShareModule::ShareLanguageManager::GetCountryCode() {
  Debug::Log("ShareLanguageManager.GetCountryCode: no share texts yet, en");
  return "en";
}
