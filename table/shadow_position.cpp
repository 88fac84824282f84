/*
 * Copies the target's x and z each time; without a target the shadow stays put.
 */
#include "table/shadow_position.h"

void ShadowPosition::setDicePos() {
  const platform::SceneObject* target = schattenObject.get();
  if (!target) return;
  const platform::Vec3 at = target->transform().position();
  const platform::Vec3 own = transform().position();
  transform().setPosition({at.x, own.y, at.z});
}
