#pragma once
// Components that put the text of a key into the text control of their
// object: LocalizedText for a plain text, LocalizedTextMesh for a rich text
// (markup read). Both show right to left in Persian unless the object carries
// the tag "DontRTL". A screen adds one beside its TextView:
//
//   title.addComponent<TextView>();
//   title.addComponent<LocalizedTextMesh>("Settings_Title");
//   title.addTag(kTranslateTag);   // re-translated after a language change
#include <string>
#include <string_view>

#include "platform/runtime/component.h"

namespace platform {
class Runtime;
class SceneObject;
class TextView;
}  // namespace platform

// Objects whose LocalizedTextMesh is re-translated after a language change.
inline constexpr std::string_view kTranslateTag = "Translate";

class LocalizedText : public platform::Behaviour {
 public:
  explicit LocalizedText(std::string key = {}) : key(std::move(key)) {}
  std::string key;

  void awake() override { UpdateText(); }
  void start() override { UpdateText(); }
  void UpdateText();

 private:
  platform::TextView* text = nullptr;
};

class LocalizedTextMesh : public platform::Behaviour {
 public:
  explicit LocalizedTextMesh(std::string key = {}) : key(std::move(key)) {}
  std::string key;

  void awake() override { UpdateText(); }
  // Shows the key's text again in the current language (the argument is not used).
  void ChangeLang(int language);
  void UpdateText();
};

// Right to left in Persian unless the object carries the tag "DontRTL".
void ApplyTextDirection(platform::TextView& view, const platform::SceneObject& object);

// After a language change: every LocalizedTextMesh on an object tagged
// "Translate", inactive ones included, shows its text in the new language.
void TranslateTaggedTexts(const platform::Runtime& runtime);
