// The hub's popup openers and closers, and the hub's side of what the popups need.
#include <utility>

#include "config/debug.h"
#include "shell/hub/backend_link.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/table_link.h"
#include "shell/hub/world.h"
#include "shell/popups/popups.h"

namespace {

// Looks the World up at the moment of a call and keeps no pointer to it, so it can be created
// before the World exists and copes with its absence: setters then do nothing and queries give a
// neutral value. The table's controls and the login state go through TableLink and BackendLink and
// do not depend on the World.
class WorldPopupHub final : public PopupHub {
 public:
  void SetBlur(bool on) override {
    if (World* world = World::getInstance()) world->SetBlur(on);
  }
  void SetForceFastRendering(bool on) override {
    if (World* world = World::getInstance()) world->ForceFastRendering = on;
  }
  void HideTableControls() override { TableLink::Get().HideGui(); }
  void ShowTableControls() override { TableLink::Get().ShowGui(); }
  // A loaded game scene alone is not enough: in_mainmenu must be off as well, and without a World
  // the answer is false.
  bool TableInView() const override {
    World* world = World::getInstance();
    return world && !world->in_mainmenu && world->runtime().isSceneLoaded(scenes::Game);
  }
  void SetUserInput(std::string text) override {
    // An answer delegate receives just an int, so the entered text itself has to travel through
    // this field.
    if (World* world = World::getInstance()) world->userinput = std::move(text);
  }

  // Reads a static flag, so it gives an answer without a World as well.
  bool Online() const override { return WorldMatchFlags::multiplayer; }
  bool GameOver() const override {
    const World* world = World::getInstance();
    return world && world->GameOver;
  }
  sim::EndReason EndReason() const override {
    const World* world = World::getInstance();
    // Without a World the end counts as normal, matching GameOver(), which is then false, and
    // GameValue(), which is then 0.
    return world ? world->endReason : sim::EndReason::Normal;
  }
  int GameValue() const override {
    const World* world = World::getInstance();
    return world ? world->GameValue : 0;
  }

  bool LoggedIn() const override { return BackendLink::Get().IsLoggedIn(); }
  void ReportPoints(const std::vector<int>&) override {}
};

// The openers and closers below all go through this check. When nothing is registered, an opener
// logs the error and returns without calling its answer, so a caller must not depend on being
// answered.
Popups* PopupsOf(const World& world) {
  Popups* popups = Popups::Of(world.runtime());
  if (!popups) Debug::LogError("The popup scenes are not registered");
  return popups;
}

}  // namespace

// The hub adapter passes into the ownership of the Popups, which uses it for as long as it lives.
std::shared_ptr<Popups> RegisterPopupScenes(platform::Runtime& runtime) {
  return Popups::RegisterScenes(runtime, std::make_shared<WorldPopupHub>());
}

void World::makeAlert(int counter, std::string_view headline, std::string_view text, bool isKey, int buttons,
                      std::function<void(int)> answer) {
  if (Popups* popups = PopupsOf(*this)) popups->makeAlert(counter, headline, text, isKey, buttons, std::move(answer));
}

void World::makeAlert(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                      bool isKey, int buttons, std::function<void(int)> answer) {
  if (Popups* popups = PopupsOf(*this))
    popups->makeAlert(counter, headline, text, textsmall, isKey, buttons, std::move(answer));
}

void World::makeAlert2(int counter, std::string_view headline, std::string_view text, std::string_view textsmall,
                       int buttons, std::function<void(int)> answer) {
  if (Popups* popups = PopupsOf(*this))
    popups->makeAlert2(counter, headline, text, textsmall, buttons, std::move(answer));
}

// isKey is ignored and the texts go on as given, so a caller that has keys must localise them
// first.
void World::makePushAlert(std::string_view headline, std::string_view text, bool /*isKey*/, std::function<void(int)> ok,
                          std::function<void()> ignore) {
  if (Popups* popups = PopupsOf(*this)) popups->makePushAlert(headline, text, std::move(ok), std::move(ignore));
}

void World::makeInfo(int counter, std::string_view text, bool blur, std::function<void(int)> answer) {
  if (Popups* popups = PopupsOf(*this)) popups->makeInfo(counter, text, blur, std::move(answer));
}

// masked keeps its default of false here, so initialText is passed on to the popup.
void World::makeInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                      std::string_view initialText, std::function<void(int)> answer) {
  if (Popups* popups = PopupsOf(*this))
    popups->makeInput(maxchars, minchars, headline, hint, initialText, std::move(answer));
}

// Uses the same opener as makeInput, with an empty initial text and masked set.
void World::makePasswordInput(int maxchars, int minchars, std::string_view headline, std::string_view hint,
                              std::function<void(int)> answer) {
  if (Popups* popups = PopupsOf(*this))
    popups->makeInput(maxchars, minchars, headline, hint, {}, std::move(answer), true);
}

void World::DeleteAlerts() {
  if (Popups* popups = PopupsOf(*this)) popups->DeleteAlerts();
}

void World::DeletePopups() {
  if (Popups* popups = PopupsOf(*this)) popups->DeletePopups();
}
