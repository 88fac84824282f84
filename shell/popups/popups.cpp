/*
 * Opens popups by loading their scenes and closes those that are open. An opener fills the shared
 * block, copies it into a request, adds the caller's answer to the copy and files the request
 * under the scene load it starts; the popup later takes its request out by its scene. Through that
 * pairing two popups loading at once keep their own texts and answers. Open popups are not tracked
 * here but searched for in the runtime whenever they are needed.
 */
#include "shell/popups/popups.h"

#include <utility>

#include "config/debug.h"
#include "shell/hub/back_handler.h"
#include "shell/hub/scene_names.h"
#include "shell/popups/popup_alert.h"
#include "shell/popups/popup_info.h"
#include "shell/popups/popup_input.h"
#include "shell/popups/popup_scenes.h"
#include "shell/texts/localized.h"

namespace {

// Returns a separate list, so closing popups while walking it does not disturb the search itself.
// Inactive objects are searched too, and isOpen() decides which ones count.
template <class T>
std::vector<T*> OpenOnes(const platform::Runtime& runtime) {
  std::vector<T*> open;
  for (T* popup : runtime.findAll<T>(platform::FindScope::IncludeInactive))
    if (popup->isOpen()) open.push_back(popup);
  return open;
}

// The answers given to an opener go with the popup it opens, never into the shared block.
PopupAlertData WithoutAnswers(const PopupAlertData& block) {
  PopupAlertData request = block;
  request.ok = nullptr;
  request.okInput = nullptr;
  request.ignore = nullptr;
  return request;
}

}  // namespace

std::shared_ptr<Popups> Popups::RegisterScenes(platform::Runtime& runtime, std::shared_ptr<PopupHub> hub) {
  auto popups = std::make_shared<Popups>(runtime, std::move(hub));
  // The runtime gets a plain pointer here; the scene builders registered below hold the shared
  // ownership that keeps the Popups alive behind it.
  runtime.provide<Popups>(popups.get());
  runtime.registerScene(scenes::PopupAlert,
                        [popups](platform::Scene& scene) { BuildAlertScene(scene, popups, false); });
  runtime.registerScene(scenes::PopupGameover,
                        [popups](platform::Scene& scene) { BuildAlertScene(scene, popups, true); });
  runtime.registerScene(scenes::PopupInfo, [popups](platform::Scene& scene) { BuildInfoScene(scene, popups); });
  runtime.registerScene(scenes::PopupInput, [popups](platform::Scene& scene) { BuildInputScene(scene, popups); });
  return popups;
}

Popups* Popups::Of(const platform::Runtime& runtime) { return runtime.service<Popups>(); }

Popups::Popups(platform::Runtime& runtime, std::shared_ptr<PopupHub> hub) : runtime_(runtime), hub_(std::move(hub)) {}

void Popups::makeAlert(int counter, std::string_view headline, std::string_view text, bool isKey, int buttons,
                       PopupAnswer answer) {
  if (isKey) {
    makeAlert2(counter, Localized(headline), Localized(text), {}, buttons, std::move(answer));
  } else {
    makeAlert2(counter, headline, text, {}, buttons, std::move(answer));
  }
}

void Popups::makeAlert(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                       bool isKey, int buttons, PopupAnswer answer) {
  if (isKey) {
    makeAlert2(counter, Localized(headline), Localized(text), Localized(textsmall), buttons, std::move(answer));
  } else {
    makeAlert2(counter, headline, text, textsmall, buttons, std::move(answer));
  }
}

void Popups::makeAlert2(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                        int buttons, PopupAnswer answer) {
  DeleteAlerts();
  hub_->HideTableControls();
  PopupAlertData& block = PopupAlertData::Block();
  block.counter = counter;
  // The texts are copied into the block, so the caller's views need to last only for this call.
  block.headline = std::string(headline);
  block.text = std::string(text);
  block.textsmall = std::string(textsmall);
  block.buttons = buttons;
  block.blur = true;
  // Taken once the block is filled, because the request is a copy: later changes to the block do
  // not reach this alert.
  PopupAlertData request = WithoutAnswers(block);
  request.ok = std::move(answer);
  // Comes after DeleteAlerts(), since an alertClosed() during that call could switch fast
  // rendering off again.
  hub_->SetForceFastRendering(true);
  showAlert(std::move(request));
}

