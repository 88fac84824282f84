/*
 * Registers a click listener at start; the World is looked up on each click, and without one the
 * click stays silent.
 */
#include "table/button_click_sound.h"

#include "platform/view/controls.h"
#include "shell/hub/world.h"

void ButtonClickSound::start() {
  auto* button = object().getComponent<platform::Button>();
  if (!button) return;
  button->addClickListener([] {
    if (World* world = World::getInstance()) world->playSound(Sounds::Button);
  });
}
