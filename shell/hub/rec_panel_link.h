#pragma once
// The main menu's recommended-apps panel (modules/crosspromo, above the
// shell): the menu scene builds it, the menu subscribes its rating handlers
// and the hub sets its title through this link, which app/ registers at
// start-up. Without one the menu has no panel.
#include <functional>
#include <string>

#include "shell/hub/registered_link.h"

namespace platform {
class SceneObject;
}

class RecPanelLink : public RegisteredLink<RecPanelLink> {
 public:
  using LowRating = std::function<void(const std::string&, const std::string&, const std::string&)>;
  using HighRating =
      std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>;

  virtual ~RecPanelLink() = default;
  // Builds the panel below the menu canvas (while the menu scene is built); returns its object.
  virtual platform::SceneObject& BuildPanel(platform::SceneObject& canvas) = 0;
  // Subscribes the menu's handlers to the panel's two rating events (once, when the menu starts).
  virtual void SubscribeRatings(platform::SceneObject& panel, LowRating low, HighRating high) = 0;
  // Sets the panel's title (each time the main menu is shown).
  virtual void SetTitleText(platform::SceneObject& panel, const std::string& text) = 0;
  // Shows the panel's set again in the current text language (after a language change).
  virtual void ShowInCurrentLanguage(platform::SceneObject& panel) = 0;
};
