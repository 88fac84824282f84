#include "shell/texts/localized_text.h"

#include "config/debug.h"
#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/localization/localization_manager.h"
#include "shell/localization/text_language.h"
#include "shell/settings/prefs.h"

namespace {

// Sets the text of the key, right to left in Persian unless the object is
// tagged "DontRTL"; logs why when it cannot and leaves the text as it is.
bool ShowLocalized(platform::TextView* view, const std::string& key, const platform::SceneObject& object) {
  if (!view) {
    Debug::LogWarning(platform::concat("No text component found for key: ", key, ": the object has no TextView"),
                      LogContext{object.name()});
    return false;
  }
  const LocalizationManager* table = LocalizationManager::Instance();
  if (!table) {
    Debug::LogWarning(platform::concat("Text nicht gefunden: ", key), LogContext{object.name()});
    return false;
  }
  ApplyTextDirection(*view, object);
  view->setText(table->GetLocalizedValue(key));
  return true;
}

}  // namespace

void LocalizedText::UpdateText() {
  text = object().getComponent<platform::TextView>();
  ShowLocalized(text, key, object());
}

void LocalizedTextMesh::ChangeLang(int /*language*/) { UpdateText(); }

void LocalizedTextMesh::UpdateText() {
  platform::TextView* view = object().getComponent<platform::TextView>();
  if (view) view->style().richText = true;  // our own texts may carry markup
  ShowLocalized(view, key, object());
}

void ApplyTextDirection(platform::TextView& view, const platform::SceneObject& object) {
  view.setRightToLeft(TextLanguage::UsesRightToLeft(Prefs::language, object.hasTag(TextLanguage::DontRtlTag)));
}

void TranslateTaggedTexts(const platform::Runtime& runtime) {
  for (platform::SceneObject* object : runtime.findAllWithTag(kTranslateTag, platform::FindScope::IncludeInactive))
    for (LocalizedTextMesh* text : object->getComponents<LocalizedTextMesh>()) text->ChangeLang(Prefs::language);
}
