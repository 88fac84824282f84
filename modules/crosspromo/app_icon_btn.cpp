/*
 * Connects one app icon's pointer events to its picture and its click events. start shows the
 * normal picture and makes GoToRecommendedApp the listener of onClickEvent; presses then switch
 * the picture, and a click raises the icon's own event followed by the one the panel bound.
 */
#include "modules/crosspromo/app_icon_btn.h"

#include "config/debug.h"
#include "modules/crosspromo/crosspromo_rules.h"
#include "platform/device/url_opener.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/controls.h"

namespace RidAzuroModule::GUI {

void AppIconBtn::awake() {
  // A view assigned beforehand is kept; only an empty reference is filled from the same object.
  if (!rawImg.get()) rawImg = object().getComponent<platform::ImageView>();
}

void AppIconBtn::start() {
  SetTextureToImg(false);
  AddOnClickListener([this] { GoToRecommendedApp(); });
}

void AppIconBtn::SetTextureToImg(bool selected) {
  platform::ImageView* view = rawImg.get();
  const platform::Image& picture = selected ? textureSelected : textureNormal;
  // Comparing surfaces skips setting a picture that is already shown; an empty picture leaves the
  // old one in place.
  if (!view || picture.empty() || view->image().surface() == picture.surface()) return;
  view->setImage(picture);
}

void AppIconBtn::AddOnClickListener(std::function<void()> action) {
  if (!onClickEvent) onClickEvent = std::make_unique<Event>();
  // Earlier listeners are dropped, so calling this after start also removes the store page action.
  onClickEvent->clear();
  onClickEvent->add(std::move(action));
}

void AppIconBtn::GoToRecommendedApp() {
  Debug::LogFormat("GoToRecommendedApp: {0}", rgApp.defaultAppName);
  if (!Logic::CrossPromoRules::IsStoreLink(rgApp.storeUrl)) {
    Debug::LogWarningFormat("GoToRecommendedApp: {0} has no https store address; nothing is opened",
                            rgApp.defaultAppName);
    return;
  }
  if (auto* opener = runtime().service<platform::device::UrlOpener>()) opener->open(rgApp.storeUrl, {"https"});
}

void AppIconBtn::onPointerDown(const platform::PointerEvent&) {
  SetTextureToImg(true);
  isPointerDown = true;
}

void AppIconBtn::onPointerUp(const platform::PointerEvent&) {
  SetTextureToImg(false);
  isPointerDown = false;
}

void AppIconBtn::OnPointerExit() {
  // isPointerDown stays true here, so OnPointerEnter can show the selected picture again during
  // the same press.
  if (isPointerDown) SetTextureToImg(false);
}

void AppIconBtn::OnPointerEnter() {
  if (isPointerDown) SetTextureToImg(true);
}

void AppIconBtn::onClick(const platform::PointerEvent&) {
  if (onClickEvent) (*onClickEvent)();
  if (additionalOnClick) (*additionalOnClick)();
}

}  // namespace RidAzuroModule::GUI
