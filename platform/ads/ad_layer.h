#pragma once
// What the house-ads kit draws above the game: the banner in its slot, the
// fullscreen ad (letterboxed, with a close button, above the popups) and the
// consent dialog. Scene objects kept across loads; the kit drives them.
#include <string>

#include "platform/runtime/ref.h"
#include "platform/runtime/scene_object.h"
#include "platform/view/image.h"
#include "platform/view/rect.h"

namespace platform {
class Runtime;
class SceneObject;
}  // namespace platform

namespace platform::ads {

class HouseAdsKit;
struct ConsentTexts;

// Canvas orders: the banner above the screens (50) and info panels (90),
// below the popups (100); the fullscreen ad and the dialog above everything.
inline constexpr int kBannerOrder = 95;
inline constexpr int kFullscreenOrder = 1000;
inline constexpr int kDialogOrder = 1010;
// The close button's side in reference units: 52 px in the phone shape.
inline constexpr float kCloseSide = 96;

class AdLayer {
 public:
  AdLayer(Runtime& runtime, HouseAdsKit& kit);
  ~AdLayer();
  AdLayer(const AdLayer&) = delete;
  AdLayer& operator=(const AdLayer&) = delete;

  // Shows the banner picture in the rectangle (pixels); a tap goes to the kit.
  void showBanner(const Image& picture, const Rect& pixels, const std::string& placement);
  void hideBanner();
  void showFullscreen(const Image& picture, const std::string& placement);
  void hideFullscreen();
  void showDialog(const ConsentTexts& texts);
  void hideDialog();
  // A popup or other full-screen block drawn above the banner.
  bool bannerCovered() const;

 private:
  SceneObject& build(const char* name, int order);
  Runtime& runtime_;
  HouseAdsKit& kit_;
  Ref<SceneObject> banner_, fullscreen_, dialog_;
  std::string bannerPlacement_, fullscreenPlacement_;
};

}  // namespace platform::ads