// Only open alerts are closed here, whereas makeAlert2 also closes the manual and the input
// popups.
void Popups::makePushAlert(std::string_view headline, std::string_view text, PopupAnswer ok, PopupIgnoreAnswer ignore) {
  for (PopupAlert* alert : openAlerts()) alert->cancel();
  PopupAlertData& block = PopupAlertData::Block();
  block.counter = 0;
  block.headline = std::string(headline);
  block.text = std::string(text);
  // The shared block still holds the small text of the alert before, which would otherwise show up
  // in this one.
  block.textsmall.clear();
  block.buttons = PopupAlertData::THREE_BUTTONS;
  block.blur = true;
  PopupAlertData request = WithoutAnswers(block);
  request.ok = std::move(ok);
  request.ignore = std::move(ignore);
  showAlert(std::move(request));
}

void Popups::showAlert(PopupAlertData request) {
  // The counter is read before the request is moved from: 0 gives the plain alert, 10 the
  // game-over variant.
  const char* scene = request.counter > 0 ? scenes::PopupGameover : scenes::PopupAlert;
  alertRequests_.add(runtime_.loadScene(scene), std::move(request));
}

void Popups::makeInfo(int counter, std::string_view text, bool blur, PopupAnswer answer) {
  PopupInfoData& block = PopupInfoData::Block();
  block.counter = counter;
  block.text = std::string(text);
  block.blur = blur;
  PopupInfoData request = block;
  request.ok = std::move(answer);
  infoRequests_.add(runtime_.loadScene(scenes::PopupInfo), std::move(request));
}

void Popups::makeInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                       std::string_view initialText, PopupAnswer answer, bool masked) {
  DeleteAlerts();
  PopupAlertData& block = PopupAlertData::Block();
  block.counter = 0;
  block.maxchars = maxchars;
  block.minchars = minchars;
  block.headline = std::string(headline);
  block.text = std::string(hint);
  block.inputtext = masked ? std::string() : std::string(initialText);  // a password opens empty
  block.masked = masked;
  block.buttons = PopupAlertData::OK_CANCEL_BUTTON;
  block.blur = true;
  PopupAlertData request = WithoutAnswers(block);
  request.okInput = std::move(answer);
  // Kept apart from alertRequests_, so a waiting input popup does not keep fast rendering on in
  // alertClosed().
  inputRequests_.add(runtime_.loadScene(scenes::PopupInput), std::move(request));
}

void Popups::DeleteAlerts() {
  for (PopupAlert* alert : openAlerts()) alert->CloseWithoutAnswer();
  CloseManual();
  for (PopupInput* input : openInputs()) input->CloseWithoutAnswer();
}

void Popups::CloseManual() {
  platform::Scene* manual = runtime_.loadedScene(scenes::Manual);
  if (!manual) return;
  // The manual leaves by its own way back, so that the screen it came from shows again.
  for (platform::SceneObject* root : manual->rootObjects())
    if (BackHandler* back = root->getComponent<BackHandler>()) {
      // OnBack() takes care of the leaving, so the search stops at the first handler; the unload
      // below is for a manual whose roots have none.
      back->OnBack();
      return;
    }
  runtime_.unloadScene(scenes::Manual);
}

void Popups::DeletePopups() {
  for (PopupAlert* alert : openAlerts()) alert->cancel();
  for (PopupInput* input : openInputs()) input->CancelPressed();
}

void Popups::holdBlur() {
  ++blurHolders_;
  hub_->SetBlur(true);
}

void Popups::releaseBlur() {
  // With two holders the count goes 2, 1, 0 and the blur goes off at the second release. A release
  // without a hold is ignored, so the count never drops below 0.
  if (blurHolders_ > 0 && --blurHolders_ == 0) hub_->SetBlur(false);
}

// The closing alert must already report isOpen() as false here, or it would count itself and keep
// fast rendering on. Alerts whose scenes are still loading are covered by anyWaiting().
void Popups::alertClosed() { hub_->SetForceFastRendering(!openAlerts().empty() || alertRequests_.anyWaiting()); }

std::vector<PopupAlert*> Popups::openAlerts() const { return OpenOnes<PopupAlert>(runtime_); }
std::vector<PopupInput*> Popups::openInputs() const { return OpenOnes<PopupInput>(runtime_); }
std::vector<PopupInfo*> Popups::openInfos() const { return OpenOnes<PopupInfo>(runtime_); }
