#pragma once
// The icon of one recommended app: shows its normal picture, the selected one
// while pressed, and opens the app's store page when tapped.
#include <functional>
#include <memory>

#include "modules/ads/multicast.h"
#include "modules/crosspromo/recommended_games.h"
#include "platform/runtime/ref.h"
#include "platform/view/canvas.h"
#include "platform/view/controls.h"

namespace RidAzuroModule::GUI {

class AppIconBtn : public platform::UiTarget {
 public:
  using Event = Multicast<>;

  platform::Ref<platform::ImageView> rawImg;
  platform::Image textureNormal, textureSelected;
  Logic::RecommendedGames::RecommendedGame rgApp;
  std::unique_ptr<Event> onClickEvent;  // the "onClick" event (the name of the pointer callback is taken)
  Event* additionalOnClick = nullptr;   // bound by the app panel; may be none
  bool isPointerDown = false;

  // Shows the selected (true) or the normal picture, when it exists and differs from the shown one.
  void SetTextureToImg(bool selected);
  // Makes action the only listener of onClickEvent (creating the event when absent).
  void AddOnClickListener(std::function<void()> action);
  // The event raised after onClick.
  void SetAdditionalOnClickEvent(Event* event) { additionalOnClick = event; }
  // Opens the app's store page (https only).
  void GoToRecommendedApp();
  // The pointer left or came back while pressed.
  void OnPointerExit();
  void OnPointerEnter();

  void awake() override;
  void start() override;
  void onPointerDown(const platform::PointerEvent&) override;
  void onPointerUp(const platform::PointerEvent&) override;
  void onClick(const platform::PointerEvent&) override;
};

}  // namespace RidAzuroModule::GUI
