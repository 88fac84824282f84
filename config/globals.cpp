/*
 * Draws general random integers and takes the title id from the environment when set.
 */
#include "config/globals.h"

#include <cstdlib>

#include "platform/base/random.h"

int Globals::random2(int low, int high) { return platform::random::range(low, high + 1); }

void Globals::LoadDeploymentConfig() {
  if (const char* title = std::getenv("BG_TITLE_ID")) TITLE_ID = title;
  DeveloperSecretKey.clear();
}
