/*
 * Fills one app panel from a recommended game, or switches its whole object off when the app fails
 * Validate. OnLoaded may be called again: a later app that passes turns the object back on.
 */
#include "modules/crosspromo/rec_app_panel.h"

#include "modules/crosspromo/crosspromo_rules.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"
#include "shell/ui/ui_kit.h"

namespace RidAzuroModule::GUI {

bool RecAppPanel::Validate(const Logic::RecommendedGames::RecommendedGame& app) {
  return Logic::RecommendedGames::HasBothImages(app) && Logic::CrossPromoRules::IsStoreLink(app.storeUrl);
}

void RecAppPanel::OnLoaded(const Logic::RecommendedGames::RecommendedGame& app) {
  if (!Validate(app)) {
    object().setActive(false);
    return;
  }
  object().setActive(true);
  if (AppIconBtn* icon = appIconBtn.get()) {
    icon->rgApp = app;
    icon->textureNormal = app.imageNormal;
    icon->textureSelected = app.imageSelected;
    icon->SetTextureToImg(false);
    // The icon is handed a pointer to this panel's own event, so no second event is created.
    icon->SetAdditionalOnClickEvent(&additionalOnClick);
  }
  if (platform::TextView* label = appNameLabel.get()) ui::SetPlainText(*label, app.appName);
}

}  // namespace RidAzuroModule::GUI
