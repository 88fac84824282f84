/*
 * Shows one page of the manual at a time and leaves for the screen that World::oldscreen names.
 * The arrows go through ShowPage, which sets page_ and then brings the texts, the counter and the
 * arrow states into line with it. The back button and an accepted invitation both end in
 * backNonStatic, where leaving_ lets the exit run once.
 */
#include "shell/profil/manual.h"

#include <algorithm>
#include <string>

#include "platform/runtime/runtime.h"
#include "platform/view/controls.h"
#include "shell/hub/banner.h"
#include "shell/hub/scene_names.h"
#include "shell/hub/world.h"
#include "shell/texts/localized.h"
#include "shell/texts/localized_text.h"
#include "shell/ui/ui_kit.h"

void Manual::awake() {
  W = World::getInstance();
  if (W) W->SetBlur(true);
  instance = this;
  isInvited = false;
}

void Manual::start() {
  ShowBanner();
  invitedToken_ = World::SubscribeInvited([target = platform::Ref<Manual>(this)] {
    if (Manual* screen = target.get()) {
      // Set before backNonStatic, which reads it to prefer the main menu over oldscreen.
      screen->isInvited = true;
      screen->backNonStatic();
    }
  });
  ShowPage(1);
}

void Manual::onDestroy() {
  World::UnsubscribeInvited(invitedToken_);
  // A newer Manual may already have put itself here in its awake, so only the own entry is
  // cleared.
  if (instance == this) instance = nullptr;
}

void Manual::ShowPage(int page) {
  // Any number is accepted: NextPage on page 8 asks for 9 and gets 8 again.
  page_ = std::clamp(page, 1, kPages);
  const std::string n = std::to_string(page_);
  platform::SceneObject& root = object();
  const auto show = [&root](std::string_view path, const std::string& key) {
    platform::SceneObject* part = root.child(path);
    if (!part) return;
    if (auto* text = part->getComponent<LocalizedTextMesh>()) {
      text->key = key;
      text->UpdateText();
    }
  };
  show("Panel/Page/Title", "Manual_Page" + n + "_Title");
  show("Panel/Page/Text", "Manual_Page" + n + "_Text");
  if (platform::SceneObject* counter = root.child("Panel/Counter"))
    if (auto* text = counter->getComponent<platform::TextView>())
      ui::SetPlainText(*text, n + " / " + std::to_string(kPages));
  if (platform::SceneObject* prev = root.child("Panel/btn_prev"))
    if (auto* button = prev->getComponent<platform::Button>()) button->setInteractable(page_ > 1);
  if (platform::SceneObject* next = root.child("Panel/btn_next"))
    if (auto* button = next->getComponent<platform::Button>()) button->setInteractable(page_ < kPages);
}

void Manual::NextPage() { ShowPage(page_ + 1); }
void Manual::PrevPage() { ShowPage(page_ - 1); }

void Manual::backNonStatic() {
  if (leaving_ || !W) return;
  leaving_ = true;
  runtime().unloadScene(scenes::Manual);
  if (isInvited) {
    W->ShowHauptmenu();
    return;
  }
  switch (World::oldscreen) {
    case 1: W->ShowHauptmenu(); break;
    case 2: runtime().loadScene(scenes::Profil, platform::LoadMode::Additive); break;
    case 3: runtime().loadScene(scenes::Settings, platform::LoadMode::Additive); break;
    // With another value the manual closes and no screen is opened in its place.
    default: break;
  }
}
