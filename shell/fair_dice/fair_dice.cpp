/*
 * Fills the dice statistics screen once in start() and closes it through Ok(), which the button,
 * the back action and an accepted invitation share. The texts go into parts that
 * BuildFairDiceScene made, found by their paths.
 */
#include "shell/fair_dice/fair_dice.h"

#include <string>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/fair_dice/dice_counts.h"
#include "shell/fair_dice/fair_dice_layout.h"
#include "shell/hub/banner.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/settings/prefs.h"
#include "shell/ui/ui_kit.h"

namespace {

// A missing part, or one without a TextView, is skipped silently, so a path that no longer matches
// the layout leaves the builder's placeholder on screen.
void Show(platform::SceneObject& root, std::string_view path, std::string text) {
  if (platform::SceneObject* part = root.child(path))
    if (auto* view = part->getComponent<platform::TextView>()) ui::SetPlainText(*view, std::move(text));
}

}  // namespace

void FairDice::awake() {}

void FairDice::start() {
  // The callback holds a Ref instead of a bare pointer and does nothing once the screen is gone;
  // onDestroy() hands the token back.
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<FairDice>(this)] {
    if (FairDice* screen = target.get()) screen->Ok();
  });
  ShowBanner();
  const DiceCounts::Figures figures = DiceCounts::Read(Prefs::Store());
  platform::SceneObject& root = object();
  for (int face = 1; face <= 6; ++face)
    Show(root, fairdice_layout::ValuePath(face), figures.percentages[static_cast<std::size_t>(face - 1)]);
  Show(root, fairdice_layout::kThrows, figures.throws);
  Show(root, fairdice_layout::kCaption, "FAIR DICE " + std::to_string(runtime().time().localNow().year));
}

void FairDice::onDestroy() { World::UnsubscribeInvited(invitedToken_); }

void FairDice::Ok() {
  runtime().unloadScene(scenes::FairDice);
  if (World* world = World::getInstance()) world->ShowHauptmenu();
}
