#pragma once
// The share-text table of one language, held by a hub object of "Main" for
// the whole run, and the two language answers the app asks of it: the game
// text language for the device (first start) and the resource code of the
// chosen or device language (share texts, share mail, feedback mail).
#include <string>
#include <string_view>

#include "modules/sharing/texts/share_text_table.h"
#include "platform/runtime/component.h"
#include "shell/localization/device_text_language.h"

namespace platform {
class TextView;
}

namespace ShareModule {

class ShareLanguageManager : public platform::Behaviour, public DeviceTextLanguage::Source {
 public:
  enum class ShareGameLanguages {
    AUTO = 0,
    DUTCH = 1,
    ENGLISH = 2,
    FRENCH = 3,
    GERMAN = 4,
    ITALIAN = 5,
    JAPANESE = 6,
    POLISH = 7,
    PORTUGUESE = 8,
    RUSSIAN = 9,
    SPANISH = 10,
    SWEDISH = 11,
    TURKISH = 12,
    HUNGARIAN = 13,
    CHINESE = 14,
  };

  static constexpr const char* DEFAULT_FB_SHARE_FOLDER_PATH = "FBShareTexts/";

  // Set in the scene, before the manager wakes.
  bool isEnabledLightXml = true;
  bool isEnabledDebugLog = false;
  ShareGameLanguages gameLanguage = ShareGameLanguages::AUTO;

  // The registered manager; nullptr before one wakes and after it goes.
  static ShareLanguageManager* Instance();

  // The game's text language for the device language (0 English ... 7 Turkish); logged.
  int GetCountryCodeID() override;
  // The resource code of the share texts for gameLanguage ("de", "zh-rCN", "en" ...).
  std::string GetCountryCode() const;
  // The language gameLanguage stands for, named as the device names it.
  std::string GetGameLanguage() const;
  // "{code}_fb_share".
  std::string GetFBShareFileName() const;

  // The text of a key, or defaultValue (logged) when the table has none.
  std::string GetLangStringWithDefault(std::string_view key, std::string_view defaultValue) const;
  // The text of a key, or the empty text (logged) when the table has none.
  std::string GetLangString(std::string_view key) const;
  // Writes the text (or the default) into the label; false (logged) without a label.
  bool TranslateTextWithDefault(platform::TextView* label, std::string_view key, std::string_view defaultValue) const;
  // Writes the text into the label; false (logged) when it is empty or there is no label.
  bool TranslateText(platform::TextView* label, std::string_view key) const;

  // Add the entries of an already parsed document to the table.
  void InitWithLightXml(const platform::xml::Document& document);
  void InitWithStandardXml(const platform::xml::Document& document);

  const TextTable& dictionary() const { return dictionary_; }

  void awake() override;
  void onDestroy() override;

 private:
  TextReading reading() const;
  TextTable dictionary_;
};

}  // namespace ShareModule
