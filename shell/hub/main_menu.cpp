/*
 * Hands over its canvas before asking for the menu, because ShowHauptmenu switches mainMenuUI on.
 */
#include "shell/hub/main_menu.h"

#include "platform/runtime/scene_object.h"
#include "shell/hub/world.h"

void MainMenu::start() {
  World* world = World::getInstance();
  if (!world) return;
  world->mainMenuUI = &object();
  world->introDone = true;
  world->ShowHauptmenu();
}
